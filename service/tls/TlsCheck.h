#pragma once

#include <QSslConfiguration>
#include <QString>

#include <optional>

// Whether a TLS configuration can serve at all, tried with one handshake
// over loopback before the service listens: a certificate and key that do
// not belong together would otherwise be found out by every client, as a
// connection that hangs.
namespace TlsCheck {

// Why no client could connect, or nothing when one did.
std::optional<QString> refusal(const QSslConfiguration &configuration);

} // namespace TlsCheck
