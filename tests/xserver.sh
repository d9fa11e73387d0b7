# shellcheck shell=bash disable=SC2034  # the caller reads x_pid
# Shared by the test scripts that start an X display of their own (run-wm.sh, run-wayland.sh,
# run-atspi.sh); source it, do not run it. Messages start with the calling script's name
# ("run-wm: ..."). Every function leaves process ids in variables of the caller, which stops
# them by PID: nothing here ends a process by name, so parallel runs never touch each other.

xserver_who=$(basename "$0" .sh)

# need_tools TOOL...: says which one is missing and returns 1 when any is not installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$xserver_who: $tool is not installed" >&2; return 1; }
  done
}

# start_xvfb WORKDIR: starts a private Xvfb on a free display (Xvfb picks the number and tells
# it through -displayfd; the screen is NEVGUIA_XVFB_SCREEN, 1024x768x24 unless set), checks that
# it answers, sets x_pid to its PID and exports DISPLAY. Its output goes to WORKDIR/xvfb.log.
# When no display came up, says so, shows the log and returns 1 (x_pid is set even then, for the
# caller's cleanup).
start_xvfb() {
  local workdir=$1 display try
  # A display that goes away at once, or that does not answer (another server's start or end
  # in the same moment), is started again: up to three tries.
  for try in 1 2 3; do
    exec 3>"$workdir/display"
    # -noreset: without a window manager the last client's leaving (the check below, a program
    # that ends) would reset the server, and a program connecting during the reset is refused.
    Xvfb -displayfd 3 -screen 0 "${NEVGUIA_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
      >"$workdir/xvfb.log" 2>&1 &
    x_pid=$!
    for _ in $(seq 100); do
      [ -s "$workdir/display" ] && break
      sleep 0.05
    done
    exec 3>&-
    display=$(head -n1 "$workdir/display")
    if [ -n "$display" ]; then
      export DISPLAY=":$display"
      ! command -v xprop >/dev/null && return 0
      xprop -root -display "$DISPLAY" _NET_SUPPORTED >/dev/null 2>&1 && return 0
    fi
    echo "$xserver_who: Xvfb did not start or does not answer (try $try)" >&2
    cat "$workdir/xvfb.log" >&2
    kill "$x_pid" 2>/dev/null
    wait "$x_pid" 2>/dev/null
  done
  return 1
}

# wm_owns_screen PID TRIES: waits, TRIES times 50 ms at most, until a window manager owns the
# screen of DISPLAY; returns 1 when none does by then or the process PID has ended.
wm_owns_screen() {
  local pid=$1 tries=$2
  for _ in $(seq "$tries"); do
    if command -v xprop >/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# wait_for_wm PID NAME LOG: waits until the window manager NAME, started as PID, owns the
# screen; when it does not, says so, shows its LOG and returns 1.
wait_for_wm() {
  local pid=$1 name=$2 log=$3
  wm_owns_screen "$pid" 200 && return 0
  echo "$xserver_who: $name did not take the screen" >&2
  cat "$log" >&2
  return 1
}

# stop_pids PID...: ends each given process (empty ones are skipped) and waits for every
# process this shell started.
stop_pids() {
  local pid
  for pid in "$@"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
}

# report_ended PID NAME: a server that went away during the test explains its failures.
report_ended() {
  kill -0 "$1" 2>/dev/null || echo "$xserver_who: $2 ended during the test" >&2
}
