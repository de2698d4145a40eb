/*
 * Runs a private PostgreSQL cluster for tests. The constructor finds the newest installed server
 * programs, creates a data folder inside a temporary folder, runs initdb there and starts the
 * server with pg_ctl on a free loopback port. Every program goes through run(), which records its
 * output in m_problem on failure; setup stops at the first failure, leaving m_running false.
 * createDatabase() then adds numbered databases through an admin connection, and the destructor
 * stops the server only if it started.
 */
#include "TemporaryPostgres.h"

#include "support/LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// The superuser that initdb creates, used for every connection; trust authentication means no
// password is sent.
const QString user = QStringLiteral("vantrel");

// The newest installed server's programs, as Debian lays them out.
QString serverBinaries()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorted by numeric value, highest first, so "16" comes before "9"; names that are not numbers
    // count as 0 and come last.
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

bool runningAsRoot()
{
    // /proc/self belongs to the user the process runs as, so owner 0 means root.
    return QFileInfo(QStringLiteral("/proc/self")).ownerId() == 0;
}

} // namespace

TemporaryPostgres::TemporaryPostgres()
    : m_binaries(serverBinaries())
{
    if (m_binaries.isEmpty()) {
        m_problem = QStringLiteral("no PostgreSQL server programs in /usr/lib/postgresql");
        return;
    }
    // The server refuses to run as root; it then runs as the postgres user,
    // which must be able to reach its folder.
    m_dataDir = m_dir.filePath(QStringLiteral("cluster"));
    QDir().mkpath(m_dataDir);
    if (runningAsRoot()) {
        // Lets the postgres user pass through the temporary folder to reach the data folder inside
        // it.
        QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ExeOther);
        if (QProcess::execute(QStringLiteral("chown"), { QStringLiteral("postgres"), m_dataDir }) != 0) {
            m_problem = QStringLiteral("no postgres user to run the server as");
            return;
        }
    }
    m_port = LoopbackHttpServer::unusedPort();
    // Trust authentication, UTF8 encoding and the C locale; -N skips syncing the new files to
    // disk.
    if (!run(QStringLiteral("initdb"),
            { QStringLiteral("-D"), m_dataDir, QStringLiteral("-U"), user, QStringLiteral("-A"),
                QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
                QStringLiteral("-N") })) {
        return;
    }
    const QString serverOptions
        = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -F").arg(m_port).arg(m_dataDir);
    // With -w, pg_ctl returns only once the server accepts connections, so m_running is true only
    // for a server ready to use.
    m_running = run(QStringLiteral("pg_ctl"),
        { QStringLiteral("-D"), m_dataDir, QStringLiteral("-l"), m_dataDir + QStringLiteral("/server.log"),
            QStringLiteral("-w"), QStringLiteral("-o"), serverOptions, QStringLiteral("start") });
}

TemporaryPostgres::~TemporaryPostgres()
{
    // Immediate mode stops without waiting for open sessions; the temporary folder is removed
    // after this, being destroyed with the other members.
    if (m_running)
        run(QStringLiteral("pg_ctl"),
            { QStringLiteral("-D"), m_dataDir, QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                QStringLiteral("stop") });
}

bool TemporaryPostgres::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    const QString path = m_binaries + QLatin1Char('/') + program;
    // As root, each program is run as the postgres user.
    if (runningAsRoot()) {
        process.setProgram(QStringLiteral("runuser"));
        process.setArguments(
            QStringList { QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), path } + arguments);
    } else {
        process.setProgram(path);
        process.setArguments(arguments);
    }
    // Standard error is merged in so that a failure message in m_problem includes it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    // A timeout after 60 seconds, a crash or a nonzero exit code all count as failure.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_problem = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

std::optional<DatabaseUrl> TemporaryPostgres::createDatabase()
{
    if (!m_running)
        return std::nullopt;
    DatabaseUrl url;
    url.kind = DatabaseUrl::Kind::Postgres;
    url.host = QStringLiteral("127.0.0.1");
    url.port = m_port;
    url.user = user;
    // The counter rises on every call, so names run service_1, service_2 and so on, and a failed
    // name is never tried again.
    url.name = QStringLiteral("service_%1").arg(++m_databases);

    // A unique connection name keeps this admin connection apart from any other open connection.
    const QString connection = QUuid::createUuid().toString();
    bool created = false;
    {
        DatabaseUrl adminUrl = url;
        // Connects to the built-in postgres database, since the new one does not exist yet.
        adminUrl.name = QStringLiteral("postgres");
        QSqlDatabase admin = adminUrl.addConnection(connection);
        created = admin.open() && QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE ") + url.name);
        if (!created)
            m_problem = admin.lastError().text();
        admin.close();
    }
    // Called after the block so no handle to the connection remains.
    QSqlDatabase::removeDatabase(connection);
    return created ? std::optional(url) : std::nullopt;
}
