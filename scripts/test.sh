#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build"
# The editor and standalone tests need a display: run under a virtual one.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j 2

# The VST2, VST3 and LV2 in Debian's Ardour, headless.
"$root/scripts/ardour-test.sh"

# The Windows plug-in: cross-built and checked under wine.
"$root/scripts/windows.sh"

# Everything again with AddressSanitizer and UndefinedBehaviorSanitizer, the
# whole test suite under them, then each fuzz target for a minute.
"$root/scripts/sanitize.sh"
