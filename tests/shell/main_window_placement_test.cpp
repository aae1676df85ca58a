#include "shell/main_window_placement.h"

#include "shell/maximised_areas.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QMargins>

namespace {

// Window managers' frames around the main window: a border, the title bar above, a handle below.
const QMargins kDecorated(1, 22, 1, 5);
const QMargins kOpenboxFrame(1, 20, 1, 5);
const QMargins kXfwmFrame(5, 29, 5, 5);
const QMargins kIcewmFrame(5, 24, 5, 5);
// A maximised window's frame: the title bar alone.
const QMargins kMaximisedFrame(0, 22, 0, 0);

ui::MonitorArea whole(const QRect& monitor)
{
    return {monitor, monitor};
}

const QList<ui::MonitorArea> kOneMonitor{whole(QRect(0, 0, 1600, 1000))};
const QList<ui::MonitorArea> kOneMonitorWithPanel{{QRect(0, 0, 1600, 1000), QRect(0, 0, 1600, 970)}};
const QList<ui::MonitorArea> kTwoMonitors{whole(QRect(0, 0, 1600, 1000)), whole(QRect(1600, 0, 1600, 1000))};
const QList<ui::MonitorArea> kStackedMonitors{whole(QRect(0, 0, 1600, 1000)),
                                              whole(QRect(0, 1000, 1600, 1000))};
// A panel 30 pixels high at the top of the left monitor; the window manager's one work area leaves those
// rows off both monitors.
const QList<ui::MonitorArea> kPanelOnTheLeftMonitor{{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)},
                                                    {QRect(1600, 0, 1600, 1000), QRect(1600, 30, 1600, 970)}};
// A shorter primary monitor beside a taller one, their bottoms aligned, on either side.
const QList<ui::MonitorArea> kShorterPrimaryRight{whole(QRect(2560, 360, 1920, 1080)),
                                                  whole(QRect(0, 0, 2560, 1440))};
const QList<ui::MonitorArea> kShorterPrimaryLeft{whole(QRect(0, 360, 1920, 1080)),
                                                 whole(QRect(1920, 0, 2560, 1440))};
// A laptop's smaller primary monitor below a larger one, left-aligned or centred.
const QList<ui::MonitorArea> kSmallerPrimaryBelow{whole(QRect(0, 1080, 1280, 1024)),
                                                  whole(QRect(0, 0, 1920, 1080))};
const QList<ui::MonitorArea> kSmallerPrimaryBelowCentred{whole(QRect(320, 1080, 1280, 1024)),
                                                         whole(QRect(0, 0, 1920, 1080))};

// Layouts where what the window manager publishes does not say where it lets windows lie, with the monitors'
// usable areas as the window system gives them and the frames the window manager gives the main window when
// it maximises it there. icewm publishes a work area taller than the desktop and leaves its own taskbar (at
// the bottom of the primary monitor) and another program's panel out of it; maximised, its frame's borders
// lie 5 pixels past the area it leaves to windows. openbox publishes one work area for the whole desktop.
const QList<ui::MonitorArea> kScreenAboveLaptop{whole(QRect(0, 0, 2560, 1440)),
                                                whole(QRect(0, 1440, 1920, 1080))};
const QRect kIcewmMaximisedAboveTaskbar(-5, -5, 2570, 1425);
const QList<ui::MonitorArea> kThreeUnequalTops{
    whole(QRect(1920, 360, 1920, 1080)), whole(QRect(0, 0, 1920, 1080)), whole(QRect(3840, 180, 1920, 1080))};
const QRect kIcewmMaximisedOnTheMiddle(1915, 355, 1930, 1065);
// Another program's panel, 30 pixels high, at the top of the primary of two monitors.
const QRect kIcewmMaximisedBelowThePanel(-5, 25, 1610, 955);
// lxpanel at the bottom of a shorter monitor left of the taller primary: openbox's one work area (0, 0, 4480,
// 1054) cuts the primary's lower rows off.
const QList<ui::MonitorArea> kPanelBesideTallerPrimary{
    {QRect(1920, 0, 2560, 1440), QRect(1920, 0, 2560, 1054)}, whole(QRect(0, 0, 1920, 1080))};
const QRect kOpenboxMaximisedOnTheTallerPrimary(1920, 0, 2560, 1440);
// A dock at the top of the right monitor: openbox's one work area cuts those rows off the primary too.
const QList<ui::MonitorArea> kDockOnTheSecondary{{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)},
                                                 {QRect(1600, 0, 1600, 1000), QRect(1600, 30, 1600, 970)}};
// A panel at the top of the left primary: the desktop's one work area speaks for the primary alone.
const QList<ui::MonitorArea> kPanelOnThePrimaryOnly{{QRect(0, 0, 1600, 1000), QRect(0, 30, 1600, 970)},
                                                    whole(QRect(1600, 0, 1600, 1000))};
// A panel at the bottom of a shorter primary right of a taller monitor, their tops aligned.
const QList<ui::MonitorArea> kPanelBelowShorterPrimary{
    {QRect(2560, 0, 1920, 1080), QRect(2560, 0, 1920, 1050)}, whole(QRect(0, 0, 2560, 1440))};

enum Placement { Program, User };

struct Restore {
    const char* what;
    Placement placement;
    QRect client;                    // the window's own geometry as the window manager restores it
    QMargins frame;                  // its frame as the window system reports it at the check
    QList<ui::MonitorArea> monitors; // the monitors and their usable areas as the window system reports them
    std::optional<QRect> fit;        // where the window goes, or nothing where it stays
    QList<QRect> maximised = {};     // the frames the window manager gave the window maximised, oldest first
    QRect before = {};               // the user's placement before the maximise, with its frame, if known
};

std::string describe(const std::optional<QRect>& rect)
{
    if (!rect)
        return "stays";
    QString text;
    QDebug(&text) << *rect;
    return text.toStdString();
}

// Each restore's fit, checked; a fitted frame lies whole on one monitor's usable area.
template <size_t N> void expectFits(const Restore (&restores)[N])
{
    for (const Restore& restore : restores) {
        SCOPED_TRACE(restore.what);
        const QRect frame = restore.client.marginsAdded(restore.frame);
        MaximisedAreas maximisedAreas;
        for (const QRect& maximised : restore.maximised)
            maximisedAreas.note(maximised, restore.monitors);
        const QList<ui::MonitorArea> monitors = maximisedAreas.appliedTo(restore.monitors);
        const std::optional<QRect> fit =
            unmaximisedFit({frame, restore.client, restore.placement == Program, restore.before}, monitors);
        EXPECT_EQ(describe(fit), describe(restore.fit));
        if (fit) {
            const bool onOneMonitor =
                std::any_of(monitors.begin(), monitors.end(), [&](const ui::MonitorArea& m) {
                    return m.usable.contains(fit->marginsAdded(restore.frame));
                });
            EXPECT_TRUE(onOneMonitor) << "the fitted frame lies whole on one monitor's usable area";
            const ui::MonitorArea* own = ui::monitorHoldingMostOf(fit->marginsAdded(restore.frame), monitors);
            if (restore.placement == Program && own != nullptr) {
                EXPECT_GE(10 * fit->marginsAdded(restore.frame).width(), 9 * own->usable.width());
                EXPECT_GE(10 * fit->marginsAdded(restore.frame).height(), 9 * own->usable.height());
            }
        }
    }
}

TEST(MainWindowPlacement, StartUpsPlacementGoesOverItsMonitorAndTheUsersStaysWhereAUserCanGrabIt)
{
    const Restore restores[] = {
        // Start-up's placement, whatever the window manager makes of it.
        {"one monitor: the title bar above the top edge", Program, QRect(0, 0, 1600, 1000), kDecorated,
         kOneMonitor, QRect(1, 22, 1598, 973)},
        {"one monitor: the frame moved onto the screen, larger than it", Program, QRect(1, 22, 1600, 1000),
         kDecorated, kOneMonitor, QRect(1, 22, 1598, 973)},
        {"the left of two monitors side by side", Program, QRect(0, 0, 1600, 1000), kDecorated, kTwoMonitors,
         QRect(1, 22, 1598, 973)},
        {"a shorter primary left of a taller monitor: a side border on the taller one", Program,
         QRect(2560, 360, 1920, 1080), kOpenboxFrame, kShorterPrimaryRight, QRect(2561, 380, 1918, 1055)},
        {"a shorter primary right of a taller monitor", Program, QRect(0, 360, 1920, 1080), kOpenboxFrame,
         kShorterPrimaryLeft, QRect(1, 380, 1918, 1055)},
        {"a smaller primary below a larger monitor: the title bar on the larger one's last rows", Program,
         QRect(0, 1080, 1280, 1024), kOpenboxFrame, kSmallerPrimaryBelow, QRect(1, 1100, 1278, 999)},
        {"a smaller primary below a larger monitor: the status bar below the screen", Program,
         QRect(0, 1080, 1280, 1024), kXfwmFrame, kSmallerPrimaryBelow, QRect(5, 1109, 1270, 990)},
        {"a smaller primary centred below a larger monitor", Program, QRect(320, 1080, 1280, 1024),
         kXfwmFrame, kSmallerPrimaryBelowCentred, QRect(325, 1109, 1270, 990)},
        {"a panel at the top of the primary of two monitors", Program, QRect(0, 0, 1600, 1000), kOpenboxFrame,
         kPanelOnTheLeftMonitor, QRect(1, 50, 1598, 945)},
        {"borders past the edges and onto the monitor beside", Program, QRect(0, 0, 1600, 1000), kIcewmFrame,
         kTwoMonitors, QRect(5, 24, 1590, 971)},
        {"the upper of two stacked monitors: the handle on the lower one", Program, QRect(0, 0, 1600, 1000),
         kOpenboxFrame, kStackedMonitors, QRect(1, 20, 1598, 975)},
        {"a frame known late: fitted without its borders first", Program, QRect(0, 0, 1600, 1000),
         kMaximisedFrame, kOneMonitor, QRect(0, 22, 1600, 978)},
        {"a frame known late: fitted again with them", Program, QRect(0, 22, 1600, 978), kDecorated,
         kOneMonitor, QRect(1, 22, 1598, 973)},
        {"no window manager: the window covers the screen", Program, QRect(0, 0, 1600, 1000), QMargins(),
         kOneMonitor, std::nullopt},

        // A placement the user made.
        {"within the screen", User, QRect(201, 172, 900, 500), kDecorated, kOneMonitor, std::nullopt},
        {"parked partly past the right edge", User, QRect(1501, 122, 800, 600), kDecorated, kOneMonitor,
         std::nullopt},
        {"parked with a sliver of its title bar on the screen, too narrow to grab", User,
         QRect(1586, 122, 800, 600), kDecorated, kOneMonitor, QRect(799, 122, 800, 600)},
        {"partly over the panel below the usable area", User, QRect(101, 522, 800, 600), kDecorated,
         kOneMonitorWithPanel, std::nullopt},
        {"the title bar under the panel", User, QRect(1, 20, 1598, 975), kOpenboxFrame,
         kPanelOnTheLeftMonitor, QRect(1, 50, 1598, 945)},
        {"the title bar above the top edge of the right monitor", User, QRect(1700, 0, 800, 600), kDecorated,
         kTwoMonitors, QRect(1700, 22, 800, 600)},
        {"the title bar partly above the top edge: no piece of it at its full height", User,
         QRect(101, 10, 800, 600), kDecorated, kOneMonitor, QRect(101, 22, 800, 600)},
        {"the title bar above a shorter monitor, a side border on the taller one", User,
         QRect(2560, 360, 1920, 1080), kOpenboxFrame, kShorterPrimaryRight, QRect(2561, 380, 1918, 1055)},
        {"from the larger monitor down onto the smaller one below", User, QRect(0, 1080, 1280, 1024),
         kXfwmFrame, kSmallerPrimaryBelow, std::nullopt},
        {"spread over two monitors", User, QRect(101, 122, 3000, 800), kDecorated, kTwoMonitors,
         std::nullopt},
        {"across the seam of two monitors", User, QRect(1201, 172, 800, 600), kDecorated, kTwoMonitors,
         std::nullopt},
        {"larger than one monitor, within two", User, QRect(101, 22, 1700, 973), kDecorated, kTwoMonitors,
         std::nullopt},
        {"a frame wider than both monitors together", User, QRect(0, 22, 3300, 700), kDecorated, kTwoMonitors,
         QRect(1, 22, 1598, 700)},
        {"taller than the upper monitor and wider than the lower one: on none of them", User,
         QRect(101, 122, 1500, 1500), kDecorated, kSmallerPrimaryBelow, QRect(101, 22, 1500, 1053)},
    };
    expectFits(restores);
}

// Where the window manager has maximised the window on a monitor, where it put the maximised frame is what it
// leaves to windows there, whatever it publishes: start-up's placement goes there whole, and a user's
// placement that lies where the manager lets windows lie stays.
TEST(MainWindowPlacement, WhereTheWindowManagerMaximisedTheWindowIsItsMonitorsUsableArea)
{
    const Restore restores[] = {
        {"icewm, a screen above a laptop: over the screen above the taskbar",
         Program,
         QRect(0, 0, 2560, 1440),
         kIcewmFrame,
         kScreenAboveLaptop,
         QRect(5, 24, 2550, 1391),
         {kIcewmMaximisedAboveTaskbar}},
        {"icewm, three monitors of unequal tops: over the middle primary above the taskbar",
         Program,
         QRect(1920, 360, 1920, 1080),
         kIcewmFrame,
         kThreeUnequalTops,
         QRect(1925, 384, 1910, 1031),
         {kIcewmMaximisedOnTheMiddle}},
        {"icewm, another program's panel on the primary: below it",
         Program,
         QRect(0, 0, 1600, 1000),
         kIcewmFrame,
         kTwoMonitors,
         QRect(5, 49, 1590, 926),
         {kIcewmMaximisedBelowThePanel}},
        {"openbox, lxpanel on the shorter secondary: the taller primary's whole height",
         Program,
         QRect(1920, 0, 2560, 1054),
         kOpenboxFrame,
         kPanelBesideTallerPrimary,
         QRect(1921, 20, 2558, 1415),
         {kOpenboxMaximisedOnTheTallerPrimary}},
        {"openbox, a dock on the secondary only: no strip left empty on the primary",
         Program,
         QRect(0, 30, 1600, 970),
         kOpenboxFrame,
         kDockOnTheSecondary,
         QRect(1, 20, 1598, 975),
         {QRect(0, 0, 1600, 1000)}},
        {"never seen maximised: the usable area the window system gives", Program, QRect(0, 30, 1600, 970),
         kOpenboxFrame, kDockOnTheSecondary, QRect(1, 50, 1598, 945)},
        {"seen maximised on the other monitor only: the usable area the window system gives",
         Program,
         QRect(0, 30, 1600, 970),
         kOpenboxFrame,
         kDockOnTheSecondary,
         QRect(1, 50, 1598, 945),
         {QRect(1600, 0, 1600, 1000)}},

        {"at the top edge of the right monitor, a panel on the left primary",
         User,
         QRect(2000, 20, 800, 600),
         kOpenboxFrame,
         kPanelOnThePrimaryOnly,
         std::nullopt,
         {QRect(1600, 0, 1600, 1000)}},
        {"there, where the window system still cuts the panel's rows off the right monitor",
         User,
         QRect(2000, 20, 800, 600),
         kOpenboxFrame,
         kDockOnTheSecondary,
         std::nullopt,
         {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1600, 1000)}},
        {"low on the taller monitor beside a shorter primary with a panel",
         User,
         QRect(300, 1150, 800, 250),
         kOpenboxFrame,
         kPanelBelowShorterPrimary,
         std::nullopt,
         {QRect(0, 0, 2560, 1440)}},
        {"parked low on the taller primary, lxpanel on the shorter secondary",
         User,
         QRect(2100, 1211, 900, 400),
         kOpenboxFrame,
         kPanelBesideTallerPrimary,
         std::nullopt,
         {kOpenboxMaximisedOnTheTallerPrimary}},
    };
    expectFits(restores);
}

// A busy window manager restores the user's placement in steps, and the program may check a place in between:
// where the placement before the maximise lies where a user can grab it, it is the manager's to give back.
TEST(MainWindowPlacement, AUsersPlacementComingBackInStepsIsLeftToTheWindowManager)
{
    const Restore restores[] = {
        {"the maximised height still, at the restored place, off the screen's bottom",
         User,
         QRect(50, 100, 3000, 981),
         kOpenboxFrame,
         kTwoMonitors,
         std::nullopt,
         {QRect(0, 0, 1600, 1000)},
         QRect(49, 80, 3002, 825)},
        {"the title bar above the screen before the maximise too: into reach",
         User,
         QRect(101, 10, 800, 600),
         kDecorated,
         kOneMonitor,
         QRect(101, 22, 800, 600),
         {},
         QRect(100, -12, 802, 627)},
        {"placed on a monitor gone since, brought partly back: into reach",
         User,
         QRect(1586, 122, 800, 600),
         kDecorated,
         kOneMonitor,
         QRect(799, 122, 800, 600),
         {},
         QRect(1700, 100, 802, 627)},
    };
    expectFits(restores);
}

// What the window manager gives back when it un-maximises the window for the first time is start-up's
// placement, moved onto the screen or shrunk to fit, or the maximised place still; a place plainly elsewhere
// is the user's, however the state changes reached the program.
TEST(MainWindowPlacement, StartUpsPlacementIsToldFromTheUsersWhenItComesBack)
{
    const QRect startup(0, 30, 1600, 970);
    const struct {
        const char* what;
        QRect client;
        bool startups;
    } cases[] = {
        {"as start-up placed it", startup, true},
        {"its size, elsewhere: brought back late", QRect(300, 200, 1600, 970), true},
        {"moved down by its title bar and shrunk to fit", QRect(5, 54, 1590, 941), true},
        {"the maximised place on its monitor, under the panel", QRect(0, 19, 1600, 981), true},
        {"the maximised place on the monitor beside", QRect(1600, 19, 1600, 981), false},
        {"a user's placement across both monitors", QRect(1000, 150, 800, 600), false},
        {"a user's placement within it, a fifth shorter", QRect(0, 30, 1600, 776), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(givesBackStartupPlacement(test.client, startup), test.startups);
    }
}

// The maximised frames the window manager gave the window, noted per monitor.
TEST(MaximisedAreas, EachMonitorTakesThePartOfItTheLatestMaximisedFrameThereCovered)
{
    const QRect left(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1600, 1000);
    const struct {
        const char* what;
        QList<QRect> maximised;          // noted on kTwoMonitors, oldest first
        QList<ui::MonitorArea> monitors; // the monitors then
        QList<QRect> usable;
    } cases[] = {
        {"none noted: the usable areas the window system gives",
         {},
         kPanelOnTheLeftMonitor,
         {QRect(0, 30, 1600, 970), QRect(1600, 30, 1600, 970)}},
        {"a frame past the monitor's edges: its part of the monitor",
         {QRect(-5, -5, 1610, 980)},
         kTwoMonitors,
         {QRect(0, 0, 1600, 975), right}},
        {"a frame on the right monitor: for that monitor alone",
         {QRect(1600, 30, 1600, 970)},
         kTwoMonitors,
         {left, QRect(1600, 30, 1600, 970)}},
        {"a later frame on the same monitor in place of the earlier",
         {left, QRect(0, 30, 1600, 970)},
         kTwoMonitors,
         {QRect(0, 30, 1600, 970), right}},
        {"a frame that leaves a sliver of its monitor is no maximised window's",
         {QRect(0, 30, 1600, 970), QRect(100, 100, 700, 500)},
         kTwoMonitors,
         {QRect(0, 30, 1600, 970), right}},
        {"the maximised size still at the old place, across the seam, is no maximised frame",
         {QRect(1600, 30, 1600, 970), QRect(998, 129, 1602, 976)},
         kTwoMonitors,
         {left, QRect(1600, 30, 1600, 970)}},
        {"nor past the monitor's bottom edge by more than a border",
         {QRect(1600, 0, 1600, 1000), QRect(1600, 60, 1600, 970)},
         kTwoMonitors,
         {left, right}},
        {"a monitor that has changed since keeps what the window system gives",
         {QRect(0, 30, 1600, 970)},
         {whole(QRect(0, 0, 1920, 1080)), whole(QRect(1920, 0, 1600, 1000))},
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1600, 1000)}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        MaximisedAreas areas;
        for (const QRect& frame : test.maximised)
            areas.note(frame, kTwoMonitors);
        QList<QRect> usable;
        for (const ui::MonitorArea& monitor : areas.appliedTo(test.monitors))
            usable << monitor.usable;
        EXPECT_EQ(usable, test.usable);
    }
}

} // namespace
