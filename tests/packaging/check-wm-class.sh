#!/usr/bin/env bash
# Run under tests/run-wm.sh (an X display with a window manager): the program's main window
# carries the WM_CLASS that the desktop entry's StartupWMClass names, so that the desktop ties
# the running window to its launcher.
set -u
program=$1
entry=$2
command -v xwininfo >/dev/null || { echo "xwininfo is not installed (x11-utils)"; exit 1; }
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || { echo "FAIL: $entry has no StartupWMClass"; exit 1; }

"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
# Lines such as: 0x200006 "title": ("nevguia" "NevGuia")  504x428+260+170  +260+170
found=""
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended before showing a window"; exit 1; }
  found=$(xwininfo -root -tree 2>/dev/null | sed -n 's/.*: ("\([^"]*\)" "\([^"]*\)").*/\1 \2/p' | grep "^$(basename "$program") " | head -n1)
  [ -n "$found" ] && break
  sleep 0.05
done
[ -n "$found" ] || { echo "FAIL: no window of $(basename "$program") appeared"; exit 1; }
class=${found#* }
if [ "$class" != "$expected" ]; then
  echo "FAIL: WM_CLASS is ($found); the desktop entry says StartupWMClass=$expected"; exit 1
fi
echo "ok: WM_CLASS ($found) matches StartupWMClass=$expected"
