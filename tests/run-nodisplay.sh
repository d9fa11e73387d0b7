#!/usr/bin/env bash
# Started without a usable display, the program says so in one line and exits non-zero,
# instead of aborting with a core dump, or waiting for ever on a display that never answers.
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
  if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "FAIL ($label): still starting after 10 s"; fail=1
  elif [ $status -eq 0 ] || [ $status -ge 128 ]; then
    echo "FAIL ($label): exit status $status"; fail=1
  elif [ "$lines" -ne 1 ] || ! printf '%s' "$err" | grep -qi 'display'; then
    echo "FAIL ($label): expected one line about the display, got:"; printf '%s\n' "$err"; fail=1
  else
    echo "ok ($label): status $status: $err"
  fi
}
check "no DISPLAY" env -u DISPLAY
check "unreachable DISPLAY" env DISPLAY=:9999

# A display that accepts the connection and never answers: a listener made here on the abstract
# socket name of a display number nobody uses (no server's socket file, the name free), which
# is where the X library looks first. Within 10 s the program must have said so and ended.
work=$(mktemp -d)
listener=
trap '[ -n "$listener" ] && kill "$listener" 2>/dev/null; rm -rf "$work"' EXIT
/usr/bin/python3 - "$work/number" <<'EOF_PY' &
import os, random, socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
for _ in range(200):
    n = random.randrange(20000, 60000)
    if os.path.exists("/tmp/.X11-unix/X%d" % n):
        continue
    try:
        server.bind("\0/tmp/.X11-unix/X%d" % n)
        break
    except OSError:
        continue
else:
    sys.exit("no free display number")
server.listen(8)
with open(sys.argv[1] + ".part", "w") as f:
    f.write("%d\n" % n)
os.rename(sys.argv[1] + ".part", sys.argv[1])
held = []
while True:
    held.append(server.accept()[0])  # accepted, never read nor answered
EOF_PY
listener=$!
for _ in $(seq 100); do
  [ -s "$work/number" ] && break
  sleep 0.05
done
if [ ! -s "$work/number" ]; then
  echo "FAIL (silent DISPLAY): the listener did not start"; fail=1
else
  # timeout's own status (124) is not one the program gives.
  check "silent DISPLAY" env DISPLAY=":$(cat "$work/number")" timeout -k 2 10
fi
exit $fail
