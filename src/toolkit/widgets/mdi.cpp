/*
 * Arranges the child windows of an MDI area, either as full-width strips or stepped diagonally.
 * Both arrangements collect the visible children, topmost first, scroll the area back to its
 * origin and then set each geometry. With no visible child they return before they touch the
 * scroll bars.
 */
#include "toolkit/widgets/mdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

namespace tk {

namespace {

// Visible children from the top of the stack (the active one) down.
QList<QMdiSubWindow *> visibleChildren(QMdiArea *area)
{
    QList<QMdiSubWindow *> result;
    const auto all = area->subWindowList(QMdiArea::StackingOrder);
    // Qt lists the stack from the bottom up, so it is walked backwards to put the topmost child
    // first.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if ((*it)->isVisible())
            result.append(*it);
    }
    return result;
}

// Windows takes the scroll bars away before it arranges: the whole area, unscrolled.
QSize arrangeableSize(QMdiArea *area)
{
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    return area->maximumViewportSize();
}

} // namespace

void tileHorizontally(QMdiArea *area)
{
    const auto children = visibleChildren(area);
    if (children.isEmpty())
        return;
    const QSize size = arrangeableSize(area);
    const int width = size.width();
    const int height = size.height();
    const int n = int(children.size());
    int y = 0;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = children.at(i);
        if (sub->isMaximized() || sub->isMinimized())
            sub->showNormal();
        // The last strip takes what the division leaves over: a height of 100 for three children
        // gives 33, 33 and 34. A child whose minimum height is larger overlaps the strip below,
        // since y advances by the plain share.
        const int h = (i == n - 1) ? height - y : height / n;
        sub->setGeometry(0, y, width, std::max(h, sub->minimumSizeHint().height()));
        y += height / n;
    }
}

void cascade(QMdiArea *area)
{
    const auto children = visibleChildren(area);
    if (children.isEmpty())
        return;
    QMdiSubWindow *first = children.first();
    const int step = first->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, first)
        + first->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, first);
    const int n = int(children.size());
    const QSize areaSize = arrangeableSize(area);
    // Leaves room for n - 1 steps, so the last child ends at the area's edge: 600 x 400 with three
    // children and a step of 30 gives 540 x 340, the last one at (60, 60). The minimum size wins
    // in a small area.
    const QSize common(std::max(areaSize.width() - (n - 1) * step,
                                first->minimumSizeHint().width()),
                       std::max(areaSize.height() - (n - 1) * step,
                                first->minimumSizeHint().height()));
    QMdiSubWindow *active = area->activeSubWindow();
    // Bottom of the stack first, so that the active child ends last, on top.
    QList<QMdiSubWindow *> order(children.crbegin(), children.crend());
    // An active child that is not among the visible ones is not added, so the order keeps exactly
    // n entries for the loop below.
    if (active && order.removeOne(active))
        order.append(active);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = order.at(i);
        if (sub->isMaximized() || sub->isMinimized())
            sub->showNormal();
        sub->setGeometry(QRect(QPoint(i * step, i * step), common));
        sub->raise();
    }
    if (active)
        area->setActiveSubWindow(active);
}

} // namespace tk
