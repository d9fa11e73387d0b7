#include "toolkit/widgets/lineedit.h"

#include "toolkit/util/qtdetails.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QInputMethodEvent>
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

// Whether text draws the same with shaping as without, in the field's font: only where every
// character is a letter of a script whose letters have one form each (Latin, Greek, Cyrillic)
// or a common sign, and one of the program's own face, which has no ligatures, no kerning and no
// marks to place. Arabic needs its letters joined (the face has Arabic letters, in their
// isolated forms) and Hebrew its points placed, which only shaping does; a face that stands in
// for a missing character may kern.
bool drawsAlikeUnshaped(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (c >= 0x20 && c < 0x7f)
            continue;
        switch (QChar::script(c)) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            break;
        default:
            return false;
        }
        if (QChar::isMark(c) || !metrics.inFontUcs4(c))
            return false;
    }
    return true;
}

// Qt lays out a field's whole text again at every key and at every paint, and skipping the
// shaping halves the cost of a key in a long line; it is skipped only where it changes nothing
// a reader sees.
void shapeAsNeeded(QLineEdit *edit, const QString &text)
{
    QFont font = edit->font();
    const bool unshaped = drawsAlikeUnshaped(text, font);
    if (bool(font.styleStrategy() & QFont::PreferNoShaping) == unshaped)
        return;
    font.setStyleStrategy(
        QFont::StyleStrategy(unshaped ? font.styleStrategy() | QFont::PreferNoShaping
                                      : font.styleStrategy() & ~QFont::PreferNoShaping));
    edit->setFont(font);
}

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
        } else if (event->type() == QEvent::InputMethod) {
            // What an input method is composing is drawn with the field's font too.
            if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
                const auto *im = static_cast<QInputMethodEvent *>(event);
                shapeAsNeeded(edit, edit->text() + im->preeditString());
            }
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
    shapeAsNeeded(edit, edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [edit](const QString &text) { shapeAsNeeded(edit, text); });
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
