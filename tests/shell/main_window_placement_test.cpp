#include "shell/main_window_placement.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QMargins>

namespace {

// A window manager's frame around the main window: a border, the title bar above, a handle below.
const QMargins kDecorated(1, 22, 1, 5);
// A maximised window's frame: the title bar alone.
const QMargins kMaximisedFrame(0, 22, 0, 0);

const QList<QRect> kOneMonitor{QRect(0, 0, 1600, 1000)};
const QList<QRect> kOneMonitorWithPanel{QRect(0, 0, 1600, 970)};
const QList<QRect> kTwoMonitors{QRect(0, 0, 1600, 1000), QRect(1600, 0, 1600, 1000)};

struct Restore {
    const char* what;
    QRect client;             // the window's own geometry as the window manager restores it
    QMargins frame;           // its frame as the window system reports it at the check
    QList<QRect> monitors;    // the monitors' available areas
    int ownMonitor;           // the monitor the window is on
    std::optional<QRect> fit; // where the window goes, or nothing where it stays
};

std::string describe(const std::optional<QRect>& rect)
{
    if (!rect)
        return "stays";
    QString text;
    QDebug(&text) << *rect;
    return text.toStdString();
}

TEST(MainWindowPlacement, OnlyAPlacementNoUserCanReachOrLargerThanAllMonitorsIsFittedOnUnmaximise)
{
    const Restore restores[] = {
        {"start-up's placement restored as it was: the title bar above the top edge", QRect(0, 0, 1600, 1000),
         kDecorated, kOneMonitor, 0, QRect(1, 22, 1598, 973)},
        {"start-up's placement restored with its frame moved onto the screen: larger than the screen",
         QRect(1, 22, 1600, 1000), kDecorated, kOneMonitor, 0, QRect(1, 22, 1598, 973)},
        {"start-up's placement on the left of two monitors", QRect(0, 0, 1600, 1000), kDecorated,
         kTwoMonitors, 0, QRect(1, 22, 1598, 973)},
        {"the title bar above the top edge of the right monitor", QRect(1700, 0, 800, 600), kDecorated,
         kTwoMonitors, 1, QRect(1700, 22, 800, 600)},
        {"a frame wider than both monitors together", QRect(0, 22, 3300, 700), kDecorated, kTwoMonitors, 0,
         QRect(1, 22, 1598, 700)},
        {"a frame known late: fitted without its borders first, fitted again with them",
         QRect(0, 22, 1600, 978), kDecorated, kOneMonitor, 0, QRect(1, 22, 1598, 973)},
        {"the late frame's first fit", QRect(0, 0, 1600, 1000), kMaximisedFrame, kOneMonitor, 0,
         QRect(0, 22, 1600, 978)},
        {"a placement within the screen", QRect(201, 172, 900, 500), kDecorated, kOneMonitor, 0,
         std::nullopt},
        {"parked by the user partly past the right edge", QRect(1501, 122, 800, 600), kDecorated, kOneMonitor,
         0, std::nullopt},
        {"partly over the panel below the available area", QRect(101, 522, 800, 600), kDecorated,
         kOneMonitorWithPanel, 0, std::nullopt},
        {"the title bar partly above the top edge, its lower rows on the screen", QRect(101, 10, 800, 600),
         kDecorated, kOneMonitor, 0, std::nullopt},
        {"spread over two monitors", QRect(101, 122, 3000, 800), kDecorated, kTwoMonitors, 0, std::nullopt},
        {"across the seam of two monitors", QRect(1201, 172, 800, 600), kDecorated, kTwoMonitors, 1,
         std::nullopt},
        {"larger than one monitor, within two", QRect(101, 22, 1700, 973), kDecorated, kTwoMonitors, 0,
         std::nullopt},
        {"no window manager: the window covers the screen", QRect(0, 0, 1600, 1000), QMargins(), kOneMonitor,
         0, std::nullopt},
    };
    for (const Restore& restore : restores) {
        SCOPED_TRACE(restore.what);
        const QRect frame = restore.client.marginsAdded(restore.frame);
        const std::optional<QRect> fit =
            unmaximisedFit(frame, restore.client, restore.monitors, restore.monitors[restore.ownMonitor]);
        EXPECT_EQ(describe(fit), describe(restore.fit));
        if (fit) {
            EXPECT_TRUE(restore.monitors[restore.ownMonitor].contains(fit->marginsAdded(restore.frame)));
        }
    }
}

} // namespace
