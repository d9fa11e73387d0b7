#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QMargins>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QString>

class QAccessibleEvent;
class QAction;
class QEvent;
class QMdiSubWindow;
class QMenu;
class QObject;
class QTextCursor;
class QWidget;

// Every behaviour of Qt this program relies on that Qt's documentation does not promise, one
// function each. Each names the qtbase code it was read from (6.4.2 and 6.8.2) and, where the
// two differ or 6.8 has a public way, branches on QT_VERSION. Nothing else in the program may
// lean on these behaviours directly.
namespace tk::qtdetails {

// --- accessibility ---------------------------------------------------------------------------

// Passes an event to the platform bridge from inside our own update handler. Qt calls the
// handler instead of the bridge (qaccessible.cpp, QAccessible::updateAccessibility: "if
// (updateHandler) { updateHandler(event); return; }"), so the handler is taken out for the call.
// Qt has already applied a table's model change before the handler was called: that one is not
// passed again.
void sendToBridge(QAccessibleEvent *event);

// Has a screen reader speak text over `where` at once. Qt 6.8 has an announcement event (AT-SPI
// "object:announcement"). Qt 6.4 has none, and Orca does not speak a text-inserted event that no
// key or paste caused; it does speak a Notification object that becomes showing, named by the
// text.
void announce(QWidget *where, const QString &text);

// True for the event from which the AT-SPI bridge sends "window:activate" (atspiadaptor.cpp,
// notify(): a StateChanged with `active` on a Window). The bridge sends it as soon as Qt reports
// it, which on X11 comes after the Focus of the control in that window.
bool isWindowActivation(const QAccessibleEvent *event);

// Qt reports the showing of every widget to the bridge except a tool-tip's (qwidget.cpp,
// QWidgetPrivate::show_helper: "Tooltips are read aloud twice in MS narrator"): true for a
// widget whose ObjectShow the program must send itself.
bool showGoesUnreported(const QWidget *widget);

// The child widgets Qt's QAccessibleWidget lists as a widget's children, in creation order
// (qaccessiblewidget.cpp, childWidgets(): no windows, menus, focus frames, rubber bands or a spin
// box's field).
QList<QWidget *> accessibleChildWidgets(const QWidget *widget);

// The start and end of the character, word, sentence, visual line or paragraph around a text
// cursor, as Qt's own text areas tell them to a reader (qaccessible.cpp,
// QAccessible::qAccessibleTextBoundaryHelper, internal; the same in 6.4 and 6.8): lines are the
// lines shown, not the text's line breaks.
QPair<int, int> textBoundaries(const QTextCursor &cursor, QAccessible::TextBoundaryType type);

// --- widgets ---------------------------------------------------------------------------------

// The context menu Qt builds for a QLineEdit is named "qt_edit_menu" (qlineedit.cpp,
// createStandardContextMenu); ours for tk::LineEdit is named the same, so that every rule for
// field menus holds for both.
bool isFieldMenu(const QMenu *menu);
void markAsFieldMenu(QMenu *menu);

// The words of QLineEdit's context menu in Qt's own catalogue (context "QLineEdit", source
// texts such as "&Undo", qlineedit.cpp), in the language Qt speaks.
QString fieldMenuText(const char *sourceText);

// The widget a context menu was made for: a scroll area's viewport (named
// "qt_scrollarea_viewport", qabstractscrollarea.cpp) stands for the scroll area.
QObject *menuOwner(const QMenu *menu);

// Where QLineEdit keeps its text inside the frame (qlineedit.cpp, QLineEditPrivate's
// horizontalMargin 2 and verticalMargin 1), for a field of ours that must line up with Qt's.
QMargins lineEditTextMargins();

// The entries of a child window's system menu, found by the texts Qt gives them in its own
// catalogue (qmdisubwindow.cpp, QMdiSubWindowPrivate::createSystemMenu) and Close also by its
// standard short-cut. Any may be null.
struct SystemMenuEntries
{
    QAction *minimize = nullptr;
    QAction *stayOnTop = nullptr;
    QAction *close = nullptr;
};
SystemMenuEntries systemMenuEntries(QMdiSubWindow *frame);
QString systemMenuCloseText();

// The font class QMdiSubWindow reads for its caption (qmdisubwindow.cpp, changeEvent/ensure
// polished: QApplication::font("QMdiSubWindowTitleBar")).
const char *childCaptionFontClass();

// A mnemonic presses its button through animateClick(), whose click comes from the button's own
// timer a moment later (qabstractbutton.cpp, animateTimer.start(100, this) and timerEvent): true
// for that timer's event on the button a mnemonic pressed.
// (The button is looked at only for a timer event: it may be half destroyed at any other.)
bool isDelayedMnemonicClick(const QObject *watched, const QEvent *event,
                            const QPointer<QAbstractButton> &pressed);

// --- pictures --------------------------------------------------------------------------------

// The size in device pixels an icon engine is asked to draw by QIcon::pixmap(size, ratio):
// Qt 6.4 hands scaledPixmap() the size in device pixels already (size * ratio), Qt 6.8 the size
// in logical pixels with the ratio beside it (qicon.cpp, QIcon::pixmap).
QSize iconRequestInDevicePixels(const QSize &asked, qreal scale);

} // namespace tk::qtdetails
