/*
 * Asks the owner of an X selection which formats it offers, on a private xcb connection, and gives
 * up on an owner that stays silent past kClipboardDeadlineMs. clipboardOffer() hands back AskQt
 * where the question does not apply: no application, another platform, or a selection this program
 * owns. Otherwise the shared SelectionAsker requests the TARGETS list, waits for the owner's
 * notification and looks for a text format in the property left on its own window. The outcome is
 * a verdict; the text itself is not fetched here.
 */
#include "platform/platform.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <poll.h>

namespace platform {

namespace {

// A connection of our own to the X display, to talk to a selection's owner with a deadline:
// Qt's connection waits without one, and the events it reads are Qt's. Made at the first
// paste from another program, kept until the program ends.
class SelectionAsker
{
public:
    static SelectionAsker *instance()
    {
        static std::unique_ptr<SelectionAsker> asker;
        // Remembers a failed attempt as well, so later pastes get null at once instead of
        // connecting again.
        static bool tried = false;
        if (!tried) {
            tried = true;
            auto made = std::make_unique<SelectionAsker>();
            if (made->open())
                asker = std::move(made);
        }
        return asker.get();
    }

    ~SelectionAsker()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    ClipboardOffer ask(QClipboard::Mode mode)
    {
        const xcb_atom_t selection = mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY)
                                                                   : m_clipboard;
        xcb_get_selection_owner_reply_t *owner
            = xcb_get_selection_owner_reply(m_connection,
                                            xcb_get_selection_owner(m_connection, selection),
                                            nullptr);
        const xcb_window_t ownerWindow = owner ? owner->owner : XCB_NONE;
        std::free(owner);
        if (ownerWindow == XCB_NONE)
            return ClipboardOffer::NoText;

        forgetEarlierAnswers();
        xcb_convert_selection(m_connection, m_window, selection, m_targets, m_property,
                              XCB_CURRENT_TIME);
        // xcb buffers requests: without the flush the owner might not hear of this one before the
        // deadline.
        xcb_flush(m_connection);
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            // The queue is emptied before poll(), because an event xcb has already read no longer
            // makes the descriptor readable.
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                // The top bit marks events sent by another client, as a selection owner's answer
                // is; it is masked off to compare the type.
                const bool answer = (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
                const auto *notify = reinterpret_cast<xcb_selection_notify_event_t *>(event);
                const bool ours = answer && notify->requestor == m_window
                    && notify->selection == selection && notify->target == m_targets;
                // Copied out before the event is freed. XCB_NONE in an answer of ours means the
                // owner refused to list its targets, and Qt is left to try.
                const xcb_atom_t property = ours ? notify->property : XCB_NONE;
                std::free(event);
                if (ours)
                    return property == XCB_NONE ? ClipboardOffer::AskQt : readTargets();
            }
            // On a broken connection poll() would return at once again and again, so the loop has
            // to end here.
            if (xcb_connection_has_error(m_connection))
                return ClipboardOffer::AskQt;
            // Counted from the request, so unrelated events and signals do not prolong the wait.
            const qint64 left = kClipboardDeadlineMs - waited.elapsed();
            if (left <= 0)
                return ClipboardOffer::Silent;
            pollfd p{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (::poll(&p, 1, int(left)) < 0 && errno != EINTR)
                return ClipboardOffer::AskQt;
        }
    }

    bool open()
    {
        const QByteArray display = qgetenv("DISPLAY");
        int screenNumber = 0;
        m_connection
            = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
        if (!m_connection || xcb_connection_has_error(m_connection))
            return false;
        // For a display ending in .1 the loop steps once, to the second screen; rem reaching 0
        // means there is no such screen and data must not be read.
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem)
            return false;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char *names[]
            = {"CLIPBOARD", "TARGETS",       "NEVGUIA_SELECTION", "UTF8_STRING",
               "TEXT",      "COMPOUND_TEXT", "text/plain",        "text/plain;charset=utf-8"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(qstrlen(names[i])), names[i]);
        xcb_atom_t atoms[std::size(names)] = {};
        for (size_t i = 0; i < std::size(names); ++i) {
            xcb_intern_atom_reply_t *reply
                = xcb_intern_atom_reply(m_connection, cookies[i], nullptr);
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        // The indices follow the order of names above; both must change together.
        m_clipboard = atoms[0];
        m_targets = atoms[1];
        m_property = atoms[2];
        m_textTargets = {XCB_ATOM_STRING, atoms[3], atoms[4], atoms[5], atoms[6], atoms[7]};
        // A missing text atom is tolerated, since readTargets() skips it; without these three no
        // question can be asked.
        return m_clipboard != XCB_ATOM_NONE && m_targets != XCB_ATOM_NONE
            && m_property != XCB_ATOM_NONE && !xcb_connection_has_error(m_connection);
    }

private:
    // An owner that answered after an earlier deadline answered that question, not this one.
    void forgetEarlierAnswers()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    ClipboardOffer readTargets()
    {
        // The 1 deletes the property once it is read to its end; 4096 counts 32-bit units, so that
        // many atoms fit.
        xcb_get_property_reply_t *reply
            = xcb_get_property_reply(m_connection,
                                     xcb_get_property(m_connection, 1, m_window, m_property,
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                                     nullptr);
        if (!reply)
            return ClipboardOffer::AskQt;
        ClipboardOffer offer = ClipboardOffer::AskQt;
        // Atoms are stored as 32-bit items; another format is no target list, and the offer stays
        // AskQt.
        if (reply->format == 32) {
            const auto *targets = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            offer = ClipboardOffer::NoText;
            for (int i = 0; i < count && offer == ClipboardOffer::NoText; ++i) {
                for (const xcb_atom_t text : m_textTargets) {
                    if (targets[i] == text && text != XCB_ATOM_NONE)
                        offer = ClipboardOffer::Text;
                }
            }
        }
        std::free(reply);
        return offer;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
    // The targets that Qt reads as plain text (qxcbmime.cpp).
    std::array<xcb_atom_t, 6> m_textTargets{};
};

bool ownedHere(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

} // namespace

// The one place that talks to another program's clipboard itself, and only on X11: there Qt's
// QXcbClipboard::getDataInFormat() (qtbase src/plugins/platforms/xcb/qxcbclipboard.cpp) waits
// clipboard_timeout, 5 s, for every answer, in Qt 6.4 as in 6.8.
ClipboardOffer clipboardOffer(QClipboard::Mode mode)
{
    // The application is tested first because the later tests need it. A selection of our own must
    // not be asked for here: this thread would wait for an answer that its own event loop has to
    // give.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") || ownedHere(mode))
        return ClipboardOffer::AskQt;
    SelectionAsker *asker = SelectionAsker::instance();
    return asker ? asker->ask(mode) : ClipboardOffer::AskQt;
}

} // namespace platform
