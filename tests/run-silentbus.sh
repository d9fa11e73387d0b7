#!/usr/bin/env bash
# Run under tests/run-wm.sh (an X display with a window manager): the program starts and shows
# its main window within 5 s although a bus it would talk to accepts connections and never
# answers, and it says in one line that it goes on without that bus. The buses are small fakes
# started here, each on a socket in a scratch folder:
#   session    the session bus accepts and says nothing
#   session-full the session bus takes no more connections (its backlog is full: a connect waits)
#   a11y-env   the accessibility bus named by AT_SPI_BUS_ADDRESS accepts and says nothing
#   a11y-x     the accessibility bus named on the display (the root window's AT_SPI_BUS)
#   a11y-owner the session bus answers, but the owner of org.a11y.Bus never does
#
#   run-silentbus.sh PROGRAM
set -u
program=$1
[ -n "${DISPLAY:-}" ] || { echo "run-silentbus: needs a display (run under run-wm.sh)" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "run-silentbus: xwininfo is not installed (x11-utils)" >&2; exit 1; }
command -v xprop >/dev/null || { echo "run-silentbus: xprop is not installed (x11-utils)" >&2; exit 1; }
work=$(mktemp -d)
bus_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  wait 2>/dev/null
  xprop -root -remove AT_SPI_BUS 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# fake_bus SOCKET MODE: "silent" accepts and never reads nor writes; "full" never accepts and
# fills its own backlog, as a bus that stopped does once its clients queue up; "owner" speaks
# enough of D-Bus to greet a client and say that org.a11y.Bus has an owner, and never answers
# any call to that owner. Waits until the socket listens (the fake then makes SOCKET.ready).
fake_bus() {
  rm -f "$1" "$1.ready"
  /usr/bin/python3 - "$1" "$2" <<'EOF' &
import os, socket, struct, sys, threading

path, mode = sys.argv[1], sys.argv[2]
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(path)
server.listen(0 if mode == "full" else 16)
held = []
while mode == "full":
    waiting = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    waiting.setblocking(False)
    try:
        waiting.connect(path)
    except BlockingIOError:
        break
    held.append(waiting)
open(path + ".ready", "w").close()

def pad(b, n):
    return b + b"\0" * (-len(b) % n)

def read_fields(msg, length):
    fields, at = {}, 16
    while at < 16 + length:
        at += -at % 8
        code, siglen = msg[at], msg[at + 1]
        sig = msg[at + 2:at + 2 + siglen].decode()
        at += 3 + siglen
        if sig in ("s", "o"):
            at += -at % 4
            n = struct.unpack_from("<I", msg, at)[0]
            fields[code] = msg[at + 4:at + 4 + n].decode()
            at += 5 + n
        elif sig == "g":
            n = msg[at]
            fields[code] = msg[at + 1:at + 1 + n].decode()
            at += 2 + n
        elif sig == "u":
            at += -at % 4
            fields[code] = struct.unpack_from("<I", msg, at)[0]
            at += 4
    return fields

def reply(serial, to, sig, body, out_serial):
    f = b""
    def field(code, t, value):
        nonlocal f
        f = pad(f, 8) + bytes([code, 1]) + t.encode() + b"\0"
        if t == "u":
            f = pad(f, 4) + struct.pack("<I", value)
        elif t == "g":
            f += bytes([len(value)]) + value.encode() + b"\0"
        else:
            f = pad(f, 4) + struct.pack("<I", len(value)) + value.encode() + b"\0"
    field(5, "u", serial)
    field(6, "s", to)
    if sig:
        field(8, "g", sig)
    head = b"l\x02\x01\x01" + struct.pack("<III", len(body), out_serial, len(f))
    return pad(head + f, 8) + body

def string(s):
    return struct.pack("<I", len(s)) + s.encode() + b"\0"

def serve(conn):
    data, out = b"", 0
    while b"\r\n" not in data:
        data += conn.recv(4096)
    while True:
        line, _, data = data.partition(b"\r\n")
        if b"AUTH" in line:
            conn.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
        elif line.startswith(b"NEGOTIATE_UNIX_FD"):
            conn.sendall(b"AGREE_UNIX_FD\r\n")
        elif line.startswith(b"BEGIN"):
            break
        while b"\r\n" not in data:
            data += conn.recv(4096)
    name = ":1.%d" % len(held)
    while True:
        while len(data) < 16:
            more = conn.recv(65536)
            if not more:
                return
            data += more
        body_len, serial, fields_len = struct.unpack_from("<III", data, 4)
        total = 16 + fields_len + (-(16 + fields_len) % 8) + body_len
        while len(data) < total:
            more = conn.recv(65536)
            if not more:
                return
            data += more
        msg, data = data[:total], data[total:]
        if msg[1] != 1:
            continue
        fields = read_fields(msg, fields_len)
        body = msg[total - body_len:]
        if fields.get(6) == "org.a11y.Bus":
            continue  # the owner that never answers
        out += 1
        member = fields.get(3)
        if member == "Hello":
            conn.sendall(reply(serial, name, "s", string(name), out))
        elif member == "NameHasOwner":
            asked = body[4:4 + struct.unpack_from("<I", body, 0)[0]].decode()
            conn.sendall(reply(serial, name, "b", struct.pack("<I", asked == "org.a11y.Bus"), out))
        elif member == "GetNameOwner" and b"org.a11y.Bus" in body:
            conn.sendall(reply(serial, name, "s", string(":1.999"), out))
        else:
            conn.sendall(reply(serial, name, "", b"", out))

while mode == "full":
    threading.Event().wait()
while True:
    conn, _ = server.accept()
    held.append(conn)
    if mode == "owner":
        threading.Thread(target=serve, args=(conn,), daemon=True).start()
EOF
  bus_pid=$!
  for _ in $(seq 100); do
    [ -e "$1.ready" ] && return 0
    sleep 0.05
  done
  echo "run-silentbus: the fake bus did not start" >&2
  return 1
}

# shown_by PID: a window of that process that the window manager manages (it is mapped).
shown_by() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
    if xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $1"; then
      echo "$id"
      return
    fi
  done
}

# The time in milliseconds from the program's start until one of its windows is on the screen.
fail=0
check() {
  local label=$1 expect=$2
  shift 2
  local start now found=
  start=$(date +%s%N)
  env -u AT_SPI_BUS_ADDRESS "$@" "$program" 2>"$work/err" &
  app_pid=$!
  while :; do
    now=$(( ($(date +%s%N) - start) / 1000000 ))
    kill -0 "$app_pid" 2>/dev/null || break
    found=$(shown_by "$app_pid")
    [ -n "$found" ] && break
    [ "$now" -gt 5000 ] && break
    sleep 0.02
  done
  if [ -z "$found" ]; then
    echo "FAIL ($label): no window after $now ms"; cat "$work/err"; fail=1
  elif ! grep -qF -- "$expect" "$work/err"; then
    echo "FAIL ($label): the window showed after $now ms, but the program did not say: $expect"
    cat "$work/err"; fail=1
  else
    echo "ok ($label): the main window showed after $now ms; $(grep -F -- "$expect" "$work/err")"
  fi
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
  kill "$bus_pid" 2>/dev/null
  wait "$bus_pid" 2>/dev/null
  bus_pid=
}

fake_bus "$work/session" silent || exit 1
check session "the session bus (unix:path=$work/session) did not answer" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session"

fake_bus "$work/session" full || exit 1
check session-full "the session bus (unix:path=$work/session) did not answer" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session"

fake_bus "$work/a11y" silent || exit 1
check a11y-env "the accessibility bus (unix:path=$work/a11y) did not answer" \
  DBUS_SESSION_BUS_ADDRESS=disabled: AT_SPI_BUS_ADDRESS="unix:path=$work/a11y"

fake_bus "$work/a11y" silent || exit 1
xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$work/a11y"
check a11y-x "the accessibility bus (unix:path=$work/a11y) did not answer" \
  DBUS_SESSION_BUS_ADDRESS=disabled:
xprop -root -remove AT_SPI_BUS

fake_bus "$work/session" owner || exit 1
check a11y-owner "the accessibility bus (org.a11y.Bus) did not answer" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session"

exit $fail
