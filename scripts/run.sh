#!/usr/bin/env bash
# Set up, build and start VelmoraConfig. Extra arguments go to the program (e.g. --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVC_BUILD_TESTS=OFF >/dev/null
cmake --build build --target velmoraconfig
exec ./build/src/app/velmoraconfig "$@"
