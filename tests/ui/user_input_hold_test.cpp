// A hold on the user's input during a wait: the presses, keys and moves that come meanwhile, whether the
// window system queued them or the program posted or sent them, reach their windows afterwards, in their
// order; everything else runs during the wait, and a wait without a hold runs the input at once.

#include "platform/ui/app.h"
#include "platform/ui/user_input_hold.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window that notes the events it receives.
class NotingWidget : public QWidget {
public:
    QStringList received;

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            received << QStringLiteral("press");
            break;
        case QEvent::MouseButtonRelease:
            received << QStringLiteral("release");
            break;
        case QEvent::KeyPress:
            received << QStringLiteral("key");
            break;
        case QEvent::Wheel:
            received << QStringLiteral("wheel");
            break;
        case QEvent::User:
            received << QStringLiteral("program");
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }
};

QMouseEvent* mouse(QEvent::Type type, Qt::MouseButtons buttons)
{
    return new QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, buttons, Qt::NoModifier);
}

QKeyEvent* key()
{
    return new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
}

QWheelEvent* wheel()
{
    return new QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
}

// How the input reaches the window during the wait.
void post(QWidget& to, QEvent* event)
{
    QCoreApplication::postEvent(&to, event);
}
void send(QWidget& to, QEvent* event)
{
    const std::unique_ptr<QEvent> owned(event);
    QCoreApplication::sendEvent(&to, owned.get());
}

} // namespace

TEST(UserInputHold, InputDuringTheWaitReachesItsWindowAfterwardsInItsOrder)
{
    const struct {
        const char* how;
        std::function<void(QWidget&, QEvent*)> deliver;
    } ways[] = {{"posted", post}, {"sent from a timer", send}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        NotingWidget window;
        // The user acts while the wait runs its events; the program's own event comes after.
        QTimer::singleShot(0, &window, [&] {
            way.deliver(window, mouse(QEvent::MouseButtonPress, Qt::LeftButton));
            way.deliver(window, key());
            way.deliver(window, mouse(QEvent::MouseButtonRelease, Qt::NoButton));
            way.deliver(window, wheel());
            QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
        });
        {
            const ui::UserInputHold hold;
            for (int turn = 0; turn < 5; ++turn)
                ui::DoEvents();
            EXPECT_EQ(window.received, QStringList{QStringLiteral("program")}) << "only the program's event";
        }
        ui::DoEvents();
        EXPECT_EQ(window.received,
                  QStringList({QStringLiteral("program"), QStringLiteral("press"), QStringLiteral("key"),
                               QStringLiteral("release"), QStringLiteral("wheel")}))
            << "the user's input once the wait is over, in its order";
    }
}

TEST(UserInputHold, OnlyTheWaitThatHoldsItKeepsTheInputBack)
{
    NotingWidget window;
    // No hold: a wait runs the input at once.
    post(window, mouse(QEvent::MouseButtonPress, Qt::LeftButton));
    ui::DoEvents();
    EXPECT_EQ(window.received, QStringList{QStringLiteral("press")});

    // Something the wait runs waits in a loop of its own (as a modal window does): the user acts there.
    window.received.clear();
    QStringList nested;
    QTimer::singleShot(0, &window, [&] {
        EXPECT_FALSE(ui::UserInputHold::holdsNow()) << "the hold covers its own wait only";
        post(window, key());
        ui::DoEvents();
        nested = window.received;
    });
    {
        const ui::UserInputHold hold;
        EXPECT_TRUE(ui::UserInputHold::holdsNow());
        ui::DoEvents();
        ui::DoEvents();
    }
    EXPECT_EQ(nested, QStringList{QStringLiteral("key")});
    EXPECT_FALSE(ui::UserInputHold::holdsNow());
}

TEST(UserInputHold, InputForAWindowThatWentMeanwhileGoesNowhere)
{
    auto gone = std::make_unique<NotingWidget>();
    NotingWidget stays;
    {
        const ui::UserInputHold hold;
        post(*gone, key());
        post(stays, key());
        ui::DoEvents();
        gone.reset();
    }
    ui::DoEvents();
    EXPECT_EQ(stays.received, QStringList{QStringLiteral("key")});
}
