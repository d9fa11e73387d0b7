#include "toolkit/styles/scale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

// Qt 6.4 up to 6.8: the private high-DPI scaling read in qtbase's
// src/gui/kernel/qhighdpiscaling.cpp (see setQtScreenScale below).
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 9, 0)
#define TK_SETS_SCREEN_SCALE 1
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#else
#define TK_SETS_SCREEN_SCALE 0
#endif

namespace tk {

namespace {

// What the desktop asked for on a screen whose scale the program has rounded.
constexpr char kAskedProperty[] = "tkAskedScale";

// Everything the program does to Qt's high-DPI scaling beyond its documented API: with no
// screen, whether it may set screens' scales at all; with one, sets that screen's device pixels
// per pixel. Qt reads QT_SCALE_FACTOR and QT_SCALE_FACTOR_ROUNDING_POLICY itself
// (QHighDpiScaling::initHighDpiScaling()); when either is set the scale is the user's and is
// left alone. QHighDpiScaling::setScreenFactor() is the function through which Qt applies
// QT_SCREEN_SCALE_FACTORS (updateHighDpiScaling()); the factor it keeps for a screen, by the
// screen's name, takes the place of the one from the platform's dots per inch
// (screenSubfactor()) and is multiplied by the platform's own ratio (a Wayland output's
// scale). Qt 6.4 re-reads the screen's geometry through QScreenPrivate::setPlatformScreen()
// without telling anyone, 6.8 through updateGeometry() with the screen's change signals; either
// way no window sits on the screen yet when the program sets it. Other versions of Qt have not
// been read: there the program keeps Qt's documented rounding (chooseScaleRounding()).
bool setQtScreenScale(QScreen *screen, double ratio)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        || qEnvironmentVariableIsSet("QT_SCALE_FACTOR_ROUNDING_POLICY"))
        return false;
#if TK_SETS_SCREEN_SCALE
    if (!screen)
        return true;
    const QPlatformScreen *platform = screen->handle();
    if (!platform)
        return false;
    const double own = platform->devicePixelRatio();
    const double factor = ratio / (own > 0 ? own : 1.0);
    // Qt consults the factors it keeps only once one of them has differed from 1
    // (m_screenFactorSet): a screen that goes back to its platform's own ratio is set to
    // twice that first.
    if (qFuzzyCompare(factor, 1.0))
        QHighDpiScaling::setScreenFactor(screen, 2.0);
    QHighDpiScaling::setScreenFactor(screen, factor);
    return std::abs(screen->devicePixelRatio() - ratio) < 1e-6;
#else
    Q_UNUSED(screen);
    Q_UNUSED(ratio);
    return false;
#endif
}

QSize largestWindow;

// The scale the desktop asked for on a screen, before the rounding.
double askedScale(const QScreen *screen)
{
    const QVariant asked = screen->property(kAskedProperty);
    return asked.isValid() ? asked.toDouble() : screen->devicePixelRatio();
}

void drawAtWholeScale(QScreen *screen)
{
    const double asked = askedScale(screen);
    const QSize workArea
        = (QSizeF(screen->availableGeometry().size()) * screen->devicePixelRatio()).toSize();
    const int whole = wholeScale(asked, workArea, largestWindow);
    if (std::abs(screen->devicePixelRatio() - whole) < 1e-6)
        return;
    screen->setProperty(kAskedProperty, asked);
    if (!setQtScreenScale(screen, whole))
        qWarning("The screen %s stays at %g device pixels per pixel; %d was meant",
                 qPrintable(screen->name()), screen->devicePixelRatio(), whole);
}

} // namespace

void chooseScaleRounding()
{
    // What is left of the desktop's scale after the rounding would otherwise enlarge the
    // style's frames and boxes by their dots per inch (a scroll bar 20 pixels wide at 125 %):
    // the classic look is measured in pixels, as at 96 dots per inch.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    // Unrounded, so that drawAtWholeScales() sees what the desktop asked for; where the
    // program cannot round per screen, Qt rounds by a rule of its own, down below three
    // quarters.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        setQtScreenScale(nullptr, 0) ? Qt::HighDpiScaleFactorRoundingPolicy::PassThrough
                                     : Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

int wholeScale(double asked, QSize workArea, QSize largest)
{
    if (!(asked > 1.0))
        return 1;
    const int smaller = int(std::floor(asked + 1e-9));
    const int larger = smaller + 1;
    if (asked - smaller < 1e-9 || asked < std::sqrt(double(smaller) * larger))
        return smaller;
    const bool fits = largest.width() * larger <= workArea.width()
        && largest.height() * larger <= workArea.height();
    return fits ? larger : smaller;
}

void drawAtWholeScales(QSize largest)
{
    if (!setQtScreenScale(nullptr, 0))
        return;
    largestWindow = largest;
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        drawAtWholeScale(screen);
    // A monitor plugged in later draws by the same rule, before a window moves to it.
    static QPointer<QObject> watcher;
    if (!watcher) {
        watcher = new QObject(qApp);
        QObject::connect(qApp, &QGuiApplication::screenAdded, watcher, &drawAtWholeScale);
    }
}

} // namespace tk
