#!/usr/bin/env bash
# Screenshots of the five tabs of the KV16 page in German and English on a headless X
# server. Usage: scripts/screenshots_kv16.sh [OUTDIR] (default: screenshots/)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

if ! command -v xvfb-run >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get install -y xvfb >/dev/null
fi

build="${BUILD_DIR:-build}"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target test_outputs >/dev/null

VC_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/tests/test_outputs" --gtest_filter='KV16Screens.*' >/dev/null
ls "$out"/kv16-*.png
