/*
 * Asks clipboardOffer() before a paste reads anything through Qt, so that NoText and Silent end
 * without touching the mime data; clipboardModeOf() instead compares pointers to tell where data
 * came from.
 */
#include "toolkit/widgets/clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

namespace tk {

bool clipboardOffersText(QClipboard::Mode mode)
{
    switch (clipboardOffer(mode)) {
    case ClipboardOffer::AskQt: {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
        // An empty text counts as no text, so Paste stays disabled for it.
        return data && data->hasText() && !data->text().isEmpty();
    }
    case ClipboardOffer::Text:
        return true;
    case ClipboardOffer::NoText:
    case ClipboardOffer::Silent:
        break;
    }
    return false;
}

const QMimeData *clipboardToPaste(QClipboard::Mode mode)
{
    switch (clipboardOffer(mode)) {
    case ClipboardOffer::AskQt:
    // AskQt promises no text, so callers still check for null and empty.
    case ClipboardOffer::Text:
        return QGuiApplication::clipboard()->mimeData(mode);
    case ClipboardOffer::NoText:
    case ClipboardOffer::Silent:
        break;
    }
    return nullptr;
}

// Qt hands a text area's paste the object that QClipboard::mimeData() returns, the same one
// for as long as one program owns the clipboard (QXcbClipboard::mimeData()).
std::optional<QClipboard::Mode> clipboardModeOf(const QMimeData *data)
{
    // Null data must stop here, or it would match a null mimeData() below.
    if (!data || !qGuiApp)
        return std::nullopt;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (data == clipboard->mimeData(QClipboard::Clipboard))
        return QClipboard::Clipboard;
    // The selection is asked for only where the platform has one.
    if (clipboard->supportsSelection() && data == clipboard->mimeData(QClipboard::Selection))
        return QClipboard::Selection;
    return std::nullopt;
}

} // namespace tk
