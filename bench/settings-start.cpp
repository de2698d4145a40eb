// Times what the settings file costs the program: constructing UserDefaults
// on a file of many keys (the start), and one change saved into it.
#include "platform/settings/UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The processor time of this thread, in milliseconds: what the work costs, however busy the machine is.
double cpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// As many keys as asked, in the kinds of values the program writes.
QByteArray settingsText(int keys)
{
    QByteArray text = "[General]\n";
    for (int i = 0; i < keys; ++i) {
        const QByteArray key = "Key" + QByteArray::number(i);
        switch (i % 4) {
        case 0:
            text += key + "=true\n";
            break;
        case 1:
            text += key + '=' + QByteArray::number(i * 0.5) + '\n';
            break;
        case 2:
            text += key + "=\"Option, Command\"\n";
            break;
        default:
            text += key + "=@ByteArray([{\\\"name\\\":\\\"App " + QByteArray::number(i) + "\\\"}])\n";
        }
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int keys = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 21;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantrel.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(settingsText(keys)) < 0)
        return 1;
    file.close();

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
