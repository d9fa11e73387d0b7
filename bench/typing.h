#pragma once

#include "chat/Unit2.h"
#include "shell/Unit1.h"
#include "toolkit/widgets/edit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Shared by the typing benchmarks: keys as a keyboard delivers them, controls by name, and the
// way a learner reaches the channel window.
namespace bench {

inline void press(QWidget *w, int key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &up);
}

// Types text key by key, then Enter.
inline void typeLine(QWidget *edit, const QString &text)
{
    for (const QChar c : text)
        press(edit, c.toUpper().unicode(), QString(c));
    press(edit, Qt::Key_Return, QStringLiteral("\r"));
}

// A control by its object name; a benchmark without it measures nothing, so it stops.
template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no %s\n", name);
        std::exit(1);
    }
    return found;
}

// Clicks Status and types "/join #Tertulia" into the status window's command line; the channel
// window that opens. Stops the benchmark if none does.
inline TForm2 *joinChannel()
{
    child<QPushButton>(Form1, "Button1")->click();
    QWidget *status = Form1->mdiArea()->subWindowList().first()->widget();
    typeLine(child<tk::LineEdit>(status, "Edit1"), QStringLiteral("/join #Tertulia"));
    auto *channel = qobject_cast<TForm2 *>(Form1->mdiArea()->activeSubWindow()->widget());
    if (!channel) {
        std::fprintf(stderr, "the channel window did not open\n");
        std::exit(1);
    }
    return channel;
}

} // namespace bench
