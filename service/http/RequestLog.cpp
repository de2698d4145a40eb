#include "service/http/RequestLog.h"

#include "service/system/SystemResources.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutex>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

constexpr qsizetype longestField = 200;

// The text as a client sent it can hold anything: keep printable ASCII,
// percent-encode the rest, so a line stays one line.
QByteArray printable(QByteArrayView text)
{
    if (text.isEmpty())
        return "-";
    QByteArray out;
    for (const char c : text.first(std::min(text.size(), longestField))) {
        const auto byte = uchar(c);
        if (byte > 0x20 && byte < 0x7f && byte != '%')
            out += c;
        else
            out += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

// The path of a request target alone: a target may carry an address as
// userinfo, a query, a fragment or path parameters ("…/send.php;email=…").
QByteArrayView pathOf(QByteArrayView target)
{
    // An authority, after a scheme or alone ("//ada@example.com/…"), is dropped.
    qsizetype authority = target.startsWith("//") ? 0 : target.indexOf("://");
    if (authority > 0 && target.first(authority).contains('/'))
        authority = -1;
    if (authority >= 0) {
        const qsizetype path = target.indexOf('/', target.indexOf("//", authority) + 2);
        target = path < 0 ? QByteArrayView() : target.sliced(path);
    }
    for (const char end : { '?', '#', ';' }) {
        if (const qsizetype at = target.indexOf(end); at >= 0)
            target = target.first(at);
    }
    return target;
}

QByteArray now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1();
}

// Standard error, written once per turn of the event loop: under load one
// system call carries the lines of many requests.
class BatchedStderr : public std::enable_shared_from_this<BatchedStderr> {
public:
    ~BatchedStderr() { flush(); }

    void add(const QByteArray &line)
    {
        const QMutexLocker locker(&m_mutex);
        m_pending += line;
        if (m_scheduled)
            return;
        QCoreApplication *application = QCoreApplication::instance();
        m_scheduled = application
            && QMetaObject::invokeMethod(
                application,
                [weak = weak_from_this()] {
                    if (const std::shared_ptr<BatchedStderr> self = weak.lock())
                        self->flush();
                },
                Qt::QueuedConnection);
        if (!m_scheduled)
            write();
    }

    void flush()
    {
        const QMutexLocker locker(&m_mutex);
        write();
        m_scheduled = false;
    }

private:
    void write()
    {
        std::fwrite(m_pending.constData(), 1, size_t(m_pending.size()), stderr);
        std::fflush(stderr);
        m_pending.clear();
    }

    QMutex m_mutex;
    QByteArray m_pending;
    bool m_scheduled = false;
};

} // namespace

RequestLog::RequestLog(const QList<QByteArray> &addresses)
    : RequestLog(addresses,
        [stderrLines = std::make_shared<BatchedStderr>()](const QByteArray &line) { stderrLines->add(line); })
{
    m_timed = !SystemResources::standardErrorIsJournal();
}

RequestLog::RequestLog(const QList<QByteArray> &addresses, Sink sink)
    : m_addresses(addresses)
    , m_sink([sink = std::move(sink), mutex = std::make_shared<QMutex>()](const QByteArray &line) {
        // Workers write their notes alongside the requests' lines.
        const QMutexLocker locker(mutex.get());
        sink(line);
    })
{
}

void RequestLog::write(const QByteArray &method, const QByteArray &target, int status, std::chrono::nanoseconds elapsed)
{
    const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    // Any other path is the client's own text, which may hold an address.
    const QByteArrayView path = pathOf(target);
    m_sink(stamp() + printable(method) + ' ' + printable(m_addresses.contains(path) ? path : QByteArrayView()) + ' '
        + QByteArray::number(status) + ' ' + QByteArray::number(ms, 'f', 1) + "ms\n");
}

void RequestLog::note(const QString &text)
{
    QList<QByteArray> words;
    for (const QString &word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words << printable(word.toUtf8());
    m_sink(stamp() + words.join(' ') + '\n');
}

QByteArray RequestLog::stamp() const
{
    return m_timed ? now() + ' ' : QByteArray();
}
