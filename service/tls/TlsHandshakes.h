#pragma once

#include "service/limits/ClientRateLimit.h"

#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QSslConfiguration>
#include <QThread>

#include <chrono>
#include <memory>
#include <vector>

class QSslContext;
class QSslSocket;

// TLS handshakes, run on threads of their own: a handshake costs the server
// a signature, about a millisecond of a processor, and a flood of them on
// the thread that answers requests would slow every answer. Handshakes in
// progress are bounded in number, per client and in time: one that has not
// finished within the time a head may take is dropped. One client starts
// them at a bounded rate, too. Every connection shares one TLS context.
class TlsHandshakes : public QObject {
    Q_OBJECT
public:
    // `clock` times the clients' allowances of handshakes.
    TlsHandshakes(const QSslConfiguration &configuration, std::chrono::milliseconds timeout,
        ClientRateLimit::Clock clock = {}, QObject *parent = nullptr);
    // Drops the handshakes in progress.
    ~TlsHandshakes() override;

    // Starts the handshake of the connection on `descriptor`, from `client`;
    // false, with the descriptor left to the caller, when all handshakes or
    // the client's share are in progress, or the client has started its
    // share of them lately.
    bool start(qintptr descriptor, const QHostAddress &client);
    int inProgress() const { return m_inProgress; }

signals:
    // The connection is encrypted, and `socket` now belongs to the thread
    // that made this object, without a parent: the receiver takes it.
    void encrypted(QSslSocket *socket, const QByteArray &client);

private:
    void shake(QObject *context, qintptr descriptor, const QByteArray &client);
    void handOver(QSslSocket *socket, const QByteArray &client);
    void finished(const QByteArray &client);
    // On a handshake thread: starts the server's side of `socket`'s
    // handshake in the TLS context of the handshakes before it, or keeps
    // its context for those after.
    void startEncryption(QSslSocket *socket);

    QSslConfiguration m_configuration;
    std::chrono::milliseconds m_timeout;
    std::vector<std::unique_ptr<QThread>> m_threads;
    // One on each thread, deleted there as it ends.
    std::vector<QObject *> m_contexts;
    size_t m_next = 0;
    int m_inProgress = 0;
    QHash<QByteArray, int> m_inProgressByClient;
    ClientRateLimit m_started;
    QMutex m_contextMutex;
    std::shared_ptr<QSslContext> m_context;
};
