#!/usr/bin/env bash
# The demonstration: a made-up game ROM, its table and a project whose dialogue is translated
# into German are made fresh by the project's own generator; the console inserter then writes the
# translation into the output ROM, which is shown as a hex dump and by reading its strings back;
# finally the workspace opens on the project when there is a display.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
demo="$build/demo"

"$bin/morvask7_make_demo" "$demo"
echo
echo "== Strings of the original ROM ($demo/lantern.gba), first ten:"
"$bin/morvask7_make_demo" --dump "$demo/lantern.gba" | head -n 10
echo
echo "== morvask7 -i $demo/lantern.mvz"
status=0
"$bin/morvask7" -i "$demo/lantern.mvz" || status=$?
echo "(exit status $status)"
if [ "$status" -eq 1 ]; then
  echo "Insertion failed." >&2
  exit 1
fi
out=$(realpath "$demo/lantern_de.gba")
echo
echo "== Output ROM: $out"
echo "== The free area at \$6000, where the translation now lives:"
xxd -s 0x6000 -l 0x140 "$out"
echo
echo "== Strings read back through the rewritten pointers of the output ROM:"
"$bin/morvask7_make_demo" --dump "$out"

# The second demonstration: a real game, the demo ROM of the gvsave library, with the project kept
# in demo/gvsave/. It is copied into the build tree, so that the insertion never writes into the
# sources; the output ROM starts as a copy of the game, as a translator's would.
source_dir=$(cd "$(dirname "$0")/.." && pwd)
gv="$demo/gvsave"
mkdir -p "$gv"
cp "$source_dir/demo/gvsave/main.gba" "$source_dir/demo/gvsave/gvsave.mvz" "$gv/"
cp "$gv/main.gba" "$gv/gvsave_de.gba"
echo
echo "== Strings of the original ROM ($gv/main.gba):"
"$bin/morvask7_make_gvsave" --dump "$gv/main.gba"
echo
echo "== morvask7 -i $gv/gvsave.mvz"
status=0
"$bin/morvask7" -i "$gv/gvsave.mvz" || status=$?
echo "(exit status $status)"
if [ "$status" -ne 0 ]; then
  echo "Insertion failed." >&2
  exit 1
fi
out=$(realpath "$gv/gvsave_de.gba")
echo
echo "== Output ROM: $out"
echo "== The free area at \$7000, where the translation now lives:"
xxd -s 0x7000 -l 0x100 "$out"
echo
echo "== Strings read back through the rewritten pointers of the output ROM:"
"$bin/morvask7_make_gvsave" --dump "$out"
echo
if [ -n "${DISPLAY:-}" ]; then
  echo "== The workspace on the demo project (close its window to end the demo)"
  "$bin/morvask7" "$demo/lantern.mvz"
else
  echo "== No display here. To see the workspace on the demo project, run under X:"
  echo "     $bin/morvask7 $demo/lantern.mvz"
  echo "   or render a picture of it without a display: scripts/screenshot.sh $build"
fi
