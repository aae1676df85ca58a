#include "shell/maximised_areas.h"

namespace {

// How far a maximised window's frame may reach past its monitor: the borders some window managers leave on
// a maximised window and push off the monitor.
constexpr int kBorderPastTheMonitor = 16;

} // namespace

void MaximisedAreas::note(const QRect& maximisedFrame, const QList<ui::MonitorArea>& monitors)
{
    const ui::MonitorArea* monitor = ui::monitorHoldingMostOf(maximisedFrame, monitors);
    if (monitor == nullptr)
        return;
    const QRect reach = monitor->monitor.adjusted(-kBorderPastTheMonitor, -kBorderPastTheMonitor,
                                                  kBorderPastTheMonitor, kBorderPastTheMonitor);
    if (!reach.contains(maximisedFrame))
        return;
    const QRect area = maximisedFrame & monitor->monitor;
    if (!ui::leavesMostOf(area, monitor->monitor))
        return;
    for (ui::MonitorArea& noted : noted_) {
        if (noted.monitor == monitor->monitor) {
            noted.usable = area;
            return;
        }
    }
    noted_.append({monitor->monitor, area});
}

QList<ui::MonitorArea> MaximisedAreas::appliedTo(QList<ui::MonitorArea> monitors) const
{
    for (ui::MonitorArea& monitor : monitors) {
        for (const ui::MonitorArea& noted : noted_) {
            if (noted.monitor == monitor.monitor)
                monitor.usable = noted.usable;
        }
    }
    return monitors;
}
