#!/usr/bin/env bash
# Renders a screenshot of the workspace with the demo project open on a virtual X server; no display
# is needed. The pointer table is selected in the tree (its parameters in the property editor) and a
# string of two lines in the list (its translation in the right-hand editor).
#   scripts/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-docs/workspace.png}")
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -x "$build/bin/morvask7" ] || { echo "No program in $build/bin: build first" >&2; exit 1; }

# The tree shows the project's path, so the demo lies where a translator would keep it. Only a
# folder this script made is removed afterwards; when it cannot be made, a temporary one is used
# (and shows in the picture).
home=/home/translator
work="$home/lantern"
if [ ! -e "$home" ] && mkdir -p "$work" 2>/dev/null; then
  made="$home"
elif [ -d "$home" ] && [ ! -e "$work" ] && mkdir "$work" 2>/dev/null; then
  made="$work"
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/lantern.XXXX")
  made="$work"
  echo "Note: $home/lantern is not free; the picture shows $work" >&2
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/shoot.XXXX")
trap 'rm -rf "$made" "$scratch"' EXIT
# A fresh demo, so that the picture never shows edits made to the one in the build tree.
"$build/bin/morvask7_make_demo" "$work" >/dev/null
mkdir -p "$(dirname "$out")"

cat >"$scratch/shoot.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
export QT_QPA_PLATFORM=xcb
cd "$work"
"$build/bin/morvask7" "$work/lantern.mvz" >"$scratch/app.log" 2>&1 &
app=\$!
win=\$(xdotool search --sync --onlyvisible --name "Morvask 7" | head -1)
sleep 1.5
# The tree has the focus on the project node: down to Группы, Dialogue, Пойнтеры and the list Script.
xdotool windowfocus --sync "\$win"
xdotool key --delay 120 Down Down Right Down Right Down Down Right Down
sleep 1
# The 24th string, a translation of two lines, in the list's fifth row.
xdotool mousemove --window "\$win" 420 176 click 1
sleep 0.5
xdotool mousemove --window "\$win" 1270 790
sleep 0.5
import -window root "$out"
kill \$app
wait \$app 2>/dev/null || true
INNER
chmod +x "$scratch/shoot.sh"
timeout 60 xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$scratch/shoot.sh"
echo "Screenshot written to $out"
