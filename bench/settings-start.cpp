// Times what the settings file costs the program: constructing UserDefaults
// on a file of many keys (the start), and one change saved into it. With
// "--megabytes N", the start's read of one key, then one read and one save of
// a file of about N megabytes instead, with the wall time and the process's
// peak memory. With "--change N", the interface thread's time for one change,
// in files of 1 KB, 12 KB and N megabytes.
#include "platform/settings/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The processor time of this thread, in milliseconds: what the work costs, however busy the machine is.
double cpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// One key in the kinds of values the program writes.
QByteArray settingLine(int i)
{
    const QByteArray key = "Key" + QByteArray::number(i);
    switch (i % 4) {
    case 0:
        return key + "=true\n";
    case 1:
        return key + '=' + QByteArray::number(i * 0.5) + '\n';
    case 2:
        return key + "=\"Option, Command\"\n";
    default:
        return key + "=@ByteArray([{\\\"name\\\":\\\"App " + QByteArray::number(i) + "\\\"}])\n";
    }
}

QByteArray settingsText(int keys)
{
    QByteArray text = "[General]\n";
    for (int i = 0; i < keys; ++i)
        text += settingLine(i);
    return text;
}

// About `megabytes` of settings, written as they are made so that the file
// takes no memory of the process: the program's own keys, then lists of apps
// as the dock keeps them, in values of 64 KB, and many small keys.
bool writeLargeFile(const QString &path, int megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = qint64(megabytes) * 1024 * 1024;
    qint64 written = 0;
    const auto write = [&](const QByteArray &text) {
        written += text.size();
        return file.write(text) == text.size();
    };
    QByteArray apps;
    for (int i = 0; apps.size() < 64 * 1024; ++i)
        apps += "{\\\"name\\\":\\\"App " + QByteArray::number(i) + "\\\",\\\"path\\\":\\\"/usr/share/applications/app"
            + QByteArray::number(i) + ".desktop\\\"},";
    bool ok = write(settingsText(100));
    for (int i = 0; ok && written < size / 2; ++i)
        ok = write("Apps" + QByteArray::number(i) + "=\"@ByteArray([" + apps + "])\"\n");
    for (int i = 100; ok && written < size; ++i)
        ok = write(settingLine(i));
    return ok;
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Which file stands at the path: each save puts a new one there.
ino_t fileNumber(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Times the interface thread's work: each event it handles, timers and file
// notices too, from the moment it is handed over until it returns.
class TimedApplication : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;

    struct Work {
        double busy = 0;
        // The longest the event loop could not take another event.
        double longestStall = 0;
    };

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0 || QThread::currentThread() != thread())
            return QCoreApplication::notify(receiver, event);
        const Stretch stretch(*this);
        return QCoreApplication::notify(receiver, event);
    }

    // Runs `work` as if it were an event.
    template <typename Work>
    void timed(Work work)
    {
        const Stretch stretch(*this);
        work();
    }

    Work takeWork() { return std::exchange(m_work, {}); }

private:
    class Stretch {
    public:
        explicit Stretch(TimedApplication &application)
            : m_application(application)
        {
            ++m_application.m_depth;
            m_clock.start();
        }
        ~Stretch()
        {
            const double ms = double(m_clock.nsecsElapsed()) / 1e6;
            m_application.m_work.busy += ms;
            m_application.m_work.longestStall = std::max(m_application.m_work.longestStall, ms);
            --m_application.m_depth;
        }

    private:
        TimedApplication &m_application;
        QElapsedTimer m_clock;
    };

    int m_depth = 0;
    Work m_work;
};

// The interface thread's work for one change: from setValue until the save is
// in place and the program has taken in its own notice of it.
TimedApplication::Work changeCost(UserDefaults &defaults, const QString &path, double value)
{
    auto &application = *static_cast<TimedApplication *>(QCoreApplication::instance());
    QEventLoop loop;
    QFileSystemWatcher folder({ QFileInfo(path).path() });
    const ino_t before = fileNumber(path);
    QObject::connect(&folder, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        if (fileNumber(path) != before)
            QTimer::singleShot(3 * UserDefaults::settleTime, &loop, &QEventLoop::quit);
    });
    application.takeWork();
    application.timed([&] { defaults.setValue(QStringLiteral("Key1"), value); });
    loop.exec();
    return application.takeWork();
}

void changes(int megabytes)
{
    const struct {
        const char *name;
        qint64 bytes;
        int rounds;
    } files[] = { { "1 KB", 1024, 21 }, { "12 KB", 12 * 1024, 21 }, { "large", qint64(megabytes) << 20, 3 } };
    for (const auto &file : files) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
        QByteArray text = "[General]\n";
        for (int i = 0; text.size() < file.bytes && file.bytes < (1 << 20); ++i)
            text += settingLine(i);
        if (file.bytes < (1 << 20) ? !writeFile(path, text) : !writeLargeFile(path, megabytes))
            return;
        UserDefaults defaults(path);
        QList<double> busy;
        QList<double> stalls;
        for (int round = 0; round < file.rounds; ++round) {
            const TimedApplication::Work cost = changeCost(defaults, path, round % 2 ? 1.5 : 2.5);
            busy.append(cost.busy);
            stalls.append(cost.longestStall);
        }
        std::printf("one change in a file of %.1f KB: the interface thread busy %.2f ms, its longest stall %.2f ms "
                    "(medians of %d)\n",
            double(QFile(path).size()) / 1024.0, median(busy), median(stalls), file.rounds);
    }
}

int large(const QString &path, int megabytes)
{
    if (!writeLargeFile(path, megabytes))
        return 1;
    const qint64 bytes = QFile(path).size();
    const double before = peakMegabytes();
    QElapsedTimer elapsed;
    elapsed.start();
    {
        UserDefaults defaults(path);
        defaults.setValue(QStringLiteral("Key1"), 2.5);
        defaults.sync();
    }
    const qint64 ms = elapsed.elapsed();
    const double peak = peakMegabytes();
    std::printf("%.1f MB file: one read and save %lld ms, peak memory %.0f MB (%.0f MB before, %.1fx the file)\n",
        double(bytes) / 1048576.0, static_cast<long long>(ms), peak, before,
        peak / (double(bytes) / 1048576.0));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    TimedApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
    if (argc > 2 && std::strcmp(argv[1], "--megabytes") == 0) {
        // The user's own file, for the read the start makes of it.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        QDir(dir.path()).mkpath(QStringLiteral("Vantrel"));
        return large(dir.filePath(QStringLiteral("Vantrel/Vantrel.conf")), std::atoi(argv[2]));
    }
    if (argc > 2 && std::strcmp(argv[1], "--change") == 0) {
        changes(std::atoi(argv[2]));
        return 0;
    }

    const int keys = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 21;
    if (!writeFile(path, settingsText(keys)))
        return 1;

    QList<double> starts;
    QList<double> saves;
    for (int round = 0; round < rounds; ++round) {
        double start = cpuMilliseconds();
        UserDefaults defaults(path);
        starts.append(cpuMilliseconds() - start);
        start = cpuMilliseconds();
        defaults.setValue(QStringLiteral("Key1"), round % 2 ? 1.5 : 2.5);
        defaults.sync();
        saves.append(cpuMilliseconds() - start);
    }
    std::printf("%d keys, %lld bytes: start %.2f ms, save %.2f ms of processor time (medians of %d)\n", keys,
        static_cast<long long>(QFile(path).size()), median(starts), median(saves), rounds);
    return 0;
}
