// What a screen reader reads of the toolkit's single-line field and how it edits it: the text,
// caret and selection through Qt's text interfaces (AT-SPI's Text and EditableText), each edit
// landing as the user's own.

#include "toolkit/widgets/edit.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tk {

namespace {

// Presents one field to a screen reader through three interfaces in a single object. It keeps no
// copy of the text, caret or selection: calls go through to the widget, so an answer matches the
// field as it is at that moment.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(LineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {}

    LineEdit *edit() const { return static_cast<LineEdit *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        // A new value for a read-only field is not written into it; the base class gets the call
        // instead, as it does for the other kinds of text.
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Text
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // The one selection has index 0. For another index, or with nothing selected, both ends
        // stay 0.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // The interface gives an end offset where the field wants a length: 3 to 7 becomes
        // setSelection(3, 4).
        if (index == 0)
            edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect local = edit()->characterRect(offset);
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = edit()->mapFromGlobal(point);
        // The point comes in screen coordinates and is mapped first; one outside the field has no
        // offset and gets -1.
        if (!edit()->rect().contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int start, int end) override
    {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        Q_UNUSED(offset);
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // EditableText
    void deleteText(int start, int end) override
    {
        edit()->setSelection(start, end - start);
        edit()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        // The field inserts at its caret, so the caret has to stand at the offset first.
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        // With the range selected first, the new text comes in its place.
        edit()->setSelection(start, end - start);
        edit()->insert(text);
    }
};

QAccessibleInterface *lineEditFactory(const QString &className, QObject *object)
{
    // Qt asks with the object's class name and then with those of its base classes, so a class
    // derived from LineEdit can be answered here too. The widget check comes before the cast;
    // nullptr leaves the object to other factories.
    if (className == QLatin1String("tk::LineEdit") && object && object->isWidgetType())
        return new LineEditAccessible(static_cast<LineEdit *>(object));
    return nullptr;
}

} // namespace

void installLineEditAccessibility()
{
    static bool installed = false;
    if (!installed) {
        // An interface Qt has already made for a field stays in its cache, so the factory has to
        // be installed before the first one is asked for.
        QAccessible::installFactory(lineEditFactory);
        installed = true;
    }
}

} // namespace tk
