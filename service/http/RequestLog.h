#pragma once

#include <QByteArray>
#include <QList>

class QString;

#include <chrono>
#include <functional>

// One line per request: when, method, path, status and time taken. Never
// a body, a query, an e-mail address or theme data. Safe to use from any
// thread.
class RequestLog {
public:
    using Sink = std::function<void(const QByteArray &line)>;

    // `addresses` are the paths it may log: the service's own. Lines go to
    // standard error, without the time when it is the systemd journal, which
    // stamps each line itself.
    explicit RequestLog(const QList<QByteArray> &addresses = {});
    RequestLog(const QList<QByteArray> &addresses, Sink sink);

    // Logs the target's path alone, and only when it is one of the
    // addresses; "-" stands for any other.
    void write(const QByteArray &method, const QByteArray &target, int status, std::chrono::nanoseconds elapsed);
    // A line of the service's own, or of Qt or a database driver, in the
    // same form: when, then the words.
    void note(const QString &text);

private:
    // The time a line starts with; none in the journal.
    QByteArray stamp() const;

    QList<QByteArray> m_addresses;
    Sink m_sink;
    bool m_timed = true;
};
