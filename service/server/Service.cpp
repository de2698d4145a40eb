/*
 * Builds the service from its options and starts it on request. The constructor wires one chain:
 * the write limit goes to the endpoints, the endpoints and log go to the HTTP server, and a
 * ConnectionGate owned by this object screens connections with limits taken from the options.
 * start() checks and loads TLS, brings the database schema up to date, listens, and only then
 * binds the gate to the HTTP server. The first step that fails returns its message and the later
 * steps do not run.
 */
#include "service/server/Service.h"

#include "service/connections/ConnectionGate.h"
#include "service/store/ServiceStore.h"
#include "service/tls/TlsCheck.h"

#include <QDateTime>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QUrl>

namespace {

// Copies only the limits that apply to each request; the connection count and the body-memory
// budget go to the gate separately.
RequestScreen::Limits limitsFrom(const ServiceOptions &options)
{
    RequestScreen::Limits limits;
    limits.maxBodyBytes = options.maxBodyBytes;
    limits.timeout = options.requestTimeout;
    limits.minBodyRate = options.minBodyRate;
    limits.trustedProxies = options.trustedProxies;
    return limits;
}

} // namespace

// Members are built in declaration order, and these initializers rely on it: m_writeLimit exists
// before m_endpoints takes it, and m_log exists before m_http and the gate. An empty logSink
// leaves RequestLog with its default sink.
Service::Service(const ServiceOptions &options, RequestLog::Sink logSink, ClientRateLimit::Clock clock, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_clock(clock)
    , m_log(logSink ? RequestLog(ServiceEndpoints::addresses(), std::move(logSink))
                    : RequestLog(ServiceEndpoints::addresses()))
    , m_writeLimit(options.clientWritesPerMinute, std::chrono::minutes(1), clock)
    , m_endpoints(options.latestVersion, m_writeLimit)
    , m_http(m_endpoints, m_log, options.database, options.databaseTimeout, options.databaseConnections,
          options.requestTimeout)
    , m_gate(new ConnectionGate(limitsFrom(options), options.maxConnections, options.maxBodyMemory, m_log, this))
{
}

Service::~Service() = default;

std::optional<QString> Service::start()
{
    // TLS is checked first, so a bad certificate or key is reported before the database is touched
    // or the port is taken.
    if (std::optional<QString> error = setUpTls())
        return error;
    // The schema is brought up to date here; the workers connect on their own.
    if (std::optional<QString> error = ServiceStore(m_options.database, m_options.databaseTimeout).open())
        return error;
    // With port 0 the system picks the port, and origin() then reads it back from the gate.
    if (!m_gate->listen(m_options.address, m_options.port))
        return QStringLiteral("cannot listen on %1: %2").arg(origin(), m_gate->errorString());
    // The HTTP server is attached only after the database has opened and the port is held.
    m_gate->bindTo(&m_http);
    return std::nullopt;
}

QString Service::origin() const
{
    QUrl url;
    url.setScheme(m_gate->usesTls() ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_options.address.toString());
    // If the gate is not listening, the configured port is shown instead, so port 0 shows as :0.
    url.setPort(m_gate->isListening() ? m_gate->serverPort() : m_options.port);
    return url.toString();
}

std::optional<QString> Service::setUpTls()
{
    // With no certificate file the service runs plain HTTP, and the key file is never read.
    if (m_options.tlsCertificateFile.isEmpty())
        return std::nullopt;
    // The file may hold a whole chain; the first certificate is taken as the server's own, and
    // only its dates are checked.
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(m_options.tlsCertificateFile, QSsl::Pem);
    if (chain.isEmpty())
        return QStringLiteral("cannot read a PEM certificate from %1").arg(m_options.tlsCertificateFile);
    // Every client would refuse a certificate out of its dates.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (chain.constFirst().expiryDate() < now) {
        return QStringLiteral("the certificate in %1 expired on %2")
            .arg(m_options.tlsCertificateFile, chain.constFirst().expiryDate().toString(Qt::ISODate));
    }
    if (chain.constFirst().effectiveDate() > now) {
        return QStringLiteral("the certificate in %1 is valid only from %2")
            .arg(m_options.tlsCertificateFile, chain.constFirst().effectiveDate().toString(Qt::ISODate));
    }
    QFile keyFile(m_options.tlsKeyFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(m_options.tlsKeyFile);
    const QByteArray pem = keyFile.readAll();
    // These text checks run before parsing, so the operator gets a specific message rather than
    // the bare null key that QSslKey would give.
    if (!pem.contains("PRIVATE KEY-----"))
        return QStringLiteral("%1 holds no PEM private key").arg(m_options.tlsKeyFile);
    if (pem.contains("ENCRYPTED"))
        return QStringLiteral("the private key in %1 is encrypted; give it unencrypted").arg(m_options.tlsKeyFile);
    QSslKey key;
    // QSslKey must be told the algorithm up front, so each kind is tried in turn and the first
    // that parses is kept.
    for (const QSsl::KeyAlgorithm algorithm : { QSsl::Rsa, QSsl::Ec, QSsl::Dsa }) {
        key = QSslKey(pem, algorithm, QSsl::Pem);
        if (!key.isNull())
            break;
    }
    if (key.isNull()) {
        return QStringLiteral("the private key in %1 is of a kind the service cannot use (such as Ed25519); "
                              "give an RSA or EC key")
            .arg(m_options.tlsKeyFile);
    }

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    // Clients are never asked for certificates.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    // TlsCheck tests the finished configuration; any refusal it returns is wrapped with both file
    // names.
    if (const std::optional<QString> refusal = TlsCheck::refusal(configuration)) {
        return QStringLiteral("the certificate in %1 and the key in %2 cannot serve TLS (do they belong together?): %3")
            .arg(m_options.tlsCertificateFile, m_options.tlsKeyFile, *refusal);
    }
    // The clock goes to the gate along with the configuration.
    m_gate->setTlsConfiguration(configuration, m_clock);
    return std::nullopt;
}
