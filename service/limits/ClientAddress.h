#pragma once

#include <QByteArray>
#include <QHostAddress>

namespace ClientAddress {

// Who a client is, for every limit per client: its IPv4 address, or the
// /64 an IPv6 client holds whole.
QByteArray key(const QHostAddress &address);

} // namespace ClientAddress
