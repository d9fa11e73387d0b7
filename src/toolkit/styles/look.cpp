#include "toolkit/styles/look.h"

#include "toolkit/styles/type.h"
#include "toolkit/util/qtdetails.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIconEngine>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

#include <cmath>
#include <cstring>

namespace tk {

namespace {

// Windows 2000 caption colours: a gradient from the caption colour to its second shade, and
// the caption text.
const QColor kActiveCaption(0x0A, 0x24, 0x6A);
const QColor kActiveCaptionEnd(0xA6, 0xCA, 0xF0);
const QColor kInactiveCaption(0x80, 0x80, 0x80);
const QColor kInactiveCaptionEnd(0xC0, 0xC0, 0xC0);
const QColor kInactiveCaptionText(0xD4, 0xD0, 0xC8);

// Whether the painter paints on more device pixels than pixels: at two or three each pixel of
// the classic look becomes a block, at an in-between scale one or two device pixels wide, so
// that no line and no gap between letters is lost.
bool paintsEnlarged(const QPainter *painter)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    return device && device->devicePixelRatio() > 1.0 + 1e-6;
}

// Draws what draw() paints in rect as it looks at one device pixel per pixel, enlarged pixel
// for pixel onto painter (each device pixel takes the colour of the pixel its centre lies in);
// false (and nothing drawn) unless painter paints enlarged, moved by whole pixels only.
template <typename Draw>
bool drawnAtOne(QPainter *painter, const QRect &rect, Draw &&draw)
{
    if (!paintsEnlarged(painter) || rect.isEmpty())
        return false;
    const QTransform world = painter->worldTransform();
    if (world.type() > QTransform::TxTranslate || world.dx() != std::floor(world.dx())
        || world.dy() != std::floor(world.dy()))
        return false;
    QImage one(rect.size(), QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::transparent);
    {
        QPainter p(&one);
        p.setFont(painter->font());
        p.setPen(painter->pen());
        p.setBrush(painter->brush());
        p.setBackground(painter->background());
        p.setBackgroundMode(painter->backgroundMode());
        p.setLayoutDirection(painter->layoutDirection());
        p.setRenderHints(painter->renderHints());
        // Patterns (a scroll bar's checkered groove) keep their place on the grid.
        p.setBrushOrigin(painter->brushOrigin() - rect.topLeft());
        p.translate(-rect.topLeft());
        draw(&p);
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(rect, one);
    painter->restore();
    return true;
}

// A label draws a picture made for another density than its screen's enlarged with smoothing.
// It is given the picture enlarged to its screen's device pixels, each pixel of the picture
// taking the device pixels nearest to it: at a whole scale blocks of 2×2 or 3×3, at an
// in-between one no colour the picture lacks. The picture as it was set is kept beside it.
void showPixelForPixel(QLabel *label)
{
    const QPixmap shown = label->pixmap();
    const qreal ratio = label->devicePixelRatioF();
    if (shown.isNull() || qFuzzyCompare(shown.devicePixelRatio(), ratio))
        return;
    QPixmap original = shown;
    const QVariant kept = label->property("tkPicture");
    if (kept.isValid() && label->property("tkPictureShown").toLongLong() == shown.cacheKey())
        original = kept.value<QPixmap>();
    const QSizeF logical = QSizeF(original.size()) / original.devicePixelRatio();
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    QPixmap enlarged = QPixmap::fromImage(
        original.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    enlarged.setDevicePixelRatio(ratio);
    label->setProperty("tkPicture", original);
    label->setProperty("tkPictureShown", enlarged.cacheKey());
    label->setPixmap(enlarged);
}

// The mark on a caption button, drawn for the size asked in whole pixels, centred: a cross of
// two-pixel strokes (close), a box with a thick top (maximise), a bar (minimise), two boxes
// (restore). Disabled, it is grey over a white shadow, as Windows etches it.
class CaptionMark : public QIconEngine
{
public:
    explicit CaptionMark(QStyle::StandardPixmap kind)
        : m_kind(kind)
    {}

    QIconEngine *clone() const override { return new CaptionMark(m_kind); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QColor ink = mode == QIcon::Disabled ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black);
        if (mode == QIcon::Disabled)
            drawMark(painter, rect.translated(1, 1), Qt::white);
        drawMark(painter, rect, ink);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // Drawn at one device pixel per pixel; the style enlarges it with the rest.
        Q_UNUSED(scale);
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

private:
    void drawMark(QPainter *p, const QRect &r, const QColor &ink) const
    {
        // Rows of the mark, '#' for ink.
        static const char *const kClose[]
            = {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
        static const char *const kMax[] = {"#########", "#########", "#.......#", "#.......#",
                                           "#.......#", "#.......#", "#.......#", "#########"};
        static const char *const kMin[] = {"######", "######"};
        static const char *const kNormal[] = {"..######", "..######", "..#....#",
                                              "######.#", "######.#", "#....###",
                                              "#....#..", "#....#..", "######.."};
        const char *const *rows = kClose;
        int count = 7;
        switch (m_kind) {
        case QStyle::SP_TitleBarMaxButton:
            rows = kMax;
            count = 8;
            break;
        case QStyle::SP_TitleBarMinButton:
            rows = kMin;
            count = 2;
            break;
        case QStyle::SP_TitleBarNormalButton:
            rows = kNormal;
            count = 9;
            break;
        default:
            break;
        }
        const int width = int(std::strlen(rows[0]));
        const int left = r.left() + (r.width() - width) / 2;
        // The minimise bar sits at the foot of where the other marks stand.
        const int height = m_kind == QStyle::SP_TitleBarMinButton ? 8 : count;
        const int top = r.top() + (r.height() - height) / 2 + (height - count);
        for (int y = 0; y < count; ++y) {
            for (int x = 0; rows[y][x]; ++x) {
                if (rows[y][x] == '#')
                    p->fillRect(QRect(left + x, top + y, 1, 1), ink);
            }
        }
    }

    QStyle::StandardPixmap m_kind;
};

// Qt's "Windows" style with what it draws differently from the Windows toolkit.
class ClassicStyle : public QProxyStyle
{
public:
    ClassicStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
    {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        switch (metric) {
        // Windows puts a check box's or radio button's caption 4 pixels after the box.
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    // An MDI child's caption follows the activation of its frame window, which Qt repaints
    // only when the palette differs between active and inactive (the system colours do not).
    // A picture shows pixel for pixel too (labels watched for it).
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QMdiSubWindow *>(widget) || qobject_cast<QLabel *>(widget))
            widget->installEventFilter(this);
    }

    void unpolish(QWidget *widget) override
    {
        if (qobject_cast<QMdiSubWindow *>(widget) || qobject_cast<QLabel *>(widget))
            widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto *label = qobject_cast<QLabel *>(watched))
                showPixelForPixel(label);
        } else if ((event->type() == QEvent::WindowActivate
                    || event->type() == QEvent::WindowDeactivate)
                   && qobject_cast<QMdiSubWindow *>(watched)) {
            static_cast<QWidget *>(watched)->update();
        }
        return QProxyStyle::eventFilter(watched, event);
    }

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // On a screen of more device pixels than pixels each part of a control is drawn as at one
    // and enlarged pixel for pixel: frames, bevels, check marks, scroll bars and text become
    // blocks of 2×2 or 3×3, as Windows enlarges its classic look, where Qt's own lines would
    // stay one device pixel thin (or, at an in-between scale, vanish between two).
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (!drawnAtOne(painter, option->rect, [&](QPainter *one) {
                QProxyStyle::drawPrimitive(element, option, one, widget);
            }))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (!drawnAtOne(painter, option->rect, [&](QPainter *one) {
                QProxyStyle::drawControl(element, option, one, widget);
            }))
            QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        if (!drawnAtOne(painter, option->rect,
                        [&](QPainter *one) { drawComplexAtScale(control, option, one, widget); }))
            drawComplexAtScale(control, option, painter, widget);
    }

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override
    {
        // Text may reach out of its rectangle (a mnemonic's underline below it).
        const QRect reach
            = rect.united(QFontMetrics(painter->font()).boundingRect(rect, flags, text))
                  .adjusted(-2, -2, 2, 2);
        if (!drawnAtOne(painter, reach, [&](QPainter *one) {
                QProxyStyle::drawItemText(one, rect, flags, pal, enabled, text, textRole);
            }))
            QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    }

    void drawItemPixmap(QPainter *painter, const QRect &rect, int alignment,
                        const QPixmap &pixmap) const override
    {
        if (!drawnAtOne(painter, rect, [&](QPainter *one) {
                QProxyStyle::drawItemPixmap(one, rect, alignment, pixmap);
            }))
            QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
    }

private:
    void drawComplexAtScale(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
        if (control != CC_TitleBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // An MDI child's caption is active only while its frame window is the active window,
        // and its text is bold.
        const bool active = (bar->state & State_Active) && (!widget || widget->isActiveWindow());
        QStyleOptionTitleBar classic(*bar);
        if (active) {
            classic.state |= State_Active;
            classic.titleBarState |= State_Active;
        } else {
            classic.state &= ~State_Active;
            classic.titleBarState &= ~State_Active;
        }
        const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
        classic.palette.setCurrentColorGroup(group);
        classic.palette.setColor(group, QPalette::Highlight,
                                 active ? kActiveCaption : kInactiveCaption);
        classic.palette.setColor(group, QPalette::Base,
                                 active ? kActiveCaptionEnd : kInactiveCaptionEnd);
        classic.palette.setColor(group, QPalette::HighlightedText,
                                 active ? QColor(Qt::white) : kInactiveCaptionText);
        QFont bold = painter->font();
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
        classic.fontMetrics = QFontMetrics(bold);
        const QRect label = subControlRect(CC_TitleBar, &classic, SC_TitleBarLabel, widget);
        // A caption too long for the bar ends in three dots, as Windows shortens it. (The room
        // is what Qt's own shortening leaves the caption.)
        const QString full = classic.text.endsWith(QChar(0x2026)) && widget ? widget->windowTitle()
                                                                            : classic.text;
        const int room = label.width() - 4;
        const int dot = classic.fontMetrics.horizontalAdvance(QLatin1Char('.'));
        const bool dots = classic.fontMetrics.horizontalAdvance(full) > room;
        const QString caption = dots ? fitting(full, classic.fontMetrics, room - 3 * dot) : full;
        // The window's 16×16 picture, as it is, centred on its button.
        const QRect menuButton = subControlRect(CC_TitleBar, &classic, SC_TitleBarSysMenu, widget);
        const bool ownIcon = (classic.subControls & SC_TitleBarSysMenu)
            && (classic.titleBarFlags & Qt::WindowSystemMenuHint) && !classic.icon.isNull()
            && classic.icon.availableSizes().contains(QSize(16, 16));
        if (ownIcon)
            classic.subControls &= ~SC_TitleBarSysMenu;
        // The caption's text is drawn here, over the gradient Qt draws.
        classic.text.clear();
        QProxyStyle::drawComplexControl(control, &classic, painter, widget);
        if (classic.subControls & SC_TitleBarLabel) {
            painter->setPen(classic.palette.color(group, QPalette::HighlightedText));
            const QRect text = label.adjusted(2, 0, 0, 0);
            constexpr int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
            painter->drawText(text, flags, caption);
            // One dot at a time: the face would join three into its ellipsis.
            int x = text.left() + classic.fontMetrics.horizontalAdvance(caption);
            for (int i = 0; dots && i < 3; ++i, x += dot)
                painter->drawText(QRect(x, text.top(), dot, text.height()),
                                  flags | Qt::TextDontClip, QStringLiteral("."));
        }
        if (ownIcon) {
            const QPixmap small = classic.icon.pixmap(QSize(16, 16), 1.0);
            const QRect place(QPoint(0, 0), QSize(16, 16));
            painter->drawPixmap(place.translated(menuButton.center() - place.center()), small);
        }
        painter->restore();
    }

    // The longest start of text that fits width.
    static QString fitting(const QString &text, const QFontMetrics &metrics, int width)
    {
        qsizetype keep = text.size();
        while (keep > 0 && metrics.horizontalAdvance(text.left(keep)) > width)
            --keep;
        return text.left(keep);
    }

public:
    // The caption buttons' marks, drawn crisp in one colour as Windows draws them.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        switch (icon) {
        case SP_TitleBarCloseButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarMinButton:
        case SP_TitleBarNormalButton:
            return QIcon(new CaptionMark(icon));
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
        }
    }
};

// Qt's catalogue without its key names: the client's menus write "Shift+F1" and "Ctrl+F4" in
// English whatever the language of Windows.
class QtCatalogue : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QShortcut") == 0)
            return {};
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

// Qt's own texts (the edit fields' menu, the MDI system menu) in the tutorial's language.
void loadQtTranslations(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalogue : {"qtbase_es", "qt_es"}) {
        auto *translator = new QtCatalogue(&app);
        if (translator->load(QLatin1String(catalogue), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace

QStyle *newClassicStyle() { return new ClassicStyle; }

void paintPixelForPixel(QPainter *painter, const QRect &rect,
                        const std::function<void(QPainter *)> &draw)
{
    if (!drawnAtOne(painter, rect, draw))
        draw(painter);
}

void applyClassicLook(QApplication &app)
{
    loadQtTranslations(app);
    app.setStyle(newClassicStyle());

    const QColor face(0xD4, 0xD0, 0xC8);
    QPalette pal;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, face);
        pal.setColor(group, QPalette::Button, face);
        pal.setColor(group, QPalette::Light, Qt::white);
        pal.setColor(group, QPalette::Midlight, face);
        pal.setColor(group, QPalette::Mid, QColor(0x80, 0x80, 0x80));
        pal.setColor(group, QPalette::Dark, QColor(0x80, 0x80, 0x80));
        pal.setColor(group, QPalette::Shadow, QColor(0x40, 0x40, 0x40));
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::AlternateBase, face);
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::WindowText, Qt::black);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
        pal.setColor(group, QPalette::BrightText, Qt::white);
        pal.setColor(group, QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        pal.setColor(group, QPalette::ToolTipText, Qt::black);
        pal.setColor(group, QPalette::Link, QColor(0x00, 0x00, 0xFF));
        pal.setColor(group, QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    }
    const QColor grey(0x80, 0x80, 0x80);
    pal.setColor(QPalette::Disabled, QPalette::Text, grey);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, grey);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, grey);
    app.setPalette(pal);

    app.setFont(classicFont(11));
    QFont caption = classicFont(11);
    caption.setBold(true);
    QApplication::setFont(caption, qtdetails::childCaptionFontClass());
}

} // namespace tk
