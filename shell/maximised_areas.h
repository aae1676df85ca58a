#pragma once

// What the window manager leaves to a maximised window on each monitor, as the program has seen it. Where a
// window manager puts a window it maximises is its own word on the room it leaves to windows on that monitor;
// the properties it publishes may say otherwise (one work area for a desktop of several monitors, one taller
// than the desktop, a panel of another program left out).

#include "platform/ui/monitor_areas.h"

#include <QList>
#include <QRect>

class MaximisedAreas {
public:
    // Notes the frame of a window the window manager has maximised: its part of the monitor that holds most
    // of it, in place of what was noted for that monitor before. A frame that leaves only a sliver of the
    // monitor, or reaches past it by more than a frame's border, is no maximised window's (a busy window
    // manager reports the steps of its move, the maximised size at the old place among them) and is not
    // noted.
    void note(const QRect& maximisedFrame, const QList<ui::MonitorArea>& monitors);
    // The monitors, each with the area noted for it as its usable area where one was noted on a monitor of
    // the same place and size.
    QList<ui::MonitorArea> appliedTo(QList<ui::MonitorArea> monitors) const;

private:
    QList<ui::MonitorArea> noted_; // a monitor, and the part of it a maximised frame covered
};
