/*
 * Tests the four built-in dock presets and applyCustomDockPreset, which writes a preset's list of
 * key-value pairs into the user defaults, with optional overrides. Each test uses its own
 * TemporaryDefaults, and the preset helper finds a preset by its title. The checks cover each
 * preset's title, number, accent colour and size, and that the CustomDock switch comes first and
 * is written first. They also check that keys outside a preset keep their values, that each value
 * refused by its key's declaration is skipped on its own, and that overrides only replace keys the
 * preset writes.
 */
#include "items/CustomDockPresets.h"
#include "items/SettingsKeys.h"
#include "support/KeyChanges.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const CustomDockPreset &preset(const QString &title)
{
    for (const CustomDockPreset &preset : CustomDockPresets::all()) {
        if (preset.title == title)
            return preset;
    }
    // qFatal ends the process, so the function never reaches its end without returning a preset.
    qFatal("no preset %s", qPrintable(title));
}

} // namespace

class CustomDockPresetsTest : public QObject {
    Q_OBJECT
private slots:
    void cards()
    {
        QStringList titles;
        QList<int> numbers;
        for (const CustomDockPreset &preset : CustomDockPresets::all()) {
            titles << preset.title;
            numbers << preset.number;
            QVERIFY(preset.accentColor().isValid());
            // Every preset's first pair is the CustomDock switch, and columns checks that it is
            // also the first key written.
            QCOMPARE(preset.values.constFirst().first, QStringLiteral("CustomDock"));
        }
        QCOMPARE(titles, (QStringList{"macOS", "Windows", "Chrome OS", "Vantrel"}));
        // The numbers follow the list order as 0, 1, 3, 2, so Vantrel comes last in the list but
        // is numbered 2.
        QCOMPARE(numbers, (QList<int>{0, 1, 3, 2}));
    }

    void columns_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("hoverAnimation");
        QTest::addColumn<QVariant>("backdropShape");
        // count is the number of pairs in the preset; backdropShape is an invalid QVariant where
        // the preset leaves that key out.
        QTest::newRow("macOS") << "macOS" << 30 << "Enlarge" << QVariant();
        QTest::newRow("Windows") << "Windows" << 39 << "None" << QVariant();
        QTest::newRow("Chrome OS") << "Chrome OS" << 40 << "Backdrop" << QVariant(QStringLiteral("circle"));
        QTest::newRow("Vantrel") << "Vantrel" << 39 << "Shadow" << QVariant();
    }

    void columns()
    {
        QFETCH(QString, title);
        QFETCH(int, count);
        QFETCH(QString, hoverAnimation);
        QFETCH(QVariant, backdropShape);

        TemporaryDefaults defaults;
        // Both values are set before the preset is applied: the square shape survives every preset
        // except Chrome OS, and the trash size survives all four.
        defaults.setValue(QStringLiteral("CustomDockIconHoverBackdropShape"), QStringLiteral("square"));
        defaults.setValue(QStringLiteral("CustomDockTrashSize"), 0.7);
        QStringList keys;
        for (const auto &[key, value] : preset(title).values)
            keys.append(key);
        // KeyChanges is given the preset's own keys, and the first key it records must be
        // CustomDock.
        const KeyChanges changes(defaults, keys);
        applyCustomDockPreset(preset(title), defaults);

        QCOMPARE(preset(title).values.size(), count);
        QCOMPARE(changes.keys().constFirst(), QStringLiteral("CustomDock"));
        QCOMPARE(Setting<bool>(Keys::customDock, defaults)(), true);
        QCOMPARE(Setting<QString>(Keys::customDockIconHoverAnimation, defaults)(), hoverAnimation);
        QCOMPARE(Setting<QString>(Keys::customDockIconHoverBackdropShape, defaults)(),
            backdropShape.isValid() ? backdropShape.toString() : QStringLiteral("square"));
        // Keys outside the preset keep their values; none of them is ever written.
        QCOMPARE(Setting<double>(Keys::customDockTrashSize, defaults)(), 0.7);
        QVERIFY(!defaults.contains(QStringLiteral("CustomDockRevealOnHover")));
        QVERIFY(!defaults.contains(QStringLiteral("CustomDockReserveScreenSpace")));
    }

    // Windows, then macOS: the clock font Windows wrote stays, the clock goes off.
    void laterPresetKeepsWhatItLeavesOut()
    {
        TemporaryDefaults defaults;
        applyCustomDockPreset(preset(QStringLiteral("Windows")), defaults);
        applyCustomDockPreset(preset(QStringLiteral("macOS")), defaults);
        // Worked case: Windows wrote the Light font weight, a letter spacing of 1.0 and the colon,
        // and macOS lists none of them, so all three remain while macOS sets ShowTime to false and
        // the icon size to 64.
        QCOMPARE(Setting<QString>(Keys::customDockTimeFontWeight, defaults)(), QStringLiteral("Light"));
        QCOMPARE(Setting<double>(Keys::customDockTimeLetterSpacing, defaults)(), 1.0);
        QCOMPARE(Setting<bool>(Keys::customDockColonInsteadOfDot, defaults)(), true);
        QCOMPARE(Setting<bool>(Keys::customDockShowTime, defaults)(), false);
        QCOMPARE(Setting<double>(Keys::customDockIconSize, defaults)(), 64.0);
    }

    // Every value of the four presets is one its key's declaration accepts,
    // so each is written as it stands.
    void presetValuesAreAccepted()
    {
        for (const CustomDockPreset &preset : CustomDockPresets::all()) {
            for (const auto &[key, value] : preset.values) {
                const Keys::KeyInfo *info = Keys::keyInfo(key);
                QVERIFY2(info, qPrintable(key));
                // On failure the message names both the preset and the key whose value was
                // refused.
                QVERIFY2(info->accepts(value), qPrintable(preset.title + u' ' + key));
            }
        }
    }

    // A value out of its key's range or of another type leaves the key as it
    // is; the preset's other values are written.
    void refusedValuesLeaveTheirKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("icon size above") << "CustomDockIconSize" << QVariant(500.0);
        QTest::newRow("opacity below") << "CustomDockOpacity" << QVariant(-0.25);
        QTest::newRow("intensity below") << "CustomDockIconHoverAnimationIntensity" << QVariant(0.0);
        QTest::newRow("size as text") << "CustomDockIconSize" << QVariant(QStringLiteral("48"));
        // A bool key given an int is refused, even though 1 would convert to true.
        QTest::newRow("switch as a number") << "CustomDockFullWidth" << QVariant(1);
        // CustomDockSize has no declaration, so it is refused in the same way as a value out of
        // range.
        QTest::newRow("undeclared key") << "CustomDockSize" << QVariant(48.0);
    }

    void refusedValuesLeaveTheirKeys()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        TemporaryDefaults defaults;
        // A preset made for this test, numbered 9 and titled Test, puts the row's refused pair
        // between two pairs that are accepted.
        const CustomDockPreset preset{9, QStringLiteral("Test"), QString(),
            {{QStringLiteral("CustomDock"), true}, {key, value}, {QStringLiteral("CustomDockOffset"), 5.0}}, {}, {}};
        applyCustomDockPreset(preset, defaults);
        QVERIFY(!defaults.contains(key));
        QCOMPARE(defaults.value(QStringLiteral("CustomDock")), QVariant(true));
        QCOMPARE(defaults.value(QStringLiteral("CustomDockOffset")), QVariant(5.0));

        TemporaryDefaults overridden;
        // Overrides follow the same rule: a refused override is not written and the rest of the
        // Windows preset is. The name is written ::preset because the local variable preset hides
        // the helper function.
        applyCustomDockPreset(::preset(QStringLiteral("Windows")), overridden, {{key, value}});
        QVERIFY(!overridden.contains(key));
        QCOMPARE(overridden.value(QStringLiteral("CustomDock")), QVariant(true));
    }

    // An override replaces a value the preset writes and adds no key it leaves out.
    void overrides()
    {
        TemporaryDefaults defaults;
        const QHash<QString, QVariant> circle{{QStringLiteral("CustomDockIconHoverBackdropShape"), QStringLiteral("Circle")}};
        // Chrome OS writes the backdrop shape, which is circle in columns, and the override's
        // value Circle replaces it.
        applyCustomDockPreset(preset(QStringLiteral("Chrome OS")), defaults, circle);
        QCOMPARE(Setting<QString>(Keys::customDockIconHoverBackdropShape, defaults)(), QStringLiteral("Circle"));

        TemporaryDefaults other;
        applyCustomDockPreset(preset(QStringLiteral("Windows")), other, circle);
        // Windows leaves the shape out, so the override adds no key.
        QVERIFY(!other.contains(QStringLiteral("CustomDockIconHoverBackdropShape")));
    }
};

VANTREL_TEST(CustomDockPresetsTest)
#include "CustomDockPresetsTest.moc"
