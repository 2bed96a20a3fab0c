#include "plugins/frame/frame.h"

#include <exception>

namespace mvframe {

Variables vars;

RomView Rom() {
  if (!vars.Rom || vars.RomSize <= 0) return {};
  return {vars.Rom, vars.RomSize};
}

namespace {

// Replaces the caller's variable; on failure the variable is left empty, never half-written.
void StoreResult(char** var, const std::string& bytes) {
  mvm::MvmBytesAssign(var, nullptr);
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return;
  mvm::MvmBytesAssign(var, mvm::MvmBytesMake(bytes.data(), static_cast<int32_t>(bytes.size())));
}

}  // namespace

}  // namespace mvframe

void Description(char** var) {
  if (!var) return;
  mvframe::StoreResult(var, mvframe::kDescription);
}

void SetVariables(const uint8_t* rom, int32_t romSize, const mvm::TTableItem* firstEnd, int32_t maxEndCode,
                  int32_t align) {
  mvframe::vars = {rom, romSize, firstEnd, maxEndCode, align};
}

mvm::StringList* GetStrings(int32_t offset, int32_t length) {
  // No exception may leave the module: running out of memory means nothing is returned.
  try {
    std::vector<std::string> items;
    if (!mvframe::CutStrings(offset, length, items)) return nullptr;
    mvm::StringList* list = mvm::MvmListMake();
    if (!list) return nullptr;
    for (const std::string& item : items) {
      if (item.size() > static_cast<size_t>(INT32_MAX) ||
          !mvm::MvmListAppendBytes(list, item.data(), static_cast<int32_t>(item.size()))) {
        mvm::MvmListFree(list);
        return nullptr;
      }
    }
    return list;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void DisposeStrings(mvm::StringList* list) {
  mvm::MvmListFree(list);
}

void GetData(char** var, const mvm::StringList* list) {
  if (!var) return;
  try {
    std::string bytes;
    if (!list) {
      bytes = mvframe::JoinStrings(nullptr);
    } else {
      std::vector<std::string_view> items;
      for (const mvm::TTextString* item = list->First; item; item = item->Next)
        items.emplace_back(item->Str, item->Str ? static_cast<size_t>(mvm::MvmBytesLength(item->Str)) : 0);
      bytes = mvframe::JoinStrings(&items);
    }
    mvframe::StoreResult(var, bytes);
  } catch (const std::exception&) {
    mvm::MvmBytesAssign(var, nullptr);
  }
}
