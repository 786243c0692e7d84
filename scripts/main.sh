#!/usr/bin/env bash
# The main job: installs what is needed, builds everything, installs the plug-ins
# into the user's plug-in folders and loads each one as a host does, then masters
# the built-in demo piece with the command-line renderer and draws what it did.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_BUILD_DIR:-$root/build}"
demo="${KORVANE_DEMO_DIR:-$root/demo}"

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"$root/scripts/install-plugins.sh"

for plugin in "$HOME/.vst/KORVANEV4.so" "$HOME/.vst3/KORVANEV4.vst3" "$HOME/.lv2/KORVANEV4.lv2"; do
    echo
    echo "== $plugin"
    "$build/tools/host/korvane_host_artefacts/Release/korvane-host" --brief "$plugin"
done

echo
echo "== korvane demo"
"$build/app/korvane" demo --out-dir "$demo"
echo
echo "The demo is in $demo:"
echo "  $demo/demo-in.wav    the built-in test piece"
echo "  $demo/demo-out.wav   the piece mastered with \"NiceMaster1\""
echo "  $demo/demo.png       spectrum and short-term loudness of both"
