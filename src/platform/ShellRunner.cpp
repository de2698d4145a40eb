/*
 * Runs a command through /bin/zsh -c in a new session, with standInToolsFolder placed ahead of
 * PATH. Standard output and error are collected together until the process ends or the timeout
 * passes. Output that is not valid UTF-8 comes back empty, and an exit status is set only when the
 * process exits normally within the time allowed.
 */
#include "platform/ShellRunner.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringConverter>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Where the build puts the stand-ins of the system Dock's command-line tools.
const QString standInToolsFolder = QStringLiteral(VANTREL_STANDIN_DIR);

QString decodeUtf8(const QByteArray &bytes)
{
    // Stateless decoding with hasError() checked, so any invalid byte sequence gives an empty
    // string instead of replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

class ZshShellRunner : public ShellRunner {
public:
    ShellResult runShellCommand(const QString &command, std::chrono::milliseconds timeout) override
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString path = environment.value(QStringLiteral("PATH"));
        environment.insert(QStringLiteral("PATH"),
                           path.isEmpty() ? standInToolsFolder : standInToolsFolder + QLatin1Char(':') + path);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Its own process group, so a run that hangs is ended with everything it started.
        process.setChildProcessModifier([] { ::setsid(); });
        process.start(QStringLiteral("/bin/zsh"), {QStringLiteral("-c"), command});
        // A command that cannot be started returns a default ShellResult.
        if (!process.waitForStarted())
            return {};

        QByteArray output;
        const QDeadlineTimer deadline(timeout);
        bool timedOut = false;
        while (process.state() != QProcess::NotRunning) {
            if (deadline.hasExpired()) {
                timedOut = true;
                ::kill(-pid_t(process.processId()), SIGKILL);
                process.waitForFinished(-1);
                break;
            }
            // Waits at most 100 ms per pass so the deadline is checked often. For example, with 30
            // ms left the wait is 30 ms.
            process.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 100)));
            output += process.readAll();
        }
        // Picks up whatever arrived between the last read and the end of the process.
        output += process.readAll();

        ShellResult result;
        result.output = decodeUtf8(output);
        if (!timedOut && process.exitStatus() == QProcess::NormalExit)
            result.exitStatus = process.exitCode();
        return result;
    }
};

} // namespace

std::unique_ptr<ShellRunner> ShellRunner::createDesktop()
{
    return std::make_unique<ZshShellRunner>();
}
