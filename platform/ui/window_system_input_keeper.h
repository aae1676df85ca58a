#pragma once

// Internal to the window layer: keeps the user's input that the window system queued before a modal window
// came on screen away from that window's loop. The loop takes the window system's queue as it starts, and Qt
// drops the input for the windows a modal window blocks before any event filter sees it; kept here, that
// input can come back into the queue later, as the user's own, key combinations included.
//
// What is kept is the window system's own events (keys, presses, moves, the wheel, a window's close box, ...)
// as they leave its queue, for the windows that do not take their input at once. The keeping ends once the
// modal window is on screen (exposed), hidden or gone: from then on the user can see what blocks the other
// windows, and the input for them is dropped as with any modal window. The X11 platform turns its input into
// the window system's events only as a loop lets user input run, in the order the X server sent it, so the
// input typed before the window was mapped comes before the window's first exposure there too.

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;
class QWindow;

namespace ui::detail {

class WindowSystemInputKeeper {
public:
    // Whether input for `window` is handled at once instead of being kept.
    using TakesInputAtOnce = std::function<bool(const QWindow& window)>;

    explicit WindowSystemInputKeeper(TakesInputAtOnce takesInputAtOnce);
    // Stops keeping; what is still kept is dropped.
    ~WindowSystemInputKeeper();
    WindowSystemInputKeeper(const WindowSystemInputKeeper&) = delete;
    WindowSystemInputKeeper& operator=(const WindowSystemInputKeeper&) = delete;

    // From now until `modal` is on screen, hidden or gone, the user's input leaving the window system's queue
    // for a window that does not take it at once is kept, after what is kept already. False, and nothing is
    // kept, when something else already handles the window system's events.
    bool keepUntilOnScreen(QWidget& modal);
    void stopKeeping();
    // The kept input goes back to the head of the window system's queue, in its order, ahead of all that came
    // after it. The caller wakes the loop.
    void giveBack();

private:
    class Handler;
    std::unique_ptr<Handler> handler_;
};

} // namespace ui::detail
