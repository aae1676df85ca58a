#include "platform/ui/user_input_hold.h"

#include "platform/ui/event_nesting.h"
#include "platform/ui/window_system_input_keeper.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>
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

UserInputHold::UserInputHold()
    : depth_(detail::nestingDepth()), outer_(innermostHold()),
      keeper_(std::make_unique<detail::WindowSystemInputKeeper>(
          [this](const QWindow& window) { return takesInputAtOnce(window); }))
{
    innermostHold() = this;
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

UserInputHold::~UserInputHold()
{
    // The hold made inside this one would go on to hand its input to this one, gone by then.
    if (innermostHold() != this)
        qFatal("UserInputHold: a hold on the user's input ended before the hold made inside it");
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
    innermostHold() = outer_;
    // Made beside the hold around it or in the events of that hold's wait, this hold's input would be kept
    // back by that hold once posted: it goes to that hold now, after that hold's own, so that all of it
    // comes back in its order when that hold ends.
    UserInputHold* const takesOver = outer_ != nullptr && depth_ <= outer_->depth_ + 1 ? outer_ : nullptr;
    for (auto& [receiver, event] : held_) {
        if (!receiver) // a window that went meanwhile takes nothing
            continue;
        if (takesOver != nullptr && !takesOver->takesInputAtOnce(*receiver))
            takesOver->held_.emplace_back(std::move(receiver), std::move(event));
        else
            QCoreApplication::postEvent(receiver, event.release());
    }
    // The window system's input kept from a modal window's loop goes back into that queue, where a hold
    // around this one leaves it as it leaves the rest.
    keeper_->stopKeeping();
    keeper_->giveBack();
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
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        noteWindowShownOrHidden(*watched, *event);
        return false;
    }
    // Only the events of this hold's own wait: those run one level deeper than the hold was made. A modal
    // window opened in the wait's own code runs its loop there too.
    const bool inTheWait = innermostHold() == this && detail::nestingDepth() == depth_ + 1;
    const bool forAWindow = watched->isWidgetType() || qobject_cast<QWindow*>(watched) != nullptr;
    if (!inTheWait || !isUserInput(*event) || !forAWindow || takesInputAtOnce(*watched))
        return false;
    held_.emplace_back(watched, std::unique_ptr<QEvent>(event->clone()));
    return true;
}

void UserInputHold::noteWindowShownOrHidden(QObject& watched, const QEvent& event)
{
    // The window system showing or hiding a window by itself (a minimised window restored) opens and closes
    // nothing.
    if (event.spontaneous() || !watched.isWidgetType())
        return;
    auto& widget = static_cast<QWidget&>(watched);
    if (!widget.isWindow())
        return;
    std::erase_if(openedMeanwhile_, [&widget](const QPointer<QWidget>& opened) {
        return opened.isNull() || opened == &widget;
    });
    if (event.type() != QEvent::Show || !(widget.isModal() || widget.windowType() == Qt::Popup))
        return;
    // The first modal window of the hold's wait blocks the other windows once shown, and its loop takes the
    // window system's queue: the input the user gave before it came on screen is kept from it. With a window
    // opened meanwhile open, that input was the user's doing while it was up, which its loop handled.
    if (widget.isModal() && innermostHold() == this && openedMeanwhile_.empty())
        keeper_->keepUntilOnScreen(widget);
    // A modal window or a popup waits for the user's answer: input meant for it is that answer, not
    // something the wait must keep back.
    openedMeanwhile_.emplace_back(&widget);
}

bool UserInputHold::takesInputAtOnce(const QObject& receiver) const
{
    const QWidget* window =
        receiver.isWidgetType() ? static_cast<const QWidget&>(receiver).window() : nullptr;
    for (const QPointer<QWidget>& opened : openedMeanwhile_) {
        if (opened.isNull())
            continue;
        if (window != nullptr) {
            if (opened == window) // the window itself, its controls
                return true;
            continue;
        }
        // A window of the window system: the opened window's own, or any while a popup opened meanwhile is
        // open, which Qt hands all input to (a press outside it closes it).
        if (opened->windowHandle() == &receiver || opened == QApplication::activePopupWidget())
            return true;
    }
    return false;
}

} // namespace ui
