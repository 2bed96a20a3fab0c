// The program's side of the string-format plug-ins: the loader of the modules in `Lib/` and a small
// C++ layer over one loaded plug-in that hides the byte strings and lists of the binary interface.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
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
  // What EndItems were made from (the caller's key, e.g. a table and its revision), so that a caller
  // handing over the same codes again need not build them anew; 0 and null: made from nothing known.
  const void* EndSource = nullptr;
  uint64_t EndRevision = 0;

  // The list and the result of the last PluginGetData call, kept for the next one: items and
  // string blocks that the plug-in did not keep are filled anew instead of allocated again.
  mvm::StringList* DataList = nullptr;
  struct DataItem {
    mvm::TTextString* Item;
    size_t Room;  // the bytes the block the program made for the item can take; 0 for none
  };
  std::vector<DataItem> DataItems;  // every item made, the list links the first Count
  char* DataResult = nullptr;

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
// The same with the end codes already handed over by an earlier call (plugin.EndItems unchanged).
void PluginSetVariablesKeepingEnds(TDLL& plugin, const uint8_t* rom, int32_t romSize, int32_t maxEndCode,
                                   int32_t align);
// The raw strings at `offset`, copied; nullopt when the plug-in found nothing.
std::optional<std::vector<Bytes>> PluginGetStrings(TDLL& plugin, int32_t offset, int32_t length);

// The raw strings at `offset` as the plug-in's own list, read in place and handed back to the
// plug-in when this goes: no copy is made of what nobody keeps.
class PluginCut {
 public:
  // Defined here, so that loading, which cuts pointer after pointer, calls the plug-in directly.
  PluginCut(TDLL& plugin, int32_t offset, int32_t length)
      : plugin_(plugin), list_(plugin.GetStrings(offset, length)) {}
  ~PluginCut() {
    if (list_) plugin_.DisposeStrings(list_);
  }
  PluginCut(const PluginCut&) = delete;
  PluginCut& operator=(const PluginCut&) = delete;

  // False when the plug-in found nothing (no list at all).
  bool Found() const { return list_ != nullptr; }
  // Calls fn(std::string_view) for every string in list order; the views live as long as this.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    if (!list_) return;
    for (const mvm::TTextString* item = list_->First; item; item = item->Next) fn(View(item->Str));
  }

 private:
  // A length field below 1 (a fault of the module) reads as empty.
  static std::string_view View(const char* str) {
    const int32_t length = mvm::MvmBytesLength(str);
    return str && length > 0 ? std::string_view(str, static_cast<size_t>(length)) : std::string_view();
  }
  TDLL& plugin_;
  mvm::StringList* list_;
};

// The bytes the plug-in makes of these strings; a null list is passed to the plug-in as none.
Bytes PluginGetData(TDLL& plugin, const std::vector<Bytes>* list);
// The same for strings given as views; the result lives until the next call for this plug-in.
std::string_view PluginGetData(TDLL& plugin, std::span<const std::string_view> list);
uint32_t PluginNeedEnd(TDLL& plugin);
uint8_t PluginGetMethod(TDLL& plugin);

}  // namespace mv
