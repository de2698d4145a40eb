#pragma once

class QTcpSocket;

// What a connection's buffers hold on to between its requests.
namespace SocketBuffers {

// Lets go of the memory of the socket's empty buffers, and over TLS of
// those of the connection beneath it, as OpenSSL does of its own: Qt keeps
// a block of 16 KiB to read into and one of 32 KiB to write from for each
// socket's next use, which an idle connection holds for nothing.
void release(QTcpSocket *socket);

} // namespace SocketBuffers
