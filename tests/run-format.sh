#!/usr/bin/env bash
# Fails when a C++ source of the project is not laid out as .clang-format says; names each
# such file and shows how clang-format would change it. Usage: run-format.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: run-format.sh SOURCE_DIR}
cd "$root"

tool=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null; then tool=$candidate; break; fi
done
if [ -z "$tool" ]; then
  echo "run-format: clang-format is not installed (./build.sh test installs it)" >&2
  exit 1
fi

mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h' | sort)
bad=0
for f in "${files[@]}"; do
  if ! "$tool" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f" >&2
    "$tool" "$f" | diff -u "$f" - | head -40 >&2 || true
    bad=$((bad + 1))
  fi
done
if [ "$bad" -gt 0 ]; then
  echo "run-format: $bad of ${#files[@]} files differ from .clang-format; run: clang-format -i <file>" >&2
  exit 1
fi
echo "run-format: ${#files[@]} files formatted as .clang-format says"
