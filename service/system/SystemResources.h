#pragma once

#include <QHostAddress>

#include <optional>

// The one place the service asks the C library about the process's resources.
namespace SystemResources {

// Hands memory the process has freed back to the system: the allocator
// otherwise keeps the pages of large freed bodies for itself.
void returnFreedMemory();

// How many files, sockets included, the process may have open at once.
std::optional<long> openFileLimit();

// The address a connected socket's peer has; null when it has none.
QHostAddress peerAddress(qintptr descriptor);
void closeDescriptor(qintptr descriptor);
// Ends a connection's traffic both ways, and so any wait on it, without
// closing its descriptor: its number stays its owner's until the owner
// closes it.
void shutDown(qintptr descriptor);

// Whether standard error is the systemd journal's stream, which stamps
// each line with its own time: systemd names the stream it connected in
// JOURNAL_STREAM, and a child's redirection makes it another.
bool standardErrorIsJournal();

// Lets the threads that answer requests come first: the calling thread
// yields the processor to them, yet is not starved by every busy process
// on the machine as the idle scheduling class would be.
void lowerThreadPriority();

} // namespace SystemResources
