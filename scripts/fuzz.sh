#!/usr/bin/env bash
# Runs every fuzz_* executable of a build directory for a bounded time each.
#   scripts/fuzz.sh BUILD_DIR SECONDS
# Seeds come from fuzz/corpus/<name>/ when present; findings land in BUILD_DIR/fuzz-out.
# Exits non-zero when any target crashes or fails to run.
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS" >&2
    exit 2
fi
build="$(cd "$1" && pwd)"
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
mapfile -t targets < <(find "$build" -type f -name 'fuzz_*' -perm -u+x | sort)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $build" >&2
    exit 1
fi
status=0
for exe in "${targets[@]}"; do
    name=$(basename "$exe")
    short=${name#fuzz_}
    work="$build/fuzz-out/$short"
    mkdir -p "$work/corpus"
    seeds=()
    [ -d "$root/fuzz/corpus/$short" ] && seeds=("$root/fuzz/corpus/$short")
    echo "== $name for ${seconds}s"
    if ! (cd "$work" && "$exe" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$work/" corpus "${seeds[@]}" > "$work/log.txt" 2>&1); then
        echo "!! $name failed; last lines of $work/log.txt:" >&2
        tail -n 40 "$work/log.txt" >&2
        status=1
    else
        grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$work/log.txt" | tail -n 1 || true
    fi
done
exit $status
