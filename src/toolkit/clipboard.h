#pragma once

#include <QClipboard>

#include <optional>

class QMimeData;

namespace tk {

// On X11 the clipboard (and the PRIMARY selection) is held by the program it was copied from,
// and Qt asks that program for its formats and then for the text, waiting up to 5 s for each
// answer: a program that has hung while holding the clipboard froze every paste and every
// context menu that enables Paste for 5 to 10 s. The clipboard's owner is asked here first,
// with a short deadline; the formats and the text are read through Qt only from an owner that
// answered. Elsewhere (the offscreen and Wayland platforms, or data the program owns itself)
// Qt answers at once and is asked directly.

// How long another program may take to say what it offers.
constexpr int kClipboardDeadlineMs = 500;

enum class ClipboardOffer {
    AskQt,  // Qt's data answers at once (the program's own, not X11), or the owner answered
            // without listing its formats: read the data itself
    Text,   // the owner answered and offers text
    NoText, // no owner, or one that offers no text
    Silent, // the owner did not answer before the deadline
};

// What the clipboard (or the selection) offers, asked of its owner with the deadline.
ClipboardOffer clipboardOffer(QClipboard::Mode mode);

// Whether a paste from the clipboard (or the selection) would bring text, for enabling Paste:
// costs no copy of the text, and no more than the deadline.
bool clipboardOffersText(QClipboard::Mode mode);

// The clipboard's data to paste from, or nullptr when nothing can be had from it in time.
const QMimeData *clipboardToPaste(QClipboard::Mode mode);

// The clipboard or the selection, when the data is what Qt hands a paste from it (and not a
// drop's data, or data of the program's making).
std::optional<QClipboard::Mode> clipboardModeOf(const QMimeData *data);

} // namespace tk
