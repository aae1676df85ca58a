#pragma once

// The work areas that the desktop's window manager publishes on the root window of an X display: the
// current desktop's (_NET_WORKAREA) and, where the manager publishes them, each monitor's (_GTK_WORKAREAS_D
// followed by the desktop's number). In the window system's pixels.

#include <QList>
#include <QRect>

namespace ui {

// What the window manager publishes of the areas it leaves to windows.
struct WorkAreas {
    QList<QRect> perMonitor; // one per monitor, where the manager publishes them
    QRect desktop;           // the current desktop's one work area, empty where none is published
};

// What the window manager of the program's display publishes now; nothing where the program does not run
// on an X display or no window manager publishes work areas.
WorkAreas windowManagerWorkAreas();

} // namespace ui
