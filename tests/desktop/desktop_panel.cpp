// A desktop panel for the desktop tier: a dock window with a strut along one edge of the screen, which the
// window manager leaves out of the area it gives to windows. It stays until it is killed.
//
// Usage: desktop_panel <x> <y> <width> <height> <top|bottom|left|right>
// Prints the panel's X window id once the window manager manages it; says so and ends with status 1 when the
// window manager has not taken it within half a minute.

#include "managed_window.h"

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// How long the window manager is given to take the panel.
constexpr std::chrono::seconds kManageBound{30};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: desktop_panel <x> <y> <width> <height> <top|bottom|left|right>\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    const std::string edge = argv[5];
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "desktop_panel: no X display\n");
        return 1;
    }
    xcb_connection_t* c = connection.get();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t panel = xcb_generate_id(c);
    const uint32_t background = screen->black_pixel;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, screen->root, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    const xcb_atom_t dock = desktop_tier::internedAtom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, desktop_tier::internedAtom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // How far the panel reaches in from the left, right, top and bottom edges, then where it starts and ends
    // along each of those edges.
    std::array<uint32_t, 12> strut{};
    const auto reach = [&](size_t side, int depth, int start, int length) {
        strut[side] = uint32_t(depth);
        strut[4 + 2 * side] = uint32_t(start);
        strut[5 + 2 * side] = uint32_t(start + length - 1);
    };
    if (edge == "left")
        reach(0, x + width, y, height);
    else if (edge == "right")
        reach(1, screen->width_in_pixels - x, y, height);
    else if (edge == "top")
        reach(2, y + height, x, width);
    else
        reach(3, screen->height_in_pixels - y, x, width);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel,
                        desktop_tier::internedAtom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                        strut.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, desktop_tier::internedAtom(c, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut.data());
    if (!desktop_tier::mapUntilManaged(c, panel, kManageBound)) {
        std::fprintf(stderr, "desktop_panel: the window manager did not manage the panel\n");
        return 1;
    }
    std::printf("%u\n", panel);
    std::fflush(stdout);
    while (const std::unique_ptr<xcb_generic_event_t, FreeReply> event{xcb_wait_for_event(c)}) {
    }
    return 0;
}
