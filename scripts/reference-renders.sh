#!/usr/bin/env bash
# Renders the engine's regression set (bench/renders) with this tree and with
# the engine of another commit, and compares the two: bit for bit where they
# agree, otherwise the peak difference in dBFS and the largest meter
# differences per case. Exit status 1 when a case is out of bounds.
#
#   bash scripts/reference-renders.sh [COMMIT]     (default: main)
#
# The other commit is checked out and built outside the repository
# (KORVANE_REFERENCE_DIR, default /tmp/korvane-reference) with this tree's
# bench/renders added; nothing is stored in the repository and CI does not
# run this.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KORVANE_BUILD_DIR:-$root/build}"
scratch="${KORVANE_REFERENCE_DIR:-/tmp/korvane-reference}"
commit="$(git -C "$root" rev-parse --verify "${1:-main}^{commit}")"
source="$scratch/source"

mkdir -p "$scratch"
if [ ! -d "$source/.git" ]; then
    git clone -q "$root" "$source"
fi
if ! git -C "$source" cat-file -e "$commit^{commit}" 2> /dev/null; then
    git -C "$source" fetch -q "$root" '+refs/heads/*:refs/remotes/here/*'
fi
git -C "$source" checkout -q -f --detach "$commit"
rm -rf "$source/bench/renders"
cp -r "$root/bench/renders" "$source/bench/renders"
grep -qx 'add_subdirectory(renders)' "$source/bench/CMakeLists.txt" || echo 'add_subdirectory(renders)' >> "$source/bench/CMakeLists.txt"

echo "building the renderer at ${commit:0:10} in $source/build"
# Paths relative to the checkout let ccache reuse what the main tree compiled.
CCACHE_BASEDIR="$source" cmake -S "$source" -B "$source/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
CCACHE_BASEDIR="$source" cmake --build "$source/build" --target korvane_reference_renders
echo "building the renderer of this tree in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target korvane_reference_renders

rm -rf "$scratch/old" "$scratch/new"
mkdir -p "$scratch/old" "$scratch/new"
"$source/build/bench/renders/korvane_reference_renders" render "$scratch/old"
"$build/bench/renders/korvane_reference_renders" render "$scratch/new"
echo "differences of this tree from ${commit:0:10}:"
"$build/bench/renders/korvane_reference_renders" compare "$scratch/old" "$scratch/new"
