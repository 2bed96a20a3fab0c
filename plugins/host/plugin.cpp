#include "plugins/host/plugin.h"

#include <dirent.h>
#include <dlfcn.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "seam/report.h"
#include "support/copy.h"

namespace mv {

namespace {

constexpr const char* kNoDescription = "Нет описания";

// Owns one interface list built by the program, so that every exit path frees it.
struct OwnedStringList {
  mvm::StringList* list = nullptr;
  OwnedStringList() : list(mvm::MvmListMake()) {
    if (!list) throw std::bad_alloc();
  }
  ~OwnedStringList() { mvm::MvmListFree(list); }
  OwnedStringList(const OwnedStringList&) = delete;
  OwnedStringList& operator=(const OwnedStringList&) = delete;
};

// A byte string made by a module; a length field below 1 (a fault of the module) reads as empty.
Bytes CopyBytes(const char* str) {
  int32_t length = mvm::MvmBytesLength(str);
  return str && length > 0 ? Bytes(str, static_cast<size_t>(length)) : Bytes();
}

// Owns a byte string received from a plug-in.
struct OwnedBytes {
  char* str = nullptr;
  ~OwnedBytes() { mvm::MvmBytesRelease(str); }
  Bytes Copy() const { return CopyBytes(str); }
};

// Room made ahead for a list's items at most: the count is the module's word, the items are what is
// walked, so a count that does not match them costs no memory.
constexpr int32_t kReserveLimit = 4096;

std::string LibFolder(const std::string& programFolder) {
  std::string folder = programFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "Lib/";
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

template <class Fn>
Fn Lookup(void* handle, const char* name) {
  return reinterpret_cast<Fn>(dlsym(handle, name));
}

}  // namespace

TDLL::~TDLL() {
  ReleaseEndItems();
  for (DataItem& data : DataItems) {
    mvm::MvmBytesRelease(data.Item->Str);
    std::free(data.Item);
  }
  std::free(DataList);
  mvm::MvmBytesRelease(DataResult);
  if (Handle) dlclose(Handle);
}

void TDLL::ReleaseEndItems() {
  for (mvm::TTableItem& item : EndItems) mvm::MvmBytesRelease(item.Code);
  EndItems.clear();
  EndSource = nullptr;
  EndRevision = 0;
}

TDLL* LoadPlugin(PluginList& list, const std::string& programFolder, const std::string& fileName) {
  // A plug-in is named by its bare file name; anything with a folder in it is not one of ours.
  if (fileName.empty() || fileName.find('/') != std::string::npos) return nullptr;
  std::string path = LibFolder(programFolder) + fileName;
  if (!IsRegularFile(path)) return nullptr;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // A module that does not load (a missing library, a wrong architecture) tells its author why.
    const char* why = dlerror();
    Report(ReportKind::Warning, fileName, -1,
           u"Библиотека не загружена: " + Utf8ToUtf16(why ? why : "unknown error"), true);
    return nullptr;
  }
  auto plugin = std::make_unique<TDLL>();
  plugin->Handle = handle;
  plugin->Description = Lookup<mvm::MvmDescriptionFn>(handle, "Description");
  plugin->NeedEnd = Lookup<mvm::MvmNeedEndFn>(handle, "NeedEnd");
  plugin->GetMethod = Lookup<mvm::MvmGetMethodFn>(handle, "GetMethod");
  plugin->SetVariables = Lookup<mvm::MvmSetVariablesFn>(handle, "SetVariables");
  plugin->GetData = Lookup<mvm::MvmGetDataFn>(handle, "GetData");
  plugin->GetStrings = Lookup<mvm::MvmGetStringsFn>(handle, "GetStrings");
  plugin->DisposeStrings = Lookup<mvm::MvmDisposeStringsFn>(handle, "DisposeStrings");
  if (!plugin->GetMethod || !plugin->SetVariables || !plugin->GetData || !plugin->GetStrings ||
      !plugin->DisposeStrings || !plugin->NeedEnd)
    return nullptr;  // the record's destructor frees the module
  plugin->Name = fileName;
  return list.Append(std::move(plugin));
}

int LoadPlugins(PluginList& list, const std::string& programFolder) {
  std::string folder = LibFolder(programFolder);
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      // Hidden files are not listed, as a directory listing of the original platform would not.
      if (name.size() <= 4 || name[0] == '.' || name.compare(name.size() - 4, 4, ".mvm") != 0) continue;
      names.push_back(std::move(name));
    }
    closedir(dir);
  }
  // Byte order, so that every machine loads the plug-ins in the same order.
  std::sort(names.begin(), names.end());
  int loaded = 0;
  for (const std::string& name : names)
    if (LoadPlugin(list, programFolder, name)) ++loaded;
  return loaded;
}

TDLL* FindPlugin(const PluginList& list, std::string_view name) {
  for (TDLL& plugin : list)
    if (plugin.Name == name) return &plugin;
  return nullptr;
}

TDLL* FindPluginByMethod(const PluginList& list, uint8_t method) {
  for (TDLL& plugin : list)
    if (plugin.GetMethod() == method) return &plugin;
  return nullptr;
}

std::vector<Bytes> ListPluginNames(const PluginList& list) {
  std::vector<Bytes> names;
  std::vector<const TDLL*> added;
  for (uint8_t method = 0; method <= 7; ++method) {
    if (TDLL* plugin = FindPluginByMethod(list, method)) {
      names.push_back(plugin->Name);
      added.push_back(plugin);
    }
  }
  for (TDLL& plugin : list)
    if (std::find(added.begin(), added.end(), &plugin) == added.end()) names.push_back(plugin.Name);
  return names;
}

void UnloadPlugins(PluginList& list) {
  while (!list.Empty()) list.Remove(list.First());
}

std::string PluginDescription(const TDLL& plugin) {
  if (!plugin.Description) return kNoDescription;
  OwnedBytes text;
  plugin.Description(&text.str);
  return text.Copy();
}

void PluginSetVariables(TDLL& plugin, const uint8_t* rom, int32_t romSize, const std::vector<Bytes>& endCodes,
                        int32_t maxEndCode, int32_t align) {
  plugin.ReleaseEndItems();
  if (!endCodes.empty()) {
    plugin.EndItems.resize(endCodes.size());
    size_t i = 0;
    for (const Bytes& code : endCodes) {
      mvm::TTableItem& item = plugin.EndItems[i++];
      item.Code = mvm::MvmBytesMake(code.data(), static_cast<int32_t>(code.size()));
      if (!code.empty() && !item.Code) {
        plugin.ReleaseEndItems();
        throw std::bad_alloc();
      }
      item.Text = nullptr;  // opaque to plug-ins, which never read it
      item.Kind = MVM_KIND_END;
    }
    // Linked only once the vector has its final size, so the addresses stay put.
    for (size_t k = 0; k + 1 < plugin.EndItems.size(); ++k) plugin.EndItems[k].Next = &plugin.EndItems[k + 1];
  }
  const mvm::TTableItem* first = plugin.EndItems.empty() ? nullptr : plugin.EndItems.data();
  plugin.SetVariables(rom, romSize, first, maxEndCode, align);
}

void PluginSetVariablesKeepingEnds(TDLL& plugin, const uint8_t* rom, int32_t romSize, int32_t maxEndCode,
                                   int32_t align) {
  const mvm::TTableItem* first = plugin.EndItems.empty() ? nullptr : plugin.EndItems.data();
  plugin.SetVariables(rom, romSize, first, maxEndCode, align);
}

std::optional<std::vector<Bytes>> PluginGetStrings(TDLL& plugin, int32_t offset, int32_t length) {
  mvm::StringList* list = plugin.GetStrings(offset, length);
  if (!list) return std::nullopt;
  // The list goes back to its plug-in whatever happens while copying.
  struct Giver {
    TDLL& plugin;
    mvm::StringList* list;
    ~Giver() { plugin.DisposeStrings(list); }
  } giver{plugin, list};
  std::vector<Bytes> strings;
  if (list->Count > 0) strings.reserve(static_cast<size_t>(std::min(list->Count, kReserveLimit)));
  for (const mvm::TTextString* item = list->First; item; item = item->Next)
    strings.push_back(CopyBytes(item->Str));
  return strings;
}

Bytes PluginGetData(TDLL& plugin, const std::vector<Bytes>* list) {
  OwnedBytes result;
  if (!list) {
    plugin.GetData(&result.str, nullptr);
    return result.Copy();
  }
  OwnedStringList strings;
  for (const Bytes& raw : *list) {
    if (raw.size() > static_cast<size_t>(INT32_MAX)) throw std::length_error("string too long for a plug-in");
    if (!mvm::MvmListAppendBytes(strings.list, raw.data(), static_cast<int32_t>(raw.size())))
      throw std::bad_alloc();
  }
  plugin.GetData(&result.str, strings.list);
  return result.Copy();
}

namespace {

// Gives the item a new block holding the bytes (the old one released) and notes its room.
__attribute__((noinline)) void RefillItem(TDLL::DataItem& data, std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw std::length_error("string too long for a plug-in");
  const int32_t length = static_cast<int32_t>(bytes.size());
  mvm::TTextString& item = *data.Item;
  mvm::MvmBytesAssign(&item.Str, mvm::MvmBytesMake(bytes.data(), length));
  data.Room = item.Str ? std::min<size_t>(malloc_usable_size(item.Str - 8) - 9u, INT32_MAX) : 0;
  if (length > 0 && !item.Str) throw std::bad_alloc();
}

// Makes the list and the items a call with `count` strings needs, kept for the later calls.
__attribute__((noinline)) void MakeDataItems(TDLL& plugin, size_t count) {
  if (count > static_cast<size_t>(INT32_MAX)) throw std::length_error("too many strings for a plug-in");
  if (!plugin.DataList) {
    plugin.DataList = static_cast<mvm::StringList*>(std::calloc(1, sizeof(mvm::StringList)));
    if (!plugin.DataList) throw std::bad_alloc();
  }
  plugin.DataItems.reserve(count);
  while (plugin.DataItems.size() < count) {
    auto* item = static_cast<mvm::TTextString*>(std::calloc(1, sizeof(mvm::TTextString)));
    if (!item) throw std::bad_alloc();
    plugin.DataItems.push_back({item, 0});
  }
}

}  // namespace

std::string_view PluginGetData(TDLL& plugin, std::span<const std::string_view> list) {
  // The list and its items are made once and kept; the rare cases go out of line.
  if (!plugin.DataList || plugin.DataItems.size() < list.size()) MakeDataItems(plugin, list.size());
  mvm::StringList& strings = *plugin.DataList;
  strings = {};
  mvm::TTextString* last = nullptr;
  for (size_t i = 0; i < list.size(); ++i) {
    TDLL::DataItem& data = plugin.DataItems[i];
    const std::string_view bytes = list[i];
    char* str = data.Item->Str;
    // The item's block is filled in place when the plug-in kept no reference to it and it has room
    // (else the block is left to the plug-in). The room was noted when the block was made: the
    // plug-in only reads the list, so the item still holds that block.
    if (!bytes.empty() && str && data.Room >= bytes.size() && mvm::MvmBytesRefCount(str) == 1) {
      const int32_t length = static_cast<int32_t>(bytes.size());
      std::memcpy(str - 4, &length, sizeof length);
      CopyBytes(str, bytes.data(), bytes.size());
      str[length] = 0;
    } else {
      RefillItem(data, bytes);
    }
    if (last)
      last->Next = data.Item;
    else
      strings.First = data.Item;
    last = data.Item;
  }
  if (last) last->Next = nullptr;
  strings.Last = last;
  strings.Count = static_cast<int32_t>(list.size());
  plugin.GetData(&plugin.DataResult, &strings);
  const int32_t length = mvm::MvmBytesLength(plugin.DataResult);
  return plugin.DataResult && length > 0 ? std::string_view(plugin.DataResult, static_cast<size_t>(length))
                                         : std::string_view();
}

uint32_t PluginNeedEnd(TDLL& plugin) {
  return plugin.NeedEnd();
}

uint8_t PluginGetMethod(TDLL& plugin) {
  return plugin.GetMethod();
}

}  // namespace mv
