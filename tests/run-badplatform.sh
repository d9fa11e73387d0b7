#!/usr/bin/env bash
# With a working display (run under run-wm.sh) but a platform plugin that does not exist, or one
# that cannot reach its display, the program names the plugin in one line and exits with status 2.
# The line says what was tried and what failed as Qt said it, and names no cause that was not
# checked: under a memory limit the plugin fails with the display working, and the line must not
# blame the display.
set -u
program=$1
nothreads=${2:-}
fail=0
check() {
  local label=$1 expect=$2 refuse=$3
  shift 3
  local err status lines
  err=$(env "$@" "$program" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ $status -ne 2 ]; then
    echo "FAIL ($label): exit status $status, expected 2"; printf '%s\n' "$err"; fail=1
  elif [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -qF -- "$expect"; then
    echo "FAIL ($label): expected one line with: $expect; got:"; printf '%s\n' "$err"; fail=1
  elif [ -n "$refuse" ] && printf '%s' "$err" | grep -qiE -- "$refuse"; then
    echo "FAIL ($label): the line names a cause that was not checked ($refuse):"
    printf '%s\n' "$err"; fail=1
  else
    echo "ok ($label): $err"
  fi
}
[ -n "${DISPLAY:-}" ] || { echo "run-badplatform: needs a display (run under run-wm.sh)" >&2; exit 1; }
check "unknown plugin" 'no platform plugin named "bogus"' '' QT_QPA_PLATFORM=bogus
check "unknown plugin with arguments" 'no platform plugin named "bogus"' '' QT_QPA_PLATFORM=bogus:size=1x1
check "xcb without its display" \
  'the xcb platform plugin (DISPLAY=:9999) did not start: could not connect to display :9999' '' \
  QT_QPA_PLATFORM=xcb DISPLAY=:9999
# A sanitizer build reserves terabytes of address space at start: no memory limit there.
if ldd "$program" | grep -q 'libasan'; then
  echo "skip (xcb under a memory limit): a sanitizer build cannot run under ulimit -v"
else
  check "xcb under a memory limit" "the xcb platform plugin (DISPLAY=$DISPLAY) did not start" \
    'usable display|could not connect' QT_QPA_PLATFORM=xcb timeout 20 sh -c 'ulimit -v 80000; exec "$0"'
fi
# Qt goes on without a thread it could not start and waits for it for ever (its X event
# reader, the bus's thread, the threads that fill a window): the program says so and ends.
if [ -z "$nothreads" ]; then
  :
elif ldd "$program" | grep -q 'libasan'; then
  echo "skip (no thread can start): a sanitizer build must come first among the libraries"
else
  check "no thread can start" "cannot go on without a thread that Qt could not start" '' \
    LD_PRELOAD="$nothreads" timeout -k 2 10
fi
exit $fail
