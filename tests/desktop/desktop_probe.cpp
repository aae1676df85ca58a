// A probe of the window manager for the desktop tier.
//
// Usage: desktop_probe
//   A plain window, mapped (and mapped again) until the window manager manages it, then destroyed until the
//   window manager no longer lists it. A window manager that has just announced itself may still let a map
//   request go by; once it has taken the probe's, it takes the windows that follow.
// Usage: desktop_probe sync
//   Ends once the window manager has handled everything that reached it before: a user's action sent
//   earlier has had its effect on the window manager's states by then, or it was lost.
// Ends with status 0 then; says what it waited for in vain and ends with status 1 otherwise.

#include "managed_window.h"
#include "window_manager_sync.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// How long the window manager is given to take the probe, to let it go, or to answer.
constexpr std::chrono::seconds kBound{30};

int probeManaging(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 64, 64, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    if (!desktop_tier::mapUntilManaged(c, probe, kBound)) {
        std::fprintf(stderr, "desktop_probe: the window manager did not manage the probe window\n");
        return 1;
    }
    if (!desktop_tier::destroyUntilUnlisted(c, probe, kBound)) {
        std::fprintf(stderr, "desktop_probe: the window manager still lists the destroyed probe window\n");
        return 1;
    }
    return 0;
}

int catchUp(xcb_connection_t* c)
{
    if (!desktop_tier::catchUpWithWindowManager(c, kBound)) {
        std::fprintf(stderr, "desktop_probe: the window manager did not answer\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool sync = argc == 2 && std::strcmp(argv[1], "sync") == 0;
    if (argc > 2 || (argc == 2 && !sync)) {
        std::fprintf(stderr, "usage: desktop_probe [sync]\n");
        return 2;
    }
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "desktop_probe: no X display\n");
        return 1;
    }
    return sync ? catchUp(connection.get()) : probeManaging(connection.get());
}
