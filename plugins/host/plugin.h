// The program's side of the string-format plug-ins: the loader of the modules in `Lib/` and a small
// C++ layer over one loaded plug-in that hides the byte strings and lists of the binary interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/host/plugin_interface.h"
#include "records/owned_list.h"
#include "support/text.h"

namespace mv {

// One loaded plug-in module. Destroying the record frees the module.
struct TDLL {
  Bytes Name;                                   // file name without folder, e.g. "Standard.mvm"
  void* Handle = nullptr;                       // dlopen handle
  mvm::MvmDescriptionFn Description = nullptr;  // may be missing
  mvm::MvmNeedEndFn NeedEnd = nullptr;
  mvm::MvmGetMethodFn GetMethod = nullptr;
  mvm::MvmSetVariablesFn SetVariables = nullptr;
  mvm::MvmGetDataFn GetData = nullptr;
  mvm::MvmGetStringsFn GetStrings = nullptr;
  mvm::MvmDisposeStringsFn DisposeStrings = nullptr;

  // The end-code list handed over by the last PluginSetVariables, in the interface layout; the plug-in
  // reads it by address, so it lives until the next call.
  std::vector<mvm::TTableItem> EndItems;

  TDLL() = default;
  TDLL(const TDLL&) = delete;
  TDLL& operator=(const TDLL&) = delete;
  ~TDLL();

  void ReleaseEndItems();
};

using PluginList = OwnedList<TDLL>;

// Loads every `*.mvm` file of programFolder + "Lib/" in file-name (byte) order; a file that does not
// load is skipped with a warning that carries the system's reason (dlerror), a module that lacks a
// required export is skipped silently. Returns the number of plug-ins loaded.
int LoadPlugins(PluginList& list, const std::string& programFolder);
// Loads one module of programFolder + "Lib/"; nullptr when the file is missing, not loadable (warned
// as above) or lacks one of the six required exports.
TDLL* LoadPlugin(PluginList& list, const std::string& programFolder, const std::string& fileName);
// Exact, case-sensitive match on the file name.
TDLL* FindPlugin(const PluginList& list, std::string_view name);
TDLL* FindPluginByMethod(const PluginList& list, uint8_t method);
// The first plug-in of each method 0 to 7, in method order, then all others in load order.
std::vector<Bytes> ListPluginNames(const PluginList& list);
// Frees every module in list order; the list ends empty.
void UnloadPlugins(PluginList& list);
// The plug-in's description (UTF-8), or "Нет описания" when it has none.
std::string PluginDescription(const TDLL& plugin);

// ----- Calling a plug-in -----

// Hands the plug-in the ROM image, the end codes (in table order) with the length of the longest
// one, and the alignment. The image must stay alive while strings are cut.
void PluginSetVariables(TDLL& plugin, const uint8_t* rom, int32_t romSize, const std::vector<Bytes>& endCodes,
                        int32_t maxEndCode, int32_t align);
// The raw strings at `offset`, copied; nullopt when the plug-in found nothing.
std::optional<std::vector<Bytes>> PluginGetStrings(TDLL& plugin, int32_t offset, int32_t length);
// The bytes the plug-in makes of these strings; a null list is passed to the plug-in as none.
Bytes PluginGetData(TDLL& plugin, const std::vector<Bytes>* list);
uint32_t PluginNeedEnd(TDLL& plugin);
uint8_t PluginGetMethod(TDLL& plugin);

}  // namespace mv
