// Stands in for `killall Dock`: there is no system Dock to restart here, so
// each restart is recorded as one line of ~/Library/Logs/DockRestarts.log.
// Nothing else is ever killed.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc != 2 || QString::fromLocal8Bit(argv[1]) != u"Dock") {
        err << "No matching processes belonging to you were found\n";
        return 1;
    }
    const QString folder = QDir::homePath() + QStringLiteral("/Library/Logs");
    QFile log(folder + QStringLiteral("/DockRestarts.log"));
    if (!QDir().mkpath(folder) || !log.open(QIODevice::Append | QIODevice::Text)) {
        err << "killall: could not record the Dock's restart\n";
        return 1;
    }
    log.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8() + '\n');
    return 0;
}
