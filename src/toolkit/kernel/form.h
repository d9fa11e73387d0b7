#pragma once

#include <QList>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QString>

class QMdiArea;
class QScreen;

namespace tk {

// What a close request does to a window.
enum class CloseAction { None, Hide, Destroy };

enum class Kind { MdiFrame, MdiChild, StayOnTop };
enum class Border { Single, Sizeable, Dialog };
enum class Placement { ScreenCentre, MdiDefault };

enum TitleButton { SystemMenu = 1, Minimize = 2, Maximize = 4, CloseButton = 8 };

// A window of the program. Its frame (kind, border, title-bar buttons, size, placement) is read
// from dynamic properties of its .ui file by applyFrame():
//   tkKind      "mdiFrame" | "mdiChild" | "stayOnTop"
//   tkBorder    "single" | "sizeable" | "dialog"
//   tkButtons   comma list of "systemMenu", "minimize", "maximize", "close" (may be empty)
//   tkPlacement "screenCentre" | "mdiDefault"
//   tkSizeIs    "client" (default) or "outer": what the .ui geometry gives
// The form's own geometry in the .ui is the client (or outer) size.
// Its words, properties of the .ui that name its controls and places, are resolved there too:
//   panes          the parts F6 goes round: comma list of parts, each a blank list of controls
//   hotSpotsAfter  the control after which the toolbar's hot spots join the tab order
//   accessibleParts (on a picture) the things drawn on it: "left,top,width,height text" each
// A word that names nothing is reported ("TForm1: form word ...", naming the property and the
// word) and left out, as an unknown frame property is.
class Form : public QMainWindow
{
    Q_OBJECT
public:
    // A form owned by another is destroyed with it, at the latest.
    explicit Form(Form *owner = nullptr);
    ~Form() override;

    Kind kind() const { return m_kind; }
    Border border() const { return m_border; }
    Placement placement() const { return m_placement; }
    int titleButtons() const { return m_buttons; }
    Form *owner() const { return m_owner; }

    // Make visible, bring to the front and activate; the first control in tab order takes the
    // focus when none had it. Centres a screen-centre window at its first showing only.
    void showForm();
    // Make visible and bring to the front, leaving the keyboard focus in the window that has
    // it (an explanation asked for with the keyboard).
    void showInFront();
    // Whether the last showing left the focus elsewhere.
    bool shownInFront() const { return m_inFront; }
    void hideForm();
    // Apply the close rule, as the close button would.
    bool requestClose();

    // The sub-window an MDI child lives in, once shown.
    QMdiSubWindow *subWindow() const { return m_sub; }
    // The controls that Tab and Shift+Tab go through, in order.
    QList<QWidget *> tabOrder() const { return tabChain(); }

    // The window's outer rectangle: its frame once the window manager has framed it, until
    // then the frame it is going to get at the place it was given.
    QRect outerGeometry() const;
    // Moves the window so that its outer rectangle starts at a point, framed or not yet.
    void moveOuterTo(QPoint topLeft);

    // The client size the frame was designed with.
    QSize designClientSize() const { return m_designClient; }
    // That size with the classic Windows frame around it.
    QSize designOuterSize() const;

    // The controls of each part that F6 goes round, as "panes" names them (those that exist).
    const QList<QList<QPointer<QWidget>>> &panes() const { return m_panes; }
    // The control that "hotSpotsAfter" names, or none.
    QWidget *hotSpotsAfter() const { return m_hotSpotsAfter; }

    // The program's single MDI area, where MDI children open.
    static void setMdiArea(QMdiArea *area);
    static QMdiArea *mdiArea();

    // Centre position for an outer size in a screen's work area (the screen less its panels),
    // as Windows placed first showings; a window larger than the area goes to its top-left.
    static QPoint centredPosition(const QSize &outer, const QRect &workArea);
    // Where a window's frame must go to lie inside the work area: as far inside as it can, its
    // top-left (the title bar) always in it.
    static QPoint keptInside(const QRect &frame, const QRect &workArea);

signals:
    // The window moved itself once its frame became known: re-centred by its real outer size,
    // or pulled back inside the work area.
    void placedAgain();

protected:
    // Reads the frame from the dynamic properties that setupUi() has set.
    void applyFrame();

    // Hooks with the Windows toolkit's handler semantics.
    virtual void formShow() {}
    virtual void formClose(CloseAction &action) { Q_UNUSED(action); }

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Tab and Shift+Tab move among this window's own controls, in its tab order: never into
    // an MDI child of the main window, nor out of an MDI child into its frame.
    bool focusNextPrevChild(bool next) override;
    // Escape asks a dialog or secondary window to close, as its close box does; the main
    // window and the MDI children stay.
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void resolveWords();
    void applyWindowFlags();
    void showAsMdiChild();
    void placeAtScreenCentre();
    QScreen *openingScreen() const;
    QRect workArea() const;
    qreal screenRatio() const;
    void fitWorkArea();
    QMargins expectedFrame() const;
    void keepReachable();
    void followScreen();
    void learnFrame();
    void fitClientArea();
    void focusFirstControlIfNone();
    QList<QWidget *> tabChain() const;

    Kind m_kind = Kind::StayOnTop;
    Border m_border = Border::Dialog;
    Placement m_placement = Placement::ScreenCentre;
    int m_buttons = CloseButton;
    QSize m_designClient;
    bool m_shownOnce = false;
    bool m_recentrePending = false;
    bool m_inFront = false;
    QPointer<Form> m_owner;
    QList<QPointer<Form>> m_owned;
    QPointer<QMdiSubWindow> m_sub;
    // What the window holds when the work area is too small for it: its contents in a scroll
    // area, and the size it was made with.
    QPointer<QWidget> m_contents;
    QSize m_fullSize;
    QMetaObject::Connection m_screenGeometry;
    bool m_followsScreen = false;
    bool m_placedInside = false;
    QList<QList<QPointer<QWidget>>> m_panes;
    QPointer<QWidget> m_hotSpotsAfter;
};

// One thing drawn on a picture, where it is drawn (in the picture's own pixels).
struct DrawnPart
{
    QRect area;
    QString text;
};
// The parts a picture's "accessibleParts" lists that are well formed (a place and a text), in
// order; its form reported the others, and those that lie off the picture, when it was built.
QList<DrawnPart> drawnParts(const QWidget *picture);

// Ends the event loop: the main window was closed. Nothing is asked and nothing is saved.
void endProgram();
// Whether endProgram() has run since the last resetProgramEnded().
bool programEnded();
void resetProgramEnded();

} // namespace tk
