#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The built vantrel-service, started on 127.0.0.1 on a port it picks with a
// fresh SQLite database of its own, and stopped when this object goes.
// Point "WebServiceURL" and "ThemeServiceURL" at origin() to have the
// program talk to it.
class ServiceProcess {
public:
    // `arguments` are added to the service's command line, such as
    // {"--latest-version", "2.0"}; `launcher` runs it, such as
    // {"prlimit", "--nofile=64"}; `environment` is its environment.
    explicit ServiceProcess(const QStringList &arguments = {}, const QStringList &launcher = {},
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess &) = delete;
    ServiceProcess &operator=(const ServiceProcess &) = delete;

    // Whether it started and said where it listens.
    bool isListening() const { return !m_origin.isEmpty(); }
    // "http://127.0.0.1:PORT".
    QString origin() const { return m_origin; }
    // What it has written to standard error: one line per request, and why
    // it did not start.
    QByteArray log() const;
    // Its SQLite database, for a test that looks at what it stored.
    QString databaseFile() const;
    quint16 port() const;
    qint64 processId() const { return m_process.processId(); }
    // Sends `signal` and waits for the service to end: its exit status, or
    // -1 when it crashed or did not end in time.
    int stop(int signal);

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_origin;
};
