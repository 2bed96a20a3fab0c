#!/usr/bin/env bash
# Renders a screenshot of the workspace with the demo project open (its last string selected, the
# translation in the right-hand editor, the pointer table selected in the tree with its parameters
# in the property editor) on a virtual X server; no display is needed.
#   scripts/screenshot.sh [BUILD_DIR] [OUTPUT_PNG] [LANGUAGE] [KEY...]
# LANGUAGE is ru (the default) or en, given to the workspace through the locale. Each KEY is pressed
# in the window (xdotool key names, e.g. ctrl+f), and a word typed for a KEY "type:WORD", before the
# picture is taken.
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

# The project's path is shown in the tree: use a plain folder in the home folder when it is free.
work="${HOME:-/tmp}/Morvask demo"
if [ -e "$work" ]; then work=$(mktemp -d "${TMPDIR:-/tmp}/lantern-demo.XXXX"); else mkdir -p "$work"; fi
trap 'rm -rf "$work"' EXIT
# A fresh demo, so that the picture never shows edits made to the one in the build tree.
"$build/bin/morvask7_make_demo" "$work" >/dev/null
mkdir -p "$(dirname "$out")" "$work/config"

# Without keys: the tree has the focus on the project node; down to Группы, Dialogue, Пойнтеры and
# the list Script, so that the property editor shows the list's parameters.
[ $# -eq 0 ] && set -- Down Down Right Down Right Down Down Right Down
keys=""
for key in "$@"; do
  case "$key" in
    type:*) keys+="xdotool type --delay 40 '${key#type:}'; sleep 0.3"$'\n' ;;
    *) keys+="xdotool key $key; sleep 0.3"$'\n' ;;
  esac
done

cat >"$work/shoot.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
export QT_QPA_PLATFORM=xcb
# The language follows the locale; a language chosen earlier in the menu is not looked at.
unset LC_ALL LC_MESSAGES
export LANG=$locale XDG_CONFIG_HOME="$work/config"
"$build/bin/morvask7" "$work/lantern.mvz" >"$work/app.log" 2>&1 &
app=\$!
window=\$(xdotool search --sync --onlyvisible --name "Morvask 7" | head -n 1)
sleep 1.5
xdotool windowfocus "\$window" 2>/dev/null || true
$keys
import -window root "$out"
kill \$app
wait \$app 2>/dev/null || true
INNER
chmod +x "$work/shoot.sh"
timeout 60 xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$work/shoot.sh"
echo "Screenshot written to $out"
