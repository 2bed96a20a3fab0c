#!/usr/bin/env bash
# Runs the translated gvsave demo ROM (made by scripts/demo.sh) in mGBA on a virtual display,
# presses A once so that the game saves and shows its result, and takes a screenshot of the screen
# as mGBA draws it. Needs mgba-sdl, xvfb, imagemagick and xdotool
# (scripts/install-deps.sh screenshot installs them).
set -euo pipefail
build=${1:-build}
rom="$build/demo/gvsave/gvsave_de.gba"
out=${2:-$build/demo/gvsave/gvsave_de.png}
mgba=$(command -v mgba || echo /usr/games/mgba)
if [ ! -f "$rom" ]; then
  echo "No $rom: run scripts/demo.sh $build first." >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
mgba_pid=""
cleanup() {
  [ -n "$mgba_pid" ] && kill "$mgba_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The game runs on a copy, so that its save file does not land beside the output ROM.
cp "$rom" "$work/game.gba"
# Xvfb picks a free display and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 480x320x24 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
# Twice the GBA's 240x160 fills the virtual screen.
SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work" "$mgba" -2 "$work/game.gba" >"$work/mgba.log" 2>&1 &
mgba_pid=$!
sleep 3
window=$(xdotool search --name mGBA | head -n 1)
xdotool windowfocus "$window" 2>/dev/null || true
xdotool keydown x
sleep 0.2
xdotool keyup x
sleep 2
import -window root "$out"
echo "Screenshot of the translated screen: $out"
