#!/usr/bin/env bash
# Runs a command in a desktop session of the kind GNOME and KDE start today, with its own
# servers, started here and stopped when the command ends:
#   run-wayland.sh native COMMAND...   a headless weston compositor only: Qt can only use Wayland
#   run-wayland.sh mixed COMMAND...    the same compositor and an X display beside it (Xvfb
#                                      standing in for Xwayland), as a Wayland session with
#                                      Xwayland offers
# In both, XDG_SESSION_TYPE=wayland and WAYLAND_DISPLAY are set and QT_QPA_PLATFORM is not.
# The compositor runs with its debug protocol, so `weston-debug scene-graph` shows its
# stacking, and with the pixman renderer, so `weston-screenshooter` can take pictures.
# Everything, the compositor's runtime folder included, lives in a private temporary folder.
set -u
. "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
mode=${1:-}
shift || true
case "$mode" in
  native|mixed) ;;
  *) echo "usage: $0 native|mixed COMMAND..." >&2; exit 2 ;;
esac

tools=(weston weston-debug)
[ "$mode" = mixed ] && tools+=(Xvfb)
need_tools "${tools[@]}" || exit 1

workdir=$(mktemp -d)
cleanup() {
  stop_pids "${x_pid:-}" "${weston_pid:-}"
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# The compositor's sockets and the session's settings stay inside the temporary folder, so
# parallel runs never meet and nothing is written into the real home.
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME="$workdir/home" XDG_CONFIG_HOME="$workdir/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
socket="nevguia-test-$$"

weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$socket" \
  --no-config --debug --idle-time=0 >"$workdir/weston.log" 2>&1 </dev/null &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
  echo "run-wayland: weston did not start" >&2
  cat "$workdir/weston.log" >&2
  exit 1
fi

unset QT_QPA_PLATFORM DISPLAY
export WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland

if [ "$mode" = mixed ]; then
  start_xvfb "$workdir" || exit 1
fi

"$@"
status=$?
# A server that went away during the test explains its failures.
kill -0 "$weston_pid" 2>/dev/null || { echo "run-wayland: weston ended during the test" >&2; cat "$workdir/weston.log" >&2; }
[ -n "${x_pid:-}" ] && report_ended "$x_pid" Xvfb
exit $status
