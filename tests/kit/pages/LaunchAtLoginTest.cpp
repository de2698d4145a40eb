/*
 * Checks the service that writes a desktop entry into an autostart folder, and the toggle that
 * drives a login-item service. execLine turns the program path into an Exec value. The service
 * writes, renews, reads and removes its entry in a temporary folder it is given, and renewEntry
 * rewrites only the kinds of entry listed in renewEntry_data. The toggle tests use a fake service
 * that records each requested state and can be set to fail or to report itself enabled, so the
 * toggle's checked state can be compared with what the service holds.
 */
#include "kit/pages/LaunchAtLoginToggle.h"
#include "platform/xdg/LoginItemService.h"
#include "support/FakeLoginItemService.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class LaunchAtLoginTest : public QObject {
    Q_OBJECT
private slots:
    // Paths with no special characters stay bare and the rest are quoted. Inside the quotes, a
    // double quote, dollar sign, backtick or backslash gets a backslash, and every backslash is
    // then doubled again for the entry's own string escaping: the path /tmp/a"b becomes
    // "/tmp/a\\"b" in the file. A percent sign is doubled so it is not read as a field code, and a
    // newline becomes the two characters \n.
    void execLine_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/vantrel" << "/usr/bin/vantrel";
        QTest::newRow("space") << "/opt/My Apps/vantrel" << "\"/opt/My Apps/vantrel\"";
        QTest::newRow("double quote") << "/tmp/a\"b" << "\"/tmp/a\\\\\"b\"";
        QTest::newRow("dollar") << "/tmp/$HOME/v" << "\"/tmp/\\\\$HOME/v\"";
        QTest::newRow("backtick") << "/tmp/`id`" << "\"/tmp/\\\\`id\\\\`\"";
        QTest::newRow("backslash") << "/tmp/a\\b" << "\"/tmp/a\\\\\\\\b\"";
        QTest::newRow("semicolon") << "/tmp/a;rm" << "\"/tmp/a;rm\"";
        QTest::newRow("percent is no field code") << "/tmp/100%u" << "/tmp/100%%u";
        QTest::newRow("newline") << "/tmp/a\nb" << "\"/tmp/a\\nb\"";
        // A leading tilde is quoted, just as a space is.
        QTest::newRow("tilde") << "~/bin/vantrel" << "\"~/bin/vantrel\"";
    }

    void execLine()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(AutostartLoginItemService::execLine({path}), exec);
    }

    void autostartEntryRoundTrip()
    {
        QTemporaryDir home;
        // The autostart folder lies below the temporary home and does not exist yet, so
        // setEnabled(true) has to create it.
        AutostartLoginItemService service(home.filePath(QStringLiteral("config/autostart")),
                                          QStringLiteral("/opt/My Apps/vantrel"));
        QVERIFY(!service.isEnabled());
        QVERIFY(service.setEnabled(true));
        QVERIFY(service.isEnabled());
        QFile entry(service.entryPath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray contents = entry.readAll();
        // Exec is quoted because the path contains a space, while TryExec holds the bare path.
        QVERIFY(contents.startsWith("[Desktop Entry]\n"));
        QVERIFY(contents.contains("\nExec=\"/opt/My Apps/vantrel\"\n"));
        // Once the program is gone the session skips the entry instead of failing at every login.
        QVERIFY(contents.contains("\nTryExec=/opt/My Apps/vantrel\n"));
        entry.close();
        QVERIFY(service.setEnabled(false));
        QVERIFY(!service.isEnabled());
        QVERIFY(!QFile::exists(service.entryPath()));
        // Turning off an entry that is already gone still reports success.
        QVERIFY(service.setEnabled(false));
    }

    // A start writes again only an enabled entry without TryExec, which an older version wrote.
    void renewEntry_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The exact entry the service writes, down to the order of its keys; both rewrite cases
        // must produce it byte for byte.
        const QByteArray current = "[Desktop Entry]\nType=Application\nName=Vantrel\nTryExec=/opt/My Apps/vantrel\n"
                                   "Exec=\"/opt/My Apps/vantrel\"\nX-GNOME-Autostart-enabled=true\n";
        const QByteArray older = "[Desktop Entry]\nType=Application\nName=Vantrel\nExec=/usr/bin/vantrel\n"
                                 "X-GNOME-Autostart-enabled=true\n";
        const QByteArray elsewhere = "[Desktop Entry]\nType=Application\nTryExec=/usr/bin/vantrel\n"
                                     "Exec=/usr/bin/vantrel --hidden\n";
        const QByteArray switchedOff = "[Desktop Entry]\nType=Application\nExec=/usr/bin/vantrel\nHidden=true\n";
        const QByteArray otherGroup = "[Desktop Entry]\nExec=/usr/bin/vantrel\n[Desktop Action New]\n"
                                      "TryExec=/usr/bin/vantrel\n";
        QTest::newRow("older entry gains TryExec") << older << current;
        // A TryExec under another group does not count for the main entry, so that entry is
        // rewritten.
        QTest::newRow("TryExec only in another group") << otherGroup << current;
        QTest::newRow("entry with TryExec kept") << elsewhere << elsewhere;
        QTest::newRow("switched-off entry kept") << switchedOff << switchedOff;
        // With no file present, renewEntry still returns true and creates nothing.
        QTest::newRow("no entry, none written") << QByteArray() << QByteArray();
    }

    void renewEntry()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir home;
        // Here the temporary folder itself is the autostart folder, so entryPath() lies directly
        // inside it.
        AutostartLoginItemService service(home.path(), QStringLiteral("/opt/My Apps/vantrel"));
        QFile entry(service.entryPath());
        if (!before.isEmpty()) {
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write(before);
            entry.close();
        }
        QVERIFY(service.renewEntry());
        if (after.isEmpty()) {
            QVERIFY(!entry.exists());
            return;
        }
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QCOMPARE(entry.readAll(), after);
    }

    // Hidden=true marks the entry as switched off even though the file exists.
    void hiddenEntryIsOff()
    {
        QTemporaryDir home;
        AutostartLoginItemService service(home.path(), QStringLiteral("/usr/bin/vantrel"));
        QFile entry(service.entryPath());
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nExec=/usr/bin/vantrel\nHidden=true\n");
        entry.close();
        QVERIFY(!service.isEnabled());
    }

    void unwritableFolderFails()
    {
        QTemporaryDir home;
        // A plain file takes the folder's name, so the service cannot create the folder there;
        // setEnabled(true) must fail and must not leave the service looking enabled.
        QFile blocker(home.filePath(QStringLiteral("autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        AutostartLoginItemService service(blocker.fileName(), QStringLiteral("/usr/bin/vantrel"));
        QVERIFY(!service.setEnabled(true));
        QVERIFY(!service.isEnabled());
    }

    void toggleRegistersAndShowsTheRealState()
    {
        FakeLoginItemService service;
        LaunchAtLoginToggle toggle(service);
        toggle.resize(toggle.sizeHint());
        toggle.show();
        QVERIFY(!toggle.isChecked());
        // The click asks the service for true once, and the toggle shows checked after the service
        // accepts it.
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
        QCOMPARE(service.calls, QList<bool>{true});
        QVERIFY(toggle.isChecked());

        // With the service failing, the click's request for false is still recorded, but the
        // toggle stays checked to match the service's unchanged state.
        service.failing = true;
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
        QCOMPARE(service.calls, QList<bool>({true, false}));
        QVERIFY(toggle.isChecked());
    }

    void toggleRereadsWhenShown()
    {
        FakeLoginItemService service;
        LaunchAtLoginToggle toggle(service);
        QSignalSpy changes(&toggle, &ToggleSwitch::changed);
        toggle.show();
        toggle.hide();
        // The service's state changes while the toggle is hidden; showing the toggle again reads
        // the new state.
        service.enabled = true;
        toggle.show();
        QVERIFY(toggle.isChecked());
        // Setting the state from that reread does not count as a change, so changed stays at zero.
        QCOMPARE(changes.count(), 0);
    }
};

VANTREL_TEST(LaunchAtLoginTest)
#include "LaunchAtLoginTest.moc"
