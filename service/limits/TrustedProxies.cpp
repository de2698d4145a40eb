/*
 * Parses the operator's proxy list into subnets. It finds a request's client address from
 * X-Forwarded-For, taking the field only when the connecting peer falls in one of those subnets.
 */
#include "service/limits/TrustedProxies.h"

#include <algorithm>

namespace {

bool isPort(QByteArrayView text)
{
    return !text.isEmpty() && text.size() <= 5
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The address of an X-Forwarded-For entry, which some proxies write with
// the client's port: `10.2.2.2:1234`, `[2001:db8::1]:80`. A bare IPv6
// address has colons of its own and no port.
QHostAddress forwardedAddress(QByteArrayView entry)
{
    if (entry.startsWith('[')) {
        const qsizetype close = entry.indexOf(']');
        if (close < 0)
            return {};
        const QByteArrayView rest = entry.sliced(close + 1);
        if (!rest.isEmpty() && !(rest.startsWith(':') && isPort(rest.sliced(1))))
            return {};
        return QHostAddress(QString::fromLatin1(entry.sliced(1, close - 1)));
    }
    const qsizetype colon = entry.indexOf(':');
    // No colon, or more than one, is read as a bare address, IPv6 included; text that fails to
    // parse gives a null address.
    if (colon < 0 || entry.lastIndexOf(':') != colon)
        return QHostAddress(QString::fromLatin1(entry));
    // One colon: an IPv4 address and its port.
    if (!isPort(entry.sliced(colon + 1)))
        return {};
    const QHostAddress address(QString::fromLatin1(entry.first(colon)));
    // Anything but IPv4 before the single colon gives a null address, as with a host name and
    // port.
    return address.protocol() == QAbstractSocket::IPv4Protocol ? address : QHostAddress();
}

} // namespace

std::optional<TrustedProxies> TrustedProxies::parse(const QStringList &texts, QString *error)
{
    TrustedProxies proxies;
    for (const QString &text : texts) {
        for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = item.trimmed();
            // An item without '/' is a single host; its prefix is set below to 32 for IPv4 or 128
            // for IPv6.
            QPair<QHostAddress, int> subnet = trimmed.contains(QLatin1Char('/'))
                ? QHostAddress::parseSubnet(trimmed)
                : QPair<QHostAddress, int>(QHostAddress(trimmed), -1);
            // The first item that is neither an address nor a subnet ends parsing and is handed
            // back as the error.
            if (subnet.first.isNull()) {
                *error = trimmed;
                return std::nullopt;
            }
            if (subnet.second < 0)
                subnet.second = subnet.first.protocol() == QAbstractSocket::IPv4Protocol ? 32 : 128;
            proxies.m_subnets.append(subnet);
        }
    }
    return proxies;
}

bool TrustedProxies::contains(const QHostAddress &address) const
{
    // An IPv4 client of a dual-stack socket shows as ::ffff:a.b.c.d.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    // Mapped IPv4 peers are compared as plain IPv4, so an IPv4 subnet matches them.
    const QHostAddress plain = isV4 ? QHostAddress(v4) : address;
    return std::any_of(m_subnets.cbegin(), m_subnets.cend(),
        [&plain](const QPair<QHostAddress, int> &subnet) { return plain.isInSubnet(subnet); });
}

QHostAddress TrustedProxies::client(const QHostAddress &peer, QByteArrayView forwardedFor) const
{
    if (forwardedFor.isEmpty() || !contains(peer))
        return peer;
    QHostAddress client = peer;
    const QList<QByteArray> entries = forwardedFor.toByteArray().split(',');
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        const QHostAddress named = forwardedAddress(entry->trimmed());
        // Past an entry that names no address, none is anybody's word.
        if (named.isNull())
            break;
        client = named;
        if (!contains(named))
            break;
    }
    return client;
}
