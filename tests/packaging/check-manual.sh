#!/usr/bin/env bash
# The manual page renders without a warning from man and groff (as lintian checks it), has the
# section names man expects and says what the program's exit statuses are.
set -u
page=$1
command -v man >/dev/null || { echo "man is not installed (man-db)"; exit 1; }
fail=0
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "FAIL: man reports:"; printf '%s\n' "$warnings"; fail=1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS'; do
  printf '%s\n' "$text" | grep -qx "$section" || { echo "FAIL: no $section section"; fail=1; }
done
# Exit status 2 is the one the program uses when it finds no display.
printf '%s\n' "$text" | sed -n '/^EXIT STATUS$/,/^[A-Z]/p' | grep -Eq '^ +2 ' || { echo "FAIL: exit status 2 is not described"; fail=1; }
if command -v mandoc >/dev/null; then
  lint=$(mandoc -Tlint -W warning "$page" 2>&1) || true
  [ -z "$lint" ] || { echo "FAIL: mandoc reports:"; printf '%s\n' "$lint"; fail=1; }
fi
[ $fail -eq 0 ] && printf '%s\n' "$text" | head -n 8
exit $fail
