#!/usr/bin/env bash
# Real-time factor of the whole `korvane render` command on a 60 s stereo
# 44.1 kHz WAV, with factory program 0 and with every stage switched on, and
# with program 0 mastered to a loudness target (-14 LUFS, -1 dBTP: extra
# passes and the true-peak limiter), next to a plain copy of the same file with
# sox (the file I/O floor), all measured in the same run. Real-time factor = seconds of audio / seconds of wall time.
#
#   bash bench/app/render_rtf.sh [BUILD_DIR] [RUNS]     (defaults: build/, 7 runs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-${KORVANE_BUILD_DIR:-$root/build}}"
runs="${2:-7}"
korvane="$build/app/korvane"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The input: the demo piece (drums, bass, chords) three times over.
"$korvane" demo --out-dir "$work" --quiet
sox "$work/demo-in.wav" "$work/demo-in.wav" "$work/demo-in.wav" "$work/in.wav"
audio_seconds="$(soxi -D "$work/in.wav")"

everything=(--set modulationOn=1 --set stereoSynthOn=1 --set rightDelayOn=1 --set outputLimiterOn=1
            --set limiterBypass=0 --set ditherBypass=0 --set mbBypass=0 --set bassBypass=0)
for band in $(seq 0 10); do everything+=(--set "bandLimiterOn$band=1"); done

# Runs a command RUNS times and prints the median and the best wall time in nanoseconds.
timings() {
    local times=()
    for ((run = 0; run < runs; run++)); do
        local start end
        start="$(date +%s%N)"
        "$@" > /dev/null
        end="$(date +%s%N)"
        times+=("$((end - start))")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)], t[1] }'
}

report() {
    local label="$1"; shift
    read -r median best < <(timings "$@")
    awk -v label="$label" -v median="$median" -v best="$best" -v audio="$audio_seconds" 'BEGIN {
        printf "%-32s %8.3f s %8.0fx real time   (best %.3f s, %.0fx)\n",
               label, median / 1e9, audio / (median / 1e9), best / 1e9, audio / (best / 1e9) }'
}

printf 'input: %.1f s, stereo, 44.1 kHz, 24-bit WAV; median of %s runs (wall time of the whole command)\n' "$audio_seconds" "$runs"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
report "sox copy (I/O floor)" sox "$work/in.wav" "$work/copy.wav"
report "korvane render, program 0" "$korvane" render "$work/in.wav" -o "$work/out.wav" --program 0 --seed 1 -j 1 --quiet
report "korvane render, everything on" "$korvane" render "$work/in.wav" -o "$work/out.wav" --program 0 --seed 1 -j 1 --quiet "${everything[@]}"
report "korvane render, -14 LUFS target" "$korvane" render "$work/in.wav" -o "$work/out.wav" --program 0 --seed 1 -j 1 --quiet --target-lufs -14
"$korvane" render "$work/in.wav" -o "$work/out.wav" --program 0 --seed 1 -j 1 --target-lufs -14 | grep 'target:'
