#!/usr/bin/env bash
# The emulator action as a translator uses it: the workspace opens the gvsave demo project (made by
# scripts/demo.sh), F12 asks for the emulator, mGBA is chosen in the file dialog, and the workspace
# starts it on the translated output ROM. A picture of the screen is taken once the game runs.
# Everything happens on a virtual X server. Needs mgba-sdl, xvfb, imagemagick and xdotool
# (scripts/install-deps.sh screenshot installs them).
#   scripts/emulator-screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/demo/gvsave/emulator.png}")
mgba=$(command -v mgba || echo /usr/games/mgba)
for tool in xvfb-run xdotool import "$mgba"; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh screenshot" >&2; exit 1; }
done
demo="$build/demo/gvsave"
[ -f "$demo/gvsave_de.gba" ] || { echo "No $demo/gvsave_de.gba: run scripts/demo.sh $build first" >&2; exit 1; }

# A copy of the project and its ROMs, so that the game's save file does not land in the build tree.
work="${HOME:-/tmp}/Morvask gvsave"
if [ -e "$work" ]; then work=$(mktemp -d "${TMPDIR:-/tmp}/gvsave-demo.XXXX"); else mkdir -p "$work"; fi
trap 'rm -rf "$work"' EXIT
cp "$demo/gvsave.mvz" "$demo/main.gba" "$demo/gvsave_de.gba" "$work/"
mkdir -p "$(dirname "$out")" "$work/config"

cat >"$work/shoot.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
unset LC_ALL LC_MESSAGES
export LANG=ru_RU.UTF-8
"$build/bin/morvask7" "$work/gvsave.mvz" >"$work/app.log" 2>&1 &
app=\$!
window=\$(xdotool search --sync --onlyvisible --name "Morvask 7" | head -n 1)
sleep 1.5
xdotool windowfocus "\$window" 2>/dev/null || true
# No emulator is set yet: F12 opens the choice, and the emulator starts on the output ROM at once.
xdotool key F12
sleep 1.5
xdotool type --delay 30 "$mgba"
xdotool key Return
xdotool search --sync --onlyvisible --name mGBA >/dev/null
sleep 3
game=\$(xdotool search --onlyvisible --name mGBA | head -n 1)
# The emulator runs on its own, not as a child of the workspace: its window tells its process.
emulator=\$(xdotool getwindowpid "\$game")
xdotool windowfocus "\$game" 2>/dev/null || true
# A on the GBA (x on the keyboard): the game saves and shows its result.
xdotool keydown x; sleep 0.2; xdotool keyup x
sleep 2
import -window root "$out"
kill "\$emulator" 2>/dev/null || true
kill \$app
wait \$app 2>/dev/null || true
INNER
chmod +x "$work/shoot.sh"
timeout 90 xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$work/shoot.sh"
echo "Screenshot written to $out"
