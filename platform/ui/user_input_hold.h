#pragma once

// Holds the user's input back while a wait of the program lets the other events run. The windows keep
// painting and the timers keep running, but a press, a key or a move of the mouse stays queued, in its
// order, until the hold ends, and is handled once the program next lets events run. For a wait in which
// what the user does must not run yet (start-up's wait for a board: a press on the splash would close it
// halfway through start-up).

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QEvent;

namespace ui {

class UserInputHold : public QObject {
public:
    // From now on, the events that DoEvents lets run at this depth of nested event processing leave the
    // user's input queued. A modal window opened meanwhile takes its input as always.
    UserInputHold();
    // The held input goes back into the queue, in the order it came.
    ~UserInputHold() override;
    UserInputHold(const UserInputHold&) = delete;
    UserInputHold& operator=(const UserInputHold&) = delete;

    // Whether a hold covers the events that a DoEvents called now lets run.
    static bool holdsNow();

protected:
    // Input that reaches a window without the window system's queue (posted or sent by the program itself)
    // is held here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int depth_ = 0; // of nested event processing where the hold was made
    UserInputHold* outer_ = nullptr;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

} // namespace ui
