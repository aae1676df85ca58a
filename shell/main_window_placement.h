#pragma once

#include <QList>
#include <QRect>
#include <optional>

class mdiMain;

// Start-up's placement of the main window: shown maximised, over a normal placement that covers the screen's
// available area, so that a bare display without a window manager (which honours no maximised state) shows
// it full size too. A window manager keeps that normal placement for when the user un-maximises the window,
// where its frame would reach beyond the screen with the title bar above the top edge; so when the window
// leaves the maximised state for the normal one in such a placement, it takes the largest placement within
// its monitor's available area that holds its whole frame. Any other placement is the user's and stays.
void placeMainWindow(mdiMain& main);

// The placement (the window's own geometry, inside its frame) that the un-maximised main window takes, or
// nothing where the window manager's placement stays. Only a frame whose title bar lies on no monitor's
// available area, so that no user can reach it, or a frame larger than all monitors together is fitted,
// into `ownArea`, the available area of the monitor the window is on: as large as it is or as that area
// allows, moved in no further than needed. A window the user placed partly past an edge, or across several
// monitors, keeps its place and size.
std::optional<QRect> unmaximisedFit(const QRect& frame, const QRect& client, const QList<QRect>& monitorAreas,
                                    const QRect& ownArea);
