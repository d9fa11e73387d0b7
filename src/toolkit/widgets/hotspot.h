#pragma once

#include <QAbstractButton>
#include <QBasicTimer>

namespace tk {

// An invisible click area over part of a picture. Its hint names it for screen readers; the
// hint shows as a tool-tip only when showHint is on (on Windows some areas took the setting
// from their parent, and the parent had tool-tips off).
// The mouse never gives it the focus. The keyboard does: F6 reaches the toolbar and the arrow
// keys go from one hot spot to the next (and, while a screen reader is listening, Tab too,
// toolkit/access.h). A focused hot spot shows a focus rectangle and its tool-tip, and Enter
// and Space press it.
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
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void update();
    void showTip();

    QString m_hint;
    bool m_showHint = true;
    QBasicTimer m_tipTimer;
};

// Whether a tool-tip's text is the hint of the hot spot that has the focus or lies under the
// mouse: the tip then tells a screen reader nothing it has not just said as the hot spot's name,
// and told again it would cut that name's role short.
bool repeatsHotSpotName(const QString &tipText);

} // namespace tk
