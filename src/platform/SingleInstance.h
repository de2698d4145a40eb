#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QLocalServer;

// One running program per user and X display. A second start on the same
// display hands its URL to the first over a local socket that only this user
// can open, and then ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `serverName` may be a path; by default a socket in the user's runtime
    // folder named after the display.
    explicit SingleInstance(QString serverName = defaultServerName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the instance; false when a running one
    // took `url`.
    bool claim(const QUrl &url);

    static QString defaultServerName();

signals:
    // A URL of the program's own scheme handed over by a later start.
    void urlReceived(const QUrl &url);

private:
    bool handOff(const QUrl &url);
    void acceptConnections();

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};
