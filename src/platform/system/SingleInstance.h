#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;
class QLocalSocket;
class Scheduler;

// One running program per user and X display. A second start on the same
// display hands its URL to the first over a local socket in a folder only this
// user can enter, and ends once the first has answered that it took it. Either
// end talks only to a process of this user's.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `serverName` may be a path; by default a socket in the user's private
    // runtime folder named after the display. Empty where there is no such
    // folder: the program then runs without handing off.
    explicit SingleInstance(QString serverName = defaultServerName(), QObject *parent = nullptr);
    // Stops listening, as stopListening() does.
    ~SingleInstance() override;

    // True when this process is now the instance, listening for later starts
    // and closing, on `scheduler`, a connection that stays silent; false when
    // a running one took `url`.
    bool claim(const QUrl &url, Scheduler &scheduler);

    // True when a running instance took `url`. Needs no application object,
    // so a start can hand off before it builds one; false leaves it to claim().
    bool handToRunning(const QUrl &url) const;

    // Takes no more URLs, for a program that has begun to quit: a later start
    // then runs itself instead of waiting on one that will not answer.
    void stopListening();

    static QString defaultServerName();

    // The user whose processes this instance talks to: this process's own
    // unless changed, as a test does to stand for another user.
    void setUser(uint user);

signals:
    // A URL of the program's own scheme handed over by a later start.
    void urlReceived(const QUrl &url);

private:
    enum class HandOff { Taken, Dropped };

    bool connectToRunning(QLocalSocket &running) const;
    HandOff handOff(QLocalSocket &running, const QUrl &url) const;
    void listen(Scheduler &scheduler);
    void acceptConnections(Scheduler &scheduler);
    QString lockName() const;

    QString m_serverName;
    uint m_user;
    QLocalServer *m_server = nullptr;
};
