#pragma once

#include "service/limits/TrustedProxies.h"
#include "service/store/DatabaseUrl.h"

#include <QHostAddress>
#include <QStringList>
#include <QVersionNumber>

#include <chrono>
#include <optional>

// How an operator runs the service, from its command line.
struct ServiceOptions {
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    // 0 lets the system pick a free port.
    quint16 port = 8080;
    DatabaseUrl database = DatabaseUrl::defaultSqlite();
    qint64 maxBodyBytes = 4 * 1024 * 1024;
    // All bodies held at once, over every connection.
    qint64 maxBodyMemory = 64 * 1024 * 1024;
    // A body slower than this on average, past its first seconds, is dropped.
    qint64 minBodyRate = 8 * 1024;
    int maxConnections = 1000;
    // Writes (feedback, sign-ups, submissions; one a started MiB) a client
    // address may make a minute.
    int clientWritesPerMinute = 60;
    // For a database connection, statement or lock.
    std::chrono::milliseconds databaseTimeout { 2'000 };
    // Requests served by the database side by side, a connection each.
    int databaseConnections = 4;
    // Null: every version the program sends is up to date.
    QVersionNumber latestVersion;
    std::chrono::milliseconds requestTimeout { 30'000 };
    // Proxies whose X-Forwarded-For names the client, for every limit per
    // client; nobody's by default.
    TrustedProxies trustedProxies;
    // Both set: the service speaks HTTPS with this PEM certificate (chain) and key.
    QString tlsCertificateFile;
    QString tlsKeyFile;

    static struct ParsedServiceOptions parse(const QStringList &arguments);
};

struct ParsedServiceOptions {
    std::optional<ServiceOptions> options;
    // Why the command line is refused, or the help text when it asks for it.
    QString message;
    // The message is the help text or the version, for standard output.
    bool help = false;
};
