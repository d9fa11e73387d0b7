#!/usr/bin/env bash
# Installs what is missing, builds, and then starts the program (run) or runs every test (test).
#   ./build.sh run     build and start NevGuia
#   ./build.sh test    build and run the whole test suite headless, then again built with
#                      AddressSanitizer + UndefinedBehaviorSanitizer (leaks checked at exit);
#                      both builds treat compiler warnings as errors
#   ./build.sh asan    only the sanitizer run
#   ./build.sh deps    only install what the test run needs
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libgl-dev libxcb1-dev fonts-wine python3 python3-fonttools
          qt6-translations-l10n)
case "$mode" in
  test|asan|deps) packages+=(fonts-dejavu-core xvfb openbox metacity x11-utils strace weston qt6-wayland clang-format
                       dbus-daemon dbus-bin at-spi2-core python3-pyatspi procps
                       desktop-file-utils appstream man-db mandoc dpkg-dev debhelper build-essential file lintian
                       xdotool x11-xkb-utils stress-ng python3-xlib) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=${NEVGUIA_JOBS:-$(nproc)}
case "$mode" in
  deps) ;;
  run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j"$jobs" --target nevguia
    exec ./build/src/nevguia
    ;;
  test|asan)
    if [ "$mode" = test ]; then
      cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEVGUIA_WERROR=ON
      cmake --build build -j"$jobs"
      (cd build && ctest --output-on-failure -j"$jobs")
    fi
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNEVGUIA_SANITIZE=ON -DNEVGUIA_WERROR=ON
    cmake --build build-asan -j"$jobs"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    cd build-asan && ctest --output-on-failure -j"$jobs"
    ;;
  *)
    echo "usage: $0 run|test|asan|deps" >&2
    exit 2
    ;;
esac
