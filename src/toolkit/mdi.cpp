/*
 * Arranges an MDI area's visible children, either as full-width rows from top to bottom or as an
 * overlapping diagonal, restoring maximized and minimized ones first; with no visible child both
 * do nothing.
 */
#include "toolkit/mdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace tk {

namespace {

// Keeps Qt's stacking order, topmost child last.
QList<QMdiSubWindow *> visibleChildren(QMdiArea *area)
{
    QList<QMdiSubWindow *> result;
    const auto all = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *sub : all) {
        if (sub->isVisible())
            result.append(sub);
    }
    return result;
}

} // namespace

void tileHorizontally(QMdiArea *area)
{
    const auto children = visibleChildren(area);
    if (children.isEmpty())
        return;
    const int width = area->viewport()->width();
    const int height = area->viewport()->height();
    const int n = int(children.size());
    int y = 0;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = children.at(i);
        if (sub->isMaximized() || sub->isMinimized())
            sub->showNormal();
        // The last row takes the division's remainder: 100 pixels over 3 children give 33, 33 and
        // 34.
        const int h = (i == n - 1) ? height - y : height / n;
        sub->setGeometry(0, y, width, std::max(h, sub->minimumSizeHint().height()));
        // Advances by the even share, so a child held at its minimum height overlaps the next.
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
    const QSize areaSize = area->viewport()->size();
    // Leaves room for every offset: 800 pixels, 4 children and a step of 24 give a width of 728,
    // and the last child spans 72 to 800.
    const QSize common(std::max(areaSize.width() - (n - 1) * step, first->minimumSizeHint().width()),
                       std::max(areaSize.height() - (n - 1) * step,
                                first->minimumSizeHint().height()));
    QMdiSubWindow *active = area->activeSubWindow();
    // The active child goes last, so it is raised above the others.
    QList<QMdiSubWindow *> order = children;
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
