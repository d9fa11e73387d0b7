#pragma once

#include "platform/platform.h"

#include <QClipboard>

#include <optional>

class QMimeData;

namespace tk {

// The clipboard as a paste reads it: its formats and its text are read through Qt only from
// an owner that answered in time (platform::clipboardOffer()).
using platform::ClipboardOffer;
using platform::clipboardOffer;

// Whether a paste from the clipboard (or the selection) would bring text, for enabling Paste:
// costs no copy of the text, and no more than the deadline.
bool clipboardOffersText(QClipboard::Mode mode);

// The clipboard's data to paste from, or nullptr when nothing can be had from it in time.
const QMimeData *clipboardToPaste(QClipboard::Mode mode);

// The clipboard or the selection, when the data is what Qt hands a paste from it (and not a
// drop's data, or data of the program's making).
std::optional<QClipboard::Mode> clipboardModeOf(const QMimeData *data);

} // namespace tk
