#include "platform/settings/KeyNotifier.h"
#include "platform/settings/UserDefaults.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class KeyNotifierTest : public QObject {
    Q_OBJECT
private slots:
    // One notifier per key, whichever spelling asks for it, silent for other
    // keys and for writes that leave the value as it is.
    void firesOnlyOnARealChangeOfItsKey()
    {
        TemporaryDefaults defaults;
        const KeyNotifier *notifier = defaults.notifier(QStringLiteral("A"));
        QCOMPARE(defaults.notifier(QStringLiteral("/A/")), notifier);
        QSignalSpy spy(notifier, &KeyNotifier::changed);
        defaults.setValue(QStringLiteral("A"), 1.5);
        defaults.setValue(QStringLiteral("A"), 1.5);
        defaults.setValue(QStringLiteral("B"), 1.5);
        defaults.remove(QStringLiteral("B"));
        defaults.setValue(QStringLiteral("/A"), 2.0);
        defaults.remove(QStringLiteral("A"));
        defaults.remove(QStringLiteral("A"));
        QCOMPARE(spy.count(), 3);
    }

    // A script writes the file while the program runs: only the keys whose values it changed notify.
    void aChangeReadFromTheFileNotifies()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("CustomDockIconSize"), 40.0);
        defaults.setValue(QStringLiteral("CustomDockOffset"), 25.0);
        defaults.sync();
        QSignalSpy size(defaults.notifier(QStringLiteral("CustomDockIconSize")), &KeyNotifier::changed);
        QSignalSpy offset(defaults.notifier(QStringLiteral("CustomDockOffset")), &KeyNotifier::changed);

        QFile file(path + QStringLiteral(".new"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nCustomDockIconSize=40\nCustomDockOffset=10\n");
        file.close();
        QVERIFY(QFile::remove(path));
        QVERIFY(file.rename(path));

        QTRY_COMPARE_WITH_TIMEOUT(offset.count(), 1, 20000);
        QCOMPARE(size.count(), 0);
    }
};

VANTREL_TEST(KeyNotifierTest)

#include "KeyNotifierTest.moc"
