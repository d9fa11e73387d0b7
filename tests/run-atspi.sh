#!/usr/bin/env bash
# Runs a check that talks to the program the way a screen reader does, through AT-SPI: its own
# Xvfb display, openbox, a private D-Bus session bus and the accessibility bus launcher, all
# started here and stopped by PID when the check ends (with whatever the buses started).
#   run-atspi.sh PROGRAM CHECK.py
set -u
program=$1
check=$2
python=/usr/bin/python3   # Debian's python3-pyatspi lives there

for tool in Xvfb openbox dbus-daemon dbus-send xprop /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "run-atspi: $tool is not installed" >&2; exit 1; }
done
"$python" -c 'import pyatspi' 2>/dev/null || { echo "run-atspi: python3-pyatspi is not installed" >&2; exit 1; }

workdir=$(mktemp -d)
pids=()
session_bus=""
a11y_bus=""

# Processes connected to a bus: the services it activated are no children of ours.
bus_peers() {
  local bus=$1 name
  [ -n "$bus" ] || return 0
  for name in $(dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null | grep -o '":[0-9.]*"' | tr -d '"'); do
    dbus-send --bus="$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:"$name" 2>/dev/null | awk '/uint32/ {print $2}'
  done
}
children_of() {
  local p
  for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do echo "$p"; children_of "$p"; done
}

cleanup() {
  local all=() p i
  for p in $(bus_peers "$a11y_bus") $(bus_peers "$session_bus"); do all+=("$p"); done
  for ((i=${#pids[@]}-1; i>=0; i--)); do all+=("${pids[$i]}" $(children_of "${pids[$i]}")); done
  local mine=" $$ "
  for p in "${all[@]}"; do
    [ -n "$p" ] && [[ "$mine" != *" $p "* ]] && kill "$p" 2>/dev/null
  done
  for _ in $(seq 50); do
    local alive=0
    for p in "${all[@]}"; do [[ "$mine" != *" $p "* ]] && kill -0 "$p" 2>/dev/null && alive=1; done
    [ $alive = 0 ] && break
    sleep 0.1
  done
  for p in "${all[@]}"; do [[ "$mine" != *" $p "* ]] && kill -9 "$p" 2>/dev/null; done
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A home of our own: nothing the buses or the program write lands in the real one.
export HOME=$workdir/home XDG_RUNTIME_DIR=$workdir/run XDG_CONFIG_HOME=$workdir/home/.config
export XDG_DATA_HOME=$workdir/home/.local/share XDG_CACHE_HOME=$workdir/home/.cache
export GSETTINGS_BACKEND=memory
unset SESSION_MANAGER AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$workdir/display" ] && break
  sleep 0.05
done
exec 3>&-
display=$(head -n1 "$workdir/display")
[ -n "$display" ] || { echo "run-atspi: Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

{ read -r session_bus; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
[ -n "${bus_pid:-}" ] || { echo "run-atspi: dbus-daemon did not start" >&2; exit 1; }
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS=$session_bus

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=($!)

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$workdir/at-spi.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: && break
  sleep 0.05
done
a11y_bus=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
  awk -F'"' '/string/ {print $2}')
[ -n "$a11y_bus" ] || { echo "run-atspi: the accessibility bus did not start" >&2; cat "$workdir/at-spi.log" >&2; exit 1; }
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

"$python" "$check" "$program" &
check_pid=$!
pids+=("$check_pid")
wait "$check_pid"
