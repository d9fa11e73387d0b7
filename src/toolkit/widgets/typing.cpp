#include "toolkit/widgets/typing.h"

#include <QKeyEvent>
#include <QString>

namespace tk {

// Qt's text controls type a key's text where QInputControl::isAcceptableInput() (qtbase
// src/gui/text/qinputcontrol.cpp, the same in Qt 6.4 and 6.8) says so.
bool typesText(const QKeyEvent *e, bool tabTypes)
{
    const QString text = e->text();
    if (text.isEmpty())
        return false;
    char32_t c = text.at(0).unicode();
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        c = QChar::surrogateToUcs4(text.at(0), text.at(1));
    if (QChar::category(c) == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_PrivateUse
        || (tabTypes && c == u'\t');
}

bool isAltBackspace(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Backspace
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

} // namespace tk
