// A monitor's usable area from what the toolkit reports and what the window manager publishes.

#include "platform/ui/monitor_areas.h"

#include <gtest/gtest.h>

namespace {

TEST(MonitorAreas, AMonitorsUsableAreaLeavesOutItsPanels)
{
    const QRect upper(0, 0, 1920, 1080);
    const QRect lower(0, 1080, 1280, 1024);
    const struct {
        const char* what;
        QRect monitor;
        QRect reported; // the toolkit's available area
        ui::WorkAreas workAreas;
        QRect usable;
    } cases[] = {
        {"the toolkit leaves out a panel",
         lower,
         QRect(0, 1080, 1280, 994),
         {{}, QRect(0, 0, 1920, 2104)},
         QRect(0, 1080, 1280, 994)},
        {"the toolkit reports the whole monitor: the manager's own area for it",
         lower,
         lower,
         {{QRect(0, 0, 1920, 1050), QRect(0, 1080, 1280, 994)}, QRect(0, 0, 1920, 2104)},
         QRect(0, 1080, 1280, 994)},
        {"the desktop's work area within the monitor",
         upper,
         upper,
         {{}, QRect(0, 30, 1920, 2074)},
         QRect(0, 30, 1920, 1050)},
        {"a desktop's work area that covers another monitor only",
         lower,
         lower,
         {{}, QRect(0, 0, 1920, 1080)},
         lower},
        {"a desktop's work area that leaves the monitor a strip",
         lower,
         lower,
         {{}, QRect(0, 0, 1920, 1500)},
         lower},
        {"no work area published", upper, upper, {}, upper},
        {"a report outside the monitor", upper, QRect(1900, 0, 400, 400), {}, upper},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(ui::usableArea(test.monitor, test.reported, test.workAreas), test.usable);
    }
}

} // namespace
