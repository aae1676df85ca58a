// Catching up with the window manager: it handles what reaches it in order, so once it has answered a
// request sent now, it has handled every event and request that reached it before (a user's clicks among
// them), and set every state they lead to.
#pragma once

#include <xcb/xcb.h>

#include <chrono>

namespace desktop_tier {

// Asks the window manager the frame extents of a window it does not manage (_NET_REQUEST_FRAME_EXTENTS) and
// waits for its answer; false when none came within `bound`.
bool catchUpWithWindowManager(xcb_connection_t* connection, std::chrono::milliseconds bound);

} // namespace desktop_tier
