/*
 * Draws a tree widget as plain lines of text with a boxed plus or minus before the nodes that have
 * children. The delegate does all the painting of a row and takes the expanded state and the row
 * height from the outline it belongs to. The outline sets up the tree to match, repaints a row
 * when its node opens or closes, and lays the rows out again when their height changes.
 */
#include "toolkit/widgets/outline.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace tk {

namespace {

// Room for the mark before every node's text, so that the texts of one level line up.
constexpr int kMarkColumn = 13;
constexpr int kMarkSize = 9;
constexpr int kTextPadding = 2;

QRect markIn(const QRect &row)
{
    // Centred in the row's height: a row of 13 leaves 2 pixels above and 2 below the box of 9.
    return QRect(row.left() + 1, row.top() + (row.height() - kMarkSize) / 2, kMarkSize, kMarkSize);
}

class OutlineDelegate : public QStyledItemDelegate
{
public:
    explicit OutlineDelegate(Outline *outline)
        : QStyledItemDelegate(outline)
        , m_outline(outline)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The height comes from the outline and not from the font, so every row gets the same one,
        // as the uniform row heights set in the constructor require. The width must match what
        // paint() uses: mark column, text and padding on both sides.
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const int width
            = kMarkColumn + opt.fontMetrics.horizontalAdvance(opt.text) + 2 * kTextPadding;
        return QSize(width, m_outline->itemHeight());
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QPalette &pal = opt.palette;
        const QRect row = opt.rect;

        if (index.model()->hasChildren(index))
            drawMark(p, markIn(row), m_outline->isExpanded(index), pal);

        // The highlight and the focus frame cover this rectangle alone; the mark and the rest of
        // the row keep the background.
        const int textWidth = opt.fontMetrics.horizontalAdvance(opt.text) + 2 * kTextPadding;
        const QRect textRect(row.left() + kMarkColumn, row.top(), textWidth, row.height());
        const bool selected = opt.state & QStyle::State_Selected;
        if (selected)
            p->fillRect(textRect, pal.brush(QPalette::Highlight));
        p->setFont(opt.font);
        p->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(textRect.adjusted(kTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    opt.text);

        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.initFrom(m_outline);
            focus.rect = textRect;
            // Some styles leave the focus frame out unless the focus is marked as coming from the
            // keyboard, so the flag is set for every way of focusing.
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = pal.color(selected ? QPalette::Highlight : QPalette::Base);
            m_outline->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, m_outline);
        }
    }

private:
    // A small box with a plus or a minus in it, in the window-text colour on the background.
    static void drawMark(QPainter *p, const QRect &box, bool expanded, const QPalette &pal)
    {
        // Drawn in whole pixels, so that it enlarges pixel for pixel on a high-density screen.
        p->fillRect(box, pal.color(QPalette::Dark));
        // Filling again one pixel further in leaves the first fill visible as a border one pixel
        // wide.
        p->fillRect(box.adjusted(1, 1, -1, -1), pal.brush(QPalette::Base));
        const QColor sign = pal.color(QPalette::Text);
        const QPoint c = box.center();
        // Five pixels long, from 2 to 6 within the box of 9, so the sign is symmetrical about the
        // centre pixel 4. The upright stroke below turns the minus into a plus.
        p->fillRect(QRect(box.left() + 2, c.y(), kMarkSize - 4, 1), sign);
        if (!expanded)
            p->fillRect(QRect(c.x(), box.top() + 2, 1, kMarkSize - 4), sign);
    }

    Outline *m_outline;
};

} // namespace

Outline::Outline(QWidget *parent)
    : QTreeWidget(parent)
{
    // The view does not take ownership of a delegate; the outline owns it as its QObject parent,
    // which also keeps the delegate's m_outline pointer valid.
    setItemDelegate(new OutlineDelegate(this));
    setHeaderHidden(true);
    // Top-level nodes get no indentation from the tree; the delegate reserves the mark column
    // itself.
    setRootIsDecorated(false);
    setIndentation(kMarkColumn);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(false);
    // The mark changes with the node's state; its row must be painted again.
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { viewport()->update(visualItemRect(item)); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { viewport()->update(visualItemRect(item)); });
}

void Outline::setItemHeight(int height)
{
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    // The row heights the view has already worked out are stale now; this makes it ask the
    // delegate's sizeHint() again.
    scheduleDelayedItemsLayout();
}

} // namespace tk
