#!/usr/bin/env bash
# Renders a screenshot of the workspace with the demo project open on a virtual X server; no display
# is needed. By default the pointer table is selected in the tree (its parameters in the property
# editor) and a string of two lines in the list (its translation in the right-hand editor).
#   scripts/screenshot.sh [BUILD_DIR] [OUTPUT_PNG] [LANGUAGE] [KEY...]
# LANGUAGE is ru (the default) or en, given to the workspace through the locale. Each KEY is pressed
# in the window (xdotool key names, e.g. ctrl+f), a word is typed for a KEY "type:WORD", and
# "click:X,Y" clicks at that place of the window, before the picture is taken.
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-docs/workspace.png}")
language=${3:-ru}
shift $(($# < 3 ? $# : 3))
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -x "$build/bin/morvask7" ] || { echo "No program in $build/bin: build first" >&2; exit 1; }
case "$language" in
  ru) locale=ru_RU.UTF-8 ;;
  en) locale=en_US.UTF-8 ;;
  *) echo "Unknown language $language (ru or en)" >&2; exit 1 ;;
esac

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
mkdir -p "$(dirname "$out")" "$scratch/config"

# Without keys: the tree has the focus on the project node; down to Группы, Dialogue, Пойнтеры and
# the list Script, then the 24th string, a translation of two lines, in the list's fifth row.
[ $# -eq 0 ] && set -- Down Down Right Down Right Down Down Right Down click:420,176
keys=""
for key in "$@"; do
  case "$key" in
    type:*) keys+="xdotool type --delay 40 '${key#type:}'; sleep 0.3"$'\n' ;;
    click:*) keys+="xdotool mousemove --window \"\$window\" ${key#click:} click 1; sleep 0.5"$'\n' ;;
    *) keys+="xdotool key $key; sleep 0.3"$'\n' ;;
  esac
done
keys=${keys//,/ }

cat >"$scratch/shoot.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
export QT_QPA_PLATFORM=xcb
# The language follows the locale; a language chosen earlier in the menu is not looked at.
unset LC_ALL LC_MESSAGES
export LANG=$locale XDG_CONFIG_HOME="$scratch/config"
cd "$work"
"$build/bin/morvask7" "$work/lantern.mvz" >"$scratch/app.log" 2>&1 &
app=\$!
window=\$(xdotool search --sync --onlyvisible --name "Morvask 7" | head -n 1)
sleep 1.5
xdotool windowfocus --sync "\$window" 2>/dev/null || true
$keys
# The pointer out of the way.
xdotool mousemove --window "\$window" 1270 790
sleep 0.5
import -window root "$out"
kill \$app
wait \$app 2>/dev/null || true
INNER
chmod +x "$scratch/shoot.sh"
timeout 60 xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$scratch/shoot.sh"
echo "Screenshot written to $out"
