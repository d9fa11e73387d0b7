#pragma once

#include <QTreeWidget>

namespace tk {

// The Windows toolkit's outline control in its plus/minus-and-text style: each node is one line of text,
// a node with children carries a boxed plus mark while collapsed and a minus mark while
// expanded, children are indented one step, and there are no tree lines, no pictures and no
// header. A double click expands or collapses a node; a single click only makes it current.
class Outline : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
public:
    explicit Outline(QWidget *parent = nullptr);

    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);

protected:
    // Tree lines belong to the other styles of the control.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    int m_itemHeight = 13;
};

} // namespace tk
