#pragma once

#include "platform/ui/monitor_areas.h"

#include <QList>
#include <QRect>
#include <optional>

class mdiMain;

// Start-up's placement of the main window: shown maximised, over a normal placement that covers the primary
// monitor's usable area, so that a bare display without a window manager (which honours no maximised state)
// shows it full size too. That normal placement is the program's, not the user's: a window manager keeps it
// for when the window is un-maximised, where the frame would reach past the monitor (title bar above it,
// bottom edge below it, or a border onto the monitor beside it); so the first time the window leaves the
// maximised state for the normal one, its frame is laid over the usable area of the monitor it is on. A
// placement the user made is kept (unmaximisedFit). A monitor's usable area is, where the window manager has
// maximised the window on it, the part of it the maximised frame covered (MaximisedAreas), else what the
// window system reports (ui::monitorAreas).
void placeMainWindow(mdiMain& main);

// The main window as the window manager has put it after taking it out of the maximised state.
struct RestoredWindow {
    QRect frame;          // with the window manager's frame around it
    QRect client;         // the window's own geometry, inside its frame
    bool placedByProgram; // the placement start-up made, not one the user made
    // The user's placement before the maximise, with its frame; empty where not known.
    QRect frameBeforeMaximise = {};
};

// Where the un-maximised main window goes (its own geometry, inside its frame), or nothing where it stays.
// Its monitor is the one that holds most of its frame.
// - The program's placement: the frame covers its monitor's usable area.
// - A placement the user made stays, unless no piece of its title bar that a user can grab (a stretch some
//   tens of pixels wide, at the bar's full height) lies on a monitor's usable area, or its frame fits on
//   the monitors nowhere. Then it moves into its monitor's usable area no further than it must, as large
//   as it is or as that area allows. So a window parked partly past an edge, spread over several monitors
//   or across their seam keeps its place and size. Where the placement before the maximise would stay on
//   the monitors as they are now, the window stays too: the window manager gives it back in its own steps,
//   and a busy one reports places in between (the maximised size at the restored place).
std::optional<QRect> unmaximisedFit(const RestoredWindow& window, const QList<ui::MonitorArea>& monitors);

// Whether the un-maximised window's own geometry `client` is start-up's placement `startupPlace` as a window
// manager gives it back: of its size, or with each side no further from it than a manager moves a window it
// restores onto the screen or shrinks to fit.
bool givesBackStartupPlacement(const QRect& client, const QRect& startupPlace);
