#!/usr/bin/env bash
# The sanitizer stage: everything built with clang's AddressSanitizer and
# UndefinedBehaviorSanitizer (a finding stops the program, so its test fails) into
# build-sanitize/, the whole test suite run there, then each fuzz target run for
# KORVANE_FUZZ_SECONDS (default 60) under libFuzzer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
seconds="${KORVANE_FUZZ_SECONDS:-60}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKORVANE_SANITIZERS=address,undefined -DKORVANE_FUZZ=ON -DKORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$build"
(cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j 2)

# Each target from the seed corpus and the kept regression inputs, with a fixed
# seed and an empty working corpus.
export KORVANE_FUZZ_SEED="${KORVANE_FUZZ_SEED:-1}"
failed=()
for source in "$root"/fuzz/*_fuzz.cpp; do
    name="$(basename "$source" _fuzz.cpp)"
    echo "== fuzzing $name for $seconds s"
    KORVANE_FUZZ_CORPUS="$(mktemp -d)"
    export KORVANE_FUZZ_CORPUS
    if ! "$root/scripts/fuzz.sh" "$name" "$seconds" > "$build/fuzz-$name.log" 2>&1; then
        failed+=("$name")
    fi
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::new_units_added)' "$build/fuzz-$name.log" || true
    rm -rf "$KORVANE_FUZZ_CORPUS"
done
if [ ${#failed[@]} -ne 0 ]; then
    for name in "${failed[@]}"; do tail -n 40 "$build/fuzz-$name.log"; done
    echo "sanitize.sh: fuzz targets with findings: ${failed[*]} (inputs in $build/fuzz-findings/)" >&2
    exit 1
fi
