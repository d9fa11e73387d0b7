#include "dialogs/options_symbol.h"

#include "toolkit/type.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace dialogs {

namespace {

constexpr char32_t kCode = 0xD5;
// Qt reaches a symbol font's characters below 0x100 through the private-use block.
constexpr char32_t kSymbolCode = 0xF000 + kCode;

// The symbol's cell, sized like a 24-pixel glyph in the 31×25 button.
constexpr int kWidth = 19;
constexpr int kHeight = 17;

// Three stacked server cabinets, each with its light on the left and two slots on the right:
// the saved servers that the button lists.
QPixmap serverListPixmap(const QColor &ink, qreal dpr)
{
    QPixmap pm(QSize(kWidth, kHeight) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    for (int i = 0; i < 3; ++i) {
        const QRect unit(1, 1 + i * 5, kWidth - 2, 5);
        p.fillRect(QRect(unit.left(), unit.top(), unit.width(), 1), ink);
        p.fillRect(QRect(unit.left(), unit.top(), 1, unit.height()), ink);
        p.fillRect(QRect(unit.right(), unit.top(), 1, unit.height()), ink);
        p.fillRect(QRect(unit.left() + 2, unit.top() + 2, 2, 2), ink);
        p.fillRect(QRect(unit.left() + 8, unit.top() + 2, 6, 1), ink);
    }
    // The last cabinet's floor.
    p.fillRect(QRect(1, 1 + 3 * 5, kWidth - 2, 1), ink);
    return pm;
}

} // namespace

void setServerListCaption(QAbstractButton *button)
{
    const QString family = tk::webdingsFamily();
    if (!family.isEmpty()) {
        QFont font(family);
        font.setPixelSize(24);
        // A font that is not really Webdings would answer for its own glyphs.
        if (QFontInfo(font).family() == family) {
            const QFontMetrics metrics(font);
            const char32_t code = metrics.inFontUcs4(kCode) ? kCode
                : metrics.inFontUcs4(kSymbolCode)           ? kSymbolCode
                                                            : 0;
            if (code) {
                button->setFont(font);
                button->setText(QString::fromUcs4(&code, 1));
                return;
            }
        }
    }
    const QPalette pal = button->palette();
    const QPixmap pm
        = serverListPixmap(pal.color(QPalette::WindowText), button->devicePixelRatioF());
    button->setIcon(QIcon(pm));
    button->setIconSize(QSize(kWidth, kHeight));
}

} // namespace dialogs
