#pragma once

#include <QColor>
#include <QWidget>

namespace dialogs {

// One colour of the palette: a panel filled with its colour inside a lowered outer and a lowered
// inner bevel, one pixel each, painted the way the classic toolkit paints such a panel.
class ColourSwatch : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit ColourSwatch(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
};

} // namespace dialogs
