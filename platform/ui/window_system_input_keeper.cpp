#include "platform/ui/window_system_input_keeper.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

#include <utility>
#include <vector>

namespace ui::detail {

namespace {

using WindowSystem = QWindowSystemInterfacePrivate;
using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;

bool isUserInput(const SystemEvent& event)
{
    return (event.type & WindowSystem::UserInputEvent) != 0;
}

template <class Kind> std::unique_ptr<SystemEvent> copyAs(const SystemEvent& event)
{
    return std::make_unique<Kind>(static_cast<const Kind&>(event));
}

// A copy of one of the user's events for a window, as the window system made it (time, device and all); the
// original is deleted once its handler returns. Null for the other kinds (an application's events, which a
// modal window does not drop): Qt handles those as always.
std::unique_ptr<SystemEvent> copyOf(const SystemEvent& event)
{
    switch (event.type) {
    case WindowSystem::Close:
        return copyAs<WindowSystem::CloseEvent>(event);
    case WindowSystem::Enter:
        return copyAs<WindowSystem::EnterEvent>(event);
    case WindowSystem::Leave:
        return copyAs<WindowSystem::LeaveEvent>(event);
    case WindowSystem::Mouse:
        return copyAs<WindowSystem::MouseEvent>(event);
    case WindowSystem::Wheel:
        return copyAs<WindowSystem::WheelEvent>(event);
    case WindowSystem::Key:
        return copyAs<WindowSystem::KeyEvent>(event);
    case WindowSystem::Touch:
        return copyAs<WindowSystem::TouchEvent>(event);
    case WindowSystem::Tablet:
        return copyAs<WindowSystem::TabletEvent>(event);
    case WindowSystem::PlatformPanel:
        return copyAs<WindowSystem::PlatformPanelEvent>(event);
#ifndef QT_NO_CONTEXTMENU
    case WindowSystem::ContextMenu:
        return copyAs<WindowSystem::ContextMenuEvent>(event);
#endif
#ifndef QT_NO_GESTURES
    case WindowSystem::Gesture:
        return copyAs<WindowSystem::GestureEvent>(event);
#endif
    default:
        return nullptr;
    }
}

// The window one of the user's events is for; null when it names none or the window went (Qt then drops
// the event).
QWindow* windowOf(const SystemEvent& event)
{
    switch (event.type) {
    case WindowSystem::Close:
        return static_cast<const WindowSystem::CloseEvent&>(event).window;
    case WindowSystem::Enter:
        return static_cast<const WindowSystem::EnterEvent&>(event).enter;
    case WindowSystem::Leave:
        return static_cast<const WindowSystem::LeaveEvent&>(event).leave;
    case WindowSystem::PlatformPanel:
        return static_cast<const WindowSystem::PlatformPanelEvent&>(event).window;
#ifndef QT_NO_CONTEXTMENU
    case WindowSystem::ContextMenu:
        return static_cast<const WindowSystem::ContextMenuEvent&>(event).window;
#endif
    case WindowSystem::Mouse:
    case WindowSystem::Wheel:
    case WindowSystem::Key:
    case WindowSystem::Touch:
    case WindowSystem::Tablet:
#ifndef QT_NO_GESTURES
    case WindowSystem::Gesture:
#endif
        return static_cast<const WindowSystem::UserEvent&>(event).window;
    default:
        return nullptr;
    }
}

} // namespace

// Sees every event leaving the window system's queue while it is installed, and keeps the user's.
class WindowSystemInputKeeper::Handler : public QWindowSystemEventHandler {
public:
    explicit Handler(TakesInputAtOnce takesInputAtOnce) : takesInputAtOnce_(std::move(takesInputAtOnce)) {}
    ~Handler() override { stop(); }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    bool start(QWidget& modal)
    {
        if (WindowSystem::eventHandler != nullptr && WindowSystem::eventHandler != this)
            return false;
        WindowSystem::installWindowSystemEventHandler(this);
        modal_ = &modal;
        return true;
    }

    void stop()
    {
        WindowSystem::removeWindowSystemEventhandler(this);
        modal_.clear();
    }

    bool sendEvent(SystemEvent* event) override
    {
        if (!modalIsStillComing()) {
            stop();
            return QWindowSystemEventHandler::sendEvent(event);
        }
        if (isUserInput(*event)) {
            const QWindow* window = windowOf(*event);
            if (window == nullptr || !takesInputAtOnce_(*window)) {
                if (std::unique_ptr<SystemEvent> copy = copyOf(*event)) {
                    kept_.push_back(std::move(copy));
                    return true;
                }
            }
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

    void giveBack()
    {
        if (QGuiApplication::instance() != nullptr) {
            // Everything still queued came after the kept input: it goes ahead of all of it, in its order.
            for (auto event = kept_.rbegin(); event != kept_.rend(); ++event)
                WindowSystem::windowSystemEventQueue.prepend(event->release());
        }
        kept_.clear();
    }

private:
    // Not yet on screen: the user cannot know yet that it blocks the other windows.
    bool modalIsStillComing() const
    {
        if (modal_.isNull() || !modal_->isVisible())
            return false;
        const QWindow* window = modal_->windowHandle();
        return window != nullptr && !window->isExposed();
    }

    TakesInputAtOnce takesInputAtOnce_;
    QPointer<QWidget> modal_;
    std::vector<std::unique_ptr<SystemEvent>> kept_;
};

WindowSystemInputKeeper::WindowSystemInputKeeper(TakesInputAtOnce takesInputAtOnce)
    : handler_(std::make_unique<Handler>(std::move(takesInputAtOnce)))
{
}

WindowSystemInputKeeper::~WindowSystemInputKeeper() = default;

bool WindowSystemInputKeeper::keepUntilOnScreen(QWidget& modal)
{
    return handler_->start(modal);
}

void WindowSystemInputKeeper::stopKeeping()
{
    handler_->stop();
}

void WindowSystemInputKeeper::giveBack()
{
    handler_->giveBack();
}

} // namespace ui::detail
