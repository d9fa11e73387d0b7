#!/usr/bin/env bash
# Runs a program under strace and fails if it opened a network socket or a file for writing.
# Local sockets (the X display, D-Bus) are allowed; so are /dev/null and the terminal.
#
#   run-noio.sh PROGRAM [ARGS...]
#   run-noio.sh --bare [--for SECONDS] [--set NAME=VALUE]... [--x-only] PROGRAM [ARGS...]
#
# --bare runs the program as on a desktop without a session: no D-Bus session bus, no
# XDG_RUNTIME_DIR, and a scratch HOME and TMPDIR. It then also fails when the program starts any
# other process (even an attempt that fails), creates or removes any file or folder, or leaves
# anything in the scratch folders. --for ends the program with SIGTERM after SECONDS (for the
# program itself, which runs until its window is closed). --set gives the program a variable
# after the bare environment is made (SESSION_MANAGER naming another machine, say). --x-only
# also fails when the program connects to any socket but the X display's, sends anything
# anywhere else, or says anything about a session manager.
set -u
bare=0
seconds=
x_only=0
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --bare) bare=1; shift ;;
    --for) seconds=$2; shift 2 ;;
    --set) extra+=("$2"); shift 2 ;;
    --x-only) x_only=1; shift ;;
    *) break ;;
  esac
done
test_program=$1
shift
command -v strace >/dev/null || { echo "run-noio: strace is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/strace.log

calls=execve,socket,connect,open,openat,creat,rename,unlink,mkdir
[ $x_only -eq 1 ] && calls=$calls,sendto,sendmsg,sendmmsg
run=("$test_program" "$@")
if [ $bare -eq 1 ]; then
  calls=$calls,execveat,fork,vfork,clone,clone3,mkdirat,renameat,renameat2,unlinkat,rmdir,link,linkat,symlink,symlinkat,bind,mknod,mknodat,chmod,fchmodat
  mkdir -p "$work/home" "$work/tmp"
  run=(env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u SESSION_MANAGER
       HOME="$work/home" TMPDIR="$work/tmp" "${extra[@]}" "${run[@]}")
  [ -n "$seconds" ] && run=(timeout -s TERM "$seconds" "${run[@]}")
fi

# The tracer follows the program from its own execve on, so env and timeout stay out of the log.
strace -f -qq -e trace=$calls -o "$log" "${run[@]}" 2>"$work/stderr"
status=$?
cat "$work/stderr" >&2
if [ -n "$seconds" ] && [ $status -eq 124 ]; then
  status=0 # ended by the time limit, as asked
fi
[ $status -eq 0 ] || { echo "run-noio: the program itself failed ($status)"; exit $status; }

# The program's own lines: from its execve on, its pid and every thread or process it made
# (env and timeout, which start it, stay out).
program_log=$work/program.log
awk -v prog="$(basename "$test_program")" '
  function track(line,   n) {
    if (line ~ /(clone3?|fork|vfork)[( ]/ && match(line, /= [0-9]+$/))
      pids[substr(line, RSTART + 2)] = 1
  }
  !started && index($0, "/" prog "\", [") && /execve\(/ && / = 0$/ { started = 1; pids[$1] = 1 }
  started && ($1 in pids) { print; track($0) }' "$log" >"$program_log"
[ -s "$program_log" ] || { echo "run-noio: the program does not show in the trace"; exit 1; }

bad=0
if grep -E 'socket\((AF_INET|AF_INET6|AF_PACKET|AF_NETLINK)' "$program_log" | grep -v 'NETLINK_ROUTE\|NETLINK_KOBJECT_UEVENT'; then
  echo "run-noio: the program opened a network socket"
  bad=1
fi
# Opens for writing that succeeded (a negative return is a failed attempt).
writes=$(grep -E 'open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)|creat\(' "$program_log" | grep -vE '= -1 ' \
  | grep -vE '"/dev/(null|tty|pts/[0-9]+|shm/[^"]*)"|"/proc/|memfd:')
if [ -n "$writes" ]; then
  echo "run-noio: the program wrote files:"
  echo "$writes"
  bad=1
fi
if [ $x_only -eq 1 ]; then
  # Connections that succeeded, to anything but the X display's socket; and anything sent to an
  # address of a network family.
  others=$(grep -E 'connect\(' "$program_log" | grep -vE '= -1 ' \
    | grep -vE 'sun_path=@?"/tmp/\.X11-unix/X[0-9]+"')
  sent=$(grep -E 'send(to|msg|mmsg)\(' "$program_log" | grep -E 'sa_family=AF_INET6?|sin6?_port')
  if [ -n "$others$sent" ]; then
    echo "run-noio: the program talked to something other than the X display:"
    printf '%s\n' "$others" "$sent" | grep .
    bad=1
  fi
  if grep -i 'session management' "$work/stderr"; then
    echo "run-noio: the program tried a session manager"
    bad=1
  fi
fi
if [ $bare -eq 1 ]; then
  # The first execve is the program's own; any other is another process, started or tried.
  started=$(grep -E 'execve(at)?\(' "$program_log" | tail -n +2)
  # A new process without a new program: fork, vfork, or clone without CLONE_THREAD.
  forks=$(grep -E '(^|[0-9] +)(fork|vfork)\(|clone3?\(' "$program_log" | grep -v 'CLONE_THREAD' \
    | grep -vE '= -1 |resumed>')
  if [ -n "$started$forks" ]; then
    echo "run-noio: the program started other processes:"
    printf '%s\n' "$started" "$forks" | grep .
    bad=1
  fi
  # Creating, renaming, linking or removing anything, with a success or not: a failed mkdir is
  # fine only where nothing can ever be made (below /dev/null).
  changes=$(grep -E '(mkdir|mkdirat|rename|renameat2?|unlink|unlinkat|rmdir|link|linkat|symlink|symlinkat|mknod|mknodat|chmod|fchmodat)\(' "$program_log" \
    | grep -vE '"/dev/null/')
  bound=$(grep -E 'bind\(' "$program_log" | grep -E 'sun_path=' | grep -vE 'sun_path=@')
  if [ -n "$changes$bound" ]; then
    echo "run-noio: the program created, changed or removed files or folders:"
    printf '%s\n' "$changes" "$bound" | grep .
    bad=1
  fi
  left=$(cd "$work" && find home tmp -mindepth 1 2>/dev/null)
  if [ -n "$left" ]; then
    echo "run-noio: the program left files in its scratch HOME or TMPDIR:"
    echo "$left"
    bad=1
  fi
fi
if [ $bad -eq 0 ]; then
  if [ $bare -eq 1 ]; then
    echo "run-noio: no network socket, no file or folder created, no other process started"
  else
    echo "run-noio: no network socket opened, no file written"
  fi
fi
exit $bad
