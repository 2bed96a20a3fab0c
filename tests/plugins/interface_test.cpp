// The byte strings and lists of the binary interface, as the program and the modules share them.
#include <gtest/gtest.h>

#include <cstring>

#include "plugin_fixture.h"
#include "tests/common/scripted_ui.h"

extern "C" mvm::StringList* MakeListInC99(void);
extern "C" mvm::StringList* MakeListInC11(void);
extern "C" mvm::StringList* MakeListInCxx11(void);
extern "C" mvm::StringList* MakeListInCxx17(void);

namespace mv::test {
namespace {

using namespace mvm;

Bytes Contents(const char* s) {
  return s ? Bytes(s, static_cast<size_t>(MvmBytesLength(s))) : Bytes();
}

TEST(InterfaceTest, ListsMadeElsewhereAreReadAndFreedHere) {
  for (StringList* (*make)() : {MakeListInC99, MakeListInC11, MakeListInCxx11, MakeListInCxx17}) {
    StringList* list = make();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count, 3);
    std::vector<Bytes> items;
    for (const TTextString* item = list->First; item; item = item->Next) items.push_back(Contents(item->Str));
    EXPECT_EQ(items, (std::vector<Bytes>{"ab", "", "xyz"}));
    EXPECT_EQ(list->Last->Str[3], '\0');  // the trailing zero byte follows the counted bytes
    MvmListFree(list);
  }
}

TEST(InterfaceTest, AppendCopiesASharedString) {
  char* first = MvmBytesMake("ab", 2);
  char* second = MvmBytesRetain(first);
  EXPECT_EQ(MvmBytesRefCount(first), 2);
  ASSERT_EQ(MvmBytesAppend(&second, "c", 1), 1);
  EXPECT_NE(second, first);
  EXPECT_EQ(Contents(first), "ab");
  EXPECT_EQ(Contents(second), "abc");
  EXPECT_EQ(MvmBytesRefCount(first), 1);
  MvmBytesRelease(first);
  MvmBytesRelease(second);
}

TEST(InterfaceTest, ConstantStringsAreNeverChangedNorFreed) {
  // A constant as a module would keep it in its own memory: count -1, length 2, "hi", 0.
  // Static storage, reached through a volatile pointer: the optimiser cannot prove that the count
  // stays -1 and would otherwise warn about a free() of this non-heap block on a path never taken.
  alignas(8) static unsigned char block[11] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i', 0};
  unsigned char* volatile opaque = block;
  char* constant = reinterpret_cast<char*>(opaque + 8);
  EXPECT_EQ(MvmBytesRetain(constant), constant);
  MvmBytesRelease(constant);
  char* var = constant;
  ASSERT_EQ(MvmBytesAppend(&var, "!", 1), 1);
  EXPECT_EQ(Contents(var), "hi!");
  EXPECT_EQ(Contents(constant), "hi");
  EXPECT_EQ(MvmBytesRefCount(constant), MVM_CONSTANT_REFCOUNT);
  MvmBytesRelease(var);
}

TEST(InterfaceTest, EmptyStringIsNull) {
  EXPECT_EQ(MvmBytesMake("x", 0), nullptr);
  EXPECT_EQ(MvmBytesLength(nullptr), 0);
  char* var = nullptr;
  ASSERT_EQ(MvmBytesAppend(&var, "", 0), 1);
  EXPECT_EQ(var, nullptr);
  MvmBytesRelease(nullptr);
}

// A module's DisposeStrings releases its items and the list, but a string the program still holds a
// reference to lives on (the sanitizer build checks both the release and the later read).
TEST(InterfaceTest, DisposeStringsKeepsStringsTheProgramHolds) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  StringList* list = MvmListMake();
  ASSERT_NE(list, nullptr);
  for (const char* s : {"one", "two", "three"})
    ASSERT_NE(MvmListAppendBytes(list, s, static_cast<int32_t>(std::strlen(s))), nullptr);
  char* kept = MvmBytesRetain(list->First->Next->Str);
  plugin.DisposeStrings(list);
  EXPECT_EQ(MvmBytesRefCount(kept), 1);
  EXPECT_EQ(Contents(kept), "two");
  MvmBytesRelease(kept);
}

// GetData replaces what the variable held, releasing it, even when the list is none.
TEST(InterfaceTest, GetDataReplacesTheVariable) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  char* var = MvmBytesMake("previous", 8);
  plugin.GetData(&var, nullptr);
  EXPECT_EQ(var, nullptr);
  char* shared = MvmBytesMake("kept", 4);
  var = MvmBytesRetain(shared);
  StringList* list = MvmListMake();
  MvmListAppendBytes(list, "AB", 2);
  plugin.GetData(&var, list);
  EXPECT_EQ(Contents(var), "AB");
  EXPECT_EQ(Contents(shared), "kept");
  EXPECT_EQ(MvmBytesRefCount(shared), 1);
  MvmBytesRelease(shared);
  MvmBytesRelease(var);
  MvmListFree(list);
}

}  // namespace
}  // namespace mv::test
