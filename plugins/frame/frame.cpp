#include "plugins/frame/frame.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace mvframe {

Variables vars;

void Cut::ClearBuilt() {
  if (built_.size() > kKeptStrings) built_.resize(kKeptStrings);
  for (size_t i = 0; i < made_ && i < built_.size(); ++i)
    if (built_[i].capacity() > kKeptRoom) std::string().swap(built_[i]);
  made_ = 0;
}

namespace {

// True when `str` is a block made on the shared heap that nobody else holds and that has room for
// `length` bytes: it may then be filled anew in place instead of freed and allocated again. A block
// was made for at least the length it holds; the allocator is asked for more only when needed.
bool Refillable(const char* str, size_t length) {
  return str && mvm::MvmBytesRefCount(str) == 1 &&
         (static_cast<size_t>(std::max(mvm::MvmBytesLength(str), 0)) >= length ||
          malloc_usable_size(const_cast<char*>(str) - 8) >= length + 9u);
}

// Puts the bytes into the string variable: in place when its block can take them, else as a new
// string (the old one released). False when memory ran out (the variable is then empty).
bool Fill(char** var, std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    mvm::MvmBytesAssign(var, nullptr);
    return bytes.empty();
  }
  const int32_t length = static_cast<int32_t>(bytes.size());
  if (Refillable(*var, bytes.size())) {
    std::memcpy(*var - 4, &length, sizeof length);
    std::memcpy(*var, bytes.data(), bytes.size());
    (*var)[length] = 0;
    return true;
  }
  mvm::MvmBytesAssign(var, mvm::MvmBytesMake(bytes.data(), length));
  return *var != nullptr;
}

// Lists and items handed back through DisposeStrings, kept for the next lists: the program cuts
// strings pointer by pointer, and each list would otherwise cost three allocations and three
// releases. A kept item keeps its string block when nobody else holds it, to be filled anew.
// Spare items are chained through their Next field; only a few lists and items are kept.
class ListPool {
 public:
  ~ListPool() {
    for (mvm::StringList* list : lists_) std::free(list);
    while (spare_) {
      mvm::TTextString* next = spare_->Next;
      mvm::MvmBytesRelease(spare_->Str);
      std::free(spare_);
      spare_ = next;
    }
  }

  mvm::StringList* MakeList() {
    if (lists_.empty()) return mvm::MvmListMake();
    mvm::StringList* list = lists_.back();
    lists_.pop_back();
    *list = {};
    return list;
  }

  // Appends an item with a copy of the bytes; false when memory ran out.
  bool Append(mvm::StringList* list, std::string_view bytes) {
    mvm::TTextString* item = spare_;
    if (item) {
      spare_ = item->Next;
      --spareCount_;
      item->Next = nullptr;
    } else {
      item = static_cast<mvm::TTextString*>(std::calloc(1, sizeof(mvm::TTextString)));
      if (!item) return false;
    }
    if (!Fill(&item->Str, bytes)) {
      std::free(item);
      return false;
    }
    if (list->Last)
      list->Last->Next = item;
    else
      list->First = item;
    list->Last = item;
    ++list->Count;
    return true;
  }

  void Dispose(mvm::StringList* list) {
    if (!list) return;
    for (mvm::TTextString* item = list->First; item;) {
      mvm::TTextString* next = item->Next;
      // A string the program still holds stays its own: the item lets go of it. A long string's
      // block is not kept either, so that one long cut does not hold its room for good.
      if (item->Str && (mvm::MvmBytesRefCount(item->Str) != 1 || mvm::MvmBytesLength(item->Str) > kKeptRoom))
        mvm::MvmBytesAssign(&item->Str, nullptr);
      if (spareCount_ < kKept) {
        item->Next = spare_;
        spare_ = item;
        ++spareCount_;
      } else {
        mvm::MvmBytesRelease(item->Str);
        std::free(item);
      }
      item = next;
    }
    if (lists_.size() < kKept)
      lists_.push_back(list);
    else
      std::free(list);
  }

 private:
  static constexpr size_t kKept = 64;
  static constexpr int32_t kKeptRoom = 4096;
  std::vector<mvm::StringList*> lists_;
  mvm::TTextString* spare_ = nullptr;
  size_t spareCount_ = 0;
};

ListPool pool;

// Kept from call to call, so that their room is made once.
Cut cutting;
std::vector<std::string_view> joining;

}  // namespace

Output::Output(char** var) : var_(var) {
  char* held = *var;
  *var = nullptr;
  if (held && mvm::MvmBytesRefCount(held) == 1) {
    // The block was made for at least its length; more room it may have is asked for only when needed.
    data_ = held;
    room_ = static_cast<size_t>(std::max(mvm::MvmBytesLength(held), 0));
  } else {
    mvm::MvmBytesRelease(held);
  }
}

Output::~Output() {
  // Not finished: an exception is on its way, and the variable stays empty.
  if (data_) std::free(data_ - 8);
}

void Output::Grow(size_t more) {
  constexpr size_t kLimit = INT32_MAX;
  if (more > kLimit - size_) throw std::length_error("string too long for the interface");
  const size_t needed = size_ + more;
  if (data_) {
    const size_t usable = malloc_usable_size(data_ - 8);
    if (usable >= needed + 9u) {
      room_ = std::min(usable - 9u, kLimit);
      return;
    }
  }
  const size_t room = std::min(std::max({needed, 2 * room_, size_t{32}}), kLimit);
  void* block = std::realloc(data_ ? data_ - 8 : nullptr, room + 9u);
  if (!block) throw std::bad_alloc();
  if (!data_) {
    const int32_t count = 1;
    std::memcpy(block, &count, sizeof count);
  }
  data_ = static_cast<char*>(block) + 8;
  room_ = room;
}

void Output::Finish() {
  if (size_ == 0) {
    if (data_) std::free(data_ - 8);
  } else {
    const int32_t length = static_cast<int32_t>(size_);
    std::memcpy(data_ - 4, &length, sizeof length);
    data_[size_] = 0;
    *var_ = data_;
  }
  data_ = nullptr;
}

}  // namespace mvframe

void Description(char** var) {
  if (!var) return;
  try {
    mvframe::Output out(var);
    out.append(mvframe::kDescription);
    out.Finish();
  } catch (const std::exception&) {
    // The variable was left empty.
  }
}

void SetVariables(const uint8_t* rom, int32_t romSize, const mvm::TTableItem* firstEnd, int32_t maxEndCode,
                  int32_t align) {
  mvframe::vars = {rom, romSize, firstEnd, maxEndCode, align, mvframe::vars.Generation + 1};
}

mvm::StringList* GetStrings(int32_t offset, int32_t length) {
  // No exception may leave the module: running out of memory means nothing is returned.
  try {
    mvframe::Cut& cut = mvframe::cutting;
    cut.Clear();
    if (!mvframe::CutStrings(offset, length, cut)) return nullptr;
    mvm::StringList* list = mvframe::pool.MakeList();
    if (!list) return nullptr;
    for (size_t i = 0; i < cut.size(); ++i) {
      const std::string_view item = cut[i];
      if (item.size() > static_cast<size_t>(INT32_MAX) || !mvframe::pool.Append(list, item)) {
        mvframe::pool.Dispose(list);
        return nullptr;
      }
    }
    return list;
  } catch (const std::exception&) {
    return nullptr;
  }
}

void DisposeStrings(mvm::StringList* list) {
  mvframe::pool.Dispose(list);
}

void GetData(char** var, const mvm::StringList* list) {
  if (!var) return;
  try {
    mvframe::Output bytes(var);
    if (!list) {
      mvframe::JoinStrings(nullptr, bytes);
    } else {
      std::vector<std::string_view>& items = mvframe::joining;
      items.clear();
      for (const mvm::TTextString* item = list->First; item; item = item->Next)
        items.emplace_back(item->Str, static_cast<size_t>(std::max(mvm::MvmBytesLength(item->Str), 0)));
      mvframe::JoinStrings(&items, bytes);
    }
    bytes.Finish();
  } catch (const std::exception&) {
    // The variable was left empty.
  }
}
