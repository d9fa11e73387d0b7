#!/usr/bin/env bash
# The desktop entry as desktops read it: desktop-file-validate reports nothing at all (no error,
# no warning, no hint), and the entry has its English and Spanish names and comments.
set -u
entry=$1
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is not installed (desktop-file-utils)"; exit 1; }
fail=0
out=$(desktop-file-validate "$entry" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$out" ]; then
  echo "FAIL: desktop-file-validate (status $status):"; printf '%s\n' "$out"; fail=1
fi
for key in 'Name' 'Name\[es\]' 'Comment' 'Comment\[es\]' 'GenericName' 'GenericName\[es\]' 'StartupWMClass' 'Exec' 'Icon'; do
  grep -Eq "^${key}=.+" "$entry" || { echo "FAIL: no ${key//\\/} line"; fail=1; }
done
[ $fail -eq 0 ] && echo "ok: $entry"
exit $fail
