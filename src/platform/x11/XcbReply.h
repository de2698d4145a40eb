#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// A reply or error that libxcb allocated for the caller, freed with free().
struct XcbFree {
    void operator()(void *reply) const { std::free(reply); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;

// Awaits the answer to `cookie` with libxcb's reply function for its request
// (xcb_foo_reply); null when the server answered with an error.
template <typename Connection, typename Cookie, typename Reply>
XcbReply<Reply> xcbReply(Connection *connection, Cookie cookie,
                         Reply *(*replyOf)(Connection *, Cookie, xcb_generic_error_t **))
{
    return XcbReply<Reply>(replyOf(connection, cookie, nullptr));
}

// The same for the xcb-util replies that fill in a value; nothing on an error.
template <typename Connection, typename Cookie, typename Value>
std::optional<Value> xcbReply(Connection *connection, Cookie cookie,
                              uint8_t (*replyOf)(Connection *, Cookie, Value *, xcb_generic_error_t **))
{
    Value value{};
    if (!replyOf(connection, cookie, &value, nullptr))
        return std::nullopt;
    return value;
}

// The same for a filled-in value that holds the reply's memory until `wipe`:
// `read` takes out what the caller keeps before it goes.
template <typename Connection, typename Cookie, typename Value, typename Read>
auto xcbReply(Connection *connection, Cookie cookie,
              uint8_t (*replyOf)(Connection *, Cookie, Value *, xcb_generic_error_t **), void (*wipe)(Value *),
              Read read) -> std::optional<std::invoke_result_t<Read, const Value &>>
{
    std::optional<Value> value = xcbReply(connection, cookie, replyOf);
    if (!value)
        return std::nullopt;
    auto kept = read(std::as_const(*value));
    wipe(&*value);
    return kept;
}
