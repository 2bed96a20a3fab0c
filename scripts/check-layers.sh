#!/usr/bin/env bash
# Checks the floors of the house: no source includes a folder on a higher floor or a neighbour on
# its own floor, plug-in modules see only the plug-in interface and the frame, the core has no Qt,
# and the CMake libraries link only downwards. Prints each offence as file:line and fails if any.
#
#   scripts/check-layers.sh [ROOT]      (ROOT: the source tree, by default the one this script is in)
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

# Bottom up; folders with the same number stand on the same floor and may not lean on each other.
# The workspace stands on the core; the program's entry in app/ starts either the console inserter
# or the workspace, so it stands on top.
declare -A floor=(
  [support]=0 [seam]=1 [records]=2 [tables]=3 [plugins/host]=3 [rom]=4
  [dictionary]=5 [tools]=5 [project]=6 [ui]=7 [app]=8
)
# The library each core folder builds.
declare -A library=(
  [morvask_support]=support [morvask_seam]=seam [morvask_records]=records
  [morvask_tables]=tables [morvask_pluginhost]=plugins/host [morvask_rom]=rom
  [morvask_dictionary]=dictionary [morvask_tools]=tools [morvask_project]=project [morvask_app]=app [morvask_ui]=ui
)
offences=0
offend() {
  echo "$1"
  offences=$((offences + 1))
}

# The folder a path belongs to, in REPLY: plugins/<name> for the plug-ins, else the first component.
folder_of() {
  case "$1" in
    plugins/*/*) REPLY="${1#plugins/}" && REPLY="plugins/${REPLY%%/*}" ;;
    */*) REPLY="${1%%/*}" ;;
    *) REPLY="" ;;
  esac
}

# Collapses "a/./b" and "a/x/../b" so that relative includes are judged by where they land.
normalize() { # into REPLY
  local -a out=()
  local IFS=/ part
  for part in $1; do
    case "$part" in
      "" | .) ;;
      ..) [ ${#out[@]} -gt 0 ] && unset 'out[-1]' ;;
      *) out+=("$part") ;;
    esac
  done
  REPLY="${out[*]}"
}

check_include() { # file line target
  local file="$1" line="$2" target="$3"
  local from to
  folder_of "$file" && from="$REPLY"
  folder_of "$target" && to="$REPLY"
  [ -z "$to" ] || [ "$to" = "$from" ] && return
  local where="$file:$line: includes \"$target\""
  if [ "${from#plugins/}" != "$from" ] && [ "$from" != plugins/host ]; then
    # A plug-in module is built from its own folder and the frame only.
    if [ "$target" != plugins/host/plugin_interface.h ] && [ "$to" != plugins/frame ]; then
      offend "$where: a plug-in module may include only plugins/host/plugin_interface.h and plugins/frame/"
    fi
    return
  fi
  if [ -z "${floor[$to]+x}" ]; then
    [ "${to#plugins/}" != "$to" ] && offend "$where: the core does not include plug-in modules"
    return
  fi
  if [ "${floor[$from]}" -lt 7 ] && { [ "$to" = app ] || [ "$to" = ui ]; }; then
    offend "$where: a core folder does not include app/ or ui/"
  elif [ "${floor[$to]}" -gt "${floor[$from]}" ]; then
    offend "$where: $to/ stands on a higher floor than $from/"
  elif [ "${floor[$to]}" -eq "${floor[$from]}" ]; then
    offend "$where: $to/ and $from/ stand on the same floor and do not lean on each other"
  fi
}

mapfile -t sources < <(find support seam records tables plugins rom dictionary tools project app ui \
  -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.c' -o -name '*.cpp' \) 2>/dev/null | sort)
for file in "${sources[@]}"; do
  folder_of "$file" && from="$REPLY"
  core=0
  [ -n "${floor[$from]+x}" ] && [ "${floor[$from]}" -lt 7 ] && core=1
  while IFS=: read -r n text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target="${BASH_REMATCH[1]}"
      # Includes are written from the source root; a bare name is a neighbour in the same folder.
      folder_of "$target"
      if [ -z "$REPLY" ] || [ "${target#.}" != "$target" ]; then
        normalize "${file%/*}/$target" && target="$REPLY"
      fi
      check_include "$file" "$n" "$target"
    elif [ $core -eq 1 ] && [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*(\<(Q[A-Za-z]*|qt[a-z]*/)[^\>]*\>) ]]; then
      offend "$file:$n: includes ${BASH_REMATCH[1]}: the core has no Qt"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done

# The libraries: each core folder's CMakeLists.txt may link only libraries of lower floors.
for dir in "${!floor[@]}"; do
  list="$dir/CMakeLists.txt"
  [ -f "$list" ] || continue
  # One call a line, comments dropped, so that calls spread over lines are read whole.
  calls="$(sed 's/#.*//' "$list" | tr '\n' ' ' | grep -oE '(morvask_library|target_link_libraries)\([^)]*\)')"
  while IFS= read -r call; do
    [ -n "$call" ] || continue
    read -r -a words <<<"${call#*(}"
    words[-1]="${words[-1]%)}"
    [ "${words[-1]}" = "" ] && unset 'words[-1]'
    [ -n "${library[${words[0]}]+x}" ] || continue
    owner="${library[${words[0]}]}"
    for lib in "${words[@]:1}"; do
      [ -n "${library[$lib]+x}" ] || continue
      used="${library[$lib]}"
      [ "$used" = "$owner" ] && continue
      if [ "${floor[$used]}" -ge "${floor[$owner]}" ]; then
        offend "$list: ${words[0]} links $lib: $used/ does not stand below $owner/"
      fi
    done
  done <<<"$calls"
done

if [ $offences -gt 0 ]; then
  echo "$offences include(s) or link(s) against the floors of the house"
  exit 1
fi
echo "floors kept: ${#sources[@]} sources"
