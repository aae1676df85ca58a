#include "platform/ui/monitor_areas.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {

qint64 surface(const QRect& rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

bool usableOn(const QRect& area, const QRect& monitor)
{
    return !area.isEmpty() && monitor.contains(area) && leavesMostOf(area, monitor);
}

} // namespace

bool leavesMostOf(const QRect& area, const QRect& monitor)
{
    return 2 * surface(area & monitor) > surface(monitor);
}

const MonitorArea* monitorHoldingMostOf(const QRect& frame, const QList<MonitorArea>& monitors)
{
    const MonitorArea* best = nullptr;
    qint64 bestShare = -1;
    for (const MonitorArea& monitor : monitors) {
        const qint64 share = surface(frame & monitor.monitor);
        if (share > bestShare) {
            best = &monitor;
            bestShare = share;
        }
    }
    return best;
}

QRect usableArea(const QRect& monitor, bool primary, const QRect& reportedAvailable,
                 const WorkAreas& workAreas)
{
    if (reportedAvailable != monitor && usableOn(reportedAvailable, monitor))
        return reportedAvailable;
    for (const QRect& area : workAreas.perMonitor) {
        if (usableOn(area, monitor))
            return area;
    }
    if (primary && usableOn(workAreas.desktop & monitor, monitor))
        return workAreas.desktop & monitor;
    return monitor;
}

QList<MonitorArea> monitorAreas()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The window manager speaks in the window system's pixels: its areas are taken only where those are the
    // program's own.
    bool samePixels = true;
    for (const QScreen* screen : screens)
        samePixels = samePixels && screen->devicePixelRatio() == 1.0;
    const WorkAreas workAreas = samePixels ? windowManagerWorkAreas() : WorkAreas{};
    QList<MonitorArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : screens) {
        const QRect monitor = screen->geometry();
        areas.append(
            {monitor, usableArea(monitor, screen == primary, screen->availableGeometry(), workAreas)});
    }
    return areas;
}

} // namespace ui
