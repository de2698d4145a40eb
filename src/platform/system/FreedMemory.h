#pragma once

// The C library keeps memory the program frees for its next allocations;
// after a large window is gone that is megabytes the program no longer needs.
namespace FreedMemory {

// Hands the heap's free pages back to the system.
void release();

} // namespace FreedMemory
