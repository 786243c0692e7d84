#!/usr/bin/env bash
# The checks of the Windows build, run under wine on the display in $DISPLAY
# (scripts/windows.sh starts a virtual one):
#
#   windows-checks.sh BUILD_DIR EDITOR_SIZE [PROGRAM]
#
# Every check runs and reports; the exit code is 1 when any failed. With PROGRAM,
# the host also checks that this factory program changes the sound.
set -uo pipefail
build="$(cd "$1" && pwd)"
editor_size="$2"
program="${3:-}"

plugin="$build/korvane_lib_artefacts/Release/VST/nuvox.dll"
host="$build/tools/vst2host/korvane-vst2-host.exe"
image_check="$build/tests/windows/korvane-image-check.exe"
objdump=x86_64-w64-mingw32-objdump

# A wine installation of its own in the build folder, without the .NET and
# browser add-ons (whose installers would ask through dialogs).
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

# Bounds every wine run: a program that hangs fails its check instead of stalling CI.
limit=120

passed=0
failed=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1: $2"; failed=$((failed + 1)); }

# Runs the host on the plug-in with the given options: its output as it comes in
# REPORT.raw, then with Unix line ends in REPORT. Returns the host's exit code.
run_host() {
    local report="$1" status=0; shift
    timeout "$limit" wine "$host" "$plugin" "$@" >"$report.raw" 2>"$report.stderr" || status=$?
    tr -d '\r' <"$report.raw" >"$report"
    return $status
}

value() { sed -n "s/^$2: //p" "$1" | head -n 1; }

expect() {
    local report="$1" key="$2" want="$3" got
    got="$(value "$report" "$key")"
    if [ "$got" = "$want" ]; then pass "$key is \"$want\""; else fail "$key" "expected \"$want\", the host saw \"$got\""; fi
}

if [ ! -f "$plugin" ] || [ ! -f "$host" ] || [ ! -f "$image_check" ]; then
    echo "FAIL build: missing $plugin, $host or $image_check"
    exit 1
fi

# A wine server left from an earlier run may hold on to a display that is gone:
# start from a fresh one, and leave none behind.
wineserver -k >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

timeout "$limit" wineboot --init >"$build/wineboot.log" 2>&1 || { echo "FAIL wine: wineboot could not set up $WINEPREFIX (see $build/wineboot.log)"; exit 1; }

# --- The file as Windows sees it: entry points, and only Windows' own DLLs.
exports="$("$objdump" -p "$plugin" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')"
for entry in VSTPluginMain main; do
    if grep -qE "\] $entry\$" <<<"$exports"; then pass "nuvox.dll exports $entry"; else fail "exports" "nuvox.dll does not export $entry"; fi
done
system32="$WINEPREFIX/drive_c/windows/system32"
foreign=""
for dll in $("$objdump" -p "$plugin" | sed -n 's/^\s*DLL Name: //p'); do
    [ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ] || foreign="$foreign $dll"
done
if [ -z "$foreign" ]; then pass "nuvox.dll needs only Windows' own DLLs"; else fail "imports" "nuvox.dll needs DLLs that Windows does not have:$foreign"; fi

# --- What a host sees: the effect record, strings, programs, chunk, audio.
report="$build/vst2host-report.txt"
if run_host "$report"; then pass "host checks (chunk, audio)"; else fail "host" "korvane-vst2-host failed: $(cat "$report.stderr") $(value "$report" checks)"; fi
expect "$report" magic 0x56737450
expect "$report" uniqueID Qx7r
expect "$report" version 0x40000
expect "$report" vendorVersion 0x40000
expect "$report" flags 0x231
expect "$report" category 1
expect "$report" inputs 2
expect "$report" outputs 2
expect "$report" parameters 85
expect "$report" programs 11
expect "$report" vendor Ostrevo
expect "$report" product "KORVANE V4.0"
expect "$report" effectName "KORVANE V4.0"
names=("General 1" "General 2" "General 3" "MTSgeneral" "SweetVocals" "SmoothBass" "MidWide" "AcousticG1" "NiceMaster1" "user10" "user11")
for p in "${!names[@]}"; do
    expect "$report" "program$p" "${names[$p]}"
done
chunk="$(value "$report" chunk)"
if [[ "$chunk" == *", restored" ]]; then pass "chunk restored into a second instance ($chunk)"; else fail "chunk" "not restored into a second instance: \"$chunk\""; fi
audio="$(value "$report" audio)"
if [[ "$audio" == *", finite" && "$audio" != *"output peak 0.0000"* ]]; then pass "audio finite and not silent ($audio)"; else fail "audio" "\"$audio\""; fi

# --- The editor: opened in a window of the host's, at the expected size, closed again.
# A picture of it is taken while it is open.
report="$build/vst2host-editor.txt"
picture="$build/editor-wine.png"
rm -f "$picture" "$report.raw"
run_host "$report" --editor "$editor_size" --hold 2 &
host_pid=$!
for _ in $(seq 300); do
    grep -q '^editorSize: ' "$report.raw" 2>/dev/null && break
    kill -0 "$host_pid" 2>/dev/null || break
    sleep 0.2
done
if grep -q '^editorSize: ' "$report.raw" 2>/dev/null; then
    sleep 1
    import -window root "$picture" 2>/dev/null || true
fi
if wait "$host_pid"; then
    pass "editor opened at $editor_size and closed ($(value "$report" editor))"
else
    fail "editor" "expected it opened at $editor_size and closed; the host saw size \"$(value "$report" editorSize)\", \"$(value "$report" editor)\" $(cat "$report.stderr")"
fi
if [ -f "$picture" ]; then echo "Editor picture: $picture"; else fail "editor picture" "no screenshot taken"; fi

# --- The PNG and JPEG formats on images encoded by the check itself.
report="$build/image-check.txt"
if timeout "$limit" wine "$image_check" 2>"$report.stderr" | tr -d '\r' >"$report"; then
    pass "image formats ($(tail -n 1 "$report"))"
else
    fail "image formats" "$(grep FAILED "$report" | tr '\n' ' ') $(cat "$report.stderr")"
fi

# --- Only when asked: a factory program changes the sound.
if [ -n "$program" ]; then
    report="$build/vst2host-program.txt"
    if run_host "$report" --program "$program" --changes-sound; then
        pass "program $program changes the sound ($(value "$report" soundChange))"
    else
        fail "program $program" "does not change the sound: \"$(value "$report" soundChange)\" $(value "$report" audio)"
    fi
fi

wineserver -k 2>/dev/null || true
echo "Windows checks: $SECONDS s"
echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
