#!/usr/bin/env bash
# With a working display (run under run-wm.sh) but a platform plugin that does not exist, or one
# that cannot reach its display, the program names the plugin in one line and exits with status 2.
set -u
program=$1
fail=0
check() {
  local label=$1 expect=$2
  shift 2
  local err status lines
  err=$(env "$@" "$program" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ $status -ne 2 ]; then
    echo "FAIL ($label): exit status $status, expected 2"; printf '%s\n' "$err"; fail=1
  elif [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -qF -- "$expect"; then
    echo "FAIL ($label): expected one line with: $expect; got:"; printf '%s\n' "$err"; fail=1
  else
    echo "ok ($label): $err"
  fi
}
[ -n "${DISPLAY:-}" ] || { echo "run-badplatform: needs a display (run under run-wm.sh)" >&2; exit 1; }
check "unknown plugin" 'no platform plugin named "bogus"' QT_QPA_PLATFORM=bogus
check "unknown plugin with arguments" 'no platform plugin named "bogus"' QT_QPA_PLATFORM=bogus:size=1x1
check "xcb without its display" 'xcb platform plugin found no usable display (DISPLAY=:9999)' \
  QT_QPA_PLATFORM=xcb DISPLAY=:9999
exit $fail
