#include "toolkit/look.h"

#include "toolkit/type.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>

namespace tk {

namespace {

// Windows 2000 caption colours: a gradient from the caption colour to its second shade, and
// the caption text.
const QColor kActiveCaption(0x0A, 0x24, 0x6A);
const QColor kActiveCaptionEnd(0xA6, 0xCA, 0xF0);
const QColor kInactiveCaption(0x80, 0x80, 0x80);
const QColor kInactiveCaptionEnd(0xC0, 0xC0, 0xC0);
const QColor kInactiveCaptionText(0xD4, 0xD0, 0xC8);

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
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QMdiSubWindow *>(widget))
            widget->installEventFilter(this);
    }

    void unpolish(QWidget *widget) override
    {
        if (qobject_cast<QMdiSubWindow *>(widget))
            widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            static_cast<QWidget *>(watched)->update();
        return QProxyStyle::eventFilter(watched, event);
    }

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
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
        QProxyStyle::drawComplexControl(control, &classic, painter, widget);
        painter->restore();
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
    QApplication::setFont(caption, "QMdiSubWindowTitleBar");
}

} // namespace tk
