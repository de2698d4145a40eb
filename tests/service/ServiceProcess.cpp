/*
 * Runs the built service as a child process for tests. The constructor builds its command line,
 * starts it, and blocks until the first line on standard output names the origin it listens on,
 * the process exits, or the start timeout passes. Standard error goes to a log file in the
 * object's temporary directory, next to the SQLite database, so log() and databaseFile() read what
 * the running service wrote.
 */
#include "ServiceProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QUrl>

#include <csignal>

namespace {

// Upper bounds, for a loaded machine and sanitizers.
constexpr int startTimeoutMs = 60'000;
constexpr int stopTimeoutMs = 5'000;
const QByteArray listeningPrefix = "Listening on ";

} // namespace

ServiceProcess::ServiceProcess(
    const QStringList &arguments, const QStringList &launcher, const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    // The launcher's words come first, so with {"prlimit", "--nofile=64"} the program is prlimit
    // and the service binary becomes its second argument.
    const QStringList command = launcher + QStringList { QStringLiteral(VANTREL_SERVICE_BINARY) };
    m_process.setProgram(command.constFirst());
    m_process.setArguments(command.sliced(1)
        + QStringList { QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--database"),
            QStringLiteral("sqlite:") + databaseFile() }
        + arguments);
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("service.log")));
    m_process.start();

    const QDeadlineTimer deadline(startTimeoutMs);
    // Loops because one readyRead may bring less than a full line. It stops early if the process
    // exits, leaving m_origin empty so isListening() is false.
    while (!m_process.canReadLine() && m_process.state() != QProcess::NotRunning && !deadline.hasExpired())
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    const QByteArray line = m_process.readLine().trimmed();
    if (line.startsWith(listeningPrefix))
        m_origin = QString::fromLatin1(line.mid(listeningPrefix.size()));
}

int ServiceProcess::stop(int signal)
{
    ::kill(pid_t(m_process.processId()), signal);
    if (!m_process.waitForFinished(60'000) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

ServiceProcess::~ServiceProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(stopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(stopTimeoutMs);
    }
}

QByteArray ServiceProcess::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("service.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 ServiceProcess::port() const
{
    return quint16(QUrl(m_origin).port());
}

QString ServiceProcess::databaseFile() const
{
    return m_dir.filePath(QStringLiteral("service.sqlite"));
}
