#!/usr/bin/env bash
# Runs a test program under strace and fails if it opened a network socket or a file for
# writing. Local sockets (the X display, D-Bus) are allowed; so are /dev/null and the
# terminal.
set -u
test_program=$1
shift
command -v strace >/dev/null || { echo "run-noio: strace is not installed" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

strace -f -qq -e trace=socket,connect,open,openat,creat,rename,unlink,mkdir -o "$log" \
  "$test_program" "$@"
status=$?
[ $status -eq 0 ] || { echo "run-noio: the test itself failed ($status)"; exit $status; }

bad=0
if grep -E 'socket\((AF_INET|AF_INET6|AF_PACKET|AF_NETLINK)' "$log" | grep -v 'NETLINK_ROUTE\|NETLINK_KOBJECT_UEVENT'; then
  echo "run-noio: the program opened a network socket"
  bad=1
fi
# Opens for writing that succeeded (a negative return is a failed attempt).
writes=$(grep -E 'open(at)?\(.*(O_WRONLY|O_RDWR|O_CREAT)|creat\(' "$log" | grep -vE '= -1 ' \
  | grep -vE '"/dev/(null|tty|pts/[0-9]+|shm/[^"]*)"|"/proc/|memfd:')
if [ -n "$writes" ]; then
  echo "run-noio: the program wrote files:"
  echo "$writes"
  bad=1
fi
if [ $bad -eq 0 ]; then
  echo "run-noio: no network socket opened, no file written"
fi
exit $bad
