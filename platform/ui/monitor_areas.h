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

// A monitor's usable area. The toolkit's report of the monitor's available area counts where it leaves out
// a panel; where it reports the whole monitor (as it does on a desktop of several monitors, where it passes
// over the window manager's work area), the window manager's work area for that monitor counts, else the
// desktop's work area within the monitor, but only where that leaves most of the monitor (a manager may
// publish a work area that covers one monitor of several and none of the others); else the whole monitor.
QRect usableArea(const QRect& monitor, const QRect& reportedAvailable, const WorkAreas& workAreas);

} // namespace ui
