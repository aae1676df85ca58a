// What the desktop tier's own X windows need to be sure of: the window manager
// manages them. A window manager that has only just announced itself may let a map request go by, leaving
// the window unmapped for good; such a window is mapped again until the window manager takes it.
#pragma once

#include <xcb/xcb.h>

#include <chrono>

namespace desktop_tier {

// The atom of that name (XCB_ATOM_NONE when the server does not answer).
xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name);

// The window manager manages the window: it has set WM_STATE on it or lists it among its clients.
bool isManaged(xcb_connection_t* connection, xcb_window_t window);

// Whether the window manager lists the window among its clients (_NET_CLIENT_LIST).
bool isListedClient(xcb_connection_t* connection, xcb_window_t window);

// Maps the window, and maps it again every half second while it stays unmanaged, until the window manager
// manages it; false when it still does not after `bound`.
bool mapUntilManaged(xcb_connection_t* connection, xcb_window_t window, std::chrono::milliseconds bound);

// Destroys the window and waits until the window manager no longer lists it; false when it still does after
// `bound`.
bool destroyUntilUnlisted(xcb_connection_t* connection, xcb_window_t window, std::chrono::milliseconds bound);

} // namespace desktop_tier
