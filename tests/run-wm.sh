#!/usr/bin/env bash
# Runs one test program against a real X server with a window manager: a private Xvfb display
# and openbox, both started here and stopped when the test ends.
set -u
test_program=$1
shift

for tool in Xvfb openbox; do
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

openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
# Wait until the window manager owns the screen.
for _ in $(seq 100); do
  if command -v xprop >/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.05
done

export QT_QPA_PLATFORM=xcb
"$test_program" "$@"
