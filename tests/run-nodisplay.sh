#!/usr/bin/env bash
# Started without a usable display, the program says so in one line and exits non-zero,
# instead of aborting with a core dump.
set -u
program=$1
fail=0
check() {
  local label=$1
  shift
  local err status
  err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$program" 2>&1 >/dev/null)
  status=$?
  local lines
  lines=$(printf '%s\n' "$err" | grep -c .)
  if [ $status -eq 0 ] || [ $status -ge 128 ]; then
    echo "FAIL ($label): exit status $status"; fail=1
  elif [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -qi 'display'; then
    echo "FAIL ($label): expected one line about the display, got:"; printf '%s\n' "$err"; fail=1
  else
    echo "ok ($label): status $status: $err"
  fi
}
check "no DISPLAY" env -u DISPLAY
check "unreachable DISPLAY" env DISPLAY=:9999
exit $fail
