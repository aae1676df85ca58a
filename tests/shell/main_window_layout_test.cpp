// The main window as the user sees it: the menus' separator lines, a status bar that keeps still while
// the attention sign blinks, and its size grip and progress surface through the window's states.

#include "main_window_fixture.h"

#include "platform/ui/menu.h"
#include "platform/usb/usb_driver.h"

#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <ostream>
#include <vector>

using namespace mainwindowtest;

namespace {

class MainWindowLayout : public MainWindowTest {
protected:
    // Where a status-bar widget stands in the main window, once pending layout work has run.
    QRect placeOf(ui::Control& control)
    {
        QCoreApplication::processEvents();
        QWidget* w = control.widget();
        return QRect(w->mapTo(mdi->widget(), QPoint(0, 0)), w->size());
    }
};

TEST_F(MainWindowLayout, SeparatorEntriesAreLinesWithoutText)
{
    int separators = 0;
    for (ui::Menu* menu : {&mdi->mnuFile, &mdi->mnuIO, &mdi->mnuView})
        for (ui::Menu* entry : menu->entries()) {
            if (entry->Caption() != QStringLiteral("-"))
                continue;
            ++separators;
            EXPECT_TRUE(entry->action()->isSeparator()) << entry->Name().toStdString();
            EXPECT_TRUE(entry->action()->text().isEmpty()) << entry->Name().toStdString();
        }
    EXPECT_EQ(separators, 3) << "one each in File, I/O and View";
}

TEST_F(MainWindowLayout, StatusBarKeepsStillWhileTheAttentionSignBlinks)
{
    mdi->Move(0, 0, 1000, 700);
    mdi->Show();
    tick(); // no board: the blinking begins
    const bool firstShown = mdi->imgUsbAttention.Visible();
    const QRect progress = placeOf(mdi->pbxProgress);
    const QRect fifo = placeOf(mdi->lblFIFOStat);
    const QRect usb = placeOf(mdi->lblUSBStat);
    const QRect sign = placeOf(mdi->imgUsbAttention);
    for (int k = 0; k < 3; ++k) {
        tick();
        SCOPED_TRACE(k);
        ASSERT_EQ(mdi->imgUsbAttention.Visible(), k % 2 == 0 ? !firstShown : firstShown);
        EXPECT_EQ(placeOf(mdi->pbxProgress), progress);
        EXPECT_EQ(placeOf(mdi->lblFIFOStat), fifo);
        EXPECT_EQ(placeOf(mdi->lblUSBStat), usb);
        EXPECT_EQ(placeOf(mdi->imgUsbAttention), sign) << "the hidden sign keeps its room";
    }
    EXPECT_GT(sign.width(), 0);
}

} // namespace

namespace {

TEST_F(MainWindowLayout, TheStatusBarSaysWhichKindOfBoardTheProgramTalksTo)
{
    // The same words as the start-up line on the standard error, for a user who never sees that.
    EXPECT_EQ(mdi->pbxStatusBar.container()->toolTip(), usb::boardKind());
    EXPECT_TRUE(usb::boardKind().startsWith(QStringLiteral("Boards: emulated, not real")))
        << "the tests' boards are emulated";
    // The indicators keep their own tip.
    EXPECT_EQ(mdi->lblUSBStat.ToolTipText(), QStringLiteral("Indicates eval board connection status"));
}

} // namespace

namespace {

// Records the Qt warnings (and worse) printed while it lives, and passes every message on. The offscreen
// platform's notes on what it does not offer (raising a window, size hints) are not the program's.
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&record); }
    ~QtWarnings()
    {
        qInstallMessageHandler(previous_);
        previous_ = nullptr;
        recorded().clear();
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    static QStringList& recorded()
    {
        static QStringList messages;
        return messages;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg &&
            !text.startsWith(QStringLiteral("This plugin does not support")))
            recorded().append(text);
        if (previous_)
            previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

struct StateTrip {
    const char* name;
    bool shownMaximised; // as start-up shows the window
    std::vector<int> states;
};

void PrintTo(const StateTrip& trip, std::ostream* out)
{
    *out << trip.name;
}

class StatusBarThroughWindowStates : public MainWindowLayout,
                                     public ::testing::WithParamInterface<StateTrip> {
protected:
    // Lets the window system's late reports (the new size) and the layout work they bring run.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    void expectStatusBarFor(int state)
    {
        SCOPED_TRACE(state);
        const bool normal = state == ui::vbNormal;
        ASSERT_EQ(mdi->WindowState(), state);
        EXPECT_EQ(mdi->imgResizer.Visible(), normal) << "the grip only where it can act";
        QWidget* bar = mdi->pbxStatusBar.container();
        ASSERT_NE(bar->layout(), nullptr);
        EXPECT_EQ(bar->layout()->contentsMargins().right(), normal ? 0 : 15)
            << "the grip's room, taken by the grip or kept free";
        if (!normal)
            return;
        const QRect grip = mdi->imgResizer.widget()->geometry();
        EXPECT_EQ(grip.right(), bar->width() - 1) << "in the bar's bottom-right corner";
        EXPECT_EQ(grip.bottom(), bar->height() - 1) << "in the bar's bottom-right corner";
    }
};

TEST_P(StatusBarThroughWindowStates, GripAndProgressSurfaceFollowTheStateWithoutAQtWarning)
{
    const StateTrip& trip = GetParam();
    const QtWarnings warnings;
    mdi->Move(40, 40, 700, 500);
    if (trip.shownMaximised)
        mdi->setWindowState(ui::vbMaximized);
    mdi->Show();
    settle();
    expectStatusBarFor(trip.shownMaximised ? ui::vbMaximized : ui::vbNormal);
    for (const int state : trip.states) {
        mdi->setWindowState(state);
        // Here, as under a window manager, the new state is known at once and the new size comes later; the
        // status bar painted in between (an expose) paints with the new state and the old layout.
        mdi->pbxStatusBar.widget()->repaint();
        settle();
        expectStatusBarFor(state);
    }
    EXPECT_EQ(QtWarnings::recorded(), QStringList());
}

const StateTrip kStateTrips[] = {
    {"MaximisedAndBack", false, {ui::vbMaximized, ui::vbNormal}},
    {"ShownMaximisedThenNormal", true, {ui::vbNormal}},
    {"ShownMaximisedThenNormalAndMaximisedAgain", true, {ui::vbNormal, ui::vbMaximized}},
    {"MinimisedAndBack", false, {ui::vbMinimized, ui::vbNormal}},
};

INSTANTIATE_TEST_SUITE_P(Trips, StatusBarThroughWindowStates, ::testing::ValuesIn(kStateTrips),
                         [](const ::testing::TestParamInfo<StateTrip>& info) { return info.param.name; });

} // namespace
