#!/usr/bin/env bash
# Builds the Windows deliverable nuvox.dll with mingw-w64 into build-windows/ (or
# $KORVANE_WINDOWS_BUILD_DIR) and runs its checks under wine on a virtual display.
#
#   bash scripts/windows.sh [--editor-size WIDTHxHEIGHT] [--program-check [N]]
#
#   --editor-size WxH    the size the editor must open at (default below)
#   --program-check [N]  also check that factory program N (default 0) changes the sound
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_WINDOWS_BUILD_DIR:-$root/build-windows}"

# The picture editor opens at 1010x850 (the size the processor keeps).
editor_size="1010x850"
program=""

while [ $# -gt 0 ]; do
    case "$1" in
        --editor-size)
            [ $# -ge 2 ] || { echo "windows.sh: --editor-size needs WIDTHxHEIGHT" >&2; exit 2; }
            editor_size="$2"; shift 2 ;;
        --program-check)
            if [ $# -ge 2 ] && [[ "$2" =~ ^[0-9]+$ ]]; then program="$2"; shift 2; else program=0; shift; fi ;;
        *)
            echo "usage: windows.sh [--editor-size WIDTHxHEIGHT] [--program-check [N]]" >&2; exit 2 ;;
    esac
done

"$root/scripts/install-deps.sh"

start=$SECONDS
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
cmake --build "$build" -j 2
echo "Windows build: $((SECONDS - start)) s"

xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash "$root/scripts/windows-checks.sh" "$build" "$editor_size" "$program"
