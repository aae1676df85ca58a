#include "platform/ui/user_input_hold.h"

#include "platform/ui/event_nesting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace ui {

namespace {

UserInputHold*& innermostHold()
{
    static UserInputHold* hold = nullptr;
    return hold;
}

// The kinds of event that are the user's input.
bool isUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

UserInputHold::UserInputHold() : depth_(detail::nestingDepth()), outer_(innermostHold())
{
    innermostHold() = this;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

UserInputHold::~UserInputHold()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    innermostHold() = outer_;
    for (auto& [receiver, event] : held_) {
        if (receiver) // a window that went meanwhile takes nothing
            QCoreApplication::postEvent(receiver, event.release());
    }
    // The passes of the loop that left the user's input in the window system's queue used up the loop's
    // wake-up: without a new one the loop would take that input up only once something else arrives (the
    // user's next move of the mouse), and a wait that sleeps until an event comes would sleep its full time.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool UserInputHold::holdsNow()
{
    const UserInputHold* hold = innermostHold();
    return hold != nullptr && hold->depth_ == detail::nestingDepth();
}

bool UserInputHold::eventFilter(QObject* watched, QEvent* event)
{
    // Only the events of this hold's own wait: those run one level deeper than the hold was made.
    const bool inTheWait = innermostHold() == this && detail::nestingDepth() == depth_ + 1;
    if (!inTheWait || !isUserInput(*event) ||
        !(watched->isWidgetType() || qobject_cast<QWindow*>(watched) != nullptr))
        return false;
    held_.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

} // namespace ui
