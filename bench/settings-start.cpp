// Times what the settings file costs the program: constructing UserDefaults
// on a file of many keys (the start), and one change saved into it. With
// "--megabytes N", one read and one save of a file of about N megabytes
// instead, with the wall time and the process's peak memory.
#include "platform/settings/UserDefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>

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
        double(bytes) / 1048576.0, static_cast<long long>(ms), peak, before, peak / (double(bytes) / 1048576.0));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
    if (argc > 2 && std::strcmp(argv[1], "--megabytes") == 0)
        return large(path, std::atoi(argv[2]));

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
