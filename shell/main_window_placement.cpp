#include "shell/main_window_placement.h"

#include "platform/ui/forms.h"
#include "shell/maximised_areas.h"
#include "shell/mdi_main.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cstdlib>

namespace {

// How wide a piece of a title bar must be for a user to take hold of it with the mouse.
constexpr int kGrabWidth = 40;
// How far a window manager may move a side of a window it restores, at the least.
constexpr int kRestoreSlack = 64;

bool titleBarReachable(const QRect& titleBar, const QList<ui::MonitorArea>& monitors)
{
    const int grab = std::min(kGrabWidth, titleBar.width());
    return std::any_of(monitors.begin(), monitors.end(), [&](const ui::MonitorArea& monitor) {
        const QRect piece = titleBar & monitor.usable;
        return piece.height() == titleBar.height() && piece.width() >= grab;
    });
}

// Whether a frame of `size` can lie whole on the monitors' usable areas somewhere. Were there such a place,
// sliding the frame left and up from it until it meets an edge would end at an area's left and top edges:
// those places are enough to try.
bool fitsOnTheMonitors(const QSize& size, const QList<ui::MonitorArea>& monitors)
{
    QRegion usable;
    for (const ui::MonitorArea& monitor : monitors)
        usable += monitor.usable;
    for (const ui::MonitorArea& left : monitors) {
        for (const ui::MonitorArea& top : monitors) {
            if (QRegion(QRect(QPoint(left.usable.left(), top.usable.top()), size))
                    .subtracted(usable)
                    .isEmpty())
                return true;
        }
    }
    return false;
}

// Whether a user's placement, its frame and title bar of that height, stays where it is on the monitors.
bool usersPlacementStays(const QRect& frame, int titleBarHeight, const QList<ui::MonitorArea>& monitors)
{
    const QRect titleBar(frame.left(), frame.top(), frame.width(), std::max(1, titleBarHeight));
    if (titleBarReachable(titleBar, monitors) && fitsOnTheMonitors(frame.size(), monitors))
        return true;
    const ui::MonitorArea* own = ui::monitorHoldingMostOf(frame, monitors);
    return own != nullptr && own->usable.contains(frame);
}

} // namespace

std::optional<QRect> unmaximisedFit(const RestoredWindow& window, const QList<ui::MonitorArea>& monitors)
{
    const ui::MonitorArea* own = ui::monitorHoldingMostOf(window.frame, monitors);
    if (own == nullptr || own->usable.isEmpty())
        return std::nullopt;
    const QRect& area = own->usable;
    const QMargins margins(
        window.client.left() - window.frame.left(), window.client.top() - window.frame.top(),
        window.frame.right() - window.client.right(), window.frame.bottom() - window.client.bottom());
    QRect fitted;
    if (window.placedByProgram) {
        fitted = area;
    } else {
        // A window system that has not told the frame yet reports the window itself: its top row stands for
        // the title bar then.
        if (usersPlacementStays(window.frame, margins.top(), monitors) ||
            (!window.frameBeforeMaximise.isEmpty() &&
             usersPlacementStays(window.frameBeforeMaximise, margins.top(), monitors)))
            return std::nullopt;
        fitted = QRect(window.frame.topLeft(), window.frame.size().boundedTo(area.size()));
        fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width() + 1));
        fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height() + 1));
    }
    const QRect client = fitted.marginsRemoved(margins);
    if (client == window.client || client.isEmpty())
        return std::nullopt;
    return client;
}

bool givesBackStartupPlacement(const QRect& client, const QRect& startupPlace)
{
    if (client.size() == startupPlace.size())
        return true;
    // A window manager moves a window it restores onto the screen by its frame, or shrinks it to fit: some
    // tens of pixels on a side, or a tenth of the window.
    const int slackAcross = std::max(kRestoreSlack, startupPlace.width() / 10);
    const int slackDown = std::max(kRestoreSlack, startupPlace.height() / 10);
    return std::abs(client.left() - startupPlace.left()) <= slackAcross &&
           std::abs(client.right() - startupPlace.right()) <= slackAcross &&
           std::abs(client.top() - startupPlace.top()) <= slackDown &&
           std::abs(client.bottom() - startupPlace.bottom()) <= slackDown;
}

namespace {

// Watches the main window: when it leaves the maximised state for the normal one, its placement is checked
// against the monitors once the window manager has placed it (unmaximisedFit). The window system reports the
// new state, the new place and the new frame in several steps, in no fixed order and on a busy desktop far
// apart, with places in between that are neither the old one nor the new one (the maximised place lingers
// after the state has changed): the placement is checked each time the window has not moved for a moment,
// for a few seconds after the state changed, and fitted at most a few times. While the window stays
// maximised, where the window manager has put its frame is noted for its monitor (MaximisedAreas) once it has
// not moved for that moment: the area the un-maximised window may cover there.
class UnmaximisedFrameFit : public QObject {
public:
    static inline const QString Name = QStringLiteral("unmaximisedFrameFit");

    UnmaximisedFrameFit(QWidget& window, const QRect& startupPlace)
        : QObject(&window), window_(&window), startupPlace_(startupPlace), normalPlace_(window.geometry()),
          normalFrame_(window.frameGeometry())
    {
        setObjectName(Name);
        for (QTimer* timer : {&settled_, &maximisedSettled_}) {
            timer->setSingleShot(true);
            timer->setInterval(kSettleMs);
        }
        connect(&settled_, &QTimer::timeout, this, [this] { check(); });
        connect(&maximisedSettled_, &QTimer::timeout, this, [this] { noteMaximisedFrame(); });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates before = static_cast<const QWindowStateChangeEvent*>(event)->oldState();
            settled_.stop();
            maximisedSettled_.stop();
            fitsLeft_ = 0;
            if (isMaximised())
                maximisedSettled_.start();
            if (isMaximised() && !(before & Qt::WindowMaximized))
                frameBeforeMaximise_ = normalFrame_;
            if ((before & Qt::WindowMaximized) && isNormal()) {
                // Only the first un-maximise restores start-up's placement; later ones restore the user's.
                placedByProgram_ = !unmaximisedBefore_;
                unmaximisedBefore_ = true;
                fitsLeft_ = kFits;
                placeAtStateChange_ = window_->geometry();
                sinceStateChange_.start();
                settled_.start();
            }
        } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                   event->type() == QEvent::Show) {
            if (watching())
                settled_.start();
            if (isMaximised())
                maximisedSettled_.start();
            else if (isNormal()) {
                normalPlace_ = window_->geometry();
                normalFrame_ = window_->frameGeometry();
            }
        }
        return false;
    }

private:
    // How long the window manager's placement may pause between its steps.
    static constexpr int kSettleMs = 150;
    // How long after the state change the window manager's placement is awaited.
    static constexpr int kWatchMs = 3000;
    // A fit, and further ones should the frame the window system reported have changed meanwhile.
    static constexpr int kFits = 3;

    bool isNormal() const { return (window_->windowState() & ~Qt::WindowActive) == Qt::WindowNoState; }
    bool isMaximised() const { return (window_->windowState() & ~Qt::WindowActive) == Qt::WindowMaximized; }
    bool watching() const
    {
        return fitsLeft_ > 0 && sinceStateChange_.isValid() && sinceStateChange_.elapsed() < kWatchMs;
    }

    void noteMaximisedFrame()
    {
        // The normal place, reported before the state that goes with it (as a window manager may, and far
        // apart on a busy desktop), is no maximised frame.
        if (window_ && window_->isVisible() && isMaximised() && window_->geometry() != normalPlace_)
            maximisedAreas_.note(window_->frameGeometry(), ui::monitorAreas());
    }

    void check()
    {
        if (!watching() || !window_ || !window_->isVisible() || !isNormal()) {
            fitsLeft_ = 0;
            return;
        }
        const QRect client = window_->geometry();
        // The window manager may bring back start-up's placement however long it took; its size tells it. On
        // the first un-maximise, a place plainly elsewhere is the user's: a busy desktop may report the
        // user's un-maximise, placing, maximise and restore to the program as one change of state.
        const bool placedByProgram = client.size() == startupPlace_.size() ||
                                     (placedByProgram_ && givesBackStartupPlacement(client, startupPlace_));
        const std::optional<QRect> fitted =
            unmaximisedFit({window_->frameGeometry(), client, placedByProgram, frameBeforeMaximise_},
                           maximisedAreas_.appliedTo(ui::monitorAreas()));
        if (!fitted) {
            // The program's placement lies over its monitor now, unless what was checked is the maximised
            // place still: from here on the placement is the user's.
            if (client != placeAtStateChange_)
                placedByProgram_ = false;
            return;
        }
        placedByProgram_ = placedByProgram;
        --fitsLeft_;
        window_->setGeometry(*fitted);
    }

    QPointer<QWidget> window_;
    QRect startupPlace_;
    QTimer settled_;
    QTimer maximisedSettled_;
    QElapsedTimer sinceStateChange_;
    QRect placeAtStateChange_;
    QRect normalPlace_;         // where the window was last in the normal state
    QRect normalFrame_;         // and its frame
    QRect frameBeforeMaximise_; // that frame as the window was last maximised
    MaximisedAreas maximisedAreas_;
    int fitsLeft_ = 0;
    bool placedByProgram_ = true;
    bool unmaximisedBefore_ = false;
};

} // namespace

void placeMainWindow(mdiMain& main)
{
    QWidget* window = main.frameWidget();
    if (!window)
        return;
    QRect area;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        // Its usable area: without a window manager that is the whole monitor.
        for (const ui::MonitorArea& monitor : ui::monitorAreas()) {
            if (monitor.monitor == primary->geometry())
                area = monitor.usable;
        }
        if (area.isEmpty())
            area = primary->availableGeometry();
        main.Move(area.x(), area.y(), area.width(), area.height());
    }
    if (!window->findChild<QObject*>(UnmaximisedFrameFit::Name, Qt::FindDirectChildrenOnly))
        new UnmaximisedFrameFit(*window, area); // lives as long as the window, as its child
    main.setWindowState(ui::vbMaximized);
}
