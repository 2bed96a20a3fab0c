#!/usr/bin/env bash
# Plants one breach of each kind (and lawful includes beside them) in a scratch tree, runs the
# layering check on it and expects exactly the breaches back, each with its file and line.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
plant() { # path, then its lines
  mkdir -p "$tree/$(dirname "$1")"
  local path="$1"
  shift
  printf '%s\n' "$@" >"$tree/$path"
}
plant support/text.h '#pragma once' '#include <string>' '#include "rom/pointers.h"'
plant seam/report.cpp '#include "seam/report.h"' '#include "support/text.h"'
plant tables/codec.cpp '#include "records/owned_list.h"' '#include "plugins/host/plugin.h"' \
  '#include <QString>' '#include "../app/console_insert.h"'
plant plugins/host/plugin.cpp '#include "plugins/host/plugin_interface.h"' '#include "tables/codec.h"'
plant rom/extraction.cpp '#include "tables/codec.h"' '#include "plugins/host/plugin.h"' \
  '#include "plugins/frame/frame.h"'
plant project/archive_load.cpp '  #  include "ui/main_window.h"' '#include "dictionary/word_finder.h"'
plant app/main.cpp '#include "ui/main_window.h"' '#include <QApplication>' '#include "project/archive.h"'
plant ui/string_area.cpp '#include "ui/string_area.h"' '#include "app/console_insert.h"'
plant ui/main_window.cpp '#include "app/command_line.h"' '#include "project/archive.h"'
plant plugins/frame/frame.cpp '#include "plugins/frame/frame.h"' '#include "plugins/host/plugin_interface.h"'
plant plugins/null/null.cpp '#include "plugins/frame/frame.h"' '#include "support/text.h"' \
  '#include "plugins/host/plugin.h"' '#include "helper.h"'
plant plugins/null/helper.h '#pragma once'
plant rom/CMakeLists.txt 'morvask_library(morvask_rom rom morvask_tables' '  morvask_project) # not so'
plant tables/CMakeLists.txt 'morvask_library(morvask_tables tables morvask_records)'
plant plugins/host/CMakeLists.txt 'morvask_library(morvask_pluginhost plugins/host morvask_tables ${CMAKE_DL_LIBS})'

expected='plugins/host/plugin.cpp:2: includes "tables/codec.h": tables/ and plugins/host/ stand on the same floor and do not lean on each other
plugins/null/null.cpp:2: includes "support/text.h": a plug-in module may include only plugins/host/plugin_interface.h and plugins/frame/
plugins/null/null.cpp:3: includes "plugins/host/plugin.h": a plug-in module may include only plugins/host/plugin_interface.h and plugins/frame/
project/archive_load.cpp:1: includes "ui/main_window.h": a core folder does not include app/ or ui/
rom/extraction.cpp:3: includes "plugins/frame/frame.h": the core does not include plug-in modules
support/text.h:3: includes "rom/pointers.h": rom/ stands on a higher floor than support/
tables/codec.cpp:2: includes "plugins/host/plugin.h": plugins/host/ and tables/ stand on the same floor and do not lean on each other
tables/codec.cpp:3: includes <QString>: the core has no Qt
tables/codec.cpp:4: includes "app/console_insert.h": a core folder does not include app/ or ui/
ui/main_window.cpp:1: includes "app/command_line.h": app/ stands on a higher floor than ui/
ui/string_area.cpp:2: includes "app/console_insert.h": app/ stands on a higher floor than ui/
plugins/host/CMakeLists.txt: morvask_pluginhost links morvask_tables: tables/ does not stand below plugins/host/
rom/CMakeLists.txt: morvask_rom links morvask_project: project/ does not stand below rom/
13 include(s) or link(s) against the floors of the house'

status=0
actual="$(bash "$check" "$tree")" || status=$?
# The link lines come in no fixed order of folders; compare them sorted.
sorted() { { grep -v CMakeLists <<<"$1" | grep -v 'against the floors'; grep CMakeLists <<<"$1" | sort; grep 'against the floors' <<<"$1"; } || true; }
if [ "$status" -ne 1 ] || [ "$(sorted "$actual")" != "$(sorted "$expected")" ]; then
  echo "exit status $status (1 expected); the check said:"
  echo "$actual"
  echo "--- expected:"
  echo "$expected"
  exit 1
fi
echo "every planted breach found"
