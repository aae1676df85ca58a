#include "shell/main_window_placement.h"

#include "platform/ui/forms.h"
#include "shell/mdi_main.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>

std::optional<QRect> unmaximisedFit(const QRect& frame, const QRect& client, const QList<QRect>& monitorAreas,
                                    const QRect& ownArea)
{
    // A window system that has not told the frame yet reports the window itself: its top row stands for the
    // title bar then.
    const QRect titleBar(frame.left(), frame.top(), frame.width(), std::max(1, client.top() - frame.top()));
    QRect allMonitors;
    bool titleBarReachable = false;
    for (const QRect& area : monitorAreas) {
        allMonitors |= area;
        titleBarReachable = titleBarReachable || area.intersects(titleBar);
    }
    const bool largerThanAllMonitors =
        frame.width() > allMonitors.width() || frame.height() > allMonitors.height();
    if ((titleBarReachable && !largerThanAllMonitors) || ownArea.isEmpty() || ownArea.contains(frame))
        return std::nullopt;
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    QRect fitted(frame.topLeft(), frame.size().boundedTo(ownArea.size()));
    fitted.moveLeft(std::clamp(fitted.left(), ownArea.left(), ownArea.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), ownArea.top(), ownArea.bottom() - fitted.height() + 1));
    return fitted.marginsRemoved(margins);
}

namespace {

// Watches the main window: when it leaves the maximised state for the normal one, its placement is checked
// against the monitors once the window manager has placed it (unmaximisedFit). The window system reports the
// new state, the new place and the new frame in several steps, and not always in that order, with places in
// between that are neither the old one nor the new one: the frame is checked when the window has not moved
// for a moment, and again after it was fitted, in case the frame it was fitted with was not the last.
class UnmaximisedFrameFit : public QObject {
public:
    static inline const QString Name = QStringLiteral("unmaximisedFrameFit");

    explicit UnmaximisedFrameFit(QWidget& window) : QObject(&window), window_(&window)
    {
        setObjectName(Name);
        settled_.setSingleShot(true);
        settled_.setInterval(kSettleMs);
        connect(&settled_, &QTimer::timeout, this, [this] { check(); });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates before = static_cast<const QWindowStateChangeEvent*>(event)->oldState();
            fitsLeft_ = (before & Qt::WindowMaximized) && isNormal() ? kFits : 0;
            settled_.stop();
            if (fitsLeft_ > 0)
                settled_.start();
        } else if (fitsLeft_ > 0 && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            settled_.start();
        }
        return false;
    }

private:
    // How long the window manager's placement may pause between its steps.
    static constexpr int kSettleMs = 150;
    // A fit, and a second one should the first have been made with a frame the window system was changing.
    static constexpr int kFits = 2;

    bool isNormal() const { return (window_->windowState() & ~Qt::WindowActive) == Qt::WindowNoState; }

    void check()
    {
        const QScreen* screen = window_ ? window_->screen() : nullptr;
        if (fitsLeft_ <= 0 || !screen || !window_->isVisible() || !isNormal()) {
            fitsLeft_ = 0;
            return;
        }
        --fitsLeft_;
        QList<QRect> monitorAreas;
        for (const QScreen* monitor : QGuiApplication::screens())
            monitorAreas.append(monitor->availableGeometry());
        const std::optional<QRect> fitted = unmaximisedFit(window_->frameGeometry(), window_->geometry(),
                                                           monitorAreas, screen->availableGeometry());
        if (!fitted) {
            fitsLeft_ = 0;
            return;
        }
        window_->setGeometry(*fitted);
        if (fitsLeft_ > 0)
            settled_.start();
    }

    QPointer<QWidget> window_;
    QTimer settled_;
    int fitsLeft_ = 0;
};

} // namespace

void placeMainWindow(mdiMain& main)
{
    QWidget* window = main.frameWidget();
    if (!window)
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        main.Move(area.x(), area.y(), area.width(), area.height());
    }
    if (!window->findChild<QObject*>(UnmaximisedFrameFit::Name, Qt::FindDirectChildrenOnly))
        new UnmaximisedFrameFit(*window); // lives as long as the window, as its child
    main.setWindowState(ui::vbMaximized);
}
