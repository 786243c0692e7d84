#!/usr/bin/env bash
# Rebuilds the artwork generator (tools/artwork) and rewrites the interface
# pictures in editor/images/, which the build embeds as they are committed.
# Run it after changing the generator. Extra arguments go to the generator,
# e.g. --preview <folder> to compose the whole window from the new pictures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_BUILD_DIR:-$root/build}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target korvane_artwork
"$build/tools/artwork/korvane_artwork_artefacts/Release/korvane-artwork" "$root/editor/images" "$@"
