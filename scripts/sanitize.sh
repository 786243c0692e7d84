#!/usr/bin/env bash
# The sanitizer stage: everything built with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer (a finding stops the program, so its test fails) into
# build-sanitize/, the whole test suite run there, then each fuzz target run for
# KORVANE_FUZZ_SECONDS (default 60) under libFuzzer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
seconds="${KORVANE_FUZZ_SECONDS:-60}"

# Fuzz targets whose findings are reported but do not fail the stage, with the reason.
# audiofile: JUCE 7.0.5's audio readers still fail on damaged headers (mended separately).
advisory="audiofile"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORVANE_SANITIZERS=address,undefined -DKORVANE_FUZZ=ON -DKORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$build"
(cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j 2)

failed=()
for source in "$root"/fuzz/*_fuzz.cpp; do
    name="$(basename "$source" _fuzz.cpp)"
    echo "== fuzzing $name for $seconds s"
    if ! "$root/scripts/fuzz.sh" "$name" "$seconds" 2>&1 | tail -n 25; then
        if [[ " $advisory " == *" $name "* ]]; then
            echo "== $name: finding reported (advisory, does not fail the stage)"
        else
            failed+=("$name")
        fi
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "sanitize.sh: fuzz targets with findings: ${failed[*]} (see $build/fuzz-findings/)" >&2
    exit 1
fi
