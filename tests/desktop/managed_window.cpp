#include "managed_window.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace desktop_tier {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

using Clock = std::chrono::steady_clock;

// How often the window's state is read while waiting, and how long a map request is given before the window,
// still unmanaged, is mapped again.
constexpr auto kReadInterval = std::chrono::milliseconds(50);
constexpr auto kMapAgainAfter = std::chrono::milliseconds(500);

bool hasWmState(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_atom_t wmState = internedAtom(connection, "WM_STATE");
    const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 2), nullptr));
    return property && property->type == wmState && xcb_get_property_value_length(property.get()) > 0;
}

} // namespace

xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool isListedClient(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, internedAtom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW,
                         0, 4096),
        nullptr));
    if (!property || property->format != 32)
        return false;
    const auto* clients = static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / 4;
    for (int index = 0; index < count; ++index) {
        if (clients[index] == window)
            return true;
    }
    return false;
}

bool isManaged(xcb_connection_t* connection, xcb_window_t window)
{
    return hasWmState(connection, window) || isListedClient(connection, window);
}

bool mapUntilManaged(xcb_connection_t* connection, xcb_window_t window, std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    Clock::time_point mapped = Clock::now();
    xcb_map_window(connection, window);
    xcb_flush(connection);
    while (!isManaged(connection, window)) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return false;
        // A map request the window manager let go by leaves the window unmapped for good: only another one
        // gets it managed. One more for a window that is mapped, or managed meanwhile, changes nothing.
        if (now - mapped >= kMapAgainAfter) {
            xcb_map_window(connection, window);
            xcb_flush(connection);
            mapped = now;
        }
        std::this_thread::sleep_for(kReadInterval);
    }
    return true;
}

bool destroyUntilUnlisted(xcb_connection_t* connection, xcb_window_t window, std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    while (isListedClient(connection, window)) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kReadInterval);
    }
    return true;
}

} // namespace desktop_tier
