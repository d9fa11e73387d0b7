#include "dialogs/Unit11.h"

#include "ui_Unit11.h"

#include "toolkit/kernel/events.h"
#include "toolkit/styles/look.h"
#include "toolkit/widgets/memo.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

#include <iterator>

TForm11 *Form11 = nullptr;

namespace {

// The overview the memo shows until a level is chosen. The blanks that end some lines are part
// of them.
const QStringList kOverview = {
    QStringLiteral("La estructuración interna del Ventisca se "),
    QStringLiteral("realiza en 5 niveles bien diferenciados. Dos "),
    QStringLiteral("son propios del mIRC, los demás dependen "),
    QStringLiteral("del script."),
    QStringLiteral("Todos los códigos están realizados con "),
    QStringLiteral("algorítmica directa (Direct Algorithmin) en "),
    QStringLiteral("código scripting puro, de forma que cualquier "),
    QStringLiteral("persona puede leer y acceder a los mismos."),
    QStringLiteral("El nivel 1 es de gestión interna del mIRC, es "),
    QStringLiteral("el motor de scripting del mismo en lenguaje C "),
    QStringLiteral("bajo plataforma .NET de Microsoft, y está "),
    QStringLiteral("controlado y depurado por el propio mIRC."),
    QStringLiteral("El nivel 2 es de responsabilidad total del "),
    QStringLiteral("script, tanto su gestión interna como su "),
    QStringLiteral("administración dependen del Ventisca."),
    QStringLiteral("El nivel 3 también es de gestión y "),
    QStringLiteral("codificación de responsabilidad del Script. "),
    QStringLiteral("En él se añade una nueva característica, y "),
    QStringLiteral("es la gestión dinámica de compromisos "),
    QStringLiteral("externos, como son módulos y archivos de "),
    QStringLiteral("complemento."),
    QStringLiteral("El nivel 4 es el gestor de integridad y la "),
    QStringLiteral("capacidad de respuesta a errores. Lo "),
    QStringLiteral("gestiona el mismo mIRC dentro de su motor "),
    QStringLiteral("en el nivel 1. El Ventisca lo contempla en "),
    QStringLiteral("éste nivel como un apartado diferenciado "),
    QStringLiteral("para tratar de dar la respuesta más lógica y "),
    QStringLiteral("desviarla al usuario, siempre tratando de "),
    QStringLiteral("percibir antes la respuesta que dará el motor "),
    QStringLiteral("de scripting."),
    QStringLiteral("El nivel 5 son utilidades que no comprometen "),
    QStringLiteral("la estabilidad del script."),
};

// Level n of the outline (its node's depth) and what choosing it shows.
struct Level
{
    QString name;
    QString description;
};

const Level kLevels[] = {
    {QStringLiteral("Primer nivel"),
     QStringLiteral("Motor y depurador interno del mIRC. Compilador en tiempo de ejecución y "
                    "monitorización de comandos.")},
    {QStringLiteral("Segundo nivel"),
     QStringLiteral("Archivos imprescindibles de carga del Ventisca nativos ini y mrc.")},
    {QStringLiteral("Tercer nivel"),
     QStringLiteral("Archivos de soporte e intérpretes de acciones dat e identificadores alias "
                    "integrados de gestión y reconocimiento modulares.")},
    {QStringLiteral("Cuarto nivel"),
     QStringLiteral("Parses y gestión de estabilidad intrínsecos del mIRC, control de "
                    "iterrelación con el script y transparencia hacia el usuario.")},
    {QStringLiteral("Quinto nivel"),
     QStringLiteral("Aplicaciones externas consideradas secundarias del script. Escaneadores y "
                    "utilidades prescindibles.")},
};

constexpr int kRowHeight = 13;

// The outline draws its tree as dotted lines and text only: no plus and minus boxes. With no
// box to aim at, a click anywhere on a row selects it; opening a node is a double click or
// the keyboard, as in the Windows toolkit's outline.
class TreeLinesStyle : public QProxyStyle
{
public:
    // Drawn over the program's classic style, like every other control.
    TreeLinesStyle()
        : QProxyStyle(tk::newClassicStyle())
    {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        const int midX = r.left() + r.width() / 2;
        const int midY = r.top() + r.height() / 2;
        const QBrush dots(option->palette.color(QPalette::Dark), Qt::Dense4Pattern);
        tk::paintPixelForPixel(painter, r, [&](QPainter *p) {
            p->save();
            p->setBrushOrigin(r.topLeft());
            if (option->state & State_Item) {
                p->fillRect(QRect(QPoint(midX, r.top()), QPoint(midX, midY)), dots);
                p->fillRect(QRect(QPoint(midX, midY), QPoint(r.right(), midY)), dots);
            }
            if (option->state & State_Sibling)
                p->fillRect(QRect(QPoint(midX, r.top()), QPoint(midX, r.bottom())), dots);
            p->restore();
        });
    }

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override
    {
        if (element == SE_TreeViewDisclosureItem)
            return {};
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// The selected row is highlighted behind its text only, as the Windows outline does; the rest
// of the row stays white.
class TextOnlyHighlight : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem narrow(option);
        initStyleOption(&narrow, index);
        const QStyle *style = narrow.widget ? narrow.widget->style() : QApplication::style();
        const int margin
            = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &narrow, narrow.widget) + 1;
        const int textWidth = narrow.fontMetrics.horizontalAdvance(narrow.text) + 2 * margin;
        narrow.rect.setWidth(std::min(narrow.rect.width(), textWidth));
        QStyledItemDelegate::paint(painter, narrow, index);
    }
};

// A node's index in the whole outline, which is its depth; 0 for no node.
int nodeIndex(const QTreeWidgetItem *item)
{
    int n = 0;
    for (; item; item = item->parent())
        ++n;
    return n;
}

} // namespace

TForm11::TForm11()
    : tk::Form()
    , ui(std::make_unique<Ui::TForm11>())
{
    ui->setupUi(this);
    applyFrame();

    QTreeWidget *outline = ui->Outline1;
    auto *treeStyle = new TreeLinesStyle;
    treeStyle->setParent(outline);
    outline->setStyle(treeStyle);
    outline->setItemDelegate(new TextOnlyHighlight(outline));
    for (QTreeWidgetItemIterator it(outline); *it; ++it)
        (*it)->setSizeHint(0, QSize(0, kRowHeight));
    outline->collapseAll();
    outline->setCurrentItem(outline->topLevelItem(0));
    // The outline always shows its current row as the selected one; Qt would clear the
    // selection on a click below the last row (or a Ctrl+click).
    connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, outline, [outline] {
        if (outline->selectedItems().isEmpty() && outline->currentItem())
            outline->currentItem()->setSelected(true);
    });

    // The overview's lines were broken to fill the memo's width; Qt's wider default margin
    // would wrap some of them once more.
    ui->Memo1->document()->setDocumentMargin(1);
    tk::setLines(ui->Memo1, kOverview);
    ui->Memo1->moveCursor(QTextCursor::Start);

    // A click on a row selects it before it is reported, and the keyboard moves the current
    // row without a click: both lead here, and showing a level twice shows it once.
    connect(outline, &QTreeWidget::itemClicked, this, &TForm11::Outline1Click);
    connect(outline, &QTreeWidget::currentItemChanged, this, &TForm11::Outline1Click);
    // Space or Enter on the current row is its click, the first level's included.
    tk::onKeyboardClick(outline, [this] { Outline1Click(); });
}

TForm11::~TForm11() = default;

void TForm11::Outline1Click()
{
    const int index = nodeIndex(ui->Outline1->currentItem());
    if (index < 1 || index > int(std::size(kLevels)))
        return;
    const Level &level = kLevels[index - 1];
    ui->Memo1->clear();
    tk::appendLine(ui->Memo1, level.description);
    ui->Label1->setText(level.name);
    ui->Label1->adjustSize();
}
