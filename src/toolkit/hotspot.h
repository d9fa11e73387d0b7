#pragma once

#include <QAbstractButton>

namespace tk {

// An invisible click area over part of a picture. Its hint names it for screen readers; the
// hint shows as a tool-tip only when showHint is on (on Windows some areas took the setting
// from their parent, and the parent had tool-tips off).
// It never takes the focus, except while a screen reader is listening (toolkit/access.h): then
// Tab reaches it, Enter and Space press it and a focus rectangle shows where it is.
class HotSpot : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString hint READ hint WRITE setHint)
    Q_PROPERTY(bool showHint READ showHint WRITE setShowHint)
public:
    explicit HotSpot(QWidget *parent = nullptr);

    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    bool showHint() const { return m_showHint; }
    void setShowHint(bool on);

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void update();

    QString m_hint;
    bool m_showHint = true;
};

} // namespace tk
