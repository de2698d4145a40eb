/*
 * Reaches libpq's own functions at run time, resolved by name from the library, and applies them
 * to the connection handle that Qt's PostgreSQL driver exposes. `handle` turns a database into
 * libpq's raw connection pointer, or null for any other driver. Each public function resolves its
 * libpq entry once, on its first call, and does nothing when either the handle or the entry is
 * missing. `connectOptions` only builds text and needs no connection.
 */
#include "service/store/Libpq.h"

#include <QLibrary>
#include <QSqlDriver>
#include <QVariant>

#include <algorithm>

namespace Libpq {

namespace {

// Idle, a connection is probed after this many seconds of silence, then
// every second; unanswered probes or data unacknowledged this long end it.
constexpr int keepaliveIdleSeconds = 5;
constexpr int keepaliveIntervalSeconds = 1;
constexpr int keepaliveProbes = 5;
constexpr auto silenceLimit = std::chrono::seconds(10);

// PGconn* (libpq's struct pg_conn) of a PostgreSQL connection, else null.
void *handle(const QSqlDatabase &database)
{
    // The driver hands its handle out as a typed pointer inside a QVariant, and the type's name is
    // the only test of which driver made it; both spellings of libpq's connection type are
    // accepted.
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    // The variant's data is the pointer itself, so it is read through a pointer to a pointer.
    return *static_cast<void *const *>(handle.constData());
}

template <typename Function> Function function(const char *name)
{
    // Looks `name` up in libpq.so.5; a missing library or symbol gives a null function, which the
    // callers check.
    return reinterpret_cast<Function>(QLibrary::resolve(QStringLiteral("pq"), 5, name));
}

} // namespace

QString connectOptions(std::chrono::milliseconds timeout)
{
    // Rounded up, then raised to at least two: 1500 ms gives 2, 2500 ms gives 3, and 300 ms gives
    // 1, which is raised to 2. The last option is in milliseconds, so it is 10000.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(timeout).count();
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%3;"
                          "keepalives_count=%4;tcp_user_timeout=%5")
        .arg(std::max<qint64>(2, seconds))
        .arg(keepaliveIdleSeconds)
        .arg(keepaliveIntervalSeconds)
        .arg(keepaliveProbes)
        .arg(std::chrono::milliseconds(silenceLimit).count());
}

void logNotices(const QSqlDatabase &database)
{
    using NoticeProcessor = void (*)(void *, const char *);
    using SetNoticeProcessor = NoticeProcessor (*)(void *, NoticeProcessor, void *);
    // Static, so the symbol is looked up once per process, not once per connection.
    static const auto setNoticeProcessor = function<SetNoticeProcessor>("PQsetNoticeProcessor");
    if (void *connection = handle(database); connection && setNoticeProcessor)
        setNoticeProcessor(
            connection, [](void *, const char *message) { qInfo("%s", message); }, nullptr);
}

std::optional<int> socket(const QSqlDatabase &database)
{
    using Socket = int (*)(const void *);
    static const auto pqSocket = function<Socket>("PQsocket");
    void *connection = handle(database);
    if (!connection || !pqSocket)
        return std::nullopt;
    const int descriptor = pqSocket(connection);
    // libpq reports a connection without a socket as a negative descriptor, which becomes nothing
    // here.
    return descriptor >= 0 ? std::optional(descriptor) : std::nullopt;
}

} // namespace Libpq
