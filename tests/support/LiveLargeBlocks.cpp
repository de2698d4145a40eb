#include "support/LiveLargeBlocks.h"

#include <array>
#include <atomic>

// The sanitizer runtime's own interface; weak, so that a build without it links.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, std::size_t),
    void (*freeHook)(const volatile void *)) __attribute__((weak));

namespace {

struct Block {
    const volatile void *address = nullptr;
    std::size_t size = 0;
};

// Filled from inside the allocator, on any thread: a fixed table under a spin
// lock, which allocates nothing itself.
std::array<Block, 64> blocks;
std::atomic<std::size_t> threshold { 0 };
std::atomic_flag locked = ATOMIC_FLAG_INIT;

class SpinLock {
public:
    SpinLock()
    {
        while (locked.test_and_set(std::memory_order_acquire)) { }
    }
    ~SpinLock() { locked.clear(std::memory_order_release); }
};

void allocated(const volatile void *address, std::size_t size)
{
    const std::size_t atLeast = threshold.load(std::memory_order_relaxed);
    if (atLeast == 0 || size < atLeast)
        return;
    SpinLock lock;
    for (Block &block : blocks) {
        if (!block.address) {
            block = { address, size };
            return;
        }
    }
}

void freed(const volatile void *address)
{
    if (threshold.load(std::memory_order_relaxed) == 0 || !address)
        return;
    SpinLock lock;
    for (Block &block : blocks) {
        if (block.address == address)
            block = {};
    }
}

} // namespace

LiveLargeBlocks::LiveLargeBlocks(std::size_t atLeast)
{
    // Hooks cannot be taken back: they are put in once and stay idle between uses.
    static const bool installed = available() && __sanitizer_install_malloc_and_free_hooks(allocated, freed) != 0;
    if (!installed)
        return;
    SpinLock lock;
    blocks = {};
    threshold.store(atLeast);
}

LiveLargeBlocks::~LiveLargeBlocks()
{
    threshold.store(0);
}

bool LiveLargeBlocks::available()
{
    return __sanitizer_install_malloc_and_free_hooks != nullptr;
}

QList<std::size_t> LiveLargeBlocks::sizes() const
{
    std::array<Block, 64> live;
    {
        SpinLock lock;
        live = blocks;
    }
    QList<std::size_t> sizes;
    for (const Block &block : live) {
        if (block.address)
            sizes.append(block.size);
    }
    return sizes;
}
