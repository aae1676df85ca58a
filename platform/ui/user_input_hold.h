#pragma once

// Holds the user's input back while a wait of the program lets the other events run. The windows keep
// painting and the timers keep running, but a press, a key or a move of the mouse stays queued, in its
// order, until the hold ends, and is handled once the program next lets events run. For a wait in which
// what the user does to the program's windows must not run yet. A window the program opens modally during
// the wait (a message box the wait shows, a modal window) and the popups opened meanwhile are the user's
// to answer: they take their input at once.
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

class UserInputHold : public QObject {
public:
    // From now on, the events that DoEvents lets run at this depth of nested event processing leave the
    // user's input queued. A modal window or a popup opened meanwhile takes its input as always; input for
    // the windows that were there before waits for the end of the hold.
    UserInputHold();
    // The held input goes back into the queue, in the order it came. A hold made beside another one or in
    // the events of its wait gives what that one keeps back to it instead, after its own, to come back in
    // order when it ends. Stops the program when a hold made inside this one still holds.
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
};

} // namespace ui
