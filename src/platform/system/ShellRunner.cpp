#include "platform/system/ShellRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringConverter>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Any invalid UTF-8 sequence sets hasError(), and the whole text is then dropped rather than
// returned with replacement characters.
QString decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

// Reads until every writer has closed the pipe; false when the deadline came first.
bool readToEnd(int fd, const QDeadlineTimer &deadline, QByteArray &output)
{
    char buffer[16384];
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
        // A poll failure other than an interrupted call counts as end of output, not as a timeout.
        if (ready < 0 && errno != EINTR)
            return true;
        if (ready > 0) {
            const ssize_t size = ::read(fd, buffer, sizeof buffer);
            // Zero bytes means every write end is closed; a read error other than EINTR or EAGAIN
            // likewise ends reading as complete.
            if (size == 0 || (size < 0 && errno != EINTR && errno != EAGAIN))
                return true;
            if (size > 0)
                output.append(buffer, size);
        }
        if (deadline.hasExpired())
            return false;
    }
}

// Ends the shell and whatever it started, which share its process group.
void endProcessGroup(QProcess &process)
{
    const qint64 pid = process.processId();
    // The negative pid targets the group setsid gave the shell; a pid of 0 would instead mean this
    // program's own group.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process.waitForFinished(-1);
}

class ZshShellRunner : public ShellRunner {
public:
    explicit ZshShellRunner(QString toolsFolder)
        : m_toolsFolder(std::move(toolsFolder))
    {
    }

    ShellResult runShellCommand(const QString &command, std::chrono::milliseconds timeout) override
    {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return {};

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString path = environment.value(QStringLiteral("PATH"));
        environment.insert(QStringLiteral("PATH"),
                           path.isEmpty() ? m_toolsFolder : m_toolsFolder + QLatin1Char(':') + path);
        process.setProcessEnvironment(environment);
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // Output and error share one pipe of our own, read until every process
        // the shell started has closed it, not only until the shell exits. The
        // shell gets its own process group, so a run that hangs is ended with
        // everything it started.
        const int writeEnd = pipe[1];
        // Runs in the child before zsh starts: both streams go to the write end, and setsid puts
        // the shell at the head of its own process group.
        process.setChildProcessModifier([writeEnd] {
            ::dup2(writeEnd, STDOUT_FILENO);
            ::dup2(writeEnd, STDERR_FILENO);
            ::setsid();
        });
        process.start(QStringLiteral("/bin/zsh"), {QStringLiteral("-c"), command});
        ::close(pipe[1]);
        if (!process.waitForStarted()) {
            ::close(pipe[0]);
            return {};
        }

        const QDeadlineTimer deadline(timeout);
        QByteArray output;
        const bool ended = readToEnd(pipe[0], deadline, output);
        ::close(pipe[0]);
        // Output can close before the shell exits, so the exit wait gets only the deadline's
        // remainder: with a 5000 ms timeout and 4800 ms spent reading, 200 ms.
        if (!ended || !process.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
            endProcessGroup(process);
            return {decodeUtf8(output), -1};
        }

        ShellResult result;
        result.output = decodeUtf8(output);
        // After a crash exitStatus stays -1; only a normal exit carries the shell's code.
        if (process.exitStatus() == QProcess::NormalExit)
            result.exitStatus = process.exitCode();
        return result;
    }

private:
    const QString m_toolsFolder;
};

} // namespace

QString ShellRunner::standInToolsFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" VANTREL_TOOLS_RELATIVE_DIR));
}

std::unique_ptr<ShellRunner> ShellRunner::createDesktop()
{
    return std::make_unique<ZshShellRunner>(standInToolsFolder());
}
