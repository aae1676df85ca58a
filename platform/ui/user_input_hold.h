#pragma once

// Holds the user's input back while a wait of the program lets the other events run. The windows keep
// painting and the timers keep running, but a press, a key or a move of the mouse stays queued, in its
// order, until the hold ends, and is handled once the program next lets events run. For a wait in which
// what the user does to the program's windows must not run yet. A window the program opens modally during
// the wait (a message box the wait shows, a modal window) and the popups opened meanwhile are the user's
// to answer: they take their input at once.
//
// The first modal window of the wait takes the window system's queue in its own loop, and Qt drops what
// is meant for the windows it blocks. The input the user gave before that window came on screen is kept
// from its loop and comes after the hold with the rest, in its order, key combinations included (see
// window_system_input_keeper.h). What the user gives the blocked windows once it is on screen is dropped,
// as a modal window always drops it. So is the input from before it when something else already handles
// the window system's events: the hold cannot keep it then.
//
// Holds end in the reverse order of their making: a hold that ends while a hold made inside it still
// holds stops the program.

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QEvent;
class QWidget;

namespace ui {

namespace detail {
class WindowSystemInputKeeper;
}

class UserInputHold : public QObject {
public:
    // From now on, the events that DoEvents lets run at this depth of nested event processing leave the
    // user's input queued. A modal window or a popup opened meanwhile takes its input as always; input for
    // the windows that were there before waits for the end of the hold, the window system's input from
    // before the wait's first modal window came on screen included.
    UserInputHold();
    // The held input goes back into the queue, in the order it came, the window system's ahead of what the
    // user did after it. A hold made beside another one or in the events of its wait gives what that one
    // keeps back to it instead, after its own, to come back in order when it ends. Stops the program when
    // a hold made inside this one still holds.
    ~UserInputHold() override;
    UserInputHold(const UserInputHold&) = delete;
    UserInputHold& operator=(const UserInputHold&) = delete;

    // Whether a hold covers the events that a DoEvents called now lets run.
    static bool holdsNow();

protected:
    // Input that reaches a window without the window system's queue (posted or sent by the program itself,
    // or taken from that queue by a loop of the wait's own) is held here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Notes the modal windows and popups the program opens during the hold, and forgets those it closes.
    void noteWindowShownOrHidden(QObject& watched, const QEvent& event);
    // Whether input for `receiver` belongs to a window opened during the hold, which takes it at once.
    bool takesInputAtOnce(const QObject& receiver) const;

    int depth_ = 0; // of nested event processing where the hold was made
    UserInputHold* outer_ = nullptr;
    std::vector<QPointer<QWidget>> openedMeanwhile_; // shown modally or as popups during the hold
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
    std::unique_ptr<detail::WindowSystemInputKeeper> keeper_; // the window system's, from a modal window
};

} // namespace ui
