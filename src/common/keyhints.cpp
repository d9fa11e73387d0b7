/*
 * Hands the toolkit one table of key hints, each row naming a form class, a control or a pattern
 * of controls, and the hint text.
 */
#include "common/keyhints.h"

#include "toolkit/kernel/windowkeys.h"

namespace common {

// Image1 has its own row with an empty text because the pattern Image* would match it too.
void installKeyHints()
{
    // clang-format off
    tk::setKeyHints({
        {"TForm1", "Image1",  ""}, // the tool bar's picture, no control
        {"TForm1", "Image*",  "Flechas izquierda y derecha: otro botón; Intro o Espacio: pulsarlo"},
        {"TForm3", "Memo1",   "Mayús+F10 o la tecla de menú: menú contextual"},
        {"TForm2", "Memo1",   "Mayús+F10 o la tecla de menú: qué hace el botón derecho; "
                              "Alt+Intro: Channel Central"},
        {"TForm2", "ListBox1", "Intro: qué hace el doble clic; "
                               "Mayús+F10 o la tecla de menú: qué hace el botón derecho"},
        {"TForm5", "Panel*",  "Flechas: otro color; Espacio o Intro: su explicación"},
    });
    // clang-format on
}

} // namespace common
