// A hold on the user's input during a wait: the presses, keys and moves that come meanwhile, whether the
// window system queued them or the program posted or sent them, reach their windows afterwards, in their
// order; everything else runs during the wait, and a wait without a hold runs the input at once.

#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/test_doubles.h"
#include "platform/ui/user_input_hold.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// A window that notes the events it receives.
class NotingWidget : public QWidget {
public:
    using QWidget::QWidget;
    QStringList received;

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: // a press soon after another one there, an earlier test's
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
        case QEvent::Close:
            received << QStringLiteral("close");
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

// The user's doing as the window system reports it: queued for the program, which takes it from the queue
// when it lets events run, as the user's own (spontaneous) input.
void clickWithTheMouse(QWidget& target)
{
    QWindow* window = target.window()->windowHandle();
    const QPoint centre = target.rect().center();
    const QPointF local = target.mapTo(target.window(), centre);
    const QPointF global = target.mapToGlobal(centre);
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

void pressKey(QWindow& window, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Queued>(&window, QEvent::KeyPress, key, modifiers, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(&window, QEvent::KeyRelease, key, modifiers, text);
}

// Lowercase letters only.
void type(QWidget& window, const QString& letters)
{
    for (const QChar letter : letters)
        pressKey(*window.windowHandle(), Qt::Key_A + (letter.unicode() - 'a'), QString(letter));
}

// Queued as the rest: the window system's events are delivered synchronously only when a test asks for it.
void turnTheWheel(QWidget& window)
{
    const QPointF centre = window.rect().center();
    QWindowSystemInterface::handleWheelEvent(window.windowHandle(), centre, window.mapToGlobal(centre),
                                             QPoint(), QPoint(0, 120));
}

// The window's close box in its frame.
void closeTheWindow(QWidget& window)
{
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window.windowHandle());
}

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        ui::DoEvents();
}

// The program's message boxes as the user meets them, a real box waiting in its own loop, for one test.
class RealMessageBoxes {
public:
    RealMessageBoxes() { ui::setMessageBoxService(nullptr); }
    ~RealMessageBoxes() { ui::setMessageBoxService(&ui::testing::messageBoxes()); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;
};

// Once the window system's queue is taken up, a box still up ignored what the user did to it: it is
// closed, so that the test goes on, and noted.
void closeIfStillUp(const QPointer<QMessageBox>& box, bool& ignoredTheUser, int turnsLeft = 100)
{
    QTimer::singleShot(0, box.data(), [box, &ignoredTheUser, turnsLeft] {
        if (QWindowSystemInterface::windowSystemEventsQueued() > 0 && turnsLeft > 0) {
            closeIfStillUp(box, ignoredTheUser, turnsLeft - 1);
            return;
        }
        if (box->isVisible()) {
            ignoredTheUser = true;
            box->done(0);
        }
    });
}

// The next message box: `user` acts on it from its loop once it is up, and it must answer that.
void whenTheBoxIsUp(const std::function<void(QMessageBox&)>& user, bool& ignoredTheUser)
{
    QTimer::singleShot(0, [user, &ignoredTheUser] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_FALSE(box.isNull()) << "no message box up";
        user(*box);
        closeIfStillUp(box, ignoredTheUser);
    });
}

// A form of two boxes and a command on Ctrl+L that notes the clicked box's text each time it runs; the
// user clicks into the second box, types "ab" and loads.
struct FormWithALoadCommand {
    QWidget window;
    QLineEdit* hadTheKeyboard = new QLineEdit(&window);
    QLineEdit* clicked = new QLineEdit(&window);
    QStringList loadedWith;

    FormWithALoadCommand()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(hadTheKeyboard);
        layout->addWidget(clicked);
        auto* load = new QAction(&window);
        load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
        window.addAction(load);
        QObject::connect(load, &QAction::triggered, [this] { loadedWith << clicked->text(); });
    }

    void show()
    {
        window.show();
        hadTheKeyboard->setFocus();
        settle();
    }

    void clickTypeAndLoad()
    {
        clickWithTheMouse(*clicked);
        type(window, QStringLiteral("ab"));
        pressKey(*window.windowHandle(), Qt::Key_L, QString(), Qt::ControlModifier);
        settle();
    }

    void expectTheInputCameAsTheUserGaveIt() const
    {
        EXPECT_TRUE(clicked->hasFocus()) << "the click gave the box the keyboard";
        EXPECT_EQ(clicked->text(), QStringLiteral("ab")) << "typed into the box clicked, in order";
        EXPECT_EQ(hadTheKeyboard->text(), QString());
        EXPECT_EQ(loadedWith, QStringList{QStringLiteral("ab")})
            << "the command's key ran it once, after the keys typed before it";
    }
};

} // namespace

// What a user does while the program waits, clicking into a box, typing and pressing a command's key
// combination, is done as the user did it once the wait is over: the click gave the keyboard to the box,
// the keys are in it, and the command ran after them. The window system's queue keeps it all through the
// wait: key combinations are told from the keys only as they leave that queue, so input taken out of it
// during the wait would run the command during the wait, or never.
TEST(UserInputHold, TheWindowSystemsInputStaysQueuedAndComesAsTheUsersOwn)
{
    const struct {
        const char* wait;
        bool held;
    } waits[] = {{"a wait that holds the input", true}, {"a wait without a hold", false}};
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait.wait);
        FormWithALoadCommand form;
        form.show();
        ASSERT_TRUE(form.hadTheKeyboard->hasFocus());
        {
            std::optional<ui::UserInputHold> hold;
            if (wait.held)
                hold.emplace();
            form.clickTypeAndLoad();
            if (wait.held) {
                EXPECT_GT(QWindowSystemInterface::windowSystemEventsQueued(), 0)
                    << "the input waits in the window system's queue";
                EXPECT_TRUE(form.hadTheKeyboard->hasFocus());
                EXPECT_EQ(form.clicked->text(), QString());
                EXPECT_EQ(form.loadedWith, QStringList()) << "the command does not run during the wait";
            }
        }
        settle();
        form.expectTheInputCameAsTheUserGaveIt();
    }
}

// The wait shows a message box after the user clicked into a box, typed and pressed a command's key
// combination: the box's loop takes the window system's queue as it starts, and that input, meant for a
// window the box blocks, would be lost. It comes after the hold with the rest, as the user did it. What the
// user does to that window once the box is on screen is dropped, as any modal window drops it.
TEST(UserInputHold, WhatTheUserDidBeforeTheWaitsMessageBoxCameComesAfterTheHold)
{
    const struct {
        const char* whileTheBoxIsUp;
        std::function<void(QWidget& window, QLineEdit& other, QMessageBox& box)> act;
    } cases[] = {
        {"nothing", [](QWidget&, QLineEdit&, QMessageBox&) {}},
        {"a key typed into the window",
         [](QWidget& window, QLineEdit&, QMessageBox&) { type(window, QStringLiteral("c")); }},
        {"the command's key combination",
         [](QWidget& window, QLineEdit&, QMessageBox&) {
             pressKey(*window.windowHandle(), Qt::Key_L, QString(), Qt::ControlModifier);
         }},
        {"a click into the other box",
         [](QWidget&, QLineEdit& other, QMessageBox&) { clickWithTheMouse(other); }},
        {"a key typed into the window as a second box opens over the first",
         [](QWidget& window, QLineEdit&, QMessageBox&) {
             type(window, QStringLiteral("c"));
             bool ignoredTheKey = false;
             whenTheBoxIsUp(
                 [](QMessageBox& second) { pressKey(*second.windowHandle(), Qt::Key_Escape, QString()); },
                 ignoredTheKey);
             ui::MsgBox(QStringLiteral("The board is still held."), ui::vbOKOnly, QStringLiteral("Board"));
             EXPECT_FALSE(ignoredTheKey) << "the second box took its key";
         }},
    };
    const RealMessageBoxes realBoxes;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.whileTheBoxIsUp);
        FormWithALoadCommand form;
        QWidget& window = form.window;
        form.show();
        ASSERT_TRUE(form.hadTheKeyboard->hasFocus());
        bool ignoredTheKey = false;
        {
            const ui::UserInputHold hold;
            form.clickTypeAndLoad();
            whenTheBoxIsUp(
                [&](QMessageBox& box) {
                    test.act(window, *form.hadTheKeyboard, box);
                    pressKey(*box.windowHandle(), Qt::Key_Escape, QString());
                },
                ignoredTheKey);
            ui::MsgBox(QStringLiteral("The board cannot be opened."), ui::vbOKOnly, QStringLiteral("Board"));
            ui::DoEvents();
            EXPECT_EQ(form.clicked->text(), QString()) << "still kept once the box is closed";
            EXPECT_EQ(form.loadedWith, QStringList());
        }
        settle();
        EXPECT_FALSE(ignoredTheKey) << "the box took its key";
        form.expectTheInputCameAsTheUserGaveIt();
    }
}

// Every kind of the user's doing that the window system queues for a window comes back as it was: the
// mouse's buttons and wheel, a key, and the window's close box.
TEST(UserInputHold, EveryKindOfInputBeforeTheWaitsMessageBoxComesBackInItsOrder)
{
    const RealMessageBoxes realBoxes;
    NotingWidget before;
    before.show();
    settle();
    bool ignoredTheKey = false;
    {
        const ui::UserInputHold hold;
        clickWithTheMouse(before);
        type(before, QStringLiteral("a"));
        turnTheWheel(before);
        closeTheWindow(before);
        settle();
        whenTheBoxIsUp([](QMessageBox& box) { pressKey(*box.windowHandle(), Qt::Key_Escape, QString()); },
                       ignoredTheKey);
        ui::MsgBox(QStringLiteral("The board cannot be opened."), ui::vbOKOnly, QStringLiteral("Board"));
        settle();
        EXPECT_EQ(before.received, QStringList());
    }
    settle();
    EXPECT_FALSE(ignoredTheKey) << "the box took its key";
    EXPECT_EQ(before.received,
              QStringList({QStringLiteral("press"), QStringLiteral("release"), QStringLiteral("key"),
                           QStringLiteral("wheel"), QStringLiteral("close")}));
    EXPECT_FALSE(before.isVisible()) << "closed by its close box";
}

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

// A message box that the wait itself shows (a board the user may not open, found while waiting for it) is
// answered with the keyboard as any box is: the hold keeps back only what the user does to the windows
// that were there before it.
TEST(UserInputHold, AMessageBoxTheWaitShowsIsAnsweredWithTheKeyboard)
{
    const struct {
        const char* key;
        int code;
        int answer;
    } keys[] = {{"Escape", Qt::Key_Escape, ui::vbCancel}, {"Return", Qt::Key_Return, ui::vbOK}};
    const RealMessageBoxes realBoxes;
    for (const auto& key : keys) {
        SCOPED_TRACE(key.key);
        NotingWidget before;
        before.show();
        settle();
        bool ignoredTheKey = false;
        int answer = 0;
        {
            const ui::UserInputHold hold;
            ui::DoEvents();
            whenTheBoxIsUp([&](QMessageBox& box) { pressKey(*box.windowHandle(), key.code, QString()); },
                           ignoredTheKey);
            answer = ui::MsgBox(QStringLiteral("The board cannot be opened."), ui::vbOKCancel,
                                QStringLiteral("Board"));
            ui::DoEvents();
        }
        EXPECT_FALSE(ignoredTheKey) << "the box took the key";
        EXPECT_EQ(answer, key.answer);
    }
}

TEST(UserInputHold, InputForTheWindowsUnderTheMessageBoxWaitsForTheEndOfTheHold)
{
    const struct {
        const char* how;
        std::function<void(QWidget&, QEvent*)> deliver;
    } ways[] = {{"posted", post}, {"sent", send}};
    const RealMessageBoxes realBoxes;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        NotingWidget before;
        before.show();
        settle();
        QStringList whileTheBoxIsUp{QStringLiteral("not looked at")};
        bool ignoredTheKey = false;
        {
            const ui::UserInputHold hold;
            ui::DoEvents();
            whenTheBoxIsUp(
                [&](QMessageBox& box) {
                    way.deliver(before, mouse(QEvent::MouseButtonPress, Qt::LeftButton));
                    way.deliver(before, key());
                    QCoreApplication::sendPostedEvents(); // the box's loop runs what is queued
                    whileTheBoxIsUp = before.received;
                    pressKey(*box.windowHandle(), Qt::Key_Escape, QString());
                },
                ignoredTheKey);
            ui::MsgBox(QStringLiteral("The board cannot be opened."), ui::vbOKOnly, QStringLiteral("Board"));
            ui::DoEvents();
            EXPECT_EQ(before.received, QStringList()) << "still held once the box is closed";
        }
        ui::DoEvents();
        EXPECT_FALSE(ignoredTheKey) << "the box took the key";
        EXPECT_EQ(whileTheBoxIsUp, QStringList()) << "held while the box is up";
        EXPECT_EQ(before.received, QStringList({QStringLiteral("press"), QStringLiteral("key")}))
            << "once the hold is over, in its order";
    }
}

// Which windows take their input at once while the wait runs: a window the program opens modally meanwhile
// (one it made earlier and kept hidden included), its controls, and a popup opened meanwhile. The windows
// that were there before, their controls even while such a popup takes all the window system's input, and
// a window that opens without blocking the others wait for the end of the hold.
TEST(UserInputHold, OnlyWindowsOpenedModallyDuringTheHoldTakeTheirInputAtOnce)
{
    struct Windows {
        NotingWidget before;
        NotingWidget* controlBefore = new NotingWidget(&before);
        NotingWidget hiddenBefore;
        NotingWidget opened;
        NotingWidget* control = new NotingWidget(&opened);
    };
    const auto openModally = [](NotingWidget& window) {
        window.setWindowModality(Qt::ApplicationModal);
        window.show();
    };
    struct Receiver {
        QObject* receiver;
        NotingWidget* noting; // the widget the input reaches
    };
    const struct {
        const char* what;
        std::function<Receiver(Windows&)> openAndAim;
        bool atOnce;
    } cases[] = {
        {"a window that was there before the hold",
         [](Windows& w) {
             return Receiver{&w.before, &w.before};
         },
         false},
        {"a window opened modally during the hold",
         [&](Windows& w) {
             openModally(w.opened);
             return Receiver{&w.opened, &w.opened};
         },
         true},
        {"a control in it",
         [&](Windows& w) {
             openModally(w.opened);
             return Receiver{w.control, w.control};
         },
         true},
        {"its window in the window system",
         [&](Windows& w) {
             openModally(w.opened);
             return Receiver{w.opened.windowHandle(), &w.opened};
         },
         true},
        {"a window made before the hold, hidden, and shown modally during it",
         [&](Windows& w) {
             openModally(w.hiddenBefore);
             return Receiver{&w.hiddenBefore, &w.hiddenBefore};
         },
         true},
        {"a popup opened during the hold",
         [](Windows& w) {
             w.opened.setWindowFlags(Qt::Popup);
             w.opened.show();
             return Receiver{&w.opened, &w.opened};
         },
         true},
        {"a window that was there, while a popup opened during the hold has all input",
         [](Windows& w) {
             w.opened.setWindowFlags(Qt::Popup);
             w.opened.show();
             return Receiver{w.before.windowHandle(), &w.opened};
         },
         true},
        {"a control of a window that was there, while a popup opened during the hold is open",
         [](Windows& w) {
             w.opened.setWindowFlags(Qt::Popup);
             w.opened.show();
             return Receiver{w.controlBefore, w.controlBefore};
         },
         false},
        {"a window opened during the hold that blocks no other",
         [](Windows& w) {
             w.opened.show();
             return Receiver{&w.opened, &w.opened};
         },
         false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        Windows windows;
        windows.before.show();
        windows.hiddenBefore.winId(); // made in the window system too, and hidden
        settle();
        QStringList duringTheHold;
        Receiver aim{};
        {
            const ui::UserInputHold hold;
            aim = test.openAndAim(windows);
            settle();
            QCoreApplication::postEvent(aim.receiver, key());
            settle();
            duringTheHold = aim.noting->received;
        }
        settle();
        EXPECT_EQ(duringTheHold, test.atOnce ? QStringList{QStringLiteral("key")} : QStringList());
        EXPECT_EQ(aim.noting->received, QStringList{QStringLiteral("key")});
    }
}

// A hold made while another holds: all the input comes back in its order once the outer hold ends, whether
// the inner hold is made beside the outer one or in the events the outer wait runs, and whether the outer
// wait goes on after the inner one or ends with it.
TEST(UserInputHold, NestedHoldsGiveTheInputBackInItsOrder)
{
    const struct {
        const char* inner;
        bool inTheOuterWaitsEvents;
        bool outerGoesOn;
    } holds[] = {{"beside the outer hold, which ends with it", false, false},
                 {"beside the outer hold, which goes on after it", false, true},
                 {"in a timer's event the outer wait runs, which ends with it", true, false}};
    for (const auto& holdsAre : holds) {
        SCOPED_TRACE(holdsAre.inner);
        NotingWidget window;
        const auto innerWait = [&window] {
            const ui::UserInputHold inner;
            post(window, key());
            ui::DoEvents();
        };
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, innerWait);
        {
            const ui::UserInputHold outer;
            post(window, mouse(QEvent::MouseButtonPress, Qt::LeftButton));
            ui::DoEvents();
            if (holdsAre.inTheOuterWaitsEvents) {
                timer.start(0);
                ui::DoEvents();
                ASSERT_FALSE(timer.isActive());
            } else {
                innerWait();
            }
            if (holdsAre.outerGoesOn) {
                post(window, wheel());
                ui::DoEvents();
            }
            EXPECT_EQ(window.received, QStringList());
        }
        ui::DoEvents();
        QStringList expected{QStringLiteral("press"), QStringLiteral("key")};
        if (holdsAre.outerGoesOn)
            expected << QStringLiteral("wheel");
        EXPECT_EQ(window.received, expected);
    }
}

// A hold that ends while the hold made inside it still holds would leave that one handing its input to a
// hold that is gone: the program stops at once, saying why.
TEST(UserInputHoldDeathTest, AHoldEndingBeforeTheHoldMadeInsideItStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto outer = std::make_unique<ui::UserInputHold>();
            const ui::UserInputHold inner;
            outer.reset();
        },
        "ended before the hold made inside it");
}
