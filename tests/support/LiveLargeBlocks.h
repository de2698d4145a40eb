#pragma once

#include <QList>

#include <cstddef>

// The blocks of at least `atLeast` bytes that the process allocates while one
// of these stands and has not freed yet, as the address sanitizer's allocator
// reports them: what a piece of work keeps of its large buffers. One stands at
// a time.
class LiveLargeBlocks {
public:
    explicit LiveLargeBlocks(std::size_t atLeast);
    ~LiveLargeBlocks();
    LiveLargeBlocks(const LiveLargeBlocks &) = delete;
    LiveLargeBlocks &operator=(const LiveLargeBlocks &) = delete;

    // False in a build without the address sanitizer, where nothing is seen.
    static bool available();

    QList<std::size_t> sizes() const;
};
