/*
 * Tests the typed settings keys: Setting<T> reads a key from a TemporaryDefaults store and falls
 * back to its default, numeric reads are clamped into a range declared per key, and Keys::KeyInfo
 * describes a key and judges whether a QVariant may be stored under it. Each slot builds its own
 * TemporaryDefaults, so no test sees values written by another. The range tests look a key up by
 * its stored name through Keys::keyInfo and read it through the declared key held in the info's
 * variant.
 */
#include "items/SettingsKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>

class SettingsKeysTest : public QObject {
    Q_OBJECT
private slots:
    void emptyDatabaseReadsTheDefaults()
    {
        TemporaryDefaults defaults;
        // Each read goes through operator() on a fresh Setting and gives the default while the
        // store holds nothing for that key.
        QCOMPARE(Setting<bool>(Keys::customDock, defaults)(), false);
        QCOMPARE(Setting<QString>(Keys::customDockPosition, defaults)(), QStringLiteral("Bottom Center"));
        QCOMPARE(Setting<double>(Keys::customDockOffset, defaults)(), 25.0);
        QCOMPARE(Setting<QString>(Keys::customDockRevealModifierKey, defaults)(),
            QStringLiteral("Option, Command"));
        QCOMPARE(Setting<qint64>(Keys::customDockTemporaryFilesCount, defaults)(), 0);
        QCOMPARE(Setting<bool>(Keys::finishedSetup, defaults)(), false);
        // Reading defaults must write nothing back: after these reads the store still holds no
        // keys.
        QVERIFY(defaults.keys().isEmpty());
    }

    void cornerRadiusIsStoredAsDoubleAndReadWhole()
    {
        TemporaryDefaults defaults;
        // The radius is written as a double under one key and read as a whole number through a
        // second key, so 18.0 reads back as 18.
        Setting<double>(Keys::customDockCornerRadius, defaults).setValue(18.0);
        QCOMPARE(Setting<qint64>(Keys::customDockCornerRadiusWhole, defaults)(), 18);
        // With nothing stored the whole-number key would give 16, so the 18 above comes from the
        // written double and not from a default.
        QCOMPARE(Setting<qint64>(Keys::customDockCornerRadiusWhole, defaults).defaultValue(), 16);
    }

    // The ranges the numeric reads stay within, as the dock has always read them.
    void readsStayWithinTheDeclaredRanges_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        // Each row is tagged with the key's stored name, so a failing row names its key.
        const auto row = [](const char *key, double minimum, double maximum) {
            QTest::newRow(key) << QString::fromLatin1(key) << minimum << maximum;
        };
        row("CustomDockOffset", 0, 100);
        row("CustomDockWidthMultiplier", 1, 2);
        row("CustomDockOpacity", 0, 1);
        row("CustomDockCornerRadius", 0, 48);
        row("CustomDockAppSpacing", 0, 45);
        row("CustomDockIconSize", 24, 72);
        row("CustomDockTimeFontSizeAdjustment", -10, 20);
        row("CustomDockTimeLetterSpacing", -1, 5);
        // A whole-number key is still checked against double bounds, since the visitor below turns
        // every read into a double.
        row("CustomDockTemporaryFilesCount", 0, 3);
        row("CustomDockDebounceTime", 0, 1);
        row("CustomDockHideShowAnimationDuration", 0, 1);
        row("CustomDockReservedScreenSpaceMultiplier", 0, 2);
        row("CustomDockIconHoverAnimationDuration", 0, 1);
        row("CustomDockIconHoverAnimationIntensity", 0.9, 1.2);
        row("CustomDockIconHoverSoundVolume", 0, 1);
        row("CustomDockTrashSize", 0.1, 0.85);
    }

    void readsStayWithinTheDeclaredRanges()
    {
        QFETCH(QString, key);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        TemporaryDefaults defaults;
        const Keys::KeyInfo *info = Keys::keyInfo(key);
        // Both the info and its range must exist; a key without a declared range has no bounds to
        // test.
        QVERIFY(info && info->range);
        // As the dock reads it: through the declared key.
        const auto read = [&defaults, info] {
            return std::visit(
                [&defaults](const auto &declared) { return QVariant::fromValue(Setting(declared, defaults).value()); },
                info->key).toDouble();
        };
        // The raw write goes straight to the store, and 1e6 and -1e6 lie far outside every row's
        // bounds, so the reads must come back as exactly the maximum and then the minimum; the
        // offset key, for example, reads 100 and then 0.
        defaults.setValue(key, 1e6);
        QCOMPARE(read(), maximum);
        defaults.setValue(key, -1e6);
        QCOMPARE(read(), minimum);
    }

    void acceptsValuesOfItsTypeWithinItsRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("size at the top") << "CustomDockIconSize" << QVariant(72.0) << true;
        QTest::newRow("size above") << "CustomDockIconSize" << QVariant(72.5) << false;
        QTest::newRow("size below") << "CustomDockIconSize" << QVariant(23.0) << false;
        // An integer QVariant counts as a number for a double key, while the text "48" is refused
        // even though it would convert.
        QTest::newRow("size as a whole number") << "CustomDockIconSize" << QVariant(48) << true;
        QTest::newRow("size as text") << "CustomDockIconSize" << QVariant(QStringLiteral("48")) << false;
        // NaN is refused even though it compares neither below nor above the range.
        QTest::newRow("size not a number") << "CustomDockIconSize" << QVariant(qQNaN()) << false;
        QTest::newRow("negative adjustment") << "CustomDockTimeFontSizeAdjustment" << QVariant(-3.0) << true;
        QTest::newRow("shelf count") << "CustomDockTemporaryFilesCount" << QVariant(qint64(3)) << true;
        QTest::newRow("shelf count above") << "CustomDockTemporaryFilesCount" << QVariant(qint64(4)) << false;
        // A whole-number key refuses 1.5 although it lies between 0 and 3.
        QTest::newRow("shelf count with a fraction") << "CustomDockTemporaryFilesCount" << QVariant(1.5) << false;
        QTest::newRow("switch") << "CustomDock" << QVariant(true) << true;
        // A boolean key refuses the integer 1, so number and switch are not converted into each
        // other.
        QTest::newRow("switch as a number") << "CustomDock" << QVariant(1) << false;
        QTest::newRow("text") << "CustomDockIconHoverBackdropShape" << QVariant(QStringLiteral("Circle")) << true;
        QTest::newRow("text as a switch") << "CustomDockIconHoverBackdropShape" << QVariant(false) << false;
        // 0.85 is exactly the top of the trash-size range, so the upper bound is inclusive for
        // fractional bounds too.
        QTest::newRow("trash size at the top") << "CustomDockTrashSize" << QVariant(0.85) << true;
    }

    void acceptsValuesOfItsTypeWithinItsRange()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        const Keys::KeyInfo *info = Keys::keyInfo(key);
        QVERIFY(info);
        QCOMPARE(info->accepts(value), accepted);
    }

    void registryHasEveryCustomDockKeyOnce()
    {
        const QList<Keys::KeyInfo> keys = Keys::customDockKeys();
        QSet<QString> names;
        // Every registered key must carry the CustomDock prefix and a valid default.
        for (const Keys::KeyInfo &key : keys) {
            QVERIFY2(key.name.startsWith(QStringLiteral("CustomDock")), qPrintable(key.name));
            QVERIFY2(key.defaultValue.isValid(), qPrintable(key.name));
            names.insert(key.name);
        }
        // A name registered twice would leave the set smaller than the list.
        QCOMPARE(names.size(), keys.size());
        // Checking one known name also keeps an empty registry from passing.
        QVERIFY(names.contains(QStringLiteral("CustomDockNotificationBadgeBorder")));
    }
};

VANTREL_TEST(SettingsKeysTest)
#include "SettingsKeysTest.moc"
