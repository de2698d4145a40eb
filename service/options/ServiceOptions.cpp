/*
 * Turns the service's command line into a ServiceOptions value or a message. parse() declares
 * every option on a QCommandLineParser. It then handles parse errors, --help, --version and stray
 * arguments before it reads the options one by one. Each helper checks a value and writes the
 * message when the value fails. The first failure returns at once, so parsed.options is set only
 * when every check passed.
 */
#include "service/options/ServiceOptions.h"

#include <QCommandLineParser>

#include <limits>

namespace {

// "ADDR:PORT", with IPv6 addresses in brackets ("[::1]:8080").
bool parseListen(const QString &text, ServiceOptions &options)
{
    // The last colon separates the port, so the colons of a bracketed IPv6 address stay in the
    // host: "[::1]:8080" gives host "::1" and port 8080.
    const int colon = int(text.lastIndexOf(QLatin1Char(':')));
    if (colon < 0)
        return false;
    QString host = text.left(colon);
    // An IPv6 host must be bracketed: without brackets, its colons would make the port ambiguous,
    // so it is refused.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    else if (host.contains(QLatin1Char(':')))
        return false;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    const QHostAddress address(host);
    // An empty or non-numeric port fails toUInt. An empty host, as in ":8080", gives a null
    // address. Port 0 passes.
    if (!ok || port > 65535 || address.isNull())
        return false;
    // Qt binds "::" to IPv6 alone; its dual-stack address also takes IPv4
    // clients (as ::ffff:a.b.c.d) where the system allows, and is IPv4 alone
    // where there is no IPv6.
    options.address = address.isEqual(QHostAddress(QHostAddress::AnyIPv6), QHostAddress::StrictConversion)
        ? QHostAddress(QHostAddress::Any)
        : address;
    // Checked above to be at most 65535, so the narrowing keeps the value.
    options.port = quint16(port);
    return true;
}

// A positive whole number; false, with the message set, for anything else.
bool readPositive(
    const QCommandLineParser &parser, const QCommandLineOption &option, qint64 &value, ParsedServiceOptions &parsed)
{
    // An option left out keeps the default already in value.
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    // toLongLong fails on words, fractions and values past 64 bits, and these are reported like
    // zero or negative numbers.
    value = parser.value(option).toLongLong(&ok);
    if (ok && value > 0)
        return true;
    // Uses the option's first name, so the message reads, for example, "--max-body-bytes takes a
    // positive number".
    parsed.message = QStringLiteral("--%1 takes a positive number").arg(option.names().constFirst());
    return false;
}

bool readCount(
    const QCommandLineParser &parser, const QCommandLineOption &option, int &value, ParsedServiceOptions &parsed)
{
    // Seeded with the current default, so an option left out leaves value as it was.
    qint64 count = value;
    if (!readPositive(parser, option, count, parsed))
        return false;
    // Counts above the int range are clamped: 3000000000 becomes 2147483647.
    value = int(std::min<qint64>(count, std::numeric_limits<int>::max()));
    return true;
}

bool readSeconds(const QCommandLineParser &parser, const QCommandLineOption &option, std::chrono::milliseconds &value,
    ParsedServiceOptions &parsed)
{
    if (!parser.isSet(option))
        return true;
    bool ok = false;
    const double seconds = parser.value(option).toDouble(&ok);
    // Accepts 0.001 to 86400 seconds, a millisecond to a day. 2.5 becomes 2500 ms, and 0.0004 is
    // refused rather than rounded to zero.
    if (ok && seconds >= 0.001 && seconds <= 86'400) {
        value = std::chrono::milliseconds(qRound64(seconds * 1000));
        return true;
    }
    parsed.message = QStringLiteral("--%1 takes a number of seconds").arg(option.names().constFirst());
    return false;
}

} // namespace

ParsedServiceOptions ServiceOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The Vantrel web service: feedback, sign-ups, update checks "
                                                    "and community docks."));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Show this help."));
    const QCommandLineOption listen(QStringLiteral("listen"),
        QStringLiteral("Address and port to serve on (default 127.0.0.1:8080; "
                       "[::]:PORT serves IPv6 and IPv4 alike; port 0 picks a free one)."),
        QStringLiteral("ADDR:PORT"));
    const QCommandLineOption database(QStringLiteral("database"),
        QStringLiteral("sqlite:PATH (default: a file in the user's data folder) or "
                       "postgresql://USER@HOST:PORT/NAME (password from PGPASSWORD "
                       "or ~/.pgpass)."),
        QStringLiteral("URL"));
    const QCommandLineOption maxBody(QStringLiteral("max-body-bytes"),
        QStringLiteral("Largest request body accepted (default 4194304)."), QStringLiteral("BYTES"));
    const QCommandLineOption maxBodyMemory(QStringLiteral("max-body-memory"),
        QStringLiteral("Request bodies held at once over all connections (default 67108864)."),
        QStringLiteral("BYTES"));
    const QCommandLineOption minBodyRate(QStringLiteral("min-body-rate"),
        QStringLiteral("Bytes a second a request body must arrive at, on average after its "
                       "first 5 seconds (default 8192)."),
        QStringLiteral("BYTES"));
    const QCommandLineOption maxConnections(QStringLiteral("max-connections"),
        QStringLiteral("Connections open at once (default 1000)."), QStringLiteral("COUNT"));
    const QCommandLineOption clientWrites(QStringLiteral("client-writes"),
        QStringLiteral("Writes (feedback, sign-ups, submissions, one for each MiB begun) a client may "
                       "make a minute (default 60)."),
        QStringLiteral("COUNT"));
    const QCommandLineOption databaseTimeout(QStringLiteral("database-timeout"),
        QStringLiteral("Seconds a database connection, statement or lock may take (default 2)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption databaseConnections(QStringLiteral("database-connections"),
        QStringLiteral("Database connections serving requests side by side (default 4)."), QStringLiteral("COUNT"));
    const QCommandLineOption latest(QStringLiteral("latest-version"),
        QStringLiteral("The newest program version; older ones are told to update (default: this "
                       "service's own version)."),
        QStringLiteral("VERSION"));
    const QCommandLineOption timeout(QStringLiteral("request-timeout"),
        QStringLiteral("Seconds a request may take to arrive, and an idle "
                       "connection may stay open (default 30)."),
        QStringLiteral("SECONDS"));
    const QCommandLineOption tlsCert(
        QStringLiteral("tls-cert"), QStringLiteral("PEM certificate (chain) for HTTPS."), QStringLiteral("FILE"));
    const QCommandLineOption tlsKey(
        QStringLiteral("tls-key"), QStringLiteral("PEM private key for HTTPS."), QStringLiteral("FILE"));
    const QCommandLineOption trustedProxy(QStringLiteral("trusted-proxy"),
        QStringLiteral("A proxy (address, or subnet such as 10.0.0.0/8) whose X-Forwarded-For names the client "
                       "for the limits per client; may be given again (default: none, the field is ignored)."),
        QStringLiteral("ADDR"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    // The help text lists the options in the order they are added here.
    parser.addOptions({ help, version, minBodyRate, listen, database, maxBody, maxBodyMemory, maxConnections,
        clientWrites, latest, timeout, databaseTimeout, databaseConnections, trustedProxy, tlsCert, tlsKey });

    ParsedServiceOptions parsed;
    // Unknown options or a missing value end here with the parser's own error text.
    if (!parser.parse(arguments)) {
        parsed.message = parser.errorText();
        return parsed;
    }
    // --help and --version return their text with help set and no options, before any option value
    // is checked.
    if (parser.isSet(help)) {
        parsed.message = parser.helpText();
        parsed.help = true;
        return parsed;
    }
    if (parser.isSet(version)) {
        // The version comes from a macro fixed at build time.
        parsed.message = QStringLiteral("vantrel-service ") + QStringLiteral(VANTREL_SERVICE_VERSION);
        parsed.help = true;
        return parsed;
    }
    // Positional arguments have no use, so the first one is reported.
    if (!parser.positionalArguments().isEmpty()) {
        parsed.message = QStringLiteral("Unexpected argument: ") + parser.positionalArguments().constFirst();
        return parsed;
    }

    ServiceOptions options;
    // Without --listen, the address and port that ServiceOptions starts with stay.
    if (parser.isSet(listen) && !parseListen(parser.value(listen), options)) {
        parsed.message = QStringLiteral("--listen takes ADDR:PORT, such as 127.0.0.1:8080 or [::1]:0");
        return parsed;
    }
    if (parser.isSet(database)) {
        auto url = DatabaseUrl::parse(parser.value(database));
        // DatabaseUrl::parse gives either a URL or the text of a refusal, which is passed on after
        // the option name.
        if (auto *refusal = std::get_if<QString>(&url)) {
            parsed.message = QStringLiteral("--database: ") + *refusal;
            return parsed;
        }
        options.database = std::get<DatabaseUrl>(url);
    }
    // The || chain stops at the first bad value, so only that option is named in the message.
    if (!readPositive(parser, maxBody, options.maxBodyBytes, parsed)
        || !readPositive(parser, maxBodyMemory, options.maxBodyMemory, parsed)
        || !readPositive(parser, minBodyRate, options.minBodyRate, parsed)) {
        return parsed;
    }
    if (!readCount(parser, maxConnections, options.maxConnections, parsed)
        || !readCount(parser, clientWrites, options.clientWritesPerMinute, parsed)
        || !readCount(parser, databaseConnections, options.databaseConnections, parsed)) {
        return parsed;
    }
    // The service and the program are released together.
    options.latestVersion = QVersionNumber::fromString(QStringLiteral(VANTREL_SERVICE_VERSION));
    // An explicit --latest-version replaces the build's own version set just above.
    if (parser.isSet(latest)) {
        qsizetype suffix = 0;
        // suffix receives where parsing stopped. Unless that is the end of the text, as with
        // "1.4.2-beta", the value is refused.
        options.latestVersion = QVersionNumber::fromString(parser.value(latest), &suffix);
        if (options.latestVersion.isNull() || suffix != parser.value(latest).size()) {
            parsed.message = QStringLiteral("--latest-version takes a version number such as 1.4.2");
            return parsed;
        }
    }
    if (!readSeconds(parser, timeout, options.requestTimeout, parsed)
        || !readSeconds(parser, databaseTimeout, options.databaseTimeout, parsed)) {
        return parsed;
    }
    QString notAProxy;
    // values() gives every --trusted-proxy given, each possibly a comma-separated list. With none
    // given, the set is empty and trusts no proxy.
    const std::optional<TrustedProxies> proxies = TrustedProxies::parse(parser.values(trustedProxy), &notAProxy);
    if (!proxies) {
        // The message quotes the single item that failed, not the whole option.
        parsed.message = QStringLiteral("--trusted-proxy takes an address or a subnet, such as 127.0.0.1 or "
                                        "10.0.0.0/8, not %1")
                             .arg(notAProxy);
        return parsed;
    }
    options.trustedProxies = *proxies;
    // value() of an option not given is empty, so giving neither file passes the check below,
    // while giving only one fails it.
    options.tlsCertificateFile = parser.value(tlsCert);
    options.tlsKeyFile = parser.value(tlsKey);
    if (options.tlsCertificateFile.isEmpty() != options.tlsKeyFile.isEmpty()) {
        parsed.message = QStringLiteral("HTTPS needs both --tls-cert and --tls-key");
        return parsed;
    }
    parsed.options = options;
    return parsed;
}
