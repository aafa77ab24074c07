#!/usr/bin/env bash
# Set up, build and start the device simulator on 127.0.0.2:2004 with one device of every
# family it simulates, the JG1 on 127.0.0.3:2004 (see "Trying it without devices" in
# README.md). Extra arguments go to the simulator (e.g. --device 160:64); --help lists the
# families and their addresses.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-devsim -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVC_BUILD_TESTS=ON >/dev/null
cmake --build build-devsim --target velmora-devsim
exec ./build-devsim/tests/devsim/velmora-devsim "$@"
