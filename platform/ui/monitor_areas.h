#pragma once

// The monitors windows may lie on: each monitor's place on the desktop and the part of it that the window
// manager leaves to windows, the monitor less its panels.

#include "platform/ui/window_manager_work_areas.h"

#include <QList>
#include <QRect>

namespace ui {

struct MonitorArea {
    QRect monitor; // the whole monitor
    QRect usable;  // the part a window may cover: the monitor less its panels
};

// The monitors as the window system shows them now, in the program's pixels.
QList<MonitorArea> monitorAreas();

// A monitor's usable area, from the first of these that lies within the monitor and leaves most of it (an
// area that leaves a sliver of the monitor is a mistake, whoever reports it):
// - the toolkit's report of the monitor's available area, where it leaves something out (on a desktop of
//   several monitors it reports each whole, passing over the window manager's work areas);
// - the window manager's work area for that monitor;
// - on the primary monitor, the desktop's one work area within it: one rectangle cannot describe several
//   monitors, and a manager cuts it from all of them for a panel on one;
// else the whole monitor.
QRect usableArea(const QRect& monitor, bool primary, const QRect& reportedAvailable,
                 const WorkAreas& workAreas);

// The monitor that holds most of `frame` (the first of equals); none where there is no monitor.
const MonitorArea* monitorHoldingMostOf(const QRect& frame, const QList<MonitorArea>& monitors);

// Whether `area` leaves most of `monitor` to windows, as an area less a panel does, not a sliver of it.
bool leavesMostOf(const QRect& area, const QRect& monitor);

} // namespace ui
