#pragma once

#include <optional>

// The one place the service asks the C library about the process's resources.
namespace SystemResources {

// Hands memory the process has freed back to the system: the allocator
// otherwise keeps the pages of large freed bodies for itself.
void returnFreedMemory();

// How many files, sockets included, the process may have open at once.
std::optional<long> openFileLimit();

} // namespace SystemResources
