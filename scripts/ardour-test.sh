#!/usr/bin/env bash
# Loads the built VST2, VST3 and LV2 into Ardour (Debian's ardour7-lua, headless,
# Dummy backend, scratch HOME) and checks what a user would: identity, program
# change, save and reopen, automation and the plug-in bypassed.
# Prints PASS/FAIL/KNOWN lines and "N passed, N failed, ..."; exits non-zero on
# failure. KNOWN marks what Ardour 7.3 itself cannot show (not a pass).
# KORVANE_ARTEFACTS_DIR loads the plug-ins of another build (e.g. one with
# AddressSanitizer) and KORVANE_ARDOUR_PRELOAD preloads libraries into Ardour
# and its plug-in scanners (e.g. the sanitizer's runtime).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_BUILD_DIR:-$root/build}"
artefacts="${KORVANE_ARTEFACTS_DIR:-$build/korvane_lib_artefacts/Release}"
formats="${KORVANE_ARDOUR_FORMATS:-VST2 VST3 LV2}"
korvane="$build/app/korvane"
ardour_libs=/usr/lib/ardour7

work="$(mktemp -d)"
# KORVANE_ARDOUR_KEEP=1 keeps the sessions and exports for a look.
[ -n "${KORVANE_ARDOUR_KEEP:-}" ] && echo "working folder: $work" || trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
export LXVST_PATH="$artefacts/VST" VST3_PATH="$artefacts/VST3" LV2_PATH="$artefacts/LV2"

passed=0 failed=0 known=0 reruns=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1"; failed=$((failed + 1)); }
check() { local what="$1"; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

# What the plug-in should hold after the program change and two edits. The
# program runs neither the random modulation nor the dither, so every render
# of it repeats exactly.
program=NiceMaster1
edits=(outputGain=0.2 masterIntensity=0.6)
"$korvane" params --program "$program" "${edits[@]/#/--set=}" | awk 'NR > 1 { print $3 }' > "$work/expected.txt"
index_of() { "$korvane" params | awk -v n="$1" 'NR > 1 && $2 == n { print $1 }'; }
KORVANE_ARDOUR_EDITS=""
for e in "${edits[@]}"; do KORVANE_ARDOUR_EDITS+="$(index_of "${e%%=*}")=${e#*=} "; done
export KORVANE_ARDOUR_EDITS
export KORVANE_ARDOUR_GAIN="$(index_of outputGain)"
# Every parameter's index and identifier (the LV2 names its parameters by it).
"$korvane" params | awk 'NR > 1 { print $1, $2 }' > "$work/ids.txt"

for f in $formats; do mkdir -p "$work/$f"; done
"$korvane" programs | sed 's/^ *[0-9]*  //' > "$work/programs.txt"
export KORVANE_ARDOUR_WORK="$work"

# Ardour loads a Linux VST2 or a VST3 only after its scanner has seen it.
scan() { LD_LIBRARY_PATH="$ardour_libs" LD_PRELOAD="${KORVANE_ARDOUR_PRELOAD:-}" timeout 120 "$ardour_libs/$1" -f "$2" > "$work/scan.log" 2>&1; }
case " $formats " in *" VST2 "*) check "VST2: scanned" scan ardour-vst-scanner "$artefacts/VST/KORVANEV4.so";; esac
case " $formats " in *" VST3 "*) check "VST3: scanned" scan ardour-vst3-scanner "$artefacts/VST3/KORVANEV4.vst3";; esac

# One Ardour process per format and step. ardour7-lua 7.3 corrupts its own
# heap now and then, with no plug-in or its own plug-ins as well (most often in
# its session export, which the steps therefore leave out): a step that Ardour
# ends with a signal (SIGSEGV, SIGABRT) runs once more from a clean start, and
# says so. A step that ends normally, whatever its checks say, never runs again.
clean_step() {
    case "$1" in
        create) rm -rf "${work:?}/$2"; mkdir -p "$work/$2";;
        reopen) rm -f "${work:?}/$2"/{reopened,ramp,off}.txt;;
        late) rm -rf "${work:?}/$2-late"; mkdir -p "$work/$2-late";;
    esac
}
run_ardour() {
    KORVANE_ARDOUR_STEP="$1" KORVANE_ARDOUR_FORMAT="$2" LD_PRELOAD="${KORVANE_ARDOUR_PRELOAD:-}" \
        timeout 300 ardour7-lua "$root/tests/ardour/korvane_session.lua" > "$3" 2>&1
}
run_step() {
    local log="$work/$2-$1.log" start=$SECONDS rc
    run_ardour "$1" "$2" "$log"
    rc=$?
    if [ $rc -gt 128 ] && [ $rc -ne 124 ]; then
        echo "RERUN $2: Ardour's $1 step crashed (exit $rc, $(kill -l $((rc - 128)) 2>/dev/null || echo signal)); running it once more from a clean start"
        grep -vE '^(PASS|FAIL|KNOWN)' "$log" | tail -n 5 | sed 's/^/    /'
        mv "$log" "$log.crashed"
        clean_step "$1" "$2"
        run_ardour "$1" "$2" "$log"
        rc=$?
        reruns=$((reruns + 1))
    fi
    grep -E '^(PASS|FAIL|KNOWN) ' "$log"
    passed=$((passed + $(grep -c '^PASS ' "$log")))
    failed=$((failed + $(grep -c '^FAIL ' "$log")))
    known=$((known + $(grep -c '^KNOWN ' "$log")))
    if [ $rc -ne 0 ]; then fail "$2: Ardour's $1 step exited with $rc (log tail below)"; grep -vE '^(PASS|FAIL|KNOWN)' "$log" | tail -n 15; fi
    echo "($2 $1: $((SECONDS - start)) s)"
}
for f in $formats; do run_step create "$f"; run_step reopen "$f"; done

# The VST3 once more with JUCE's restart requests reaching Ardour 100 ms late
# (after Ardour has taken the processor's reports): the values must still agree.
case " $formats " in *" VST3 "*)
    if c++ -shared -fPIC -O2 -o "$work/late_restart.so" "$root/tests/ardour/late_restart.cpp" -ldl; then
        mkdir -p "$work/VST3-late"
        KORVANE_ARDOUR_PRELOAD="${KORVANE_ARDOUR_PRELOAD:-} $work/late_restart.so" run_step late VST3
    else
        fail "VST3: tests/ardour/late_restart.cpp builds"
    fi;;
esac

samples() { soxi -s "$1" 2>/dev/null || echo 0; }
raw() { sox "$1" -t f32 - "${@:2}" 2>/dev/null; }
rms() { sox "$1" -n trim "$2"s "$3"s stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'; }
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
same_audio() { [ -s "$1" ] && [ -s "$2" ] && cmp -s <(raw "$1" "${@:3}") <(raw "$2" "${@:3}"); }
other_audio() { [ -s "$1" ] && [ -s "$2" ] && ! cmp -s <(raw "$1" "${@:3}") <(raw "$2" "${@:3}"); }
# One stereo file from the per-channel files a render listed in <label>.txt.
stereo() {
    local channels=()
    [ -s "$1/$2.txt" ] && mapfile -t channels < "$1/$2.txt"
    [ ${#channels[@]} -eq 2 ] && sox -M "${channels[@]}" "$1/$2.wav" 2>/dev/null
    echo "$1/$2.wav"
}

skip=8192 window=16384  # well past the start of the recording
for f in $formats; do
    dir="$work/$f"
    created="$(stereo "$dir" created)"
    reopened="$(stereo "$dir" reopened)"
    ramp="$(stereo "$dir" ramp)"
    off="$(stereo "$dir" off)"
    sources=("$dir"/session/interchange/*/audiofiles/Take1*.wav)
    input="$dir/input.wav"
    [ ${#sources[@]} -eq 2 ] && sox -M "${sources[@]}" "$input" 2>/dev/null

    check "$f: the reopened session renders the same audio" same_audio "$created" "$reopened"
    check "$f: the plug-in changes the sound" other_audio "$input" "$created" trim ${skip}s ${window}s
    check "$f: bypassed, the render is the input in time" same_audio "$input" "$off" trim ${skip}s ${window}s
    length=$(samples "$ramp")
    tail_start=$((length - 4096))
    check "$f: the output gain ramp is followed" eval \
        '[ -s "$ramp" ] && [ -s "$reopened" ] && less_than "$(rms "$ramp" $tail_start 4096)" "$(awk -v r="$(rms "$reopened" $tail_start 4096)" "BEGIN { print r * 0.1 }")" &&
         less_than "$(awk -v r="$(rms "$reopened" $skip 4096)" "BEGIN { print r * 0.5 }")" "$(rms "$ramp" $skip 4096)"'
done

echo "$passed passed, $failed failed, $known known limits of Ardour 7.3 (not counted as passes), $reruns crashed Ardour steps run again"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
