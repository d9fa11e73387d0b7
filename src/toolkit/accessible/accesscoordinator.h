#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QAccessibleEvent;
class QWidget;
class QWindow;

namespace tk {

class OpensOver;

// Everything the accessibility layer remembers between two QAccessible events, in one object.
// It sits in Qt's update handler (QAccessible::installUpdateHandler), so it sees each event
// before the AT-SPI bridge does, and decides whether the bridge gets it, later, or not at all.
// It exists only while an assistive technology is registered (QAccessible::isActive()).
//
// Two small state machines run side by side, because a popup menu and a closing window do not
// wait for each other:
//
// Popup menu (`MenuState`):
//   Idle
//     -> OverControl        a window of ours is reported inactive while a popup menu that opens
//                           over a control (tk::opensOver) is up: for the reader the menu is that
//                           control's child, so the window's StateChanged(active) reports are not
//                           passed on until it is active again.
//   Idle | OverControl
//     -> ReactivationExpected   PopupMenuEnd: the window under the menu will be reported active
//                           again after the control's Focus (the bridge sends its
//                           "window:activate" after the "focus:" that came first), and the reader
//                           would take the window for the focus. Text written in the meantime
//                           (held) waits; the Focus is sent once more after the activation.
//   ReactivationExpected
//     -> Idle               the window is reported active, or the focus window changes to
//                           another one or to none (QGuiApplication::focusWindowChanged: the
//                           window manager gave the focus elsewhere). Text is held only while
//                           the window is not active yet or its Focus is about to be sent again:
//                           a window that stayed active is not reported again. The window's own
//                           reports stay swallowed until it is active, if it was OverControl.
//
// Window closing over a control (`Closing`):
//   Idle
//     -> ClosingOverControl ObjectHide of a Form whose OpensOver names the control it goes back
//                           to: the control's Focus is sent at once, before the window left and
//                           entered are reported, and the closed window is the control's child.
//   ClosingOverControl
//     -> Idle               a mouse button is pressed, or a key once the control's window has
//                           been reported active (a key typed at once may come before Qt
//                           reports the window given back); or the focus lands elsewhere than
//                           on that control or in a window that takes no keyboard back (the
//                           info window); or another window of ours is activated or becomes the
//                           focus window; or the focus window becomes none (the focus went to
//                           another program: Qt's xcb plugin reports that after its own focus-in
//                           delay).
//     While in it, the StateChanged(active) reports of the windows on the way back (the one
//     that closed, the control's, the info window that the window manager may activate before
//     the keyboard is given back) and the repeated Focus on the control or in the info window
//     are swallowed: the reader is already there. The window manager may activate them in any
//     order and more than once, and a window's activation may arrive after it has hidden.
//
// Announcements (qtdetails::announce): the text a text area received during one pass of the
// event loop (`pending`), or what an action that shows nothing new did (tk::announceChange), is
// announced once, after the window it is in is active (an AfterActivation waits on that
// window's WindowActivate). The program's name is one too, as its first window comes up.
//
// A popup menu that opens with no entry chosen is told as the focus as it opens; a field's
// caret and selection reports that come before its focus report are not passed on.
class AccessCoordinator : public QObject
{
    Q_OBJECT

public:
    enum class MenuState { Idle, OverControl, ReactivationExpected };

    static AccessCoordinator *instance(); // null while no assistive technology listens
    static void setActive(bool active);

    // Said once the event loop is idle, all that one action told about `where`, one line each.
    void announceLater(QWidget *where, const QString &line);
    void announce(QWidget *where, const QString &text);
    // The program's name, once, as its first window (tk::sayNameAtStart) is up.
    void sayNameWhenUp();
    // After the window has become active: the focus once more, then what waited for it.
    void refocusNow();
    bool focusGoesBackInto(const QObject *window) const;

    MenuState menuState() const
    {
        if (m_reactivationExpected)
            return MenuState::ReactivationExpected;
        return m_windowQuiet ? MenuState::OverControl : MenuState::Idle;
    }
    bool closingOverControl() const { return m_closing.has_value(); }
    // A key or mouse button pressed: the learner acts again, and what comes is new.
    void inputCame(bool key);

    static QString lastAnnouncement();
    static quint64 announcementCount();

private:
    AccessCoordinator();
    ~AccessCoordinator() override;

    static void updateHandler(QAccessibleEvent *event);
    void handle(QAccessibleEvent *event);
    void forward(QAccessibleEvent *event);
    void flush();
    void releaseHeld();
    void windowActivated(QWidget *window);
    void followWindows(QAccessibleEvent *event, QWidget *widget, bool focusEvent);
    bool heldForClosing(QAccessibleEvent *event, QWidget *widget, bool activeChange,
                        bool focusEvent);
    bool beforeItsFocus(const QAccessibleEvent *event, const QWidget *widget) const;
    void tellMenuOpened(const QPointer<QWidget> &menu);
    void setInside(QWidget *window, OpensOver *over, bool inside);
    bool onTheWayBack(const QWidget *window) const;
    void focusWindowChanged(QWindow *now);

    struct Pending
    {
        QPointer<QWidget> memo;
        QStringList lines;
    };
    struct Held
    {
        QPointer<QWidget> memo;
        QString text;
    };
    struct Closing
    {
        QPointer<QWidget> window;
        QPointer<QWidget> control;
        bool backReported; // the control's window has been reported active again
    };

    QAccessible::UpdateHandler m_previousHandler = nullptr;
    QObject *m_watcher = nullptr;

    // Announcements.
    QList<Pending> m_pending;
    bool m_flushQueued = false;
    QList<Held> m_held;
    QPointer<QWidget> m_refocus; // the window reported active, whose focus is sent again

    // The popup menu's machine: the window under a menu over a control has its active changes
    // swallowed until it is active again (OverControl), and it is expected to be reported active
    // after a menu closed (ReactivationExpected); the first may outlast the second.
    bool m_windowQuiet = false;
    bool m_reactivationExpected = false;
    // What a menu entry wrote was said before the window was reported active again (the
    // report came late): the Focus is not sent once more after that report, which would cut
    // what was said short.
    QPointer<QWidget> m_saidBeforeReactivation; // the window it was said in

    // The control the reader was last sent a Focus for.
    QPointer<QWidget> m_lastFocus;
    std::optional<Closing> m_closing;
    // Orders the windows' showing and the focus coming into them.
    quint64 m_serial = 0;
};

} // namespace tk
