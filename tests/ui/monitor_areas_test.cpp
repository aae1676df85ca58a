// A monitor's usable area from what the toolkit reports and what the window manager publishes.

#include "platform/ui/monitor_areas.h"

#include "rect_print.h"

#include <gtest/gtest.h>

namespace {

enum Monitor { Secondary, Primary };

TEST(MonitorAreas, AMonitorsUsableAreaLeavesOutItsPanels)
{
    // A laptop's monitor below a larger one.
    const QRect upper(0, 0, 1920, 1080);
    const QRect lower(0, 1080, 1280, 1024);
    // Two 1600x1000 monitors side by side, a 30-pixel panel atop the left, primary one; the window manager
    // cuts its rows from the whole desktop's work area.
    const QRect left(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1600, 1000);
    const QRect panelAtopTheLeft(0, 30, 3200, 970);
    // A shorter primary monitor right of a taller one, their tops aligned, a 30-pixel panel along the
    // primary's bottom; the window manager cuts the rows from there down from the whole desktop.
    const QRect taller(0, 0, 2560, 1440);
    const QRect shorter(2560, 0, 1920, 1080);
    const QRect panelBelowTheShorter(0, 0, 4480, 1050);
    const struct {
        const char* what;
        QRect monitor;
        Monitor which;
        QRect reported; // the toolkit's available area
        ui::WorkAreas workAreas;
        QRect usable;
    } cases[] = {
        {"the toolkit leaves out a panel",
         lower,
         Primary,
         QRect(0, 1080, 1280, 994),
         {{}, QRect(0, 0, 1920, 2104)},
         QRect(0, 1080, 1280, 994)},
        {"the toolkit reports the whole monitor: the manager's own area for it",
         lower,
         Secondary,
         lower,
         {{QRect(0, 0, 1920, 1050), QRect(0, 1080, 1280, 994)}, QRect(0, 0, 1920, 2104)},
         QRect(0, 1080, 1280, 994)},
        {"the manager's own area for the primary, not the desktop's",
         upper,
         Primary,
         upper,
         {{QRect(0, 0, 1920, 1040)}, QRect(0, 30, 1920, 2074)},
         QRect(0, 0, 1920, 1040)},
        {"the desktop's work area within the primary monitor",
         upper,
         Primary,
         upper,
         {{}, QRect(0, 30, 1920, 2074)},
         QRect(0, 30, 1920, 1050)},
        {"a desktop's work area that covers another monitor only",
         lower,
         Primary,
         lower,
         {{}, QRect(0, 0, 1920, 1080)},
         lower},
        {"a desktop's work area that leaves the monitor a strip",
         lower,
         Primary,
         lower,
         {{}, QRect(0, 0, 1920, 1500)},
         lower},
        {"no work area published", upper, Primary, upper, {}, upper},

        {"a panel atop the left primary: its rows off the primary",
         left,
         Primary,
         left,
         {{}, panelAtopTheLeft},
         QRect(0, 30, 1600, 970)},
        {"a panel atop the left primary: the right monitor whole",
         right,
         Secondary,
         right,
         {{}, panelAtopTheLeft},
         right},
        {"a panel below the shorter primary: its rows off the primary",
         shorter,
         Primary,
         shorter,
         {{}, panelBelowTheShorter},
         QRect(2560, 0, 1920, 1050)},
        {"a panel below the shorter primary: the taller monitor whole",
         taller,
         Secondary,
         taller,
         {{}, panelBelowTheShorter},
         taller},

        {"slivers from the toolkit and the desktop's area: the whole monitor",
         upper,
         Primary,
         QRect(0, 0, 100, 100),
         {{}, QRect(0, 0, 100, 100)},
         upper},
        {"a sliver from the toolkit: the manager's own area for the monitor",
         upper,
         Primary,
         QRect(0, 0, 100, 100),
         {{QRect(0, 0, 1920, 1050)}, QRect(0, 0, 100, 100)},
         QRect(0, 0, 1920, 1050)},
        {"a sliver as the manager's own area: the desktop's on the primary",
         upper,
         Primary,
         upper,
         {{QRect(0, 0, 1920, 100)}, QRect(0, 30, 1920, 2074)},
         QRect(0, 30, 1920, 1050)},
        {"a toolkit's report outside the monitor", upper, Primary, QRect(1900, 0, 400, 400), {}, upper},
        {"a manager's area reaching past the monitor",
         upper,
         Primary,
         upper,
         {{QRect(0, 0, 1920, 1100)}, {}},
         upper},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(ui::usableArea(test.monitor, test.which == Primary, test.reported, test.workAreas),
                  test.usable);
    }
}

} // namespace
