/*
 * Keys a client: IPv4, mapped into IPv6 or not, as its decimal number; other IPv6 as its first
 * eight bytes.
 */
#include "service/limits/ClientAddress.h"

namespace ClientAddress {

QByteArray key(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4)
        return QByteArray::number(v4);
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    return QByteArray(reinterpret_cast<const char *>(v6.c), 8);
}

} // namespace ClientAddress
