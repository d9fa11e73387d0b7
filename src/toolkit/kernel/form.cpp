#include "toolkit/kernel/form.h"

#include "platform/platform.h"
#include "toolkit/kernel/events.h"
#include "toolkit/util/qtdetails.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace tk {

namespace {

QPointer<QMdiArea> s_mdiArea;
bool s_programEnded = false;

// Window-manager frame margins, learned from the first window of each border that got mapped.
// Fixed-size and resizable frames differ (openbox: 1/20/1/5 against 1/20/1/1). Kept in device
// pixels: the window manager draws the same frame on monitors of different scales.
QHash<int, QMargins> &learnedMargins()
{
    static QHash<int, QMargins> margins;
    return margins;
}

QMargins scaledMargins(const QMargins &m, qreal by)
{
    return {qRound(m.left() * by), qRound(m.top() * by), qRound(m.right() * by),
            qRound(m.bottom() * by)};
}

// The learned frame in the pixels of a screen of that many device pixels per pixel.
QMargins learnedFrame(int key, qreal dpr)
{
    return scaledMargins(learnedMargins().value(key), 1.0 / (dpr > 0 ? dpr : 1.0));
}

int frameKey(Border border) { return border == Border::Sizeable ? 1 : 0; }

// The name diagnostics give a form: its object name (TForm5), else its class.
QString formName(const QObject *form)
{
    return form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className())
                                        : form->objectName();
}

template <typename T>
struct Choice
{
    const char *name;
    T value;
};

constexpr Choice<Kind> kKinds[]
    = {{"mdiFrame", Kind::MdiFrame}, {"mdiChild", Kind::MdiChild}, {"stayOnTop", Kind::StayOnTop}};
constexpr Choice<Border> kBorders[]
    = {{"single", Border::Single}, {"sizeable", Border::Sizeable}, {"dialog", Border::Dialog}};
constexpr Choice<int> kButtons[] = {{"systemMenu", SystemMenu},
                                    {"minimize", Minimize},
                                    {"maximize", Maximize},
                                    {"close", CloseButton}};
constexpr Choice<Placement> kPlacements[]
    = {{"screenCentre", Placement::ScreenCentre}, {"mdiDefault", Placement::MdiDefault}};
constexpr Choice<bool> kSizeIs[] = {{"client", false}, {"outer", true}};

constexpr const char *kFrameProperties[]
    = {"tkKind", "tkBorder", "tkButtons", "tkPlacement", "tkSizeIs"};

template <typename T, std::size_t N>
QString knownNames(const Choice<T> (&choices)[N])
{
    QStringList names;
    for (const Choice<T> &c : choices)
        names.append(QLatin1String(c.name));
    return names.join(QLatin1String(", "));
}

// The value of one frame property; one that is absent gives the fallback silently, one that is
// not a known name gives it with a warning naming the form, the property and the value.
template <typename T, std::size_t N>
T parseChoice(const QObject *form, const char *property, const QString &value,
              const Choice<T> (&choices)[N], T fallback)
{
    for (const Choice<T> &c : choices) {
        if (value == QLatin1String(c.name))
            return c.value;
    }
    qWarning("%s: frame property %s has the unknown value \"%s\" (known: %s)",
             qPrintable(formName(form)), property, qPrintable(value),
             qPrintable(knownNames(choices)));
    return fallback;
}

template <typename T, std::size_t N>
T readChoice(const QObject *form, const char *property, const Choice<T> (&choices)[N], T fallback)
{
    const QVariant value = form->property(property);
    if (!value.isValid())
        return fallback;
    return parseChoice(form, property, value.toString(), choices, fallback);
}

int readButtons(const QObject *form)
{
    int buttons = 0;
    const auto names
        = form->property("tkButtons").toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : names)
        buttons |= parseChoice(form, "tkButtons", raw.trimmed(), kButtons, 0);
    return buttons;
}

// A dynamic property that looks like a frame property but is none of them.
void warnUnknownFrameProperties(const QObject *form)
{
    const auto names = form->dynamicPropertyNames();
    for (const QByteArray &name : names) {
        if (!name.startsWith("tk") || name.size() < 3
            || !std::isupper(static_cast<unsigned char>(name.at(2))))
            continue;
        if (std::ranges::any_of(kFrameProperties,
                                [&name](const char *known) { return name == known; }))
            continue;
        qWarning("%s: unknown frame property %s = \"%s\" (known: tkKind, tkBorder, tkButtons, "
                 "tkPlacement, tkSizeIs)",
                 qPrintable(formName(form)), name.constData(),
                 qPrintable(form->property(name.constData()).toString()));
    }
}

// One entry of a picture's "accessibleParts": four whole numbers, a blank, and the text.
std::optional<DrawnPart> parseDrawnPart(const QString &part)
{
    const qsizetype blank = part.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const QStringList numbers = part.left(blank).split(QLatin1Char(','));
    if (numbers.size() != 4)
        return std::nullopt;
    int n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = numbers.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    DrawnPart parsed{QRect(n[0], n[1], n[2], n[3]), part.mid(blank + 1).trimmed()};
    if (parsed.area.isEmpty() || parsed.text.isEmpty())
        return std::nullopt;
    return parsed;
}

void warnWord(const QObject *form, const char *property, const QString &word, const char *why)
{
    qWarning("%s: form word \"%s\" in %s %s", qPrintable(formName(form)), qPrintable(word),
             property, why);
}

// The classic Windows frame that the designed outer sizes were measured with.
QMargins classicFrame(Border border)
{
    return border == Border::Sizeable ? QMargins(4, 23, 4, 4) : QMargins(3, 22, 3, 3);
}

} // namespace

Form::Form(Form *owner)
    : QMainWindow(nullptr)
    , m_owner(owner)
{
    if (owner)
        owner->m_owned.append(this);
}

Form::~Form()
{
    // Owned windows go first; an MDI child is destroyed with its sub-window.
    const auto owned = m_owned;
    for (const QPointer<Form> &form : owned) {
        if (!form)
            continue;
        if (form->m_sub)
            delete form->m_sub.data();
        else
            delete form.data();
    }
}

void Form::setMdiArea(QMdiArea *area) { s_mdiArea = area; }

QMdiArea *Form::mdiArea() { return s_mdiArea; }

QPoint Form::centredPosition(const QSize &outer, const QRect &workArea)
{
    const int left = std::max(0, (workArea.width() - outer.width()) / 2);
    const int top = std::max(0, (workArea.height() - outer.height()) / 2);
    return workArea.topLeft() + QPoint(left, top);
}

QPoint Form::keptInside(const QRect &frame, const QRect &workArea)
{
    const int x = std::min(frame.left(), workArea.left() + workArea.width() - frame.width());
    const int y = std::min(frame.top(), workArea.top() + workArea.height() - frame.height());
    return {std::max(x, workArea.left()), std::max(y, workArea.top())};
}

QList<DrawnPart> drawnParts(const QWidget *picture)
{
    QList<DrawnPart> parts;
    const QStringList entries = picture->property("accessibleParts").toStringList();
    for (const QString &entry : entries) {
        if (std::optional<DrawnPart> part = parseDrawnPart(entry))
            parts.append(*part);
    }
    return parts;
}

// Words are looked up once, here, among the window's own controls as the .ui built them, so
// that a misspelt one is reported when the window is made rather than ignored when a key is
// pressed; the MDI children that come later into the main window are not its controls.
void Form::resolveWords()
{
    m_panes.clear();
    const QStringList parts
        = property("panes").toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QList<QPointer<QWidget>> members;
        const QStringList names = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &name : names) {
            if (auto *w = findChild<QWidget *>(name))
                members.append(w);
            else
                warnWord(this, "panes", name, "names no control of the window");
        }
        m_panes.append(members);
    }

    const QString after = property("hotSpotsAfter").toString().trimmed();
    m_hotSpotsAfter = after.isEmpty() ? nullptr : findChild<QWidget *>(after);
    if (!after.isEmpty() && !m_hotSpotsAfter)
        warnWord(this, "hotSpotsAfter", after, "names no control of the window");

    const auto controls = findChildren<QWidget *>();
    for (QWidget *w : controls) {
        const QVariant listed = w->property("accessibleParts");
        if (!listed.isValid())
            continue;
        const QByteArray where = "accessibleParts of " + w->objectName().toUtf8();
        if (!qobject_cast<QLabel *>(w)) {
            warnWord(this, where.constData(), w->objectName(),
                     "names no picture (a label that shows one)");
            continue;
        }
        const QStringList entries = listed.toStringList();
        for (const QString &entry : entries) {
            const std::optional<DrawnPart> part = parseDrawnPart(entry);
            if (!part)
                warnWord(this, where.constData(), entry,
                         "names no place (left,top,width,height and a text)");
            else if (!w->rect().contains(part->area))
                warnWord(this, where.constData(), entry, "names a place outside the picture");
        }
    }
}

QSize Form::designOuterSize() const { return m_designClient.grownBy(classicFrame(m_border)); }

void Form::applyFrame()
{
    warnUnknownFrameProperties(this);
    resolveWords();
    m_kind = readChoice(this, "tkKind", kKinds, Kind::StayOnTop);
    m_border = readChoice(this, "tkBorder", kBorders, Border::Dialog);
    m_buttons = readButtons(this);
    m_placement = readChoice(this, "tkPlacement", kPlacements, Placement::ScreenCentre);

    QSize client = size();
    if (readChoice(this, "tkSizeIs", kSizeIs, false))
        client = client.shrunkBy(classicFrame(m_border));
    m_designClient = client;

    setAttribute(Qt::WA_DeleteOnClose, false);

    if (m_kind == Kind::MdiChild && !mdiArea()) {
        // Release builds too: a child needs the main window's area to live in.
        qWarning("%s: an MDI child needs the main window's MDI area, and there is none yet; "
                 "it opens as a window of its own",
                 qPrintable(formName(this)));
        m_kind = Kind::StayOnTop;
    }

    if (m_kind == Kind::MdiChild) {
        QMdiArea *area = mdiArea();
        Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint;
        if (m_buttons & Maximize)
            flags |= Qt::WindowMaximizeButtonHint;
        if (m_buttons & CloseButton)
            flags |= Qt::WindowCloseButtonHint;
        // Opaque, so that a change inside does not make the sub-window repaint its whole frame
        // (title bar icons included) beneath it.
        setAutoFillBackground(true);
        m_sub = area->addSubWindow(this, flags);
        m_sub->setWindowIcon(QGuiApplication::windowIcon());
        m_sub->hide();
        // The system menu offers only what the title bar offers, and closes with Ctrl+F4 alone,
        // as on Windows, and only inside its own child. Qt's entries are known by the texts Qt
        // gives them in whatever language it speaks, and Close also by its standard short-cut.
        const qtdetails::SystemMenuEntries entries = qtdetails::systemMenuEntries(m_sub);
        for (QAction *hidden : {entries.minimize, entries.stayOnTop}) {
            if (hidden)
                hidden->setVisible(false);
        }
        if (QAction *closeEntry = entries.close) {
            closeEntry->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F4)});
            closeEntry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        } else {
            qWarning("%s: the system menu has no Close entry (\"%s\" or the short-cut %s); "
                     "Ctrl+F4 is not bound to it",
                     qPrintable(formName(this)), qPrintable(qtdetails::systemMenuCloseText()),
                     qPrintable(QKeySequence(QKeySequence::Close).toString()));
        }
        return;
    }

    applyWindowFlags();
    auto *altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    altF4->setContext(Qt::WindowShortcut);
    connect(altF4, &QShortcut::activated, this, &QWidget::close);

    if (m_border == Border::Sizeable)
        resize(client);
    else
        setFixedSize(client);
    fitClientArea();
}

void Form::fitClientArea()
{
    // The designed size is the client area: a menu bar comes on top of it. Its height is known
    // only once the layout has placed it. A window cut down to a small work area keeps the
    // size it was given there.
    if (!menuWidget() || !centralWidget() || !layout() || m_contents)
        return;
    layout()->activate();
    const int missing = m_designClient.height() - centralWidget()->height();
    if (missing == 0)
        return;
    const QSize outer(width(), height() + missing);
    if (m_border == Border::Sizeable)
        resize(outer);
    else
        setFixedSize(outer);
    layout()->activate();
}

void Form::applyWindowFlags()
{
    Qt::WindowFlags flags = m_border == Border::Dialog && m_kind != Kind::MdiFrame ? Qt::Dialog
                                                                                   : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_buttons & SystemMenu)
        flags |= Qt::WindowSystemMenuHint;
    if (m_buttons & Minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_buttons & Maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    if (m_buttons & CloseButton)
        flags |= Qt::WindowCloseButtonHint;
    if (m_kind == Kind::StayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
}

void Form::showForm()
{
    if (!testAttribute(Qt::WA_ShowWithoutActivating))
        m_inFront = false;
    if (m_kind == Kind::MdiChild) {
        showAsMdiChild();
        m_shownOnce = true;
        focusFirstControlIfNone();
        return;
    }
    if (platform::nativeWayland()) {
        // The compositor places the window and decides what is in front; a window mapped anew
        // comes on top, active.
        if (isVisible())
            platform::remapToFront(this);
        else
            show();
        m_shownOnce = true;
        focusFirstControlIfNone();
        return;
    }
    if (!isVisible()) {
        if (!m_shownOnce) {
            setScreen(openingScreen());
            fitWorkArea();
            if (m_placement == Placement::ScreenCentre)
                placeAtScreenCentre();
        }
        show();
        learnFrame();
        followScreen();
    } else if (isMinimized()) {
        showNormal();
    }
    m_shownOnce = true;
    if (platform::raiseWorks())
        raise();
    if (!m_inFront)
        activateWindow();
    focusFirstControlIfNone();
}

void Form::showInFront()
{
    QWidget *active = QApplication::activeWindow();
    if (m_kind == Kind::MdiChild || !active || active == this) {
        m_inFront = false;
        showForm();
        return;
    }
    m_inFront = true;
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    showForm();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // The offscreen platform activates every window it shows: the activation goes back.
    if (!platform::raiseWorks())
        active->activateWindow();
}

void Form::hideForm()
{
    if (m_sub)
        m_sub->hide();
    else
        hide();
}

bool Form::requestClose() { return m_sub ? m_sub->close() : close(); }

void Form::showAsMdiChild()
{
    QMdiArea *area = mdiArea();
    if (!m_shownOnce) {
        // Default placement for a new child: the next cascade step, three quarters of the area.
        const int step = m_sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_sub)
            + m_sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, m_sub);
        const int index = int(area->subWindowList().size()) - 1;
        const QSize areaSize = area->viewport()->size();
        const QSize sz(areaSize.width() * 3 / 4, areaSize.height() * 3 / 4);
        int offset = step * std::max(0, index);
        if (offset + sz.height() > areaSize.height() || offset + sz.width() > areaSize.width())
            offset = 0;
        m_sub->setGeometry(QRect(QPoint(offset, offset), sz));
    }
    const bool becomesVisible = !m_sub->isVisible();
    m_sub->show();
    area->setActiveSubWindow(m_sub);
    if (becomesVisible)
        formShow();
}

void Form::placeAtScreenCentre()
{
    const QRect area = workArea();
    if (area.isEmpty())
        return;
    const int key = frameKey(m_border);
    const bool known = learnedMargins().contains(key);
    const QMargins margins = known ? learnedFrame(key, screenRatio()) : QMargins();
    // Before the native window exists, move() places the frame's corner.
    move(centredPosition(size().grownBy(margins), area));
    m_recentrePending = !known;
}

QScreen *Form::openingScreen() const
{
    // The monitor of the window it is opened from (the active one, else its owner, else the
    // main window), as Windows opens a window beside its owner; the first window opens where
    // the mouse is, as desktops place a program's first window.
    QWidget *from = QApplication::activeWindow();
    if (!from || from == this)
        from = m_owner;
    if (!from) {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows) {
            auto *form = qobject_cast<Form *>(w);
            if (form && form != this && form->isVisible() && form->kind() == Kind::MdiFrame) {
                from = form;
                break;
            }
        }
    }
    if (from && from->screen())
        return from->screen();
    if (QScreen *under = QGuiApplication::screenAt(QCursor::pos()))
        return under;
    return QGuiApplication::primaryScreen();
}

qreal Form::screenRatio() const
{
    const QScreen *on = screen();
    return on ? on->devicePixelRatio() : devicePixelRatioF();
}

QRect Form::workArea() const
{
    QScreen *on = screen();
    if (!on)
        on = QGuiApplication::primaryScreen();
    return on ? on->availableGeometry() : QRect();
}

void Form::fitWorkArea()
{
    const QRect area = workArea();
    if (area.isEmpty() || !centralWidget() || m_kind == Kind::MdiChild)
        return;
    if (!m_fullSize.isValid())
        m_fullSize = size();
    // The frame around the window: its own once it is up, else as learned from a window
    // already up, else as Windows draws it.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins margins = isVisible() && frame != inner
        ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                   frame.right() - inner.right(), frame.bottom() - inner.bottom())
        : expectedFrame();
    QSize room = area.size().shrunkBy(margins);
    // At a fractional scale the frame, drawn in device pixels, lands up to a pixel of layout
    // further than its rounded margins say.
    const qreal dpr = devicePixelRatioF();
    if (dpr != std::floor(dpr))
        room -= QSize(1, 1);
    QSize fits = m_fullSize.boundedTo(room);
    if (fits != m_fullSize) {
        // The scroll bar that one side needs comes out of the other, where there is room.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (fits.height() < m_fullSize.height())
            fits.setWidth(std::min(fits.width() + bar, room.width()));
        if (fits.width() < m_fullSize.width())
            fits.setHeight(std::min(fits.height() + bar, room.height()));
    }
    if (fits == size())
        return;
    if (fits != m_fullSize && !m_contents) {
        // Too big for the work area: the window takes what there is, and its contents scroll.
        if (layout())
            layout()->activate();
        QWidget *contents = takeCentralWidget();
        contents->setMinimumSize(contents->size());
        auto *scroller = new QScrollArea;
        scroller->setObjectName(QStringLiteral("tkWorkAreaScroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        // The scrolling is the window's, not a control of its own: Tab goes past it.
        scroller->setFocusPolicy(Qt::NoFocus);
        scroller->setWidget(contents);
        setCentralWidget(scroller);
        m_contents = contents;
        // A control reached with the keyboard scrolls into view.
        connect(qApp, &QApplication::focusChanged, scroller, [scroller](QWidget *, QWidget *now) {
            if (now && scroller->widget() && scroller->widget()->isAncestorOf(now))
                scroller->ensureWidgetVisible(now);
        });
    }
    if (m_border == Border::Sizeable)
        resize(fits);
    else
        setFixedSize(fits);
}

// The frame a window gets from the window manager: as learned from a window already up, else
// as Windows draws it.
QMargins Form::expectedFrame() const
{
    const int key = frameKey(m_border);
    return learnedMargins().contains(key) ? learnedFrame(key, screenRatio())
                                          : classicFrame(m_border);
}

QRect Form::outerGeometry() const
{
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame != inner || !platform::windowsGetFrames())
        return frame;
    // Shown but not framed yet: the place it was given is where the window manager puts the
    // frame's corner (north-west gravity), with the frame around the client area.
    return QRect(inner.topLeft(), inner.size().grownBy(expectedFrame()));
}

void Form::moveOuterTo(QPoint topLeft)
{
    if (frameGeometry() != geometry() || !platform::windowsGetFrames()) {
        move(topLeft);
        return;
    }
    // Not framed yet, a move places the client area.
    const QMargins frame = expectedFrame();
    move(topLeft + QPoint(frame.left(), frame.top()));
}

void Form::keepReachable()
{
    const QRect area = workArea();
    if (area.isEmpty() || !isVisible())
        return;
    const QRect inner = geometry();
    const QRect frame = frameGeometry();
    if (frame != inner) {
        const QPoint inside = keptInside(frame, area);
        if (inside != frame.topLeft())
            move(inside);
        return;
    }
    // Not framed (yet) at its size, as right after it grew with the work area: the window
    // manager frames it later and tells of no move then, so it is kept inside with the frame it
    // is going to get. Until it is framed, a move places the client area.
    const QRect coming = inner.marginsAdded(expectedFrame());
    const QPoint inside = keptInside(coming, area);
    if (inside != coming.topLeft())
        move(inner.topLeft() + (inside - coming.topLeft()));
}

void Form::followScreen()
{
    QWindow *window = windowHandle();
    if (!window || m_followsScreen)
        return;
    m_followsScreen = true;
    // A screen that changes size or loses room to a panel, or another screen the window moves
    // to, keeps the window inside the room there is.
    auto refit = [this] {
        m_placedInside = false;
        fitWorkArea();
        keepReachable();
    };
    auto watch = [this, refit](QScreen *on) {
        disconnect(m_screenGeometry);
        if (on)
            m_screenGeometry = connect(on, &QScreen::availableGeometryChanged, this, refit);
    };
    watch(window->screen());
    connect(window, &QWindow::screenChanged, this, [watch, refit](QScreen *on) {
        watch(on);
        refit();
    });
}

void Form::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    learnFrame();
}

void Form::learnFrame()
{
    if (!isWindow())
        return;
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner)
        return;
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // In device pixels, from the native window: the widget keeps the frame it measured on the
    // screen it left until it is moved again.
    const QWindow *native = windowHandle();
    const QMargins device = native
        ? scaledMargins(native->frameMargins(), native->devicePixelRatio())
        : scaledMargins(margins, screenRatio());
    if (!device.isNull())
        learnedMargins().insert(frameKey(m_border), device);
    if (m_recentrePending) {
        // The frame became known only once the window was up: centre by the real outer size.
        m_recentrePending = false;
        fitWorkArea();
        const QRect area = workArea();
        if (!area.isEmpty()) {
            const QPoint want = centredPosition(frameGeometry().size(), area);
            if (frame.topLeft() != want)
                move(want);
        }
        emit placedAgain();
    } else if (!m_placedInside) {
        // Until the window has once lain inside the work area since it was placed, the real
        // frame (rounded to the layout's pixels at a fractional scale) may still stick out.
        if (workArea().contains(frame)) {
            m_placedInside = true;
        } else {
            fitWorkArea();
            keepReachable();
            emit placedAgain();
        }
    }
}

void Form::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    fitClientArea();
    if (m_kind != Kind::MdiChild && platform::nativeWayland())
        platform::refuseMaximise(this);
    if (platform::beingRemapped(this))
        return;
    // An MDI child's own widget is hidden and shown again by every maximise and restore; it
    // becomes visible only when its sub-window does (showAsMdiChild).
    if (!event->spontaneous() && m_kind != Kind::MdiChild)
        formShow();
}

void Form::closeEvent(QCloseEvent *event)
{
    CloseAction action = m_kind == Kind::MdiChild ? CloseAction::None : CloseAction::Hide;
    formClose(action);

    if (m_kind == Kind::MdiFrame) {
        if (action == CloseAction::None) {
            event->ignore();
        } else {
            event->accept();
            endProgram();
        }
        return;
    }

    switch (action) {
    case CloseAction::None:
        event->ignore();
        break;
    case CloseAction::Hide:
        if (m_sub) {
            event->ignore();
            m_sub->hide();
        } else {
            event->accept();
        }
        break;
    case CloseAction::Destroy:
        event->accept();
        // A sub-window deletes itself (and this form) once the close is through.
        if (!m_sub)
            deleteLater();
        break;
    }
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_kind == Kind::StayOnTop
        && !event->isAutoRepeat()) {
        requestClose();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QList<QWidget *> Form::tabChain() const
{
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !w->isVisibleTo(this) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        // Controls of another window that lives inside this one are that window's.
        bool own = true;
        for (QWidget *p = w; p && p != this; p = p->parentWidget()) {
            if (qobject_cast<QMdiArea *>(p) || qobject_cast<QMdiSubWindow *>(p)
                || qobject_cast<Form *>(p)) {
                own = false;
                break;
            }
        }
        if (own && !chain.contains(w))
            chain.append(w);
    }
    return chain;
}

bool Form::focusNextPrevChild(bool next)
{
    const QList<QWidget *> chain = tabChain();
    if (chain.isEmpty())
        return true;
    // The focus may sit inside a control (the edit field of a drop-down box).
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (QWidget *w = focus; w && at < 0 && w != this; w = w->parentWidget())
        at = chain.indexOf(w);
    const qsizetype n = chain.size();
    qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    if (at < 0 && focus && isAncestorOf(focus)) {
        // A part that Tab does not stop at (a hot spot, a group box reached by F6): on to the
        // control that follows it, or precedes it, in the focus chain.
        QWidget *w = next ? focus->nextInFocusChain() : focus->previousInFocusChain();
        for (int guard = 0; w && w != focus && guard < 10000; ++guard) {
            if (const qsizetype i = chain.indexOf(w); i >= 0) {
                to = i;
                break;
            }
            w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        }
    }
    // A control that hides with the focus passes it on; the user did not arrive anywhere.
    const bool byProgram = focus && !focus->isVisible();
    const Qt::FocusReason reason = byProgram ? Qt::OtherFocusReason
        : next                               ? Qt::TabFocusReason
                                             : Qt::BacktabFocusReason;
    chain.at(to)->setFocus(reason);
    return true;
}

void Form::focusFirstControlIfNone()
{
    const ProgramFocus byProgram;
    QWidget *current = focusWidget();
    if (current && current != this && current->isVisible())
        return;
    QWidget *w = nextInFocusChain();
    while (w && w != this) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}

void endProgram()
{
    s_programEnded = true;
    QCoreApplication::exit(0);
}

bool programEnded() { return s_programEnded; }

void resetProgramEnded() { s_programEnded = false; }

} // namespace tk
