// What the root window's properties say of the window manager's work areas, as the X server returns them.

#include "platform/ui/window_manager_work_areas.h"

#include "rect_print.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr quint32 kIntegerType = 19; // signed 32-bit numbers

ui::RootProperty cardinals(std::vector<quint32> items)
{
    return {ui::kCardinalType, 32, std::move(items), false};
}

ui::RootProperty ofType(quint32 type, std::vector<quint32> items)
{
    return {type, 32, std::move(items), false};
}

ui::RootProperty ofFormat(quint8 format, std::vector<quint32> items)
{
    return {ui::kCardinalType, format, std::move(items), false};
}

ui::RootProperty cutShort(std::vector<quint32> items)
{
    return {ui::kCardinalType, 32, std::move(items), true};
}

const ui::RootProperty kMissing{};

// Two 1600x1000 monitors side by side; desktop 0 has no panel, desktop 1 a 30-pixel one atop the left one.
const ui::RootProperty kDesktopOne = cardinals({1});
const ui::RootProperty kTwoDesktops = cardinals({0, 0, 3200, 1000, 0, 30, 3200, 970});
const QRect kDesktopOneArea(0, 30, 3200, 970);
const ui::RootProperty kTwoMonitors = cardinals({0, 30, 1600, 970, 1600, 0, 1600, 1000});
const QList<QRect> kTwoMonitorsAreas{QRect(0, 30, 1600, 970), QRect(1600, 0, 1600, 1000)};

// The current desktop 0's one work area as `x, y, width, height`.
ui::RootProperty desktopArea(quint32 x, quint32 y, quint32 width, quint32 height)
{
    return cardinals({x, y, width, height});
}

// The signed 32-bit value as the property's item holds it.
constexpr quint32 item(qint64 value)
{
    return static_cast<quint32>(value);
}

TEST(WindowManagerWorkAreas, ThePropertiesGiveTheCurrentDesktopsAreas)
{
    const ui::RootProperty desktopZero = cardinals({0});
    const struct {
        const char* what;
        ui::RootProperty current;  // _NET_CURRENT_DESKTOP
        ui::RootProperty workArea; // _NET_WORKAREA
        ui::RootProperty monitors; // _GTK_WORKAREAS_D<current>
        QRect desktop;
        QList<QRect> perMonitor;
    } cases[] = {
        {"the current desktop's rectangle, not the first", kDesktopOne, kTwoDesktops, kTwoMonitors,
         kDesktopOneArea, kTwoMonitorsAreas},
        {"no current desktop published: the first desktop's", kMissing, kTwoDesktops, kTwoMonitors,
         QRect(0, 0, 3200, 1000), kTwoMonitorsAreas},
        {"a current desktop of another type", ofType(kIntegerType, {1}), kTwoDesktops, kTwoMonitors, {}, {}},
        {"a current desktop in 16-bit items", ofFormat(16, {1}), kTwoDesktops, kTwoMonitors, {}, {}},
        {"a current desktop without items", cardinals({}), kTwoDesktops, kTwoMonitors, {}, {}},

        {"no desktop's work area: the monitors' still",
         kDesktopOne,
         kMissing,
         kTwoMonitors,
         {},
         kTwoMonitorsAreas},
        {"a desktop's work area of another type",
         kDesktopOne,
         ofType(kIntegerType, {0, 0, 3200, 1000, 0, 30, 3200, 970}),
         kTwoMonitors,
         {},
         kTwoMonitorsAreas},
        {"a desktop's work area in 16-bit items",
         kDesktopOne,
         ofFormat(16, {0, 0, 3200, 1000, 0, 30, 3200, 970}),
         kTwoMonitors,
         {},
         kTwoMonitorsAreas},
        {"a current desktop past the desktops' work areas", cardinals({2}), kTwoDesktops, kMissing, {}, {}},
        {"a current desktop whose items lie past 32 bits of index",
         cardinals({0x40000000}),
         kTwoDesktops,
         kMissing,
         {},
         {}},
        {"the current desktop's rectangle cut short by the property's end",
         kDesktopOne,
         cardinals({0, 0, 3200, 1000, 0, 30, 3200}),
         kMissing,
         {},
         {}},
        {"the current desktop's rectangle read whole from a longer property",
         kDesktopOne,
         cutShort({0, 0, 3200, 1000, 0, 30, 3200, 970}),
         kMissing,
         kDesktopOneArea,
         {}},

        {"coordinates are signed",
         desktopZero,
         desktopArea(item(-256), item(-30), 1856, 1030),
         kMissing,
         QRect(-256, -30, 1856, 1030),
         {}},
        {"a width past any X desktop", desktopZero, desktopArea(0, 0, 0x10000, 1000), kMissing, {}, {}},
        {"a height past any X desktop", desktopZero, desktopArea(0, 0, 1600, 0x10000), kMissing, {}, {}},
        {"the far edge on the last X coordinate",
         desktopZero,
         desktopArea(0x7fff - 1919, 0, 1920, 1080),
         kMissing,
         QRect(0x7fff - 1919, 0, 1920, 1080),
         {}},
        {"the far edge past the last X coordinate",
         desktopZero,
         desktopArea(0x7fff - 1918, 0, 1920, 1080),
         kMissing,
         {},
         {}},
        {"the lower edge past the last X coordinate",
         desktopZero,
         desktopArea(0, 0x7fff - 1078, 1920, 1080),
         kMissing,
         {},
         {}},
        {"the first X coordinate",
         desktopZero,
         desktopArea(item(-0x8000), item(-0x8000), 1920, 1080),
         kMissing,
         QRect(-0x8000, -0x8000, 1920, 1080),
         {}},
        {"left of the first X coordinate",
         desktopZero,
         desktopArea(item(-0x8001), 0, 1920, 1080),
         kMissing,
         {},
         {}},
        {"above the first X coordinate",
         desktopZero,
         desktopArea(0, item(-0x8001), 1920, 1080),
         kMissing,
         {},
         {}},
        {"a far edge past the int range",
         desktopZero,
         desktopArea(2147483000, 0, 65535, 1000),
         kMissing,
         {},
         {}},
        {"a lower edge past the int range",
         desktopZero,
         desktopArea(0, 0x7fffffff, 1600, 1000),
         kMissing,
         {},
         {}},
        {"the least int as a coordinate",
         desktopZero,
         desktopArea(0x80000000, 0x80000000, 0xffff, 0xffff),
         kMissing,
         {},
         {}},

        {"monitors' areas not read to their end: none taken",
         kDesktopOne,
         kTwoDesktops,
         cutShort({0, 30, 1600, 970, 1600, 0, 1600, 1000}),
         kDesktopOneArea,
         {}},
        {"a monitor's rectangle cut short by the property's end",
         kDesktopOne,
         kTwoDesktops,
         cardinals({0, 30, 1600, 970, 1600, 0, 1600}),
         kDesktopOneArea,
         {QRect(0, 30, 1600, 970)}},
        {"monitors' areas of another type",
         kDesktopOne,
         kTwoDesktops,
         ofType(kIntegerType, {0, 30, 1600, 970, 1600, 0, 1600, 1000}),
         kDesktopOneArea,
         {}},
        {"monitors' areas in 16-bit items",
         kDesktopOne,
         kTwoDesktops,
         ofFormat(16, {0, 30, 1600, 970, 1600, 0, 1600, 1000}),
         kDesktopOneArea,
         {}},
        {"a monitor's rectangle past any X desktop: no area in its place",
         kDesktopOne,
         kTwoDesktops,
         cardinals({0, 30, 1600, 970, 1600, 0, 0x10000, 1000}),
         kDesktopOneArea,
         {QRect(0, 30, 1600, 970), QRect()}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const ui::WorkAreas areas = ui::workAreasFrom(test.current, test.workArea, test.monitors);
        EXPECT_EQ(areas.desktop, test.desktop);
        EXPECT_EQ(areas.perMonitor, test.perMonitor);
    }
}

TEST(WindowManagerWorkAreas, TheCurrentDesktopNamesTheMonitorsAreas)
{
    const struct {
        const char* what;
        ui::RootProperty current;
        std::optional<quint32> desktop;
    } cases[] = {
        {"its first item", cardinals({3, 7}), 3},
        {"the largest number", cardinals({0xffffffff}), 0xffffffff},
        {"not there: a window manager without desktops has the first alone", kMissing, 0},
        {"of another type", ofType(kIntegerType, {3}), std::nullopt},
        {"in 8-bit items", ofFormat(8, {3}), std::nullopt},
        {"without items", cardinals({}), std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(ui::currentDesktop(test.current), test.desktop);
    }
}

} // namespace
