#!/usr/bin/python3
"""What a screen reader finds in NevGuia, asked through AT-SPI as Orca asks it.

Started by run-atspi.sh with the program as its argument, on a display and accessibility bus of
its own. Starts the program with accessibility on, listens to its events and checks:
  - start-up: the focus goes to the "Status" button and no hidden control takes it;
  - the main window: the toolbar panel is a tool bar with the 18 hot spots as push buttons in
    toolbar order, named by their tool-tips (the About one too), reachable by Tab, in front
    of the toolbar picture for hit tests; no control inside a window is a "frame";
  - help texts: a click on the Connect/Disconnect hot spot, F1 with the info window already in
    front, and an entry of the status window's context menu each make a notification appear
    (an announcement on Qt 6.8) whose text is the new help text, after the focus has gone where
    it goes;
  - the status window's command bar is a panel; after its context menu closes, the focus is
    reported again after the window (or a reader takes the window for the focus) and before
    the explanation; Tab never stops on the status window's frame;
  - each change and each place is told once: the program's name as its window comes up; a
    context menu as it opens (the focus on a menu that is its parent's child); LIMPIAR PANTALLA
    and the phone's picture as notifications; a hot spot's tool-tip that repeats its name is
    not told; a field's caret and selection never come before its focus report, nor its
    selection's end after the focus left; fields and combo boxes are named by their names.
Each step waits for what the previous one makes happen (a focus report, a text change, a caret
move, a notification, a window's state), never for a while or for a quiet spell; a wait ends at
its timeout only when something is wrong, and the check after it then fails.
Prints one line per check; exits 1 if any failed.
"""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

HOT_SPOTS = [
    "Connect/Disconnect", "Options", "Carpeta de favoritos", "Carpeta de Canales",
    "Editor de scripts", "Libreta de direcciones", "Contador", "Diálogo de colores del mIRC",
    "Enviar archivo", "DCC Chat", "Opciones DCC", "Carpeta de archivos recibidos",
    "Listado de grabaciones guardadas", "Ventana de notify", "Ventana de URL's", "Tile",
    "Cascade", "About",
]
CONNECT_HELP = [
    "Te permite Conectar/Desconectar del último servidor al que hayas entrado.",
    "Puedes entrar más facilmente a un servidor de IRC con el comando /xconn de tu Ventisca",
    "O pulsando F5",
    "O desde el menú Ventisca, siguiendo la ruta: Redes/Gestor de conexiones.",
]
CHART_ROWS = [
    ("Protección personal", 96), ("Protección en la red", 92), ("Fallos ante multiservers", 12),
    ("Fallos ante cambios", 4), ("Eficiencia genérica", 91), ("Facilidad de menús", 86),
    ("Rapidez gui/dialogs", 90), ("Rapidez de operaciones", 90), ("Subceptibilidad de lag", 5),
    ("Retardo entre operaciones", 5), ("Uso del procesador", 4),
]
PANEL_CAPTIONS = [
    "1- Bookmarks", "2-Claves", "3- Antiquerys", "4- Away", "5- Themes", "6- Complet", "7- Lag",
    "8- Troyanos", "9- Puertos", "10- Protecciones", "11- Sonidos", "12- Nicks", "13- Modos",
    "14- Servidores",
]
F1_HELP = "Abre el archivo de ayuda del mIRC."
IDENTIFICATION_HELP = "Abre el cuadro de identificación del Ventisca"

failures = []
events = []  # (time, type, role, name, detail1)
# What a reader takes each object's states to be: a reader reads the states of an object the
# first time an event comes from it and afterwards only applies the state changes it is told
# (libatspi's cache does this for Orca). An object it never heard of is read when it is met.
believed = {}
STATES_BY_NAME = {Atspi.StateType(v).value_nick: Atspi.StateType(v)
                  for v in range(int(Atspi.StateType.LAST_DEFINED))}


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def remember(event):
    source = event.source
    if source is None:
        return
    if source not in believed:
        s = states(source)
        believed[source] = set(s.getStates()) if s is not None else set()
    if event.type.startswith("object:state-changed:"):
        state = STATES_BY_NAME.get(event.type.split(":")[2])
        if state is not None:
            (believed[source].add if event.detail1 else believed[source].discard)(state)


def seen_showing(acc):
    """Whether a reader that keeps states takes acc for showing and visible."""
    if acc in believed:
        s = believed[acc]
    else:
        live = states(acc)
        s = set(live.getStates()) if live is not None else set()
    return pyatspi.STATE_SHOWING in s and pyatspi.STATE_VISIBLE in s


def on_event(event):
    if event.type.startswith("object:announcement"):
        # Qt 6.8 announces through AT-SPI's announcement event, which a reader speaks as it
        # speaks a notification that appears (Qt 6.4): its message is the text.
        events.append((time.monotonic(), "object:state-changed:showing", "notification",
                       str(event.any_data or ""), 1, event.any_data))
        return
    try:
        role = role_name(event.source)
        name = event.source.name or ""
        remember(event)
    except Exception:  # the source went away
        role, name = "?", ""
    events.append((time.monotonic(), event.type, role, name, event.detail1, event.any_data))


def wait_for(condition, timeout=15.0):
    context = GLib.MainContext.default()
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    return condition()


def states(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def has(acc, state):
    s = states(acc)
    return s is not None and s.contains(state)


def role_name(acc):
    # at-spi2-core 2.52 and later (Debian 13) name the push-button role "button"; the role is
    # the same one.
    if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return acc.getRoleName()


def walk(acc, depth=0):
    yield acc, depth
    if depth > 30:
        return
    try:
        children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return
    for child in children:
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role=None, name=None, showing=True):
    for acc, _ in walk(root):
        try:
            if role and role_name(acc) != role:
                continue
            if name is not None and acc.name != name:
                continue
        except Exception:
            continue
        if showing and not has(acc, pyatspi.STATE_SHOWING):
            continue
        return acc
    return None


def app_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def window(app, title):
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.name == title:
            return w
    return None


def centre(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def deepest_at(root, x, y):
    acc = root
    while True:
        child = acc.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if child is None or child == acc:
            return acc
        acc = child


def first_child_at(parent, x, y):
    """The child a screen reader that walks the children in order finds first at a point."""
    for i in range(parent.childCount):
        child = parent.getChildAtIndex(i)
        if child is not None and child.queryComponent().contains(x, y, pyatspi.DESKTOP_COORDS):
            return child
    return None


def point_outside(acc, cover):
    """A point inside acc that cover (a window in front) does not hide."""
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    c = None
    if cover is not None and has(cover, pyatspi.STATE_SHOWING):
        c = cover.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for fx in (0.5, 0.15, 0.85):
        for fy in (0.5, 0.2, 0.8):
            x, y = e.x + int(e.width * fx), e.y + int(e.height * fy)
            if c is None or not (c.x <= x < c.x + c.width and c.y <= y < c.y + c.height):
                return x, y
    return e.x + 5, e.y + 5


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            return action.doAction(i)
    return action.doAction(0)


def notifications_since(mark):
    return [e for e in events[mark:]
            if e[1].startswith("object:state-changed:showing") and e[2] == "notification" and e[4] == 1]


def is_focus(e):
    return e[1].startswith("object:state-changed:focused") and e[4] == 1


def focus_since(mark):
    return [e for e in events[mark:] if is_focus(e)]


def tips_told(mark):
    """The tool-tips a reader was told of as they showed, since mark."""
    return [e for e in events[mark:] if e[2] == "tool tip"
            and e[1].startswith("object:state-changed:showing") and e[4] == 1]


def focus_reported(name, mark):
    """The focus reports for the control called name since mark."""
    return [e for e in focus_since(mark) if e[3] == name]


def key(keysym):
    """Sends a key; the caller waits for what it does."""
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def main():
    program = sys.argv[1]
    listened = ["object:state-changed", "object:property-change", "window:activate",
                "object:text-changed:insert", "object:text-changed:delete",
                "object:text-caret-moved", "object:text-selection-changed",
                "object:announcement"]
    pyatspi.Registry.registerEventListener(on_event, *listened)

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    proc = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL)
    try:
        run(proc)
    finally:
        alive = proc.poll() is None
        check(alive, "the program is still running at the end")
        if alive:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        pyatspi.Registry.deregisterEventListener(on_event, *listened)
    return 1 if failures else 0


def run(proc):
    app = wait_for(lambda: app_of(proc.pid), 30)
    if not check(app is not None, "the program is on the accessibility bus"):
        return
    main_window = wait_for(lambda: window(app, "."), 15)
    if not check(main_window is not None, 'the main window "." is there'):
        return
    wait_for(lambda: has(main_window, pyatspi.STATE_ACTIVE), 15)
    # The focus goes to "Status" as the main window comes up. The windows behind it are built
    # right after its first frame, or before the first key if that comes first: what they
    # report reaches us before that key's focus report, where the start-up checks below end.
    status = wait_for(lambda: find(main_window, "push button", "Status"), 15)
    wait_for(lambda: status is not None and has(status, pyatspi.STATE_FOCUSED)
             and focus_reported("Status", 0), 15)
    check(status is not None and has(status, pyatspi.STATE_FOCUSED), '"Status" has the focus')
    named = wait_for(lambda: [e for e in notifications_since(0) if e[3] == "NevGuia"], 15)
    status_focus = focus_reported("Status", 0)
    check(len(named) == 1 and bool(status_focus) and status_focus[0][0] <= named[0][0],
          "the program says its name once as its window comes up, after the focus (%d)"
          % len(named))

    # --- panels and hot spots
    frames = [acc for acc, depth in walk(main_window) if depth > 0 and role_name(acc) == "frame"]
    check(not frames, 'no control inside the main window is a "frame" (%s)' % [f.name for f in frames])
    toolbar = find(main_window, None, "Barra de herramientas")
    if not check(toolbar is not None, 'the toolbar panel "Barra de herramientas" is there'):
        return
    check(role_name(toolbar) == "tool bar",
          'the toolbar panel is a tool bar (%s)' % role_name(toolbar))
    buttons = [toolbar.getChildAtIndex(i) for i in range(toolbar.childCount)]
    buttons = [b for b in buttons if b is not None and role_name(b) == "push button"]
    check([b.name for b in buttons] == HOT_SPOTS,
          "the tool bar holds the 18 hot spots as push buttons named by their tool-tips, in order")
    check(all(has(b, pyatspi.STATE_FOCUSABLE) for b in buttons),
          "every hot spot is focusable while a screen reader listens")
    for b in buttons[:1] + buttons[7:8] + buttons[-1:]:
        x, y = centre(b)
        check(deepest_at(main_window, x, y).name == b.name,
              'a hit test at the centre of "%s" finds it, not the picture' % b.name)
        check(first_child_at(toolbar, x, y) == b,
              'walking the tool bar\'s children, "%s" comes before the picture under it' % b.name)
    x, y = centre(status)
    check(deepest_at(main_window, x, y) == status, 'a hit test on "Status" finds the button')

    # Tab from "Status" goes to the first hot spot ("#Tertulia" is not there yet).
    mark = len(events)
    key(0xFF09)  # Tab
    tabbed = wait_for(lambda: [i for i in range(mark, len(events))
                               if is_focus(events[i]) and events[i][3] == HOT_SPOTS[0]], 10)

    # --- start-up focus: what was reported before the Tab's focus report
    focused = [e for e in events[:tabbed[0] if tabbed else len(events)] if is_focus(e)]
    check(bool(focused) and focused[-1][2:4] == ("push button", "Status"),
          'the last focus event at start-up is for the "Status" push button (%s)'
          % (focused[-1][2:4] if focused else "none",))
    strays = [e for e in focused if e[3] != "Status"]
    check(not strays, "no other control takes the focus at start-up (%d did: %s)"
          % (len(strays), sorted({e[2] + " " + e[3] for e in strays})[:3]))

    check(bool(tabbed), 'Tab from "Status" gives the focus to the "%s" push button' % HOT_SPOTS[0])
    # Its tool-tip shows, as for the mouse, but tells a reader nothing new: the name was said.
    tip = wait_for(lambda: find(app, "tool tip", HOT_SPOTS[0]), 10)
    check(tip is not None, "the first hot spot's tool-tip shows when the keyboard arrives on it")
    told = tips_told(mark)
    check(not told, "the tool-tip that repeats the hot spot's name is not told to a reader (%s)"
          % [e[3] for e in told])
    mark = len(events)
    status.queryComponent().grabFocus()
    wait_for(lambda: has(status, pyatspi.STATE_FOCUSED) and focus_reported("Status", mark), 10)

    # --- help texts
    mark = len(events)
    press(buttons[0])
    info = wait_for(lambda: window(app, "Ventisca Tutorial - Info"), 15)
    got = wait_for(lambda: notifications_since(mark), 15)
    text = got[-1][3] if got else ""
    check(bool(got) and all(line in text for line in CONNECT_HELP),
          "pressing Connect/Disconnect makes a notification appear with its help text (%r)" % text[:60])
    memo_focus = [e for e in focus_since(mark) if e[3] == "Información"]
    check(bool(memo_focus) and bool(got) and memo_focus[0][0] <= got[-1][0],
          "the notification comes after the focus went to the info window's text")
    if info is not None:
        memo = find(info, "text", "Información")
        wait_for(lambda: has(info, pyatspi.STATE_ACTIVE)
                 and memo is not None and has(memo, pyatspi.STATE_FOCUSED), 10)

    mark = len(events)
    key(0xFFBE)  # F1, with the info window in front and its text focused
    got = wait_for(lambda: notifications_since(mark), 15)
    check(bool(got) and got[-1][3] == F1_HELP,
          "F1 in the info window makes a notification appear with the new help text (%r)"
          % (got[-1][3] if got else None))

    # --- the status window and its context menu
    opened = len(events)
    press(status)
    status_window_log = wait_for(lambda: find(main_window, "text", "Registro de la conexión"), 15)
    if not check(status_window_log is not None, "the status window opens with its log"):
        return
    # The press came through the reader: the info window, in front since F1, keeps the keyboard.
    # A learner clicks the main window's title bar to go back to it before the right press, which
    # would otherwise activate the window and open the menu at once, racing each other.
    e = main_window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(e.x + 40, e.y - 8, "b1c")
    check(wait_for(lambda: has(main_window, pyatspi.STATE_ACTIVE), 15),
          "a click on the main window's title bar makes it active again")
    bar = find(main_window, None, "Barra de comandos")
    check(bar is not None and role_name(bar) == "panel",
          'the status window\'s command bar is a panel (%s)' % (role_name(bar) if bar else None))
    # The focus is told in the status window's command line once the main window is active:
    # the window's activation has been reported before the right press.
    command = find(main_window, None, "Línea de comandos")
    wait_for(lambda: command is not None and has(command, pyatspi.STATE_FOCUSED)
             and focus_reported("Línea de comandos", opened), 10)
    # The log's keys show as a tool-tip when the keyboard arrives on it, and are its
    # description: a reader says them once, as the description, not again as the tip.
    hint = "Mayús+F10 o la tecla de menú: menú contextual"
    mark = len(events)
    key(0xFF09)  # Tab, from the command line to the log
    wait_for(lambda: focus_reported("Registro de la conexión", mark), 10)
    check(status_window_log.description == hint,
          "the status log's description gives its keys (%r)" % status_window_log.description)
    tip = wait_for(lambda: find(app, "tool tip", hint), 10)
    check(tip is not None, "the status log's keys show as a tool-tip when the keyboard arrives")
    told = tips_told(mark)
    check(not told, "the tool-tip that repeats the log's description is not told to a reader (%s)"
          % [e[3] for e in told])
    mark = len(events)
    command.queryComponent().grabFocus()
    wait_for(lambda: has(command, pyatspi.STATE_FOCUSED) and focus_reported("Línea de comandos", mark), 10)
    # The info window stays on top and may lie over the log: press where it does not.
    x, y = point_outside(status_window_log, window(app, "Ventisca Tutorial - Info"))
    # The menu a reader was told of that is showing.
    def popup_menu():
        for acc in list(believed):
            try:
                if role_name(acc) == "popup menu" and has(acc, pyatspi.STATE_SHOWING):
                    return acc
            except Exception:
                pass
        return None
    mark = len(events)
    pyatspi.Registry.generateMouseEvent(x, y, "b3c")
    menu = wait_for(lambda: [e for e in events[mark:] if e[2] == "popup menu"] or
                    find(app, "menu item", "Cuadro de Identificación"), 10)
    check(bool(menu), "a right press on the status log opens its context menu")
    # The menu belongs to the log it opens over: a reader coming back from it is already there.
    popup = wait_for(popup_menu, 10)
    holder = popup.parent if popup is not None else None
    check(holder is not None and holder.name == "Registro de la conexión",
          "the context menu's parent is the status log (%s)" % (holder.name if holder else None))
    menu_told = wait_for(lambda: [e for e in focus_since(mark) if e[2] == "popup menu"], 10)
    check(bool(menu_told), "the context menu is told as the focus as it opens, before any entry")
    index = popup.getIndexInParent() if popup is not None else -1
    check(holder is not None and index >= 0 and holder.getChildAtIndex(index) == popup,
          "the open menu is a child of its parent, where a reader looks for it (index %d)" % index)
    mark = len(events)
    for entry in ("LIMPIAR PANTALLA", "Cuadro de Identificación"):
        key(0xFF54)  # Down
        wait_for(lambda: focus_reported(entry, mark), 10)
    key(0xFF0D)  # Return
    got = wait_for(lambda: notifications_since(mark), 15)
    check(bool(got) and got[-1][3] == IDENTIFICATION_HELP,
          "a context-menu entry makes a notification appear with the explanation it wrote (%r)"
          % (got[-1][3] if got else None))

    # The main window is reported active again after the menu closed, after the focus went
    # back to the log: the focus must be told after that, or a reader takes the window for it.
    def after_menu():
        activated = [i for i in range(mark, len(events))
                     if events[i][1].startswith("window:activate")]
        refocused = [i for i in range(mark, len(events)) if is_focus(events[i])]
        shown = [i for i in range(mark, len(events))
                 if events[i][2] == "notification" and events[i][4] == 1]
        return activated, refocused, shown

    def refocused_and_shown():
        activated, refocused, shown = after_menu()
        return (bool(shown) and bool(refocused)
                and events[refocused[-1]][3] == "Registro de la conexión"
                and (not activated or refocused[-1] > activated[-1]))
    # Until the log's focus report after the window's (if it was reported) and a notification.
    wait_for(refocused_and_shown, 10)
    activated, refocused, shown = after_menu()
    check(bool(refocused) and (not activated or refocused[-1] > activated[-1])
          and events[refocused[-1]][3] == "Registro de la conexión",
          "after the menu closed, the last focus report is the log's and comes after the window's")
    check(bool(shown) and bool(refocused) and shown[-1] > refocused[-1],
          "the explanation's notification comes after that focus report (%s)"
          % [(events[i][1], events[i][3][:20]) for i in sorted(activated + refocused + shown)])

    # LIMPIAR PANTALLA empties the log: that shows nothing new, so it is said. Shift+F10 on the
    # log, which has the focus again, opens the menu from the keyboard.
    mark = len(events)
    Atspi.generate_keyboard_event(1, None, Atspi.KeySynthType.LOCKMODIFIERS)  # Shift held
    key(0xFFC7)  # F10
    Atspi.generate_keyboard_event(1, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
    check(bool(wait_for(lambda: [e for e in focus_since(mark) if e[2] == "popup menu"], 10)),
          "Shift+F10 on the log opens its context menu, told as it opens")
    key(0xFF54)  # Down
    wait_for(lambda: focus_reported("LIMPIAR PANTALLA", mark), 10)
    key(0xFF0D)  # Return
    cleared = wait_for(lambda: [e for e in notifications_since(mark)
                                if e[3] == "Pantalla borrada"], 15)
    check(bool(cleared) and status_window_log.queryText().characterCount == 0,
          "LIMPIAR PANTALLA empties the log and a notification says so (%s)"
          % [(e[2], e[3][:20]) for e in events[mark:] if is_focus(e) or e[2] == "notification"])
    wait_for(lambda: focus_since(mark) and focus_since(mark)[-1][3] == "Registro de la conexión",
             10)

    # Tab goes round the status window's controls and never stops on the window's frame.
    mark = len(events)
    for n in range(1, 4):
        key(0xFF09)  # Tab
        wait_for(lambda: len(focus_since(mark)) >= n, 10)
    stops = [e[2] + " " + e[3] for e in focus_since(mark)]
    check(bool(stops) and not [s for s in stops if s.startswith("frame")],
          "Tab in the status window stops on its controls only (%s)" % stops)

    # --- the command line: a reader reads what it holds and hears every change
    command = find(main_window, None, "Línea de comandos")
    if not check(command is not None and role_name(command) == "text"
                 and has(command, pyatspi.STATE_EDITABLE)
                 and not has(command, pyatspi.STATE_MULTI_LINE),
                 "the command line is a single-line editable text (%s)"
                 % (role_name(command) if command else None)):
        return
    if not has(command, pyatspi.STATE_FOCUSED):
        command.queryComponent().grabFocus()
    check(wait_for(lambda: has(command, pyatspi.STATE_FOCUSED), 10),
          "the command line has the focus")
    # Its focus report is the last one: nothing from before comes after the next mark.
    wait_for(lambda: focus_since(0) and focus_since(0)[-1][3] == "Línea de comandos", 10)
    mark = len(events)
    for keysym in (0x68, 0x6F, 0x6C, 0x61):  # h o l a
        key(keysym)
    key(0xFF08)  # BackSpace

    def typed():
        return [i for i in range(mark, len(events))
                if events[i][1].startswith("object:text-changed")
                and events[i][3] == "Línea de comandos"]

    def caret_moved(since):
        return [e for e in events[since:]
                if e[1].startswith("object:text-caret-moved") and e[3] == "Línea de comandos"]
    # Until the five changes and the caret move after the last, so that it is not taken below
    # for a move of the arrow keys.
    wait_for(lambda: len(typed()) >= 5 and caret_moved(typed()[4]), 10)
    changes = [(events[i][1].split(":")[2], events[i][5]) for i in typed()]
    check(changes == [("insert", "h"), ("insert", "o"), ("insert", "l"), ("insert", "a"),
                      ("delete", "a")],
          "typing into the command line reports each character put in and taken away (%s)"
          % changes)
    text = command.queryText()
    check(text.getText(0, -1) == "hol" and text.caretOffset == 3,
          "the command line reads back what it holds, the caret after it (%r, %d)"
          % (text.getText(0, -1), text.caretOffset))
    # A reader speaks the character the caret comes to.
    mark = len(events)
    key(0xFF51)  # Left
    key(0xFF50)  # Home
    wait_for(lambda: len(caret_moved(mark)) >= 2, 10)
    moves = [e[4] for e in caret_moved(mark)]
    check(moves == [2, 0] and text.getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_CHAR)[0] == "h",
          "the caret's moves in the command line are reported, and the character there read (%s)"
          % moves)

    # A field's own menu (its editing entries), opened from the keyboard, is told as it opens;
    # Escape closes it and the reader is back in the field.
    mark = len(events)
    Atspi.generate_keyboard_event(1, None, Atspi.KeySynthType.LOCKMODIFIERS)  # Shift held
    key(0xFFC7)  # F10
    Atspi.generate_keyboard_event(1, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
    opened = wait_for(lambda: [e for e in focus_since(mark) if e[2] == "popup menu"], 10)
    check(bool(opened), "Shift+F10 on the command line opens its editing menu, told as it opens")
    key(0xFF1B)  # Escape
    wait_for(lambda: focus_since(mark) and focus_since(mark)[-1][3] == "Línea de comandos", 10)

    # --- back from a dialog: a reader hears the control it was opened from, nothing more
    back_from_dialog(app, main_window, command)

    # --- what a reader finds in the other windows, read as a reader that keeps states does
    readable_windows(app, main_window, buttons)


def parent_of(acc):
    """The parent a reader finds now (not the one it may have kept)."""
    try:
        acc.clearCache()
    except Exception:
        pass
    try:
        return acc.parent
    except Exception:
        return None


def back_from_dialog(app, main_window, command):
    # The child windows in the window area are panes of the main window: a reader that took one
    # for a window of its own would take the main window, entered again, for a new place.
    frames = [acc.name for acc, depth in walk(main_window)
              if depth > 0 and role_name(acc) == "frame"]
    check(not frames, 'with the status window open, no control inside the main window is a '
          '"frame" (%s)' % frames)
    pane = find(main_window, "panel", "mIRC Ventisca")
    check(pane is not None, 'the status window is a pane named by its caption')

    # F5 opens the connection dialog over the command line; Alt+F4 closes it.
    key(0xFFC2)  # F5
    dialog = shown_window(app, "Conexión /xconn")
    if not check(dialog is not None, "F5 in the command line opens the connection dialog"):
        return
    wait_for(lambda: focus_since(0) and focus_since(0)[-1][3] != "Línea de comandos", 10)
    # Tab round the dialog and once more: the fields explain themselves in the info window,
    # brought in front of the dialog without the keyboard.
    for _ in range(19):
        before = len(focus_since(0))
        key(0xFF09)  # Tab
        wait_for(lambda: len(focus_since(0)) > before, 10)
    info = wait_for(lambda: window(app, "Ventisca Tutorial - Info"), 10)
    check(info is not None and wait_for(lambda: has(info, pyatspi.STATE_SHOWING), 10),
          "a field Tabbed to in the connection dialog brings the info window in front")
    mark = len(events)
    # Alt held (the Mod1 modifier locked) while F4 is pressed
    Atspi.generate_keyboard_event(8, None, Atspi.KeySynthType.LOCKMODIFIERS)
    key(0xFFC1)  # F4
    Atspi.generate_keyboard_event(8, None, Atspi.KeySynthType.UNLOCKMODIFIERS)
    back = wait_for(lambda: [i for i in range(mark, len(events)) if is_focus(events[i])
                             and events[i][3] == "Línea de comandos"], 15)
    if not check(bool(back), "Alt+F4 closes the dialog and the focus goes back to the command line"):
        return
    # A reader names the window it is told is entered and walks down from it to the focus
    # ("." / "Área de ventanas" / the status window / "Barra de comandos" / the field). Told of
    # the focus first, it is already there when it hears of the windows.
    activated = [i for i in range(mark, back[0]) if events[i][1].startswith("window:activate")]
    check(not activated, "the focus on the command line is reported before the main window is "
          "reported active again (%s)" % [events[i][3] for i in activated])
    # Up to the caret's next move, once the window manager has made the main window the active
    # one last (the X server is asked: a window that stays on top shares its activation with
    # the main window for Qt).
    wait_for(lambda: active_x_window_name() == "." and has(command, pyatspi.STATE_FOCUSED), 10)
    key(0xFF57)  # End
    moved = wait_for(lambda: [i for i in range(back[0], len(events))
                              if events[i][1].startswith("object:text-caret-moved")
                              and events[i][3] == "Línea de comandos"], 10)
    until = moved[0] if moved else len(events)
    told = [events[i][3] for i in range(mark, until) if is_focus(events[i])]
    check(bool(moved) and told == ["Línea de comandos"],
          "however the window manager hands the windows round on the way back (the info window "
          "in front, the main window again), the reader is told of the focus once, on the "
          "command line, and of no other (%s)" % told)
    holder = parent_of(dialog)
    check(holder is not None and holder.name == "Línea de comandos",
          "the closed dialog is, for a reader, the command line's child: the reader goes back to "
          "the field without naming what lies around it (%s)" % (holder.name if holder else None))


def active_x_window_name():
    """The title of the window the window manager has made the active one."""
    try:
        out = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], capture_output=True,
                             text=True, timeout=10).stdout
        wid = out.split("#")[-1].strip().split(",")[0]
        name = subprocess.run(["xprop", "-id", wid, "_NET_WM_NAME"], capture_output=True,
                              text=True, timeout=10).stdout
        return name.split("=", 1)[1].strip().strip('"') if "=" in name else None
    except (OSError, subprocess.SubprocessError, IndexError):
        return None


def shown_window(app, title, timeout=15):
    """A window that has come up: showing, and active (placed, with the keyboard)."""
    w = wait_for(lambda: window(app, title), timeout)
    if w is not None:
        wait_for(lambda: has(w, pyatspi.STATE_SHOWING) and has(w, pyatspi.STATE_ACTIVE), timeout)
    return w


def menu_entry(app, name):
    """A menu entry, found in the menus whether they are open or not."""
    for acc, _ in walk(app):
        try:
            if acc.name == name and role_name(acc) == "menu item":
                return acc
        except Exception:
            pass
    return None


def readable_windows(app, main_window, buttons):
    # The about window: its credit lines are labels a reader reads.
    press(buttons[-1])
    about = shown_window(app, "About mIRC ")
    if not check(about is not None, "the About hot spot opens the about window"):
        return
    credit = next((acc for acc, _ in walk(about)
                   if role_name(acc) == "label" and "Ulises" in (acc.name or "")), None)
    check(credit is not None and seen_showing(credit),
          "the about window's client credit is a label a reader takes for showing and visible (%s)"
          % (sorted(pyatspi.stateToString(x) for x in believed.get(credit, ())) if credit else None))
    labels = [acc for acc, _ in walk(about) if role_name(acc) == "label"]
    hidden = [acc.name[:30] for acc in labels if not seen_showing(acc)]
    check(len(labels) == 8 and not hidden,
          "all 8 labels of the about window are showing and visible to a reader (%d, hidden: %s)"
          % (len(labels), hidden))

    # The working modeller: the chart's values are text.
    modeller_button = find(about, "push button", "working modeller")
    if check(modeller_button is not None, 'the about window has its "working modeller" button'):
        press(modeller_button)
    modeller = shown_window(app, "Working modeller of Ventisca")
    if check(modeller is not None, "the working modeller window opens"):
        chart = find(modeller, "image", "Gráfica de operatividad del Ventisca")
        rows = [chart.getChildAtIndex(i).name for i in range(chart.childCount)] if chart else []
        check(rows == ["%s: %d %%" % row for row in CHART_ROWS],
              "the chart has its 11 rows as children named with their values (%s)" % rows[:2])
        description = chart.description if chart else ""
        check(all("%s, %d" % row in description for row in CHART_ROWS),
              "the chart's description gives its 11 values (%r)" % description[:60])
        check(bool(chart) and all(seen_showing(chart.getChildAtIndex(i))
                                  for i in range(chart.childCount)),
              "the chart's rows are showing and visible")
        if chart and chart.childCount:
            x, y = centre(chart.getChildAtIndex(0))
            check(deepest_at(modeller, x, y).name == rows[0],
                  "a hit test on the chart's first row finds that row")
        overview = find(modeller, "text", "Descripción del nivel")
        check(overview is not None and seen_showing(overview)
              and "5 niveles" in overview.queryText().getText(0, -1),
              "the modeller's overview is a text a reader reads")

    # The colours dialog: the swatches are named and showing.
    press(buttons[7])
    colours = shown_window(app, "mIRC Colors")
    if check(colours is not None, "the colours hot spot opens the colours dialog"):
        swatch = next((acc for acc, _ in walk(colours) if acc.name == "Azul marino"), None)
        check(swatch is not None and seen_showing(swatch),
              'the swatch "Azul marino" is showing and visible to a reader')
        boxes = [acc.name for acc, _ in walk(colours) if role_name(acc) == "combo box"]
        check(boxes == ["Scheme"],
              "the scheme box is named by its name, not by its text, which is its value (%s)"
              % boxes)

    # The connection dialog (F5): its group boxes are showing.
    key(0xFFC2)  # F5
    connection = shown_window(app, "Conexión /xconn")
    if connection is not None:
        holder = parent_of(connection)
        check(holder is not None and role_name(holder) == "application",
              "shown again, the connection dialog is a window of the program of its own (%s)"
              % (role_name(holder) if holder else None))
    if check(connection is not None, "F5 opens the connection dialog"):
        for title in ("Uniserver", "Multiserver"):
            box = next((acc for acc, _ in walk(connection) if acc.name == title), None)
            check(box is not None and seen_showing(box),
                  'the group box "%s" is showing and visible to a reader (%s)'
                  % (title, role_name(box) if box else None))
        fields_told_once(connection)

    # The graphic panel: its 14 captions are text.
    entry = menu_entry(app, "Panel gráfico")
    if check(entry is not None, 'the menu entry "Panel gráfico" is there'):
        press(entry)
    panel = shown_window(app, "Panel Gráfico /pg")
    if check(panel is not None, "the graphic panel opens"):
        picture = find(panel, "image", "Panel gráfico del Ventisca")
        captions = [picture.getChildAtIndex(i).name for i in range(picture.childCount)] \
            if picture else []
        check(captions == PANEL_CAPTIONS,
              "the graphic panel's picture has its 14 captions as children (%s)" % captions[:2])

    # The phone: the screen text is read and re-read with the caret; the keys are named.
    entry = menu_entry(app, "Enviar un SMS-SenD")
    if check(entry is not None, 'the menu entry "Enviar un SMS-SenD" is there'):
        press(entry)
    prompt = shown_window(app, "Input Request")
    if not check(prompt is not None, "the SMS entry opens the input request"):
        return
    field = find(prompt, "text")
    field.queryComponent().grabFocus()
    wait_for(lambda: has(field, pyatspi.STATE_FOCUSED), 10)
    field.queryEditableText().insertText(0, "hola", 4)
    press(find(prompt, "push button", "OK"))
    phone = shown_window(app, "Nokia 6630")
    if not check(phone is not None, "OK in the SMS prompt opens the phone"):
        return
    screen = find(phone, "text", "Pantalla del teléfono")
    text = screen.queryText().getText(0, -1) if screen else ""
    check(screen is not None and seen_showing(screen) and "hola" in text,
          "the phone's screen text is a text a reader reads (%r)" % text)
    if screen is not None:
        mark = len(events)
        screen.queryComponent().grabFocus()
        # Its focus report comes after what the phone reported as it opened (its caret too).
        wait_for(lambda: has(screen, pyatspi.STATE_FOCUSED)
                 and focus_reported("Pantalla del teléfono", mark), 10)
        mark = len(events)
        key(0xFF52)  # Up: from the empty line after the text to the text
        moved = wait_for(lambda: [e for e in events[mark:]
                                  if e[1].startswith("object:text-caret-moved")
                                  and e[3] == "Pantalla del teléfono"], 10)
        reader = screen.queryText()
        line = reader.getTextAtOffset(reader.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        check(bool(moved) and "hola" in line,
              "Up in the phone's screen moves its caret onto the text and says so, and the line "
              "there is read (%s, %r)" % ([e[4] for e in moved or []], line))
    picture = find(phone, "image", "Teléfono Nokia 6630")
    keys = [picture.getChildAtIndex(i).name for i in range(picture.childCount)] if picture else []
    check(all("Tecla %s" % k in keys for k in ("1", "2 abc", "9 wxyz", "asterisco +", "0",
                                                "almohadilla")),
          "the phone's keypad keys are named children of its picture (%d: %s)"
          % (len(keys), keys[7:9]))
    # The picture puts the screen's text away and brings it back: that is said.
    if picture is not None:
        mark = len(events)
        for _ in range(3):  # F6 goes round the phone's parts: its buttons, its picture
            key(0xFFC3)  # F6
            came = wait_for(lambda: focus_since(mark), 10)
            mark = len(events)
            if came and came[-1][3] == "Teléfono Nokia 6630":
                break
        for spoken in ("Pantalla del teléfono oculta", "Pantalla del teléfono visible"):
            mark = len(events)
            key(0xFF0D)  # Return
            said = wait_for(lambda: [e for e in notifications_since(mark) if e[3] == spoken], 10)
            check(bool(said), "Enter on the phone's picture makes a notification say %r" % spoken)


def fields_told_once(dialog):
    """Tab through a dialog's fields: each is told by its name, its caret and selection with it."""
    start = len(events)
    fields = {}
    for _ in range(7):
        mark = len(events)
        key(0xFF09)  # Tab
        came = wait_for(lambda: focus_since(mark), 10)
        if not came:
            break
        fields.setdefault(came[-1][3], (mark, events.index(came[-1])))
    for name in ("Ident", "Name", "E-mail", "Server"):
        if not check(name in fields, "Tab reaches the field %r in the connection dialog" % name):
            continue
        mark, focused = fields[name]
        early = [e[1] for e in events[mark:focused] if e[3] == name
                 and e[1].startswith(("object:text-caret-moved", "object:text-selection-changed"))]
        check(not early, "no caret or selection report of %r comes before its focus report (%s)"
              % (name, early))
    names = [n for n in fields]
    left = [e[3] for e in events[start:] if e[1].startswith("object:text-selection-changed")
            and e[3] in names and not has_focus_after(e)]
    check(not left, "a field the focus leaves reports no selection change (%s)" % left)


def has_focus_after(event):
    """Whether the reader was told the source has the focus before this event and since."""
    i = events.index(event)
    before = [e for e in events[:i] if is_focus(e)]
    return bool(before) and before[-1][3] == event[3]


if __name__ == "__main__":
    sys.exit(main())
