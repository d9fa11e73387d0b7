// Another program holding the clipboard under X: one that has hung and never answers leaves
// the program answering the window manager (its _NET_WM_PING) while a right press opens the
// context menu of the info window's text or of a field, and while a paste goes there (Ctrl+V,
// Shift+Insert, the middle button's PRIMARY selection); the text stays as it was and Paste is
// not offered. An owner that answers is pasted from as before. Also keys that X11's key scheme
// gives no meaning: Alt+Backspace undoes, as on Windows. Runs under Xvfb and a window manager
// (run-wm.sh).

#include "support/fixture.h"

#include "common/Unit4.h"
#include "common/help.h"
#include "toolkit/widgets/edit.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any menu or paste takes on a busy machine, shorter than Qt's own wait for a
// clipboard owner (5 s): a ping answered later than this was held up by that wait.
constexpr int kAnswerWithinMs = 3000;

// A second client of the display, as another program: it owns the clipboard and PRIMARY, and
// sends the program pings as a window manager does. A thread of its own reads its events, so
// that it sees the program's answer the moment it is sent, whatever the test's thread does.
class OtherProgram
{
public:
    OtherProgram()
    {
        int screenNumber = 0;
        m_c = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        m_root = screens.data->root;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The program answers a ping on the root window, to those who watch its structure.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_clipboard = atom("CLIPBOARD");
        m_targets = atom("TARGETS");
        m_utf8 = atom("UTF8_STRING");
        m_protocols = atom("WM_PROTOCOLS");
        m_ping = atom("_NET_WM_PING");
        m_wake = atom("NEVGUIA_TEST_WAKE");
        m_reader = std::thread([this] { read(); });
    }

    ~OtherProgram()
    {
        sendTo(m_window, m_wake, {});
        m_reader.join();
        xcb_disconnect(m_c);
    }

    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    bool ok() const { return m_c && !xcb_connection_has_error(m_c); }

    // Takes the clipboard and PRIMARY. With text, it answers requests for them as a program
    // that offers that text; without, it never answers, as a program that has hung.
    void own(std::optional<QByteArray> text)
    {
        {
            std::lock_guard lock(m_mutex);
            m_text = std::move(text);
        }
        for (const xcb_atom_t selection : {m_clipboard, xcb_atom_t(XCB_ATOM_PRIMARY)})
            xcb_set_selection_owner(m_c, m_window, selection, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }

    // Whether it owns both, as the X server says.
    bool owns()
    {
        bool all = true;
        for (const xcb_atom_t selection : {m_clipboard, xcb_atom_t(XCB_ATOM_PRIMARY)}) {
            auto *reply = xcb_get_selection_owner_reply(m_c,
                                                        xcb_get_selection_owner(m_c, selection),
                                                        nullptr);
            all = all && reply && reply->owner == m_window;
            std::free(reply);
        }
        return all;
    }

    // Pings a window of the program; the stamp names the ping.
    quint32 ping(xcb_window_t window)
    {
        const quint32 stamp = ++m_lastStamp;
        {
            std::lock_guard lock(m_mutex);
            m_sent[stamp] = Clock::now();
        }
        sendTo(window, m_protocols, {m_ping, stamp, quint32(window)});
        return stamp;
    }

    // How long the program took to answer that ping, once it has.
    std::optional<qint64> answeredAfterMs(quint32 stamp)
    {
        std::lock_guard lock(m_mutex);
        const auto answered = m_answered.find(stamp);
        if (answered == m_answered.end())
            return std::nullopt;
        return std::chrono::duration_cast<std::chrono::milliseconds>(answered->second
                                                                     - m_sent[stamp])
            .count();
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto *reply
            = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name),
                                    nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    void sendTo(xcb_window_t window, xcb_atom_t type, std::initializer_list<quint32> data)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = type;
        int i = 0;
        for (const quint32 value : data)
            message.data.data32[i++] = value;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(m_c);
    }

    void answer(const xcb_selection_request_event_t *request)
    {
        std::optional<QByteArray> text;
        {
            std::lock_guard lock(m_mutex);
            text = m_text;
        }
        if (!text)
            return; // hung
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = request->property;
        if (request->target == m_targets) {
            const xcb_atom_t offered[] = {m_targets, m_utf8};
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                XCB_ATOM_ATOM, 32, 2, offered);
        } else if (request->target == m_utf8) {
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                m_utf8, 8, uint32_t(text->size()), text->constData());
        } else {
            notify.property = XCB_NONE;
        }
        xcb_send_event(m_c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&notify));
        xcb_flush(m_c);
    }

    void read()
    {
        while (xcb_generic_event_t *event = xcb_wait_for_event(m_c)) {
            const int type = event->response_type & 0x7f;
            bool done = false;
            if (type == XCB_SELECTION_REQUEST) {
                answer(reinterpret_cast<xcb_selection_request_event_t *>(event));
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<xcb_client_message_event_t *>(event);
                if (m->type == m_wake) {
                    done = true;
                } else if (m->type == m_protocols && m->data.data32[0] == m_ping
                           && m->window == m_root) {
                    std::lock_guard lock(m_mutex);
                    m_answered.try_emplace(m->data.data32[1], Clock::now());
                }
            }
            std::free(event);
            if (done)
                break;
        }
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0, m_targets = 0, m_utf8 = 0, m_protocols = 0, m_ping = 0, m_wake = 0;
    quint32 m_lastStamp = 1000;
    std::mutex m_mutex;
    std::optional<QByteArray> m_text;
    std::map<quint32, Clock::time_point> m_sent;
    std::map<quint32, Clock::time_point> m_answered;
    std::thread m_reader;
};

enum class Action { RightPress, CtrlV, ShiftInsert, MiddleButton };

// Watches for the context menu that a press opens (a menu that runs its own event loop too),
// reads whether it offers Paste and closes it.
class MenuWatcher : public QObject
{
public:
    MenuWatcher()
    {
        m_timer.callOnTimeout(this, [this] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
            m_offered = paste && paste->isEnabled();
            m_seen = true;
            m_timer.stop();
            menu->close();
        });
        m_timer.start(10);
    }
    // Whether Paste was offered, once the menu has been seen.
    std::optional<bool> pasteOffered()
    {
        if (!QTest::qWaitFor([this] { return m_seen; }, 10000))
            return std::nullopt;
        return m_offered;
    }

private:
    QTimer m_timer;
    bool m_seen = false;
    bool m_offered = false;
};

void act(QWidget *control, Action action)
{
    QWidget *surface = control;
    if (auto *area = qobject_cast<QPlainTextEdit *>(control))
        surface = area->viewport();
    const QPoint at(surface->width() / 2, surface->height() / 2);
    switch (action) {
    case Action::RightPress: {
        // Through the window, as the window system delivers it: the press opens the menu.
        QWindow *window = control->window()->windowHandle();
        const QPoint inWindow = surface->mapTo(control->window(), at);
        QTest::mousePress(window, Qt::RightButton, {}, inWindow);
        QTest::mouseRelease(window, Qt::RightButton, {}, inWindow);
        break;
    }
    case Action::CtrlV:
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        break;
    case Action::ShiftInsert:
        QTest::keyClick(control, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Action::MiddleButton:
        // After the end of the text, where the caret goes.
        QTest::mouseClick(surface, Qt::MiddleButton, {},
                          QPoint(surface->width() - 4, surface->height() - 4));
        break;
    }
}

QString textOf(QWidget *control)
{
    if (auto *area = qobject_cast<QPlainTextEdit *>(control))
        return area->toPlainText();
    return control->property("text").toString();
}

} // namespace

class TestWmClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server with a window manager (run through run-wm.sh)");
    }
    void init()
    {
        session = std::make_unique<testing::Session>();
        other = std::make_unique<OtherProgram>();
        QVERIFY(other->ok());
    }
    void cleanup()
    {
        field.reset();
        other.reset();
        session.reset();
    }

    void silentOwnerLeavesTheProgramAnswering_data();
    void silentOwnerLeavesTheProgramAnswering();
    void answeringOwnerIsPastedFrom_data();
    void answeringOwnerIsPastedFrom();
    void altBackspaceUndoes_data();
    void altBackspaceUndoes();

private:
    // The info window's text, or a field in a window of its own, shown and with the focus.
    QWidget *control(bool inField)
    {
        QWidget *shown = nullptr;
        if (inField) {
            field = std::make_unique<tk::LineEdit>();
            field->setText(QStringLiteral("hola"));
            field->resize(200, 24);
            field->show();
            shown = field.get();
        } else {
            showHelp({QStringLiteral("uno")});
            shown = testing::findChild<QPlainTextEdit>(Form4, "Memo1");
        }
        if (!QTest::qWaitForWindowExposed(shown->window()))
            return nullptr;
        shown->window()->activateWindow();
        shown->setFocus(Qt::OtherFocusReason);
        return shown;
    }

    std::unique_ptr<testing::Session> session;
    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<tk::LineEdit> field;
};

void TestWmClipboard::silentOwnerLeavesTheProgramAnswering_data()
{
    QTest::addColumn<bool>("inField");
    QTest::addColumn<Action>("action");
    for (const bool inField : {false, true}) {
        const char *where = inField ? "a field" : "the info text";
        QTest::addRow("right press in %s", where) << inField << Action::RightPress;
        QTest::addRow("Ctrl+V in %s", where) << inField << Action::CtrlV;
        QTest::addRow("Shift+Insert in %s", where) << inField << Action::ShiftInsert;
        QTest::addRow("middle button in %s", where) << inField << Action::MiddleButton;
    }
}

void TestWmClipboard::silentOwnerLeavesTheProgramAnswering()
{
    QFETCH(bool, inField);
    QFETCH(Action, action);
    QWidget *target = control(inField);
    QVERIFY(target);
    other->own(std::nullopt);
    QTRY_VERIFY(other->owns());
    const QString before = textOf(target);

    MenuWatcher menu;
    const quint32 ping = other->ping(xcb_window_t(target->window()->winId()));
    act(target, action);
    if (action == Action::RightPress) {
        const std::optional<bool> offered = menu.pasteOffered();
        QVERIFY2(offered.has_value(), "the context menu with its Paste did not open");
        QVERIFY2(!*offered, "Paste offered from an owner that does not answer");
    }
    QVERIFY(QTest::qWaitFor([&] { return other->answeredAfterMs(ping).has_value(); }, 15000));
    const qint64 after = *other->answeredAfterMs(ping);
    QVERIFY2(after < kAnswerWithinMs,
             qPrintable(QStringLiteral("the ping was answered after %1 ms").arg(after)));
    QCOMPARE(textOf(target), before);
}

void TestWmClipboard::answeringOwnerIsPastedFrom_data()
{
    QTest::addColumn<bool>("inField");
    QTest::newRow("the info text") << false;
    QTest::newRow("a field") << true;
}

void TestWmClipboard::answeringOwnerIsPastedFrom()
{
    QFETCH(bool, inField);
    QWidget *target = control(inField);
    QVERIFY(target);
    const QString offered = QStringLiteral("de otro programa, ¿sí?");
    other->own(offered.toUtf8());
    QTRY_VERIFY(other->owns());

    MenuWatcher menu;
    act(target, Action::RightPress);
    QVERIFY(menu.pasteOffered() == std::optional<bool>(true));
    const QString before = textOf(target);
    act(target, Action::CtrlV);
    QCOMPARE(textOf(target), before + offered);
    act(target, Action::MiddleButton);
    QCOMPARE(textOf(target).count(offered), 2);
}

void TestWmClipboard::altBackspaceUndoes_data()
{
    QTest::addColumn<bool>("inField");
    QTest::newRow("a field") << true;
    QTest::newRow("the info text") << false;
}

// Under X11's key scheme Qt's Undo is Ctrl+Z alone.
void TestWmClipboard::altBackspaceUndoes()
{
    QFETCH(bool, inField);
    QWidget *target = control(inField);
    QVERIFY(target);
    const QString before = textOf(target);
    QTest::keyClicks(target, QStringLiteral("adios"));
    QCOMPARE(textOf(target), before + QStringLiteral("adios"));
    QTest::keyClick(target, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(textOf(target), before);
}

QTEST_MAIN(TestWmClipboard)
#include "tst_wm_clipboard.moc"
