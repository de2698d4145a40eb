#include "platform/settings/Setting.h"
#include "support/BackgroundWork.h"
#include "support/CapturedOutput.h"
#include "support/FakeScheduler.h"
#include "support/KeyChanges.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPoint>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// Permissions hold only for someone other than root: a test run as root acts
// as "nobody" for the lifetime of this object, on files handed to that user.
// The real user changes too, as the checks of access() go by it; root stays
// the saved user, to come back to.
class ActingAsUser {
public:
    static constexpr uid_t nobody = 65534;

    ActingAsUser()
    {
        if (::geteuid() == 0)
            m_switched = ::setresuid(nobody, nobody, 0) == 0;
    }
    ~ActingAsUser()
    {
        if (m_switched)
            (void)::setresuid(0, 0, 0);
    }
    ActingAsUser(const ActingAsUser &) = delete;
    ActingAsUser &operator=(const ActingAsUser &) = delete;

    // Gives the path, not what a link at it leads to, to the user the test acts as.
    static bool own(const QString &path)
    {
        return ::geteuid() != 0 || ::lchown(QFile::encodeName(path).constData(), nobody, nobody) == 0;
    }

private:
    bool m_switched = false;
};

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The events that wait are handled, the settings' worker has done what it was
// handed and its outcome is taken in, and so is all that led to.
void finishSettingsWork()
{
    QCoreApplication::processEvents();
    do
        finishBackgroundWork();
    while (!QThreadPool::globalInstance()->waitForDone(0));
}

// Fake time moves on task by task, each one's file work done before the next.
void advance(FakeScheduler &scheduler, std::chrono::milliseconds duration)
{
    const QDateTime end = scheduler.now().addMSecs(duration.count());
    for (auto due = scheduler.nextDue(); due && *due <= end; due = scheduler.nextDue()) {
        scheduler.advance(std::chrono::milliseconds(scheduler.now().msecsTo(*due)));
        finishSettingsWork();
    }
    scheduler.advance(std::chrono::milliseconds(scheduler.now().msecsTo(end)));
}

} // namespace

class UserDefaultsTest : public QObject {
    Q_OBJECT
private slots:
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
        defaults.setValue(QStringLiteral("/Dock//Size"), 3.0);
        QCOMPARE(defaults.doubleValue(key, 1), 3.0);
        defaults.remove(key);
        QCOMPARE(defaults.doubleValue(key, 1), 1.0);
        defaults.sync();

        {
            UserDefaults other(file);
            other.setValue(key, 4.0);
            other.sync();
        }
        defaults.sync();
        QCOMPARE(defaults.doubleValue(key, 1), 4.0);
    }

    // The first run finds no file, which reads as no settings, without a word.
    void valuesSurviveTheFile()
    {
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
        UserDefaults defaults(file);
        QCOMPARE(defaults.boolValue(QStringLiteral("Flag"), false), true);
        QCOMPARE(defaults.doubleValue(QStringLiteral("Size"), 0), 42.5);
        QCOMPARE(defaults.stringValue(QStringLiteral("Keys"), {}), QStringLiteral("Option, Command"));
        QCOMPARE(defaults.value(QStringLiteral("Data")).toByteArray(), QByteArray("[1,2]"));
        QCOMPARE(defaults.intValue(QStringLiteral("Count"), 0), 3);

        // A stored "true" read back from the file is the same value as true.
        QSignalSpy spy(defaults.notifier(QStringLiteral("Flag")), &KeyNotifier::changed);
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
        QTest::newRow("fraction truncates") << QVariant(18.9) << 18.9 << qint64(18) << true;
        QTest::newRow("text number") << QVariant(QStringLiteral("0.25")) << 0.25 << qint64(0) << true;
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity()) << 7.5 << qint64(7) << true;
        QTest::newRow("nan text") << QVariant(QStringLiteral("nan")) << 7.5 << qint64(7) << true;
        QTest::newRow("huge saturates") << QVariant(1e300) << 1e300 << maxInt << true;
        QTest::newRow("tiny saturates") << QVariant(-1e300) << -1e300 << minInt << true;
        QTest::newRow("garbage") << QVariant(QStringLiteral("wide")) << 7.5 << qint64(7) << true;
        QTest::newRow("false text") << QVariant(QStringLiteral("false")) << 7.5 << qint64(7) << false;
        QTest::newRow("data") << QVariant(QByteArray("12")) << 7.5 << qint64(7) << true;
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
        Setting<double> size(SettingKey<double> { "CustomDockIconSize", 40.0 }, defaults);
        Setting<int> radius(QStringLiteral("CustomDockCornerRadius"), 16, defaults);
        QCOMPARE(size(), 40.0);
        QVERIFY(!defaults.contains(QStringLiteral("CustomDockIconSize")));

        int changes = 0;
        size.onChanged(this, [&] { ++changes; });
        defaults.setValue(QStringLiteral("CustomDockCornerRadius"), 18.0);
        size.setValue(48.0);
        QCOMPARE(size(), 48.0);
        QCOMPARE(radius(), 18);
        QCOMPARE(changes, 1);

        defaults.setValue(QStringLiteral("CustomDockCornerRadius"), 1e20);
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
        const KeyChanges changes(defaults,
            { QStringLiteral("CustomDockIconSize"), QStringLiteral("CustomDockPosition"),
                QStringLiteral("CustomDockOffset") });

        QFile file(path + QStringLiteral(".new"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nCustomDockIconSize=64\nCustomDockPosition=Left\nCustomDockOffset=10\n");
        file.close();
        QVERIFY(QFile::remove(path));
        QVERIFY(file.rename(path));

        QTRY_COMPARE(changes.keys().size(), 2);
        QStringList keys = changes.keys();
        keys.sort();
        QCOMPARE(keys, (QStringList { QStringLiteral("CustomDockIconSize"), QStringLiteral("CustomDockOffset") }));
        QCOMPARE(defaults.doubleValue(QStringLiteral("CustomDockIconSize"), 0), 64.0);
        QCOMPARE(defaults.doubleValue(QStringLiteral("CustomDockOffset"), 0), 10.0);

        // Written in place, a key taken out.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\nCustomDockIconSize=64\nCustomDockOffset=10\n");
        file.close();
        QTRY_COMPARE(changes.keys().size(), 3);
        QCOMPARE(changes.keys().at(2), QStringLiteral("CustomDockPosition"));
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
        const QByteArray before = "; by hand\n[General]\nCustomDock=false\nForeign=1\n[Other]\nKey=v\n";
        QByteArray after = before;
        after.replace("Foreign=1", "Foreign=2");
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(before);
        script.close();
        UserDefaults defaults(path, scheduler);
        const KeyChanges changes(defaults, { QStringLiteral("CustomDock"), QStringLiteral("Foreign") });

        const qsizetype half = after.indexOf("Foreign");
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(after.first(half));
        QVERIFY(script.flush());
        QTRY_COMPARE(scheduler.pendingCount(), 1);
        advance(scheduler, UserDefaults::settleTime);
        if (userChange) {
            defaults.setValue(QStringLiteral("CustomDock"), true);
            finishSettingsWork();
        }
        QCOMPARE(defaults.stringValue(QStringLiteral("Foreign"), {}), QStringLiteral("1"));
        QCOMPARE(changes.keys().size(), userChange ? 1 : 0);

        script.write(after.sliced(half));
        script.close();
        advance(scheduler, UserDefaults::settleTime);
        finishSettingsWork();
        QCOMPARE(defaults.stringValue(QStringLiteral("Foreign"), {}), QStringLiteral("2"));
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
        advance(scheduler, UserDefaults::settleTime);
        advance(scheduler, UserDefaults::lostTextTime - UserDefaults::settleTime);
        QVERIFY(defaults.contains(QStringLiteral("CustomDock")));
        advance(scheduler, UserDefaults::settleTime);
        QVERIFY(!defaults.contains(QStringLiteral("CustomDock")));
    }

    // Whether a shortened file stays so is measured on elapsed time: a clock
    // set back does not keep a shortening out for good, a clock set forward
    // does not make a writer's pause look long.
    void shorteningIsTimedOnElapsedTimeNotTheClock_data()
    {
        QTest::addColumn<int>("clockStepMinutes");
        QTest::addColumn<bool>("writerFinishes");
        QTest::newRow("set back, shortened for good") << -60 << false;
        QTest::newRow("set forward, shortened for good") << 60 << false;
        QTest::newRow("set back during a writer's pause") << -60 << true;
        QTest::newRow("set forward during a writer's pause") << 60 << true;
    }

    void shorteningIsTimedOnElapsedTimeNotTheClock()
    {
        QFETCH(int, clockStepMinutes);
        QFETCH(bool, writerFinishes);
        FakeScheduler scheduler;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        const QByteArray before = "[General]\nCustomDock=false\nForeign=1\nOther=2\n";
        const QByteArray written = "[General]\nCustomDock=false\nForeign=3\nOther=4\n";
        write(path, before);
        UserDefaults defaults(path, scheduler);
        defaults.setValue(QStringLiteral("CustomDock"), true);

        QFile writer(path);
        QVERIFY(writer.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const qsizetype half = written.indexOf("Other");
        writer.write(written.first(half));
        QVERIFY(writer.flush());
        finishSettingsWork();
        advance(scheduler, UserDefaults::settleTime);
        scheduler.jumpClock(std::chrono::minutes(clockStepMinutes));
        advance(scheduler, UserDefaults::lostTextTime / 2);
        QCOMPARE(defaults.stringValue(QStringLiteral("Other"), {}), QStringLiteral("2"));

        if (writerFinishes) {
            writer.write(written.sliced(half));
            writer.close();
        }
        for (int step = 0; step < 30; ++step) {
            advance(scheduler, UserDefaults::settleTime);
            finishSettingsWork();
        }
        QByteArray expected = writerFinishes ? written : written.first(half);
        expected.replace("CustomDock=false", "CustomDock=true");
        QCOMPARE(contents(path), expected);
        QCOMPARE(defaults.stringValue(QStringLiteral("Other"), {}), writerFinishes ? QStringLiteral("4") : QString());
    }

    // A line another program took out stays out when the program quits right
    // after: the last save waits for the file to settle before merging into it.
    void aLineTakenOutJustBeforeQuittingStaysOut()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        write(path, "[General]\nCustomDock=false\nForeign=1\n");
        {
            UserDefaults defaults(path);
            write(path, "[General]\nCustomDock=false\n");
            defaults.setValue(QStringLiteral("CustomDock"), true);
        }
        QCOMPARE(contents(path), QByteArray("[General]\nCustomDock=true\n"));
    }

    // What stands at the settings path and is no file the program can read is
    // named at start, kept as it is, and never waited on.
    void whatCannotBeReadIsNamedAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a pipe") << "fifo" << "Not a regular file";
        QTest::newRow("a link to an endless device") << "zero" << "Not a regular file";
        QTest::newRow("a folder") << "folder" << "Is a directory";
        QTest::newRow("a file nobody may read") << "mode 000" << "Permission denied";
    }

    void whatCannotBeReadIsNamedAndKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(setMode(dir.path(), 0777));
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        const QByteArray encoded = QFile::encodeName(path);
        if (kind == u"fifo")
            QCOMPARE(::mkfifo(encoded.constData(), 0644), 0);
        else if (kind == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else
            write(path, "[General]\nCustomDock=true\n");
        QVERIFY(ActingAsUser::own(path));
        if (kind == u"mode 000")
            QVERIFY(setMode(path, 0));
        const QFileInfo was(path);
        const ActingAsUser user;

        CapturedOutput output;
        const QString why = path + QStringLiteral(": ") + reason;
        {
            UserDefaults defaults(path);
            QCOMPARE(output.lines(), QStringList { QStringLiteral("Failed to read settings: ") + why });
            QVERIFY(!defaults.contains(QStringLiteral("CustomDock")));
            defaults.setValue(QStringLiteral("CustomDock"), false);
            defaults.sync();
            QCOMPARE(output.lines().last(), QStringLiteral("Failed to save settings: ") + why);
        }
        const QFileInfo now(path);
        QCOMPARE(now.isSymLink(), was.isSymLink());
        QCOMPARE(now.isDir(), was.isDir());
        QCOMPARE(now.isFile(), was.isFile());
        QCOMPARE(now.size(), was.size());
        QCOMPARE(now.lastModified(), was.lastModified());
    }

    // The user's own file is found where it always was without reading it
    // twice, so that a pipe there cannot hold up the start either.
    void theUserFileIsFoundWithoutReadingIt()
    {
        const QString path
            = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"), QStringLiteral("Vantrel"))
                  .fileName();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        CapturedOutput output;
        {
            UserDefaults defaults;
            QCOMPARE(output.lines(),
                QStringList { QStringLiteral("Failed to read settings: ") + path + QStringLiteral(": Not a regular file") });
        }
        QVERIFY(QFile::remove(path));
    }

    // A change made as the program quits is on disk when the event loop has
    // ended, while the application is still there to save it.
    void aChangeMadeAsTheProgramQuitsIsSaved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        UserDefaults defaults(path);
        QTimer::singleShot(0, &defaults, [&] {
            defaults.setValue(QStringLiteral("CustomDock"), true);
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[General]\nCustomDock=true\n"));
    }

    // Another writer holds the file's lock, so a save waits for it: the
    // interface goes on meanwhile, its timers firing and its reads giving
    // the changes made, and a change made while the save waits goes in with
    // the next save, or with the last one when the program quits first.
    void aSaveWaitsOffTheInterfaceThread_data()
    {
        QTest::addColumn<bool>("quitFirst");
        QTest::newRow("saved by the next save") << false;
        QTest::newRow("saved as the program quits") << true;
    }

    void aSaveWaitsOffTheInterfaceThread()
    {
        QFETCH(bool, quitFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        const QByteArray before = "[General]\nCustomDock=false\n";
        write(path, before);
        auto defaults = std::make_unique<UserDefaults>(path);
        QLockFile otherWriter(path + QStringLiteral(".lock"));
        QVERIFY(otherWriter.tryLock(0));

        defaults->setValue(QStringLiteral("CustomDock"), true);
        std::optional<QByteArray> whileSaving;
        QTimer::singleShot(0, this, [&] { whileSaving = contents(path); });
        QTRY_VERIFY(whileSaving);
        QCOMPARE(*whileSaving, before);
        QVERIFY(defaults->boolValue(QStringLiteral("CustomDock"), false));
        defaults->setValue(QStringLiteral("CustomDockOffset"), 10);
        QCOMPARE(defaults->intValue(QStringLiteral("CustomDockOffset"), 0), 10);

        otherWriter.unlock();
        const QByteArray after = "[General]\nCustomDock=true\nCustomDockOffset=10\n";
        if (quitFirst)
            defaults.reset();
        else
            QTRY_COMPARE_WITH_TIMEOUT(contents(path), after, 20000);
        QCOMPARE(contents(path), after);
    }

    // Another writer's change comes in with a save; what a listener does on
    // hearing of it, a change saved at once, goes on from that save.
    void whatIsDoneOnHearingOfAChangeLosesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        write(path, "[General]\nCustomDock=false\nForeign=1\n");
        UserDefaults defaults(path);
        connect(defaults.notifier(QStringLiteral("Foreign")), &KeyNotifier::changed, this, [&] {
            defaults.setValue(QStringLiteral("Reacted"), true);
            defaults.sync();
        });
        QLockFile otherWriter(path + QStringLiteral(".lock"));
        QVERIFY(otherWriter.tryLock(0));
        defaults.setValue(QStringLiteral("CustomDock"), true);
        const QString replacement = path + QStringLiteral(".new");
        write(replacement, "[General]\nCustomDock=false\nForeign=2\n");
        QCOMPARE(std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(path).constData()), 0);
        otherWriter.unlock();

        const QByteArray after = "[General]\nCustomDock=true\nForeign=2\nReacted=true\n";
        QTRY_COMPARE_WITH_TIMEOUT(contents(path), after, 20000);
        QVERIFY(defaults.boolValue(QStringLiteral("Reacted"), false));
        QVERIFY(defaults.boolValue(QStringLiteral("CustomDock"), false));
        QCOMPARE(defaults.intValue(QStringLiteral("Foreign"), 0), 2);
        defaults.sync();
        QCOMPARE(contents(path), after);
    }

    // The line names the path the system refused and its reason.
    void aFailedSaveIsReportedAndTheProgramGoesOn_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("the file is a folder") << "Vantrel.conf/"
                                              << "Vantrel.conf"
                                              << "Vantrel.conf: Is a directory" << true;
        QTest::newRow("the folder is a file") << "Vantrel"
                                              << "Vantrel/Vantrel.conf"
                                              << "Vantrel: Not a directory" << false;
    }

    void aFailedSaveIsReportedAndTheProgramGoesOn()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, file);
        QFETCH(QString, refused);
        QFETCH(bool, unreadable);
        QTemporaryDir dir;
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
        QStringList lines { QStringLiteral("Failed to save settings: ") + dir.filePath(refused) };
        if (unreadable)
            lines.prepend(QStringLiteral("Failed to read settings: ") + dir.filePath(refused));
        QCOMPARE(output.lines(), lines);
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
        const QStringList kept = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QString leftover = dir.filePath(QStringLiteral("Vantrel.conf.saving-Ab12Cd"));
        QVERIFY(QFile::copy(path, leftover));
        QVERIFY(QFile::copy(path, dir.filePath(QStringLiteral("Vantrel.conf.backup"))));
        UserDefaults defaults(path);
        QVERIFY(defaults.boolValue(QStringLiteral("CustomDock"), false));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            kept + QStringList { QStringLiteral("Vantrel.conf.backup") });
    }

    // Where no temporary file can be made beside the settings, a save cannot
    // be made safely: the file stays as it is, the change waits in memory and
    // is saved once the folder takes files again — at once, or at the latest
    // when the program quits, which says if it still cannot.
    void aSaveThatCannotBeMadeSafelyWaitsInMemory_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("the folder takes files again while the program runs") << "running";
        QTest::newRow("the folder takes files again before the program quits") << "quit";
        QTest::newRow("the folder never takes files again") << "never";
    }

    void aSaveThatCannotBeMadeSafelyWaitsInMemory()
    {
        QFETCH(QString, when);
        QTemporaryDir dir;
        QVERIFY(setMode(dir.path(), 0755));
        const QString folder = dir.filePath(QStringLiteral("Vantrel"));
        const QString path = folder + QStringLiteral("/Vantrel.conf");
        QVERIFY(QDir().mkpath(folder));
        const QByteArray before = "[General]\nCustomDock=false\nKept=" + QByteArray(64 * 1024, 'x') + '\n';
        write(path, before);
        QVERIFY(ActingAsUser::own(folder) && ActingAsUser::own(path));
        QVERIFY(setMode(folder, 0555));
        const ActingAsUser user;
        const QString refused = QStringLiteral("Failed to save settings: %1: Permission denied").arg(folder);

        CapturedOutput output;
        {
            UserDefaults defaults(path);
            defaults.setValue(QStringLiteral("CustomDock"), true);
            defaults.sync();
            QCOMPARE(output.lines(), QStringList { refused });
            QCOMPARE(contents(path), before);
            QVERIFY(defaults.boolValue(QStringLiteral("CustomDock"), false));

            if (when != u"never")
                QVERIFY(setMode(folder, 0755));
            if (when == u"running")
                QTRY_VERIFY_WITH_TIMEOUT(contents(path).startsWith("[General]\nCustomDock=true\n"), 20000);
        }
        QByteArray after = before;
        after.replace("CustomDock=false", "CustomDock=true");
        QCOMPARE(contents(path), when == u"never" ? before : after);
        const QStringList lines = when == u"never" ? QStringList { refused, refused } : QStringList { refused };
        QCOMPARE(output.lines(), lines);
        QVERIFY(setMode(folder, 0755));
    }

    // A save replaces the file yet keeps its mode, a read-only one too; a new
    // file is made readable by others, whatever the umask.
    void aSaveKeepsTheFileMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("saved");
        QTest::newRow("private") << 0600 << 0600;
        QTest::newRow("shared with the group") << 0664 << 0664;
        QTest::newRow("read-only") << 0444 << 0444;
        QTest::newRow("no file yet") << 0 << 0644;
    }

    void aSaveKeepsTheFileMode()
    {
        QFETCH(int, mode);
        QFETCH(int, saved);
        QTemporaryDir dir;
        QVERIFY(setMode(dir.path(), 0777));
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        if (mode != 0) {
            write(path, "[General]\nCustomDock=false\n");
            QVERIFY(ActingAsUser::own(path) && setMode(path, mode_t(mode)));
        }
        const mode_t umask = ::umask(0077);
        {
            const ActingAsUser user;
            UserDefaults defaults(path);
            defaults.setValue(QStringLiteral("CustomDock"), true);
            defaults.sync();
        }
        ::umask(umask);
        QCOMPARE(contents(path), QByteArray("[General]\nCustomDock=true\n"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 07777), saved);
    }

    // A value the file has no form for is refused out loud, not kept in memory
    // only to be gone at the next start; what was stored stays.
    void aValueTheFileCannotHoldIsRefused_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::newRow("a list") << QVariant(QStringList { QStringLiteral("a") }) << "QStringList";
        QTest::newRow("a point") << QVariant(QPoint(1, 2)) << "QPoint";
        QTest::newRow("no value") << QVariant() << "none";
    }

    void aValueTheFileCannotHoldIsRefused()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        write(path, "[General]\nCustomDockPosition=Left\n");
        CapturedOutput output;
        {
            UserDefaults defaults(path);
            const KeyChanges changes(defaults, { QStringLiteral("CustomDockPosition"), QStringLiteral("New") });
            QVERIFY(!defaults.setValue(QStringLiteral("CustomDockPosition"), value));
            QVERIFY(!defaults.setValue(QStringLiteral("New"), value));
            QCOMPARE(changes.keys(), QStringList());
            QCOMPARE(defaults.value(QStringLiteral("CustomDockPosition")), QVariant(QStringLiteral("Left")));
            QVERIFY(!defaults.contains(QStringLiteral("New")));
            QVERIFY(defaults.setValue(QStringLiteral("CustomDockPosition"), QStringLiteral("Right")));
        }
        const QString refused = QStringLiteral("Failed to save settings: %1: cannot store a value of type ") + type;
        QCOMPARE(output.lines(),
            (QStringList { refused.arg(QStringLiteral("CustomDockPosition")), refused.arg(QStringLiteral("New")) }));
        QCOMPARE(contents(path), QByteArray("[General]\nCustomDockPosition=Right\n"));
    }

    void rangesBoundReadsNotTheStoredValue()
    {
        TemporaryDefaults defaults;
        const ValueRange range { 24, 72 };
        defaults.setValue(QStringLiteral("Size"), QStringLiteral("1e9"));
        QCOMPARE(defaults.doubleValue(QStringLiteral("Size"), 40, range), 72.0);
        QCOMPARE(defaults.intValue(QStringLiteral("Size"), 40, range), 72);
        defaults.setValue(QStringLiteral("Size"), -1e9);
        QCOMPARE(Setting<int>(SettingKey<int> { "Size", 40, range }, defaults)(), 24);
        QCOMPARE(defaults.value(QStringLiteral("Size")), QVariant(-1e9));
        QCOMPARE(defaults.doubleValue(QStringLiteral("Other"), 1e9), 1e9);
    }
};

VANTREL_TEST(UserDefaultsTest)
#include "UserDefaultsTest.moc"
