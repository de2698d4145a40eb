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
        QCOMPARE(Setting<bool>(Keys::customDock)(), false);
        QCOMPARE(Setting<QString>(Keys::customDockPosition)(), QStringLiteral("Bottom Center"));
        QCOMPARE(Setting<double>(Keys::customDockOffset)(), 25.0);
        QCOMPARE(Setting<QString>(Keys::customDockRevealModifierKey)(), QStringLiteral("Option, Command"));
        QCOMPARE(Setting<qint64>(Keys::customDockTemporaryFilesCount)(), 0);
        QCOMPARE(Setting<bool>(Keys::finishedSetup)(), false);
        QVERIFY(defaults.keys().isEmpty());
    }

    void cornerRadiusIsStoredAsDoubleAndReadWhole()
    {
        TemporaryDefaults defaults;
        Setting<double>(Keys::customDockCornerRadius).setValue(18.0);
        QCOMPARE(Setting<qint64>(Keys::customDockCornerRadiusWhole)(), 18);
        QCOMPARE(Setting<qint64>(Keys::customDockCornerRadiusWhole).defaultValue(), 16);
    }

    void registryHasEveryCustomDockKeyOnce()
    {
        const QList<Keys::KeyInfo> keys = Keys::customDockKeys();
        QSet<QString> names;
        for (const Keys::KeyInfo &key : keys) {
            QVERIFY2(key.name.startsWith(QStringLiteral("CustomDock")), qPrintable(key.name));
            QVERIFY2(key.defaultValue.isValid(), qPrintable(key.name));
            names.insert(key.name);
        }
        QCOMPARE(names.size(), keys.size());
        QVERIFY(names.contains(QStringLiteral("CustomDockNotificationBadgeBorder")));
    }
};

VANTREL_TEST(SettingsKeysTest)
#include "SettingsKeysTest.moc"
