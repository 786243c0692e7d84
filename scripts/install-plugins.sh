#!/usr/bin/env bash
# Copies the built plug-ins into the user's plug-in folders, where Linux hosts look.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
artefacts="${KORVANE_BUILD_DIR:-$root/build}/korvane_lib_artefacts/Release"

mkdir -p "$HOME/.vst" "$HOME/.vst3" "$HOME/.lv2"
cp -f "$artefacts/VST/KORVANEV4.so" "$HOME/.vst/"
rm -rf "$HOME/.vst3/KORVANEV4.vst3" "$HOME/.lv2/KORVANEV4.lv2"
cp -r "$artefacts/VST3/KORVANEV4.vst3" "$HOME/.vst3/"
cp -r "$artefacts/LV2/KORVANEV4.lv2" "$HOME/.lv2/"
echo "Installed: ~/.vst/KORVANEV4.so ~/.vst3/KORVANEV4.vst3 ~/.lv2/KORVANEV4.lv2"
