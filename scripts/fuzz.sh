#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer for a while:  scripts/fuzz.sh TARGET SECONDS
# TARGET is a name from fuzz/ (state, statefile, audiofile). Needs the sanitizer
# build (scripts/sanitize.sh, or KORVANE_SANITIZE_BUILD_DIR). New inputs go to a
# working corpus in the build folder; anything that crashes, hangs or fails a check
# is written to fuzz-findings/TARGET/ there: keep it in fuzz/regressions/TARGET/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"

if [ $# -ne 2 ]; then
    echo "usage: scripts/fuzz.sh TARGET SECONDS" >&2
    exit 2
fi
target="$1" seconds="$2"
executable="$build/fuzz/${target}_fuzz"
if [ ! -x "$executable" ]; then
    echo "fuzz.sh: no fuzz target '$target' in $build (build it with scripts/sanitize.sh)" >&2
    exit 2
fi

# KORVANE_FUZZ_SEED fixes libFuzzer's random seed (0: a new one each run) and
# KORVANE_FUZZ_CORPUS its working corpus (the test command's stage starts each
# target from an empty one with seed 1). Runs with the same seed start alike but
# drift apart, as what the targets cover varies a little from run to run.
seed="${KORVANE_FUZZ_SEED:-0}"
corpus="${KORVANE_FUZZ_CORPUS:-$build/fuzz-corpus/$target}"
findings="$build/fuzz-findings/$target"
mkdir -p "$corpus" "$findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# -timeout: an input that takes longer counts as a hang; -rss_limit_mb: as a runaway allocation.
"$executable" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -seed="$seed" -reload=0 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"
