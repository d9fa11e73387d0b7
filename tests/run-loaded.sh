#!/usr/bin/env bash
# Runs the test suite of a build folder again and again on two cores that two more busy
# processes share, as a loaded machine would run it: every run must pass.
#
#   tests/run-loaded.sh BUILD_DIR RUNS [CTEST_ARGS...]
#
# e.g. tests/run-loaded.sh build 20, or tests/run-loaded.sh build 20 -R '^tst_wm_' to repeat
# the window-manager tests alone. The busy processes (stress-ng) are started here and stopped
# by their PID when the loop ends. Each failed run's output is kept in BUILD_DIR/loaded-N.log.
set -u
build=$1
runs=$2
shift 2
command -v stress-ng >/dev/null || { echo "run-loaded: stress-ng is not installed" >&2; exit 1; }
command -v taskset >/dev/null || { echo "run-loaded: taskset is not installed" >&2; exit 1; }
cd "$build" || exit 1

stress-ng --cpu 2 --taskset 0,1 --timeout 0 >/dev/null 2>&1 &
stress_pid=$!
trap 'kill "$stress_pid" 2>/dev/null; wait "$stress_pid" 2>/dev/null' EXIT

failed=0
for run in $(seq "$runs"); do
  start=$(date +%s)
  if taskset -c 0,1 ctest --output-on-failure -j2 "$@" >"loaded-$run.log" 2>&1; then
    echo "run $run of $runs: passed ($(($(date +%s) - start)) s)"
    rm -f "loaded-$run.log"
  else
    echo "run $run of $runs: FAILED ($(($(date +%s) - start)) s), see $build/loaded-$run.log:"
    grep -E '^\s+[0-9]+ - ' "loaded-$run.log"
    failed=$((failed + 1))
  fi
done
echo "run-loaded: $((runs - failed)) of $runs runs passed"
[ "$failed" -eq 0 ]
