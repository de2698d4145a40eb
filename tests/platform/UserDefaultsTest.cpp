/*
 * Tests UserDefaults, a key and value store kept in an INI-style file. It emits changed with the
 * key on each real change, caches typed reads, and watches its file so that edits by other
 * programs are taken in once the file has settled. Setting reads one key of the store that
 * TemporaryDefaults provides, with its default and any range given through setValueRanges.
 * Wherever settling matters, FakeScheduler supplies the time, so each step can be placed exactly
 * around settleTime and lostTextTime.
 */
#include "platform/settings/Setting.h"
#include "support/CapturedOutput.h"
#include "support/FakeScheduler.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <limits>

class UserDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void changedFiresOnlyOnRealChange()
    {
        TemporaryDefaults defaults;
        QSignalSpy spy(&defaults, &UserDefaults::changed);
        defaults.setValue(QStringLiteral("A"), 1.5);
        defaults.setValue(QStringLiteral("A"), 1.5);
        defaults.setValue(QStringLiteral("A"), 2.0);
        defaults.remove(QStringLiteral("A"));
        defaults.remove(QStringLiteral("A"));
        // Three changes count: setting 1.5, setting 2.0 and the first remove. Writing the same
        // value again or removing an absent key emits nothing.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("A"));
    }

    // Typed reads come from memory after the first, yet follow every write,
    // whichever spelling of the key it used, and what a sync brings in.
    void typedReadsFollowEveryChange()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("test.conf"));
        UserDefaults defaults(file);
        const QString key = QStringLiteral("Dock/Size");
        QCOMPARE(defaults.doubleValue(key, 1), 1.0);
        defaults.setValue(key, 2.0);
        QCOMPARE(defaults.doubleValue(key, 1), 2.0);
        // The leading and doubled slashes name the same key as Dock/Size, and the cached read
        // follows this write.
        defaults.setValue(QStringLiteral("/Dock//Size"), 3.0);
        QCOMPARE(defaults.doubleValue(key, 1), 3.0);
        defaults.remove(key);
        QCOMPARE(defaults.doubleValue(key, 1), 1.0);
        // This sync writes the store's state out before the second store opens the file.
        defaults.sync();

        {
            UserDefaults other(file);
            other.setValue(key, 4.0);
            other.sync();
        }
        // This sync reads in the other store's 4.0, and the typed read returns it rather than the
        // cached value.
        defaults.sync();
        QCOMPARE(defaults.doubleValue(key, 1), 4.0);
    }

    // The first run finds no file, which reads as no settings, without a word.
    void valuesSurviveTheFile()
    {
        // Any warning at all fails the test, so opening a missing file must stay silent.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("test.conf"));
        {
            UserDefaults defaults(file);
            defaults.setValue(QStringLiteral("Flag"), true);
            defaults.setValue(QStringLiteral("Size"), 42.5);
            defaults.setValue(QStringLiteral("Keys"), QStringLiteral("Option, Command"));
            defaults.setValue(QStringLiteral("Data"), QByteArray("[1,2]"));
            defaults.setValue(QStringLiteral("Count"), qint64(3));
        }
        // The first store saved when it was destroyed, without a sync, because a fresh store on
        // the same file reads every value back.
        UserDefaults defaults(file);
        QCOMPARE(defaults.boolValue(QStringLiteral("Flag"), false), true);
        QCOMPARE(defaults.doubleValue(QStringLiteral("Size"), 0), 42.5);
        QCOMPARE(defaults.stringValue(QStringLiteral("Keys"), {}), QStringLiteral("Option, Command"));
        QCOMPARE(defaults.value(QStringLiteral("Data")).toByteArray(), QByteArray("[1,2]"));
        QCOMPARE(defaults.intValue(QStringLiteral("Count"), 0), 3);

        // A stored "true" read back from the file is the same value as true.
        QSignalSpy spy(&defaults, &UserDefaults::changed);
        defaults.setValue(QStringLiteral("Flag"), true);
        QCOMPARE(spy.count(), 0);
    }

    void typedReadsTolerateAnyStoredValue_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<bool>("asBool");

        const qint64 maxInt = std::numeric_limits<qint64>::max();
        const qint64 minInt = std::numeric_limits<qint64>::min();
        // Defaults: 7.5, 7, true.
        QTest::newRow("whole double") << QVariant(18.0) << 18.0 << qint64(18) << true;
        // The int read truncates: 18.9 gives 18, and in the next row the text 0.25 gives 0.
        QTest::newRow("fraction truncates") << QVariant(18.9) << 18.9 << qint64(18) << true;
        QTest::newRow("text number") << QVariant(QStringLiteral("0.25")) << 0.25 << qint64(0) << true;
        // Infinity and NaN are not taken as numbers, so both number reads fall back to their
        // defaults.
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << 7.5 << qint64(7) << true;
        QTest::newRow("nan text") << QVariant(QStringLiteral("nan")) << 7.5 << qint64(7) << true;
        // Beyond the range of qint64, the int read clamps to its ends while the double read keeps
        // the value.
        QTest::newRow("huge saturates") << QVariant(1e300) << 1e300 << maxInt << true;
        QTest::newRow("tiny saturates") << QVariant(-1e300) << -1e300 << minInt << true;
        QTest::newRow("garbage") << QVariant(QStringLiteral("wide")) << 7.5 << qint64(7) << true;
        // Text reading false gives false for the bool read. It is no number, so the number reads
        // give their defaults.
        QTest::newRow("false text") << QVariant(QStringLiteral("false")) << 7.5 << qint64(7) << false;
        // Bytes are not parsed, even when they spell a number.
        QTest::newRow("data") << QVariant(QByteArray("12")) << 7.5 << qint64(7) << true;
        // A stored bool false reads as zero for both number reads.
        QTest::newRow("bool") << QVariant(false) << 0.0 << qint64(0) << false;
    }

    void typedReadsTolerateAnyStoredValue()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, asDouble);
        QFETCH(qint64, asInt);
        QFETCH(bool, asBool);
        TemporaryDefaults defaults;
        defaults.setValue(QStringLiteral("K"), stored);
        QCOMPARE(defaults.doubleValue(QStringLiteral("K"), 7.5), asDouble);
        QCOMPARE(defaults.intValue(QStringLiteral("K"), 7), asInt);
        QCOMPARE(defaults.boolValue(QStringLiteral("K"), true), asBool);
    }

    void settingReadsLiveAndNotifiesItsKeyOnly()
    {
        TemporaryDefaults defaults;
        Setting<double> size(SettingKey<double>{"CustomDockIconSize", 40.0});
        Setting<int> radius(QStringLiteral("CustomDockCornerRadius"), 16);
        QCOMPARE(size(), 40.0);
        // Reading a Setting's default does not write it into the store.
        QVERIFY(!defaults.contains(QStringLiteral("CustomDockIconSize")));

        int changes = 0;
        size.onChanged(this, [&] { ++changes; });
        // A change to another key, even one that another Setting reads, does not reach size's
        // handler.
        defaults.setValue(QStringLiteral("CustomDockCornerRadius"), 18.0);
        size.setValue(48.0);
        QCOMPARE(size(), 48.0);
        // A double stored under an int Setting reads back as 18.
        QCOMPARE(radius(), 18);
        QCOMPARE(changes, 1);

        defaults.setValue(QStringLiteral("CustomDockCornerRadius"), 1e20);
        // 1e20 is beyond the range of int, so the int Setting clamps it to the largest int.
        QCOMPARE(radius(), std::numeric_limits<int>::max());
    }

    // A script or an editor writes the file while the program runs.
    void changesMadeInTheFileAreSignalled()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("CustomDockIconSize"), 40.0);
        defaults.setValue(QStringLiteral("CustomDockPosition"), QStringLiteral("Left"));
        defaults.sync();
        QSignalSpy spy(&defaults, &UserDefaults::changed);

        // The new contents are written beside the file and renamed over it, so the store must keep
        // watching the path after the file it watched is gone.
        QFile file(path + QStringLiteral(".new"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nCustomDockIconSize=64\nCustomDockPosition=Left\nCustomDockOffset=10\n");
        file.close();
        QVERIFY(QFile::remove(path));
        QVERIFY(file.rename(path));

        // Two keys differ from what the store holds: the icon size went from 40 to 64, and the
        // offset is new. The unchanged position emits nothing.
        QTRY_COMPARE(spy.count(), 2);
        QStringList keys { spy.at(0).at(0).toString(), spy.at(1).at(0).toString() };
        // The two signals may arrive in either order, so the keys are sorted before the
        // comparison.
        keys.sort();
        QCOMPARE(keys, (QStringList { QStringLiteral("CustomDockIconSize"), QStringLiteral("CustomDockOffset") }));
        QCOMPARE(defaults.doubleValue(QStringLiteral("CustomDockIconSize"), 0), 64.0);
        QCOMPARE(defaults.doubleValue(QStringLiteral("CustomDockOffset"), 0), 10.0);

        // Written in place, a key taken out.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\nCustomDockIconSize=64\nCustomDockOffset=10\n");
        file.close();
        // Only the position key disappeared, so one more signal arrives and the key is gone from
        // the store.
        QTRY_COMPARE(spy.count(), 3);
        QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("CustomDockPosition"));
        QVERIFY(!defaults.contains(QStringLiteral("CustomDockPosition")));
    }

    // A script rewrites the file in place (truncates it, then writes) while the
    // program reads it on a change notice or saves a change of its own. Nothing
    // is based on the file caught half written; the script's edit is taken in.
    void anInPlaceRewriteIsNeverReadHalfWritten_data()
    {
        QTest::addColumn<bool>("userChange");
        QTest::newRow("read on the change notice") << false;
        QTest::newRow("a change saved meanwhile") << true;
    }

    void anInPlaceRewriteIsNeverReadHalfWritten()
    {
        QFETCH(bool, userChange);
        FakeScheduler scheduler;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        // The file carries a comment line and a second group, and both must survive the program's
        // own save byte for byte.
        const QByteArray before = "; by hand\n[General]\nCustomDock=false\nForeign=1\n[Other]\nKey=v\n";
        QByteArray after = before;
        after.replace("Foreign=1", "Foreign=2");
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(before);
        script.close();
        UserDefaults defaults(path, scheduler);
        QSignalSpy spy(&defaults, &UserDefaults::changed);

        // Cutting before Foreign leaves a file with that key missing, as a script that truncates
        // and then writes leaves it partway through.
        const qsizetype half = after.indexOf("Foreign");
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(after.first(half));
        QVERIFY(script.flush());
        // The file change arms one settle task. The retry gives the watcher time to notice the
        // write.
        QTRY_COMPARE(scheduler.pendingCount(), 1);
        scheduler.advance(UserDefaults::settleTime);
        if (userChange) {
            defaults.setValue(QStringLiteral("CustomDock"), true);
            QCoreApplication::processEvents();
        }
        // After the settle time the half-written file has still not been taken in. Foreign keeps
        // its old value, and the only signal is the one for the program's own change.
        QCOMPARE(defaults.stringValue(QStringLiteral("Foreign"), {}), QStringLiteral("1"));
        QCOMPARE(spy.count(), userChange ? 1 : 0);

        script.write(after.sliced(half));
        script.close();
        // Once the rest is written, the next settle takes in the whole edit.
        scheduler.advance(UserDefaults::settleTime);
        QCoreApplication::processEvents();
        QCOMPARE(defaults.stringValue(QStringLiteral("Foreign"), {}), QStringLiteral("2"));
        // The saved file holds both the script's edit and the program's change, with the comment
        // and the other group unchanged.
        if (userChange)
            after.replace("CustomDock=false", "CustomDock=true");
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), after);
    }

    // A file emptied on purpose stays empty: it counts once it stays so.
    void aFileShortenedForGoodIsTakenIn()
    {
        FakeScheduler scheduler;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("[General]\nCustomDock=true\n");
        script.close();
        UserDefaults defaults(path, scheduler);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.close();
        QTRY_COMPARE(scheduler.pendingCount(), 1);
        scheduler.advance(UserDefaults::settleTime);
        // At lostTextTime after the truncation the key is still held. One settle time later, the
        // empty file is taken as meant.
        scheduler.advance(UserDefaults::lostTextTime - UserDefaults::settleTime);
        QVERIFY(defaults.contains(QStringLiteral("CustomDock")));
        scheduler.advance(UserDefaults::settleTime);
        QVERIFY(!defaults.contains(QStringLiteral("CustomDock")));
    }

    // A change made as the program quits is on disk when the event loop has
    // ended, while the application is still there to save it.
    void aChangeMadeAsTheProgramQuitsIsSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        UserDefaults defaults(path);
        // The change and the quit run in one callback. The save must therefore happen as the event
        // loop ends, with no sync call and with the store still alive.
        QTimer::singleShot(0, &defaults, [&] {
            defaults.setValue(QStringLiteral("CustomDock"), true);
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[General]\nCustomDock=true\n"));
    }

    // The line names the path the system refused and its reason.
    void aFailedSaveIsReportedAndTheProgramGoesOn_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refused");
        QTest::newRow("the file is a folder") << "Vantrel.conf/"
                                              << "Vantrel.conf"
                                              << "Vantrel.conf: Is a directory";
        QTest::newRow("the folder is a file") << "Vantrel"
                                              << "Vantrel/Vantrel.conf"
                                              << "Vantrel: Not a directory";
    }

    void aFailedSaveIsReportedAndTheProgramGoesOn()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, file);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        // A trailing slash makes the blocker a folder at the settings path. Without it, the
        // blocker is a plain file where the settings folder should be.
        if (blocker.endsWith(u'/')) {
            QVERIFY(QDir(dir.path()).mkpath(blocker));
        } else {
            QFile plain(dir.filePath(blocker));
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        CapturedOutput output;
        UserDefaults defaults(dir.filePath(file));
        defaults.setValue(QStringLiteral("CustomDockIconSize"), 48.0);
        defaults.sync();
        // Exactly one line is printed, naming the path that blocked the save and the system's
        // reason.
        QCOMPARE(output.lines(), QStringList { QStringLiteral("Failed to save settings: ") + dir.filePath(refused) });
        // The value stays in memory after the failed save.
        QCOMPARE(defaults.doubleValue(QStringLiteral("CustomDockIconSize"), 0), 48.0);
    }

    // A save killed between writing its temporary file and renaming it over
    // the settings leaves the temporary file; the next start removes it.
    void aSaveKilledBeforeItsRenameLeavesNothingBehind()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        {
            UserDefaults defaults(path);
            defaults.setValue(QStringLiteral("CustomDock"), true);
        }
        // These are the files a normal save leaves, hidden ones included, kept to compare against
        // after the next start.
        const QStringList kept = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        // The name is the settings path followed by .saving- and a suffix, the form a save's
        // temporary file takes. The .backup copy does not have that form, so it must stay.
        const QString leftover = dir.filePath(QStringLiteral("Vantrel.conf.saving-Ab12Cd"));
        QVERIFY(QFile::copy(path, leftover));
        QVERIFY(QFile::copy(path, dir.filePath(QStringLiteral("Vantrel.conf.backup"))));
        UserDefaults defaults(path);
        QVERIFY(defaults.boolValue(QStringLiteral("CustomDock"), false));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            kept + QStringList { QStringLiteral("Vantrel.conf.backup") });
    }

    void rangesBoundReadsNotTheStoredValue()
    {
        TemporaryDefaults defaults;
        // The ranges belong to UserDefaults as a whole, not to one store, so the last line clears
        // them for the tests that follow.
        UserDefaults::setValueRanges({ { QStringLiteral("Size"), { 24, 72 } } });
        defaults.setValue(QStringLiteral("Size"), QStringLiteral("1e9"));
        // The text 1e9 reads above the range and clamps to 72 for both typed reads.
        QCOMPARE(defaults.doubleValue(QStringLiteral("Size"), 40), 72.0);
        QCOMPARE(defaults.intValue(QStringLiteral("Size"), 40), 72);
        defaults.setValue(QStringLiteral("Size"), -1e9);
        QCOMPARE(Setting<int>(QStringLiteral("Size"), 40)(), 24);
        // Reads are clamped, but the stored value stays -1e9.
        QCOMPARE(defaults.value(QStringLiteral("Size")), QVariant(-1e9));
        // A key with no range is not clamped.
        QCOMPARE(defaults.doubleValue(QStringLiteral("Other"), 1e9), 1e9);
        UserDefaults::setValueRanges({});
    }
};

VANTREL_TEST(UserDefaultsTest)
#include "UserDefaultsTest.moc"
