#!/usr/bin/env bash
# Runs one test program against a real X server with a window manager: a private Xvfb display
# and the window manager, both started here and stopped when the test ends.
#   run-wm.sh openbox|metacity TEST_PROGRAM [ARGS...]
# openbox draws every title-bar button whatever a window asks for; metacity, GNOME's classic
# window manager, offers and draws only the buttons and actions that each window allows.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
wm=$1
test_program=$2
shift 2

case "$wm" in
  openbox|metacity) ;;
  *) echo "run-wm: unknown window manager '$wm' (openbox or metacity)" >&2; exit 2 ;;
esac
need_tools Xvfb "$wm" || exit 1

workdir=$(mktemp -d)
cleanup() {
  stop_pids "${wm_pid:-}" "${x_pid:-}"
  rm -rf "$workdir"
}
trap cleanup EXIT

# start_display: a private Xvfb and the window manager on it. Returns 1 when the window manager
# does not take the screen (as when the new display went away at once).
start_display() {
  start_xvfb "$workdir" || return 1
  # A desktop of several monitors (NEVGUIA_XVFB_MONITORS: "NAME:X,Y,WxH[,primary] ...") and the
  # X resources a desktop sets (NEVGUIA_X_RESOURCES, "Xft.dpi: 144"), on this display only.
  if [ -n "${NEVGUIA_XVFB_MONITORS:-}" ]; then
    # shellcheck disable=SC2086  # one argument per monitor
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/xvfb-monitors.py" $NEVGUIA_XVFB_MONITORS || return 1
  fi
  if [ -n "${NEVGUIA_X_RESOURCES:-}" ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$NEVGUIA_X_RESOURCES" || return 1
  fi
  if [ "$wm" = metacity ]; then
    # A desktop of its own: settings in memory but for the button layout, read from a scratch
    # home (GNOME's default shows close alone), no session bus, no accessibility bus.
    export HOME="$workdir/home" XDG_CONFIG_HOME="$workdir/home/.config" \
      XDG_CACHE_HOME="$workdir/home/.cache" XDG_DATA_HOME="$workdir/home/.local/share" \
      XDG_RUNTIME_DIR="$workdir/runtime"
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    printf '[org/gnome/desktop/wm/preferences]\nbutton-layout=%s\n' "':minimize,maximize,close'" \
      >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1 DBUS_SESSION_BUS_ADDRESS=disabled: \
      metacity --sm-disable --compositor=none >"$workdir/metacity.log" 2>&1 &
  else
    openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
  fi
  wm_pid=$!
  wait_for_wm "$wm_pid" "$wm" "$workdir/$wm.log"
}

# A display that another program's start took from under this one, or an X server that ended
# at once, is no failure of the test: up to three tries.
for try in 1 2 3; do
  start_display && break
  [ "$try" -eq 3 ] && exit 1
  echo "run-wm: starting again (try $((try + 1)))" >&2
  stop_pids "${wm_pid:-}" "${x_pid:-}"
  wm_pid= x_pid=
done

# NEVGUIA_TEST_DISPLAY names the display made here: a test changes settings only on that one.
export QT_QPA_PLATFORM=xcb NEVGUIA_TEST_WM="$wm" NEVGUIA_TEST_DISPLAY="$DISPLAY"
"$test_program" "$@"
status=$?
# A window manager or X server that went away during the test explains its failures.
if ! kill -0 "$wm_pid" 2>/dev/null; then
  echo "run-wm: $wm ended during the test; its output:" >&2
  cat "$workdir/$wm.log" >&2
fi
report_ended "$x_pid" Xvfb
exit $status
