#include "toolkit/kernel/explain.h"

#include "toolkit/kernel/events.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QTreeWidget>

namespace tk {

namespace {

// A list's selection moved by the keyboard; a mouse click explains itself on release.
bool byKeyboard() { return QGuiApplication::mouseButtons() == Qt::NoButton; }

void onClickEvent(QWidget *window, QWidget *control, const std::function<void()> &say)
{
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Only an item chosen from the list: typing says nothing.
        QObject::connect(combo, &QComboBox::activated, window, say);
    } else if (auto *list = qobject_cast<QListWidget *>(control)) {
        QObject::connect(list, &QListWidget::itemClicked, window, say);
        QObject::connect(list, &QListWidget::itemSelectionChanged, window, [say] {
            if (byKeyboard())
                say();
        });
    } else if (auto *outline = qobject_cast<QTreeWidget *>(control)) {
        QObject::connect(outline, &QTreeWidget::itemClicked, window, say);
        // From the keyboard: a move of the current node, and Space or Enter on it.
        QObject::connect(outline, &QTreeWidget::currentItemChanged, window, [say, outline] {
            if (byKeyboard() && outline->hasFocus())
                say();
        });
        onKeyboardClick(outline, say);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // Buttons and check boxes click by keyboard too (Space, the mnemonic).
        QObject::connect(button, &QAbstractButton::clicked, window, say);
    } else {
        // A control whose click only explains it: the keyboard's focus arriving on it does
        // too, since an edit field types the keys that would click it.
        onClick(control, say);
        onKeyboardArrival(control, say);
    }
}

bool onChangeEvent(QWidget *window, QWidget *control, const std::function<void()> &say)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo)
        return false;
    QObject::connect(combo, &QComboBox::editTextChanged, window, say);
    return true;
}

} // namespace

void explainThemselves(QWidget *window, std::span<const Explanation> rows,
                       const std::function<void(const QString &line)> &say)
{
    const QString windowName = window->objectName();
    for (const Explanation &row : rows) {
        const QString handler = QString::fromLatin1(row.handler);
        const bool click = handler.endsWith(QLatin1String("Click"));
        const bool change = handler.endsWith(QLatin1String("Change"));
        if (!click && !change) {
            qWarning("%s: handler %s names no event this toolkit knows (Click, Change)",
                     qPrintable(windowName), row.handler);
            continue;
        }
        QStringList controls{handler.chopped(click ? 5 : 6)};
        for (const char *other : row.sharedBy)
            controls.append(QString::fromLatin1(other));
        const QString line = QString::fromUtf8(row.line);
        const std::function<void()> explain = [say, line] { say(line); };
        for (const QString &name : std::as_const(controls)) {
            auto *control = window->findChild<QWidget *>(name);
            if (!control) {
                qWarning("%s: no control %s for handler %s", qPrintable(windowName),
                         qPrintable(name), row.handler);
                continue;
            }
            if (click)
                onClickEvent(window, control, explain);
            else if (!onChangeEvent(window, control, explain))
                qWarning("%s: %s has no Change event for handler %s", qPrintable(windowName),
                         qPrintable(name), row.handler);
        }
    }
}

} // namespace tk
