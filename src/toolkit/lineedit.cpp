#include "toolkit/lineedit.h"

#include "toolkit/qtdetails.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QValidator>

namespace tk {

namespace {

// The first line break at or after from, or -1.
qsizetype firstLineBreak(const QString &text, qsizetype from)
{
    qsizetype first = -1;
    for (const QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::LineSeparator),
                          QChar(QChar::ParagraphSeparator)}) {
        const qsizetype at = text.indexOf(c, from);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first;
}

// The field's text never holds a line break, so any break in it came with what was just
// inserted, which ends at the caret. Windows keeps the inserted text up to its first break:
// everything from that break to the caret goes.
class SingleLine : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &text, int &pos) const override
    {
        const qsizetype first = firstLineBreak(text, 0);
        if (first < 0)
            return Acceptable;
        if (first < pos) {
            text.remove(first, pos - first);
            pos = int(first);
        }
        // A break after the caret (text that held one before the rule applied) ends the line.
        const qsizetype later = firstLineBreak(text, first);
        if (later >= 0)
            text.truncate(later);
        pos = std::min(pos, int(text.size()));
        return Acceptable;
    }
};

class SingleLineRules : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                makeSingleLine(edit);
            else if (auto *menu = qobject_cast<QMenu *>(watched))
                withoutPictures(menu);
        }
        return false;
    }

private:
    // The context menus Qt builds for its fields (named qt_edit_menu) and its text areas (made
    // for the area's viewport) carry the icon theme's edit-* pictures; Windows draws these menus
    // without any. A menu is polished as it pops up, when it holds all its entries.
    static void withoutPictures(QMenu *menu)
    {
        QObject *owner = qtdetails::menuOwner(menu);
        const bool textArea = qobject_cast<QPlainTextEdit *>(owner)
            || qobject_cast<QTextEdit *>(owner);
        if (!qtdetails::isFieldMenu(menu) && !textArea)
            return;
        for (QAction *action : menu->actions())
            action->setIconVisibleInMenu(false);
    }
};

} // namespace

void makeSingleLine(QLineEdit *edit)
{
    if (edit->validator())
        return; // a spin box's field, or one that already checks its input
    edit->setValidator(new SingleLine(edit));
    // Qt lays out a field's whole text again at every key and at every paint. The program's
    // face, drawn from the pixels of the bitmap MS Sans Serif, has no ligatures or kerning, so
    // text in simple scripts needs no shaping: skipping it halves the cost of a key in a long
    // line (scripts that need shaping keep it).
    QFont font = edit->font();
    if (!(font.styleStrategy() & QFont::PreferNoShaping)) {
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        edit->setFont(font);
    }
}

void installSingleLineRules(QApplication &app)
{
    static SingleLineRules *rules = nullptr;
    if (!rules) {
        rules = new SingleLineRules(&app);
        app.installEventFilter(rules);
    }
}

} // namespace tk
