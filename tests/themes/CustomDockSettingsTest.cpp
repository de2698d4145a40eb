/*
 * Tests the custom dock theme: the member table mapping JSON names to setting keys, and JSON
 * export and import against a UserDefaults store. init gives each test function, and each data
 * row, a fresh TemporaryDefaults, which cleanup drops. Exported JSON is parsed back with the
 * exported helper and compared against the key table's defaults. The import tests check which keys
 * are stored, removed or left alone, and which single log line is printed, using CapturedOutput.
 * Further tests reload a written settings file and apply 400 seeded random corruptions to an
 * exported theme.
 */
#include "ThemeValues.h"
#include "items/SettingsKeys.h"
#include "support/CapturedOutput.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"
#include "themes/CustomDockSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace ThemeValues;

namespace {

// Builds a map from key name to default from the key table itself. Comparing against it checks
// that the member table and the key list agree.
QHash<QString, QVariant> keyDefaults()
{
    QHash<QString, QVariant> defaults;
    for (const Keys::KeyInfo &key : Keys::customDockKeys())
        defaults.insert(key.name, key.defaultValue);
    return defaults;
}

// A failed export yields an empty object, so it shows up as 0 members instead of 60.
QJsonObject exported(UserDefaults &defaults)
{
    const std::optional<QString> json = exportCustomDockSettingsJSON(defaults);
    if (!json)
        return {};
    return QJsonDocument::fromJson(json->toUtf8()).object();
}

// Every key of the theme removed, as an import of "{}" leaves them.
QVariantMap allRemoved()
{
    // An invalid QVariant stands for "key absent". The import test checks it with contains rather
    // than by value.
    QVariantMap removed;
    for (const CustomDockSettings::Member &member : CustomDockSettings::members())
        removed.insert(keyName(member), QVariant());
    return removed;
}

} // namespace

class CustomDockSettingsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TemporaryDefaults> m_defaults;

private slots:
    // QTest calls init before each test function and each data row, so no stored value leaks
    // between them.
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    // Each row's tag is the JSON member name; members reads it back with currentDataTag. The 60
    // rows match the count checked in tableHoldsOnlyTheThemeKeys.
    void members_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("type");
        // Type ids to compare with QVariant::typeId: text, switch and number members.
        const int text = QMetaType::QString, flag = QMetaType::Bool, number = QMetaType::Double;
        const QList<std::tuple<const char *, const char *, int>> rows{
            {"selectedPosition", "CustomDockPosition", text},
            {"showDockOnAllDisplays", "CustomDockMirrorDisplay", flag},
            {"offset", "CustomDockOffset", number},
            {"fullWidth", "CustomDockFullWidth", flag},
            {"widthMultiplier", "CustomDockWidthMultiplier", number},
            {"appAlignment", "CustomDockAppAlignment", text},
            {"timeAlignment", "CustomDockTimeAlignment", text},
            {"openAppsIndicator", "CustomDockOpenAppsIndicator", flag},
            {"rectangularOpenAppsIndicator", "CustomDockRectangularOpenAppsIndicator", flag},
            {"invertedFocusedOpenAppsIndicator", "CustomDockInvertedFocusedOpenAppsIndicator", flag},
            {"showBorderAroundDock", "CustomDockShowBorderAroundDock", flag},
            {"customDockOpacity", "CustomDockOpacity", number},
            {"cornerRadius", "CustomDockCornerRadius", number},
            {"appSpacing", "CustomDockAppSpacing", number},
            {"backgroundColorHex", "CustomDockBackgroundColor", text},
            {"blendBackground", "CustomDockBlendBackground", flag},
            {"timeColorHex", "CustomDockTimeColor", text},
            {"iconSize", "CustomDockIconSize", number},
            {"circularIcons", "CustomDockCircularIcons", flag},
            {"onlyRevealOnHover", "CustomDockRevealOnHover", flag},
            {"iconHoverAnimation", "CustomDockIconHoverAnimation", text},
            {"iconHoverAnimationDuration", "CustomDockIconHoverAnimationDuration", number},
            {"iconHoverBackdropShape", "CustomDockIconHoverBackdropShape", text},
            {"iconHoverAnimationIntensity", "CustomDockIconHoverAnimationIntensity", number},
            {"playSoundOnIconHover", "CustomDockIconHoverPlaySound", flag},
            {"playSoundOnIconClick", "CustomDockIconClickPlaySound", flag},
            {"iconHoverSoundVolume", "CustomDockIconHoverSoundVolume", number},
            {"clockStyle", "CustomDockClockStyle", text},
            {"showTimeInDock", "CustomDockShowTime", flag},
            {"showDateInDock", "CustomDockShowDate", flag},
            {"showLaunchpadInDock", "CustomDockShowLaunchpad", flag},
            {"showTrashInDock", "CustomDockShowTrash", flag},
            {"showColonInsteadOfDot", "CustomDockColonInsteadOfDot", flag},
            {"showPersistentAppsAfterOpen", "CustomDockShowPersistentAppsAfterOpen", flag},
            {"onlyShowPersistentApps", "CustomDockOnlyShowPersistentApps", flag},
            {"separatePersistentAndOpenAppsWithDivider", "CustomDockSeparatePersistentAndOpenAppsWithDivider", flag},
            {"timeFontSizeAdjustment", "CustomDockTimeFontSizeAdjustment", number},
            {"timeFontWeight", "CustomDockTimeFontWeight", text},
            {"timeFontDesign", "CustomDockTimeFontDesign", text},
            {"timeIsItalic", "CustomDockTimeIsItalic", flag},
            {"timeIsUppercase", "CustomDockTimeIsUppercase", flag},
            {"timeLetterSpacing", "CustomDockTimeLetterSpacing", number},
            {"timeTextShadow", "CustomDockTimeTextShadow", flag},
            {"openAppsIndicatorColorHex", "CustomDockOpenAppsIndicatorColor", text},
            {"reserveScreenSpace", "CustomDockReserveScreenSpace", flag},
            {"reservedSpaceMultiplier", "CustomDockReservedScreenSpaceMultiplier", number},
            {"revealModifierKey", "CustomDockRevealModifierKey", text},
            {"showTrashBackground", "CustomDockShowTrashBackground", flag},
            {"selectedTrashIcon", "CustomDockTrashIcon", text},
            {"trashIconSize", "CustomDockTrashSize", number},
            {"selectedTrashBackgroundTheme", "CustomDockTrashBackgroundTheme", text},
            {"showNotifications", "CustomDockShowNotifications", flag},
            {"notificationBadgeSize", "CustomDockNotificationBadgeSize", text},
            {"notificationBadgePosition", "CustomDockNotificationBadgePosition", text},
            {"notificationBadgeColor", "CustomDockNotificationBadgeColor", text},
            {"notificationBadgeBoldFont", "CustomDockNotificationBadgeBoldFont", flag},
            {"notificationBadgeSquareIcon", "CustomDockNotificationBadgeSquareIcon", flag},
            {"notificationBadgeBorder", "CustomDockNotificationBadgeBorder", flag},
            {"dockHideShowAnimationDuration", "CustomDockHideShowAnimationDuration", number},
            {"showAppNameHoverLabel", "CustomDockShowAppNameHoverLabel", flag},
        };
        for (const auto &[name, key, type] : rows)
            QTest::newRow(name) << QString::fromLatin1(key) << type;
    }

    // Each JSON name sits on its key, whose type in the key table is the member's.
    void members()
    {
        QFETCH(QString, key);
        QFETCH(int, type);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QList<CustomDockSettings::Member> &members = CustomDockSettings::members();
        const auto member = std::find_if(members.cbegin(), members.cend(),
                                         [&name](const CustomDockSettings::Member &each) { return each.name == name; });
        QVERIFY(member != members.cend());
        QCOMPARE(keyName(*member), key);
        // Both the member's own default and the key table's default must have the listed type. If
        // they differ, export and import disagree on how to store the value.
        QCOMPARE(defaultValue(*member).typeId(), type);
        QVERIFY2(keyDefaults().contains(key), "not a key of the custom dock");
        QCOMPARE(keyDefaults().value(key).typeId(), type);
    }

    // Nothing beyond the table: the switch, the 12-hour clock, the reveal
    // delay, the indicator's brightness and the shelf count stay out.
    void tableHoldsOnlyTheThemeKeys()
    {
        QSet<QString> names, keys;
        for (const CustomDockSettings::Member &member : CustomDockSettings::members()) {
            names.insert(member.name);
            keys.insert(keyName(member));
        }
        // 60 distinct names and 60 distinct keys, one for each row in members_data.
        QCOMPARE(names.size(), 60);
        QCOMPARE(keys.size(), 60);
        // These keys start with CustomDock but are not theme members, so an import must never
        // touch them.
        for (const SettingKey<bool> &left : {Keys::customDock, Keys::customDockUse12HourFormat,
                                             Keys::customDockOpenAppsIndicatorFullBrightness})
            QVERIFY(!keys.contains(left.key()));
        QVERIFY(!keys.contains(Keys::customDockDebounceTime.key()));
        QVERIFY(!keys.contains(Keys::customDockTemporaryFilesCount.key()));
    }

    // An untouched dock exports what it shows: icons of 40, the clock on.
    void exportOfAnEmptyStoreHoldsTheDefaults()
    {
        CapturedOutput output;
        const QJsonObject theme = exported(*m_defaults);
        // Every one of the 60 members is exported even though nothing is stored.
        QCOMPARE(theme.size(), 60);
        const QHash<QString, QVariant> defaults = keyDefaults();
        for (const CustomDockSettings::Member &member : CustomDockSettings::members()) {
            const QJsonValue value = theme.value(member.name);
            const QVariant expected = defaults.value(keyName(member));
            QVERIFY2(value.toVariant() == expected, qPrintable(member.name));
            // Beyond value equality, the JSON type must match the default's type. Number members
            // fall through to the default branch and must be JSON doubles.
            switch (expected.typeId()) {
            case QMetaType::QString:
                QVERIFY(value.isString());
                break;
            case QMetaType::Bool:
                QVERIFY(value.isBool());
                break;
            default:
                QVERIFY(value.isDouble());
            }
        }
        QCOMPARE(theme.value(QStringLiteral("iconSize")).toDouble(), 40.0);
        QCOMPARE(theme.value(QStringLiteral("showTimeInDock")).toBool(), true);
        QVERIFY(output.lines().isEmpty());
        QVERIFY(m_defaults->keys().isEmpty());
    }

    void exportTakesWhatIsStored()
    {
        m_defaults->setValue(Keys::customDockIconSize.key(), 56.0);
        m_defaults->setValue(Keys::customDockShowTime.key(), false);
        // A value the dock cannot read counts as the default it shows.
        m_defaults->setValue(Keys::customDockOffset.key(), QStringLiteral("far"));
        const QJsonObject theme = exported(*m_defaults);
        QCOMPARE(theme.value(QStringLiteral("iconSize")).toDouble(), 56.0);
        // The fallback true means a missing member would read as true and fail the check.
        QCOMPARE(theme.value(QStringLiteral("showTimeInDock")).toBool(true), false);
        QCOMPARE(theme.value(QStringLiteral("offset")).toDouble(), 25.0);
        QCOMPARE(theme.value(QStringLiteral("cornerRadius")).toDouble(), 16.0);
    }

    // The dock draws within its ranges, yet a theme is passed on as it was
    // stored: exporting an imported theme gives that theme back.
    void exportOfAnImportIsThatTheme()
    {
        // Each value lies outside the dock's usable range, or uses a precise fraction such as
        // 12.125. Export must return each one exactly as imported.
        const QByteArray theme = R"({"iconSize": 500, "offset": -40, "customDockOpacity": 1.5,
                                     "trashIconSize": 0.01, "timeLetterSpacing": 12.125})";
        CapturedOutput output;
        applyCustomDockSettingsJSON(QString::fromUtf8(theme), *m_defaults);
        const QJsonObject imported = QJsonDocument::fromJson(theme).object();
        const QJsonObject exportedTheme = exported(*m_defaults);
        for (auto it = imported.constBegin(); it != imported.constEnd(); ++it)
            QCOMPARE(exportedTheme.value(it.key()), it.value());
        // The dock itself still reads the icon size within its slider's range.
        QCOMPARE(Setting<double>(Keys::customDockIconSize, *m_defaults)(), 72.0);
    }

    void numbersJSONCannotHoldAreNotEncoded()
    {
        CustomDockSettings settings = CustomDockSettings::read(*m_defaults);
        // Infinity has no JSON form, so toJson fails, and the error must name the member that
        // caused it.
        settings.setValue(QStringLiteral("offset"), qInf());
        QString error;
        QVERIFY(!settings.toJson(&error));
        QVERIFY(error.contains(QStringLiteral("offset")));
    }

    void import_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        // In the expected map, a valid value must be stored with that exact value and type. An
        // invalid value means the key must be absent after the import.
        QTest::addColumn<QVariantMap>("expected");

        const QString iconSize = Keys::customDockIconSize.key();
        const QString intensity = Keys::customDockIconHoverAnimationIntensity.key();
        // Members missing from the JSON remove their keys. offset and the trash icon are two such
        // keys, checked here.
        QTest::newRow("members present and missing")
            << QByteArray(R"({"iconSize": 48, "selectedPosition": "Left", "showTimeInDock": false})") << true
            << QVariantMap{{iconSize, 48.0},
                           {Keys::customDockPosition.key(), QStringLiteral("Left")},
                           {Keys::customDockShowTime.key(), false},
                           {Keys::customDockOffset.key(), QVariant()},
                           {Keys::customDockTrashIcon.key(), QVariant()}};
        QTest::newRow("null") << QByteArray(R"({"iconSize": null})") << true << QVariantMap{{iconSize, QVariant()}};
        // A member with the wrong JSON type is removed rather than kept or converted. The two rows
        // after this one cover a number for a switch and a switch for a text.
        QTest::newRow("text for a number") << QByteArray(R"({"iconSize": "48"})") << true << QVariantMap{{iconSize, QVariant()}};
        QTest::newRow("number for a switch")
            << QByteArray(R"({"showTimeInDock": 1})") << true << QVariantMap{{Keys::customDockShowTime.key(), QVariant()}};
        QTest::newRow("switch for a text")
            << QByteArray(R"({"clockStyle": true})") << true << QVariantMap{{Keys::customDockClockStyle.key(), QVariant()}};
        QTest::newRow("whole number") << QByteArray(R"({"offset": 25})") << true
                                      << QVariantMap{{Keys::customDockOffset.key(), 25.0}};
        // Zero intensity is stored as 1.0. The next two rows show that small nonzero values such
        // as 0.0001 are kept as given.
        QTest::newRow("intensity 0") << QByteArray(R"({"iconHoverAnimationIntensity": 0})") << true
                                     << QVariantMap{{intensity, 1.0}};
        QTest::newRow("intensity 0.95") << QByteArray(R"({"iconHoverAnimationIntensity": 0.95})") << true
                                        << QVariantMap{{intensity, 0.95}};
        QTest::newRow("intensity 0.0001") << QByteArray(R"({"iconHoverAnimationIntensity": 0.0001})") << true
                                          << QVariantMap{{intensity, 0.0001}};
        // Import stores out-of-range numbers and unknown position text as given. Only reads
        // through Setting limit them.
        QTest::newRow("out of range stays") << QByteArray(R"({"iconSize": 500, "selectedPosition": "Middle"})") << true
                                            << QVariantMap{{iconSize, 500.0}, {Keys::customDockPosition.key(), QStringLiteral("Middle")}};
        // Only member names count. A key name such as CustomDockIconSize, or an unrelated name, is
        // ignored, and iconSize is removed as a missing member.
        QTest::newRow("other names ignored")
            << QByteArray(R"({"CustomDock": false, "CustomDockIconSize": 30, "includedApps": []})") << true
            << QVariantMap{{iconSize, QVariant()}};
        // "{}" decodes and removes every theme key.
        QTest::newRow("empty object") << QByteArray("{}") << true << allRemoved();
        // Input that is not a JSON object, or is broken or empty, fails to decode and must change
        // nothing.
        QTest::newRow("array") << QByteArray(R"([{"iconSize": 48}])") << false << QVariantMap();
        QTest::newRow("bare string") << QByteArray(R"("iconSize")") << false << QVariantMap();
        QTest::newRow("number") << QByteArray("48") << false << QVariantMap();
        QTest::newRow("broken") << QByteArray(R"({"iconSize": 48)") << false << QVariantMap();
        QTest::newRow("empty text") << QByteArray() << false << QVariantMap();
        // No setting could hold it: the theme is refused whole.
        QTest::newRow("too large to be finite") << QByteArray(R"({"iconSize": 1e400, "offset": 25})") << false << QVariantMap();
    }

    // Keys of the theme change as the members say; everything else stays.
    void import()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        QFETCH(QVariantMap, expected);

        // The store is filled first, so that removals and untouched keys both show in the
        // comparison.
        setAllOffDefault(*m_defaults);
        // These three keys lie outside the theme and must survive every import, decoded or not.
        m_defaults->setValue(Keys::customDock.key(), true);
        m_defaults->setValue(Keys::customDockUse12HourFormat.key(), true);
        m_defaults->setValue(QStringLiteral("includedApps"), QByteArray("[]"));
        QHash<QString, QVariant> before;
        for (const QString &key : m_defaults->keys())
            before.insert(key, m_defaults->value(key));

        CapturedOutput output;
        applyCustomDockSettingsJSON(QString::fromUtf8(json), *m_defaults);

        const QStringList lines = output.lines();
        // Each import prints exactly one line: a success line, or a failure line with a reason.
        QCOMPARE(lines.size(), 1);
        if (decodes) {
            QCOMPARE(lines.first(), QStringLiteral("Dock settings loaded from JSON and applied to AppStorage."));
        } else {
            QVERIFY(lines.first().startsWith(QStringLiteral("Failed to decode DockSettings from JSON: ")));
            // The failure prefix is 41 characters, so a longer line must carry a non-empty reason
            // after it.
            QVERIFY(lines.first().size() > 41);
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (expected.contains(it.key()))
                continue;
            // Theme keys are those starting with CustomDock, except the switch and the 12-hour
            // key. A decoded import may remove them, so they are only compared with their earlier
            // values when the import did not decode.
            const bool themeKey = it.key().startsWith(QLatin1String("CustomDock")) && it.key() != Keys::customDock.key()
                && it.key() != Keys::customDockUse12HourFormat.key();
            if (!decodes || !themeKey)
                QVERIFY2(m_defaults->value(it.key()) == it.value(), qPrintable(it.key()));
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // An invalid expected value means the import must have removed that key.
            if (!it.value().isValid()) {
                QVERIFY2(!m_defaults->contains(it.key()), qPrintable(it.key()));
            } else {
                QCOMPARE(m_defaults->value(it.key()), it.value());
                QCOMPARE(m_defaults->value(it.key()).typeId(), it.value().typeId());
            }
        }
    }

    // Importing an untouched dock's export on the same machine pins the defaults down.
    void exportImportsBackAsStoredDefaults()
    {
        // An untouched store exports its 60 defaults. Importing them stores all 60 keys, with
        // values equal to what the dock was already showing.
        const std::optional<QString> json = exportCustomDockSettingsJSON(*m_defaults);
        QVERIFY(json);
        CapturedOutput output;
        applyCustomDockSettingsJSON(*json, *m_defaults);
        QCOMPARE(m_defaults->keys().size(), 60);
        QCOMPARE(m_defaults->value(Keys::customDockIconSize.key()), QVariant(40.0));
        QCOMPARE(m_defaults->value(Keys::customDockShowTime.key()), QVariant(true));
        // The stored intensity is 1.0, which also fits the rule that zero is replaced by 1.0.
        QCOMPARE(m_defaults->value(Keys::customDockIconHoverAnimationIntensity.key()), QVariant(1.0));
    }

    // What an import stores reads back with its type once the settings file is read anew.
    void typedReadsAfterTheFileReloads()
    {
        setAllOffDefault(*m_defaults);
        const std::optional<QString> json = exportCustomDockSettingsJSON(*m_defaults);
        QVERIFY(json);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Vantrel.conf"));
        {
            UserDefaults written(file);
            CapturedOutput output;
            applyCustomDockSettingsJSON(*json, written);
            written.sync();
        }
        UserDefaults reloaded(file);
        const QList<CustomDockSettings::Member> &members = CustomDockSettings::members();
        for (int i = 0; i < members.size(); ++i) {
            // After the reload, each member must come back with its default's type and equal to
            // the value setAllOffDefault gave it.
            const QVariant value = typedRead(reloaded, members[i]);
            QCOMPARE(value.typeId(), defaultValue(members[i]).typeId());
            QVERIFY2(value == offDefault(members[i], i), qPrintable(members[i].name));
        }
    }

    // Damaged themes never crash the import, never store a value the dock
    // cannot read as its type, and change nothing when they do not decode.
    void fuzzedImportsStaySafe()
    {
        setAllOffDefault(*m_defaults);
        const QByteArray theme = exportCustomDockSettingsJSON(*m_defaults)->toUtf8();
        // JSON fragments used to damage the theme: literals of the wrong type, an overflowing
        // number, an escaped NUL, and stray punctuation.
        const QByteArray pieces[] = {"null", "true", "1e999", "-0", "\"\"", "[]", "{}", "\"\\u0000\"", ",", ":", "}", "\"", "\\"};
        // The fixed seed 14 makes the same 400 damaged themes on every run.
        QRandomGenerator random(14);
        CapturedOutput output;
        for (int round = 0; round < 400; ++round) {
            QByteArray json = theme;
            // Each round makes 1 to 4 edits: overwrite a random byte, insert a fragment, or
            // truncate.
            const int edits = 1 + random.bounded(4);
            for (int edit = 0; edit < edits; ++edit) {
                // The position may equal the size, which allows insertion at the end. Overwriting
                // skips that position, since it has no byte.
                const int at = int(random.bounded(json.size() + 1));
                switch (random.bounded(3)) {
                case 0:
                    if (at < json.size())
                        json[at] = char(random.bounded(256));
                    break;
                case 1:
                    json.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
                    break;
                default:
                    json.truncate(at);
                }
            }
            // The store is refilled each round, so one round's import cannot affect the next.
            setAllOffDefault(*m_defaults);
            const QStringList keysBefore = m_defaults->keys();
            // fromUtf8 may replace invalid bytes. fromJson is given the same text re-encoded, so
            // its decision matches what the import saw.
            const QString text = QString::fromUtf8(json);
            applyCustomDockSettingsJSON(text, *m_defaults);
            QString error;
            if (!CustomDockSettings::fromJson(text.toUtf8(), &error)) {
                // A theme that fails to decode must leave the key list exactly as it was.
                QCOMPARE(m_defaults->keys(), keysBefore);
                continue;
            }
            for (const CustomDockSettings::Member &member : CustomDockSettings::members()) {
                const QString key = keyName(member);
                if (!m_defaults->contains(key))
                    continue;
                const QVariant stored = m_defaults->value(key);
                // Every member key still stored must have its default's type, and stored numbers
                // must be finite.
                QCOMPARE(stored.typeId(), defaultValue(member).typeId());
                if (stored.typeId() == QMetaType::Double)
                    QVERIFY(std::isfinite(stored.toDouble()));
            }
        }
    }
};

VANTREL_TEST(CustomDockSettingsTest)
#include "CustomDockSettingsTest.moc"
