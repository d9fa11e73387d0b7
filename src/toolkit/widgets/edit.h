#pragma once

#include "toolkit/widgets/textline.h"

#include <QString>
#include <QWidget>

#include <memory>

class QMenu;

namespace tk {

// The single-line edit field of the Windows toolkit. It holds up to 32 767 characters and
// takes pasted text up to its first line break, keeps one level of undo (a second Undo takes
// the first back), and draws as Qt's own field does in the classic style. Unlike Qt's field it
// lays out and draws only the stretch of text it shows, so a key costs the same at the
// thousandth character and at the limit (text with right-to-left characters is laid out whole,
// as Qt's field does). The names of its functions and signals are those of QLineEdit.
//
// What it holds and how the caret steps is a tk::TextLine (textline.h); this widget lays it
// out, draws it and routes the keyboard, the mouse, the clipboards and input methods to it.
// What a screen reader reads is in editaccess.h.
class LineEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
    Q_PROPERTY(QString selectedText READ selectedText)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
    Q_PROPERTY(bool undoAvailable READ isUndoAvailable)

public:
    static constexpr int kLimit = TextLine::kLimit; // a Windows edit field's default limit

    explicit LineEdit(QWidget *parent = nullptr);
    ~LineEdit() override;

    QString text() const;
    int maxLength() const;
    void setMaxLength(int length);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    int cursorPosition() const;
    void setCursorPosition(int position);
    // The text position nearest to a point of the field.
    int cursorPositionAt(const QPoint &pos) const;
    // Where the caret is drawn, in the field's coordinates.
    QRect cursorRect() const;
    // Where the character at a text position is drawn, in the field's coordinates.
    QRect characterRect(int position) const;

    bool hasSelectedText() const;
    QString selectedText() const;
    int selectionStart() const; // -1 without a selection
    int selectionEnd() const;
    int selectionLength() const;
    void setSelection(int start, int length);

    // Types text at the caret, over the selection, as a paste would.
    void insert(const QString &text);
    bool isUndoAvailable() const;

    // Undo, Cut, Copy, Paste, Delete and Select All, in Qt's words for its own field.
    QMenu *createStandardContextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

public slots:
    void setText(const QString &text);
    void clear();
    void selectAll();
    void deselect();
    void undo();
    void cut();
    void copy() const;
    void paste();
    void del();

signals:
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void returnPressed();
    void editingFinished();
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    struct Private;
    friend struct Private;
    std::unique_ptr<Private> d;
};

// Lets screen readers read and edit the toolkit's fields (once per program; editaccess.cpp).
void installLineEditAccessibility();

} // namespace tk
