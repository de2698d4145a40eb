#include "service/connections/SocketBuffers.h"

#include <QSslSocket>
#include <QtCore/private/qiodevice_p.h>
#include <QtNetwork/private/qsslsocket_p.h>

namespace SocketBuffers {

namespace {

// Qt offers no public way to this: a device's buffers are its private part.
void releaseEmpty(QIODevice *device)
{
    auto *d = static_cast<QIODevicePrivate *>(QObjectPrivate::get(device));
    for (QRingBuffer &buffer : d->readBuffers) {
        if (buffer.isEmpty())
            buffer.clear();
    }
    for (QRingBuffer &buffer : d->writeBuffers) {
        if (buffer.isEmpty())
            buffer.clear();
    }
}

} // namespace

void release(QTcpSocket *socket)
{
    releaseEmpty(socket);
    if (auto *tls = qobject_cast<QSslSocket *>(socket)) {
        if (QTcpSocket *beneath = static_cast<QSslSocketPrivate *>(QObjectPrivate::get(tls))->plainSocket)
            releaseEmpty(beneath);
    }
}

} // namespace SocketBuffers
