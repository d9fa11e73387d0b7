#!/usr/bin/env bash
# Starts the program in the session that run-wayland.sh prepared and checks where its main
# window appears and what it prints:
#   check-session.sh mixed PROGRAM    an X display beside the compositor: the windows are X
#                                     windows, whatever Qt would try first; a learner's own
#                                     QT_QPA_PLATFORM still wins; an X display that cannot be
#                                     reached leaves Wayland
#   check-session.sh native PROGRAM   Wayland only: the program runs there and says in one line
#                                     what Wayland takes away
set -u
mode=$1
program=$2
fail=0
workdir=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$workdir"
}
trap cleanup EXIT

# Whether the compositor shows a top-level window titled "." of this process.
on_wayland() {
  weston-debug scene-graph 2>/dev/null | grep -q "role xdg_toplevel, PID $1,.*top-level window '\.'"
}
# Whether the X display has the main window (title ".") mapped.
on_x() {
  local id
  id=$(xwininfo -root -tree 2>/dev/null | grep -E '^ *0x[0-9a-f]+ "\.": \(' | head -n1 | awk '{print $1}')
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'
}

# check LABEL WHERE(x|wayland) LINES(expected count of stderr lines, or "any") [VAR=VALUE...]
check() {
  local label=$1 where=$2 lines=$3
  shift 3
  : >"$workdir/err"
  env "$@" "$program" 2>"$workdir/err" >/dev/null &
  app_pid=$!
  local seen=
  for _ in $(seq 200); do
    kill -0 "$app_pid" 2>/dev/null || break
    if [ "$where" = x ] && on_x; then seen=x; break; fi
    if [ "$where" = wayland ] && on_wayland "$app_pid"; then seen=wayland; break; fi
    sleep 0.05
  done
  local alive=yes
  kill -0 "$app_pid" 2>/dev/null || alive=no
  local elsewhere=no
  if [ "$where" = x ] && on_wayland "$app_pid"; then elsewhere=yes; fi
  if [ "$where" = wayland ] && [ -n "${DISPLAY:-}" ] && on_x; then elsewhere=yes; fi
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
  local count
  count=$(grep -c . "$workdir/err")
  if [ "$alive" = no ]; then
    echo "FAIL ($label): the program ended by itself"; fail=1
  elif [ "$seen" != "$where" ]; then
    echo "FAIL ($label): the main window did not appear on $where"; fail=1
  elif [ "$elsewhere" = yes ]; then
    echo "FAIL ($label): the main window also appeared on the other server"; fail=1
  elif [ "$where" = x ] && grep -qi wayland "$workdir/err"; then
    echo "FAIL ($label): the program speaks of Wayland although it runs on X"; fail=1
  elif [ "$where" = wayland ] && ! grep -qi 'wayland.*centred.*kept in place.*on top' "$workdir/err"; then
    echo "FAIL ($label): no line saying what Wayland takes away"; fail=1
  elif [ "$lines" != any ] && [ "$count" -ne "$lines" ]; then
    echo "FAIL ($label): expected $lines line(s) on standard error, got $count"; fail=1
  else
    echo "ok ($label): main window on $where"
  fi
  [ -s "$workdir/err" ] && sed 's/^/    stderr: /' "$workdir/err"
}

case "$mode" in
  mixed)
    [ -n "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || { echo "check-session: not a mixed session" >&2; exit 2; }
    check "Wayland session with an X display" x 0
    check "the learner asks for Wayland" wayland 1 QT_QPA_PLATFORM=wayland
    check "the learner asks for X" x 0 QT_QPA_PLATFORM=xcb
    # Display 9999 stands for an X display that is announced but does not answer.
    check "X display unreachable" wayland any DISPLAY=:9999
    ;;
  native)
    [ -z "${DISPLAY:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ] || { echo "check-session: not a Wayland-only session" >&2; exit 2; }
    check "Wayland only" wayland 1
    ;;
  *)
    echo "usage: $0 mixed|native PROGRAM" >&2
    exit 2
    ;;
esac
exit $fail
