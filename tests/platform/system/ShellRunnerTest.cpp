#include "platform/system/ShellRunner.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Whether `pid` is a process that has not ended: gone, or ended and waiting
// to be reaped by whoever took it over from the shell, it is not.
bool running(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype state = line.lastIndexOf(") ") + 2;
    return state >= 2 && state < line.size() && line.at(state) != 'Z' && line.at(state) != 'X';
}

} // namespace

class ShellRunnerTest : public QObject {
    Q_OBJECT
private slots:
    // What a run prints on either stream comes back joined, with the shell's
    // exit status, also what a process it left behind prints after it ends.
    void runReportsOutputAndStatus_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("status");
        QTest::newRow("output and error joined") << "print -n out; print -n err >&2"
                                                 << "outerr" << 0;
        QTest::newRow("exit status") << "print -n partial; exit 3"
                                     << "partial" << 3;
        QTest::newRow("no such command") << "no-such-command-here 2>/dev/null"
                                         << "" << 127;
        QTest::newRow("not UTF-8") << "printf '\\xff\\xfe'; exit 1"
                                   << "" << 1;
        QTest::newRow("printed after the shell ended") << "(sleep 0.2; print -n late) &"
                                                       << "late" << 0;
        QTest::newRow("the stand-in tools first on the path")
            << "whence -p defaults" << ShellRunner::standInToolsFolder() + QStringLiteral("/defaults\n") << 0;
    }

    void runReportsOutputAndStatus()
    {
        QFETCH(QString, command);
        QFETCH(QString, output);
        QFETCH(int, status);
        const ShellResult result = ShellRunner::createDesktop()->runShellCommand(command, 10s);
        QCOMPARE(result.output, output);
        QCOMPARE(result.exitStatus, status);
    }

    // A run that outlasts its timeout is ended at the timeout with everything
    // it started, also once the shell has closed its output or has ended.
    void runOutlastingTimeoutIsEnded_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        QTest::newRow("still printing") << "sleep 30 & print $! >\"$PIDS\"; print -n begun; wait"
                                        << "begun";
        QTest::newRow("output closed") << "sleep 30 & print $! >\"$PIDS\"; exec >&- 2>&-; wait"
                                       << "";
        QTest::newRow("a child holds the output") << "sleep 30 & print $! >\"$PIDS\"; print -n begun"
                                                  << "begun";
    }

    void runOutlastingTimeoutIsEnded()
    {
        QFETCH(QString, command);
        QFETCH(QString, output);
        QTemporaryDir dir;
        const QString pids = dir.filePath(QStringLiteral("pids"));
        QElapsedTimer elapsed;
        elapsed.start();
        const ShellResult result
            = ShellRunner::createDesktop()->runShellCommand(QStringLiteral("PIDS='%1'; ").arg(pids) + command, 500ms);
        QVERIFY(elapsed.elapsed() >= 450);
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(result.output, output);
        QCOMPARE(result.exitStatus, -1);
        QFile file(pids);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t sleeper = file.readAll().trimmed().toInt();
        QVERIFY(sleeper > 0);
        QTRY_VERIFY(!running(sleeper));
    }
};

VANTREL_TEST(ShellRunnerTest)
#include "ShellRunnerTest.moc"
