#!/usr/bin/env bash
# Runs one test program against a real X server with a window manager: a private Xvfb display
# and the window manager, both started here and stopped when the test ends.
#   run-wm.sh openbox|metacity TEST_PROGRAM [ARGS...]
# openbox draws every title-bar button whatever a window asks for; metacity, GNOME's classic
# window manager, offers and draws only the buttons and actions that each window allows.
set -u
wm=$1
test_program=$2
shift 2

case "$wm" in
  openbox|metacity) ;;
  *) echo "run-wm: unknown window manager '$wm' (openbox or metacity)" >&2; exit 2 ;;
esac
for tool in Xvfb "$wm"; do
  command -v "$tool" >/dev/null || { echo "run-wm: $tool is not installed" >&2; exit 1; }
done

workdir=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT

# Let Xvfb pick a free display number and tell us which.
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 100); do
  [ -s "$workdir/display" ] && break
  sleep 0.05
done
exec 3>&-
display=$(head -n1 "$workdir/display")
[ -n "$display" ] || { echo "run-wm: Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

if [ "$wm" = metacity ]; then
  # A desktop of its own: settings in memory but for the button layout, read from a scratch
  # home (GNOME's default shows close alone), no session bus, no accessibility bus.
  export HOME="$workdir/home" XDG_CONFIG_HOME="$workdir/home/.config" \
    XDG_CACHE_HOME="$workdir/home/.cache" XDG_DATA_HOME="$workdir/home/.local/share" \
    XDG_RUNTIME_DIR="$workdir/runtime"
  mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  printf '[org/gnome/desktop/wm/preferences]\nbutton-layout=%s\n' "':minimize,maximize,close'" \
    >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
  GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1 DBUS_SESSION_BUS_ADDRESS=disabled: \
    metacity --sm-disable --compositor=none >"$workdir/metacity.log" 2>&1 &
else
  openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
fi
wm_pid=$!
# Wait until the window manager owns the screen.
managed=no
for _ in $(seq 200); do
  if command -v xprop >/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    managed=yes
    break
  fi
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
if [ "$managed" = no ]; then
  echo "run-wm: $wm did not take the screen" >&2
  cat "$workdir/$wm.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb NEVGUIA_TEST_WM="$wm"
"$test_program" "$@"
status=$?
# A window manager or X server that went away during the test explains its failures.
kill -0 "$wm_pid" 2>/dev/null || echo "run-wm: $wm ended during the test" >&2
kill -0 "$x_pid" 2>/dev/null || echo "run-wm: Xvfb ended during the test" >&2
exit $status
