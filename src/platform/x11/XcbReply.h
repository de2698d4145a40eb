#pragma once

#include <cstdlib>
#include <memory>

// A reply or error that libxcb allocated for the caller, freed with free().
struct XcbFree {
    void operator()(void *reply) const { std::free(reply); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;
