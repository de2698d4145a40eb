/*
 * Runs real commands through the desktop ShellRunner and checks the combined output text, the exit
 * status and the timeout. Each test goes through run(), which defaults to a 10 s limit.
 */
#include "platform/system/ShellRunner.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;

class ShellRunnerTest : public QObject {
    Q_OBJECT

    const std::unique_ptr<ShellRunner> m_shell = ShellRunner::createDesktop();

    ShellResult run(const QString &command, std::chrono::milliseconds timeout = 10s) const
    {
        return m_shell->runShellCommand(command, timeout);
    }

private slots:
    void outputAndStatus_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("status");
        // The commands use zsh builtins (print, whence), so the runner's shell has to accept them.
        QTest::newRow("standard output") << "print -r -- hello" << "hello\n" << 0;
        QTest::newRow("error joined in order") << "print one; print two >&2; print three" << "one\ntwo\nthree\n" << 0;
        QTest::newRow("exit status kept") << "print -n oops >&2; exit 3" << "oops" << 3;
        // Bytes that are not valid UTF-8 produce an empty string rather than partly decoded text.
        QTest::newRow("invalid UTF-8 reads as nothing") << "printf '\\377\\376'" << "" << 0;
        QTest::newRow("UTF-8 decoded") << "printf '\\xc3\\xa9'" << QString::fromUtf8("\xc3\xa9") << 0;
        // Output written by a background job after the shell exits is still collected.
        QTest::newRow("output of a job that outlives the shell")
            << "(sleep 0.2; print late) & print early" << "early\nlate\n" << 0;
        QTest::newRow("stand-ins come first on the PATH")
            << "[[ $(whence -p defaults) == " VANTREL_TOOLS_DIR "/defaults ]] && print found" << "found\n" << 0;
    }

    void outputAndStatus()
    {
        QFETCH(QString, command);
        QFETCH(QString, output);
        QFETCH(int, status);
        const ShellResult result = run(command);
        QCOMPARE(result.output, output);
        QCOMPARE(result.exitStatus, status);
    }

    void largeOutputIsReadToTheEnd()
    {
        // Three million bytes has to arrive whole, so reading cannot stop at a pipe buffer's
        // worth.
        const ShellResult result = run(QStringLiteral("head -c 3000000 /dev/zero | tr '\\0' x"));
        QCOMPARE(result.output.size(), 3000000);
        QVERIFY(result.succeeded());
    }

    void hangingRunIsEnded()
    {
        QElapsedTimer timer;
        timer.start();
        // Hits the 300 ms limit well before the 30 s sleep; the run reports status -1 and keeps
        // the output written before it was ended.
        const ShellResult result = run(QStringLiteral("print started; sleep 30 & wait"), 300ms);
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(result.exitStatus, -1);
        QVERIFY(!result.succeeded());
        QCOMPARE(result.output, QStringLiteral("started\n"));
    }
};

VANTREL_TEST(ShellRunnerTest)
#include "ShellRunnerTest.moc"
