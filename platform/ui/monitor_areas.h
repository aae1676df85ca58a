#pragma once

// The monitors windows may lie on: each monitor's place on the desktop and the part of it that the window
// manager leaves to windows, the monitor less its panels.

#include <QList>
#include <QRect>

namespace ui {

struct MonitorArea {
    QRect monitor; // the whole monitor
    QRect usable;  // the part a window may cover: the monitor less its panels
};

// What the window manager publishes of the areas it leaves to windows (see window_manager_work_areas.h).
struct WorkAreas {
    QList<QRect> perMonitor; // one per monitor, where the manager publishes them
    QRect desktop;           // the current desktop's one work area, empty where none is published
};

// The monitors as the window system shows them now, in the program's pixels.
QList<MonitorArea> monitorAreas();

// A monitor's usable area. The toolkit's report of the monitor's available area counts where it leaves out
// a panel; where it reports the whole monitor (as it does on a desktop of several monitors, where it passes
// over the window manager's work area), the window manager's work area for that monitor counts, else the
// desktop's work area within the monitor, but only where that leaves most of the monitor (a manager may
// publish a work area that covers one monitor of several and none of the others); else the whole monitor.
QRect usableArea(const QRect& monitor, const QRect& reportedAvailable, const WorkAreas& workAreas);

// The monitor that holds most of `frame` (the first of equals); none where there is no monitor.
const MonitorArea* monitorHoldingMostOf(const QRect& frame, const QList<MonitorArea>& monitors);

// Whether `area` leaves most of `monitor` to windows, as an area less a panel does, not a sliver of it.
bool leavesMostOf(const QRect& area, const QRect& monitor);

} // namespace ui
