#pragma once

// The work areas that the desktop's window manager publishes on the root window of an X display: the
// current desktop's (_NET_WORKAREA) and, where the manager publishes them, each monitor's (_GTK_WORKAREAS_D
// followed by the desktop's number). In the window system's pixels.

#include <QList>
#include <QRect>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ui {

// What the window manager publishes of the areas it leaves to windows.
struct WorkAreas {
    QList<QRect> perMonitor; // one per monitor, where the manager publishes them
    QRect desktop;           // the current desktop's one work area, empty where none is published
};

// The type atoms a root-window property can carry that matter here (the X protocol's own numbers).
inline constexpr quint32 kNoPropertyType = 0; // the property is not there
inline constexpr quint32 kCardinalType = 6;   // unsigned 32-bit numbers

// A property of the root window as the X server returned it.
struct RootProperty {
    quint32 type = kNoPropertyType; // its type atom
    quint8 format = 0;              // bits per item: 8, 16 or 32; 0 where it is not there
    std::vector<quint32> items;     // its 32-bit items, as far as they were read
    bool cutShort = false;          // the property goes on past the items read
};

// The desktop the user is on now, from _NET_CURRENT_DESKTOP: the first where the property is not there (a
// window manager without desktops), nothing where it is there but says no number.
std::optional<quint32> currentDesktop(const RootProperty& netCurrentDesktop);

// What the three properties say: _NET_CURRENT_DESKTOP, _NET_WORKAREA (a rectangle per desktop) and the
// current desktop's _GTK_WORKAREAS_D<n> (a rectangle per monitor; an empty property where that desktop is
// not known). A property that is missing, of another type than CARDINAL or of another format than 32 bits
// says nothing; a rectangle cut short by the property's end, or one that no X desktop can hold, is no area;
// a list of monitors' areas that was not read to its end is not taken.
WorkAreas workAreasFrom(const RootProperty& netCurrentDesktop, const RootProperty& netWorkArea,
                        const RootProperty& monitorWorkAreas);

// What the window manager of the program's display publishes now; nothing where the program does not run
// on an X display or no window manager publishes work areas.
WorkAreas windowManagerWorkAreas();

} // namespace ui
