#!/usr/bin/env bash
# Screenshots of the main window in German and English on a headless X server, each
# with a temporary program home. Usage: scripts/screenshots.sh [OUTDIR]
# (default: <build dir>/screenshots; BUILD_DIR names the build dir, default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
out="${1:-$build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

if ! command -v xvfb-run >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get install -y xvfb >/dev/null
fi

if [ ! -x "$build/src/app/velmoraconfig" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVC_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target velmoraconfig >/dev/null

for lang in de en; do
    home="$(mktemp -d)"
    mkdir -p "$home/bin"
    deutsch=1
    [ "$lang" = en ] && deutsch=0
    printf '[Start]\r\nDeutsch=%s\r\n' "$deutsch" > "$home/bin/VelmoraConfig.ini"
    # A site laptop's screen: the window opens at its default size and place.
    xvfb-run -a -s "-screen 0 1366x768x24" \
        "$build/src/app/velmoraconfig" --home "$home" --screenshot "$out/mainwindow-$lang.png"
    rm -rf "$home"
    echo "$out/mainwindow-$lang.png"
done

# The bus monitor's two pages in both languages, from the monitor's screenshot test.
if [ ! -f "$build/build.ninja" ] || ! grep -q "VC_BUILD_TESTS:BOOL=ON" "$build/CMakeCache.txt"; then
    cmake -S . -B "$build" -G Ninja -DVC_BUILD_TESTS=ON >/dev/null
fi
cmake --build "$build" --target test_linkui test_layout >/dev/null
VC_SCREENSHOT_DIR="$out" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" \
    "$build/tests/test_linkui" --gtest_filter='MonitorScreens.*' >/dev/null
ls "$out"/monitor-*.png

# Every tab of every family's page in the main window at its default size, both languages,
# in and out of service mode, at the platform's font and at 11 pt.
# The X server's fonts are not the offscreen platform's: what the geometry test finds
# there is kept beside the pictures and named, not hidden.
mkdir -p "$out/pages"
if ! VC_SCREENSHOT_DIR="$out/pages" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
    "$build/tests/test_layout" >"$out/pages/geometry.txt" 2>&1; then
    echo "the geometry test found cut controls under X: $out/pages/geometry.txt" >&2
fi
echo "$out/pages/ ($(ls "$out/pages"/*.png | wc -l) pictures)"
