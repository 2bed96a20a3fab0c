// Lists, strings and results are used again from call to call on both sides of the interface; what
// one side still holds must never change under it, and a list that changed must be read anew.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "plugin_fixture.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

std::string_view View(const char* str) {
  return str ? std::string_view(str, static_cast<size_t>(mvm::MvmBytesLength(str))) : std::string_view();
}

TEST(PluginReuse, AStringTheProgramKeepsOutlivesItsListAndLaterCuts) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  const Bytes rom = B({'A', 'B', 0, 'C', 'D', 'E', 0});
  const Bytes end = B({0});
  mvm::TTableItem item{mvm::MvmBytesMake(end.data(), 1), nullptr, MVM_KIND_END, {}, nullptr};
  plugin.SetVariables(reinterpret_cast<const uint8_t*>(rom.data()), static_cast<int32_t>(rom.size()), &item,
                      1, 1);

  mvm::StringList* first = plugin.GetStrings(0, 0);
  ASSERT_TRUE(first && first->First);
  char* kept = mvm::MvmBytesRetain(first->First->Str);
  plugin.DisposeStrings(first);
  // The next lists may take the blocks the plug-in got back, but not the one the program holds.
  for (int round = 0; round < 3; ++round) {
    mvm::StringList* next = plugin.GetStrings(3, 0);
    ASSERT_TRUE(next && next->First);
    EXPECT_EQ(View(next->First->Str), B({'C', 'D', 'E', 0}));
    plugin.DisposeStrings(next);
  }
  EXPECT_EQ(View(kept), B({'A', 'B', 0}));
  EXPECT_EQ(mvm::MvmBytesRefCount(kept), 1);
  mvm::MvmBytesRelease(kept);
  mvm::MvmBytesRelease(item.Code);
}

// Lists come back in whatever shape the program left them: more items than the module keeps, items
// the program made, constants, empty strings. Later cuts of strings longer than any block kept must
// get blocks of their own (the sanitizer build checks every write).
TEST(PluginReuse, ListsHandedBackInAnyShapeServeLaterCuts) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  alignas(8) static unsigned char constant[11] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i', 0};
  mvm::StringList* many = mvm::MvmListMake();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(mvm::MvmListAppendBytes(many, "x", 1));
  ASSERT_TRUE(mvm::MvmListAppend(many, reinterpret_cast<char*>(constant + 8)));
  ASSERT_TRUE(mvm::MvmListAppend(many, nullptr));
  plugin.DisposeStrings(many);
  EXPECT_EQ(mvm::MvmBytesRefCount(reinterpret_cast<char*>(constant + 8)), MVM_CONSTANT_REFCOUNT);

  Bytes rom;
  for (int length = 1; length <= 40; ++length) rom += std::string(static_cast<size_t>(length), 'A') + '\0';
  const int32_t longOffset = static_cast<int32_t>(rom.size());
  rom += std::string(5000, 'L') + '\0';
  const Bytes end = B({0});
  mvm::TTableItem item{mvm::MvmBytesMake(end.data(), 1), nullptr, MVM_KIND_END, {}, nullptr};
  plugin.SetVariables(reinterpret_cast<const uint8_t*>(rom.data()), static_cast<int32_t>(rom.size()), &item,
                      1, 1);
  std::vector<mvm::StringList*> held;
  for (int round = 0; round < 2; ++round) {
    int32_t offset = 0;
    for (int length = 1; length <= 40; ++length) {
      mvm::StringList* list = plugin.GetStrings(offset, 0);
      ASSERT_TRUE(list && list->First);
      EXPECT_EQ(View(list->First->Str), std::string(static_cast<size_t>(length), 'A') + '\0');
      // Some lists are held while others are cut, as a program may do.
      if (length % 3 == 0)
        held.push_back(list);
      else
        plugin.DisposeStrings(list);
      offset += length + 1;
    }
    for (mvm::StringList* list : held) plugin.DisposeStrings(list);
    held.clear();
    // A long string between short ones.
    mvm::StringList* list = plugin.GetStrings(longOffset, 0);
    ASSERT_TRUE(list && list->First);
    EXPECT_EQ(View(list->First->Str), std::string(5000, 'L') + '\0');
    plugin.DisposeStrings(list);
  }
  plugin.SetVariables(nullptr, 0, nullptr, 0, 1);
  mvm::MvmBytesRelease(item.Code);
}

TEST(PluginReuse, AResultTheProgramKeepsIsNotFilledAgain) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  mvm::StringList* list = mvm::MvmListMake();
  ASSERT_TRUE(mvm::MvmListAppendBytes(list, "first one", 9));
  char* var = nullptr;
  plugin.GetData(&var, list);
  char* kept = mvm::MvmBytesRetain(var);
  mvm::MvmListFree(list);
  list = mvm::MvmListMake();
  ASSERT_TRUE(mvm::MvmListAppendBytes(list, "two", 3));
  plugin.GetData(&var, list);
  EXPECT_EQ(View(var), "two");
  EXPECT_EQ(View(kept), "first one");
  // A result held by the caller alone is filled in place.
  const char* before = var;
  plugin.GetData(&var, list);
  EXPECT_EQ(View(var), "two");
  EXPECT_EQ(var, before);
  mvm::MvmListFree(list);
  mvm::MvmBytesRelease(var);
  mvm::MvmBytesRelease(kept);
}

TEST(PluginReuse, AnEndCodeChangedInPlaceIsSeen) {
  // The same list at the same address, its code changed: the cut follows the new code.
  TDLL& plugin = RealPlugin("Standard.mvm");
  const Bytes rom = B({'A', 0xFF, 'B', 0, 'C'});
  const Bytes end = B({0});
  mvm::TTableItem item{mvm::MvmBytesMake(end.data(), 1), nullptr, MVM_KIND_END, {}, nullptr};
  const auto cut = [&] {
    plugin.SetVariables(reinterpret_cast<const uint8_t*>(rom.data()), static_cast<int32_t>(rom.size()), &item,
                        1, 1);
    mvm::StringList* list = plugin.GetStrings(0, 0);
    const Bytes got = list && list->First ? Bytes(View(list->First->Str)) : Bytes();
    plugin.DisposeStrings(list);
    return got;
  };
  EXPECT_EQ(cut(), B({'A', 0xFF, 'B', 0}));
  item.Code[0] = static_cast<char>(0xFF);
  EXPECT_EQ(cut(), B({'A', 0xFF}));
  mvm::MvmBytesRelease(item.Code);
}

// Each step hands over the same two items, their codes made anew as the program does when a table
// changed (a new block often lands where the old one was); some steps are not followed by a cut.
struct EndStep {
  std::vector<Bytes> codes;
  int32_t maxEndCode;
  const char* expected;  // the cut at offset 0; null: no cut after this step
};

TEST(PluginReuse, TheEndCodeOrderFollowsEverySetVariables) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  const Bytes rom = "ABCD";
  const std::vector<EndStep> steps = {
      {{"B"}, 1, "AB"},           // the first list
      {{"C"}, 1, "ABC"},          // another code of the same length in the same item
      {{"C"}, 1, "ABC"},          // the same again
      {{"BC", "B"}, 1, "AB"},     // the longer code is beyond the stated longest length
      {{"BC", "B"}, 2, "ABC"},    // only the longest length changed: longest first
      {{"B", "BC"}, 2, "ABC"},    // table order only among equal lengths
      {{"D"}, 1, nullptr},        // handed over, never used...
      {{"A", "X"}, 1, "A"},       // ...the last call counts
      {{"XY", "CD"}, 2, "ABCD"},  // no code at the first places: the second item's
      {{"B"}, 1, "AB"},           // fewer items than before
  };
  mvm::TTableItem items[2] = {};
  for (const EndStep& step : steps) {
    for (mvm::TTableItem& item : items) mvm::MvmBytesAssign(&item.Code, nullptr);
    for (size_t i = 0; i < step.codes.size(); ++i) {
      items[i].Code = mvm::MvmBytesMake(step.codes[i].data(), static_cast<int32_t>(step.codes[i].size()));
      items[i].Kind = MVM_KIND_END;
      items[i].Next = i + 1 < step.codes.size() ? &items[i + 1] : nullptr;
    }
    plugin.SetVariables(reinterpret_cast<const uint8_t*>(rom.data()), static_cast<int32_t>(rom.size()), items,
                        step.maxEndCode, 1);
    if (!step.expected) continue;
    mvm::StringList* list = plugin.GetStrings(0, 0);
    ASSERT_TRUE(list && list->First);
    EXPECT_EQ(View(list->First->Str), step.expected)
        << "codes " << step.codes.front() << ", longest " << step.maxEndCode;
    plugin.DisposeStrings(list);
  }
  for (mvm::TTableItem& item : items) mvm::MvmBytesRelease(item.Code);
}

// The result is written into the block the variable held when the variable held it alone: whatever
// the variable held before, and however the lengths go up and down, each result is what a variable
// holding nothing gets.
TEST(PluginReuse, JoiningIntoAKeptVariableGivesWhatAnEmptyOneGets) {
  alignas(8) static unsigned char constant[11] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i', 0};
  std::mt19937 random(5);
  for (const char* module : {"Standard.mvm", "ByteLength.mvm", "ByteLengthPlus.mvm", "TwinLength.mvm",
                             "TreeCoded.mvm", "SizedEscape.mvm", "ColumnWrap.mvm", "NULL.mvm"}) {
    TDLL& plugin = RealPlugin(module);
    char* var = nullptr;
    char* shared = nullptr;
    for (int round = 0; round < 300; ++round) {
      mvm::StringList* list = mvm::MvmListMake();
      const size_t count = 1 + random() % 3;
      for (size_t i = 0; i < count; ++i) {
        // Mostly short strings, now and then a long one that outgrows every block made so far.
        const size_t length = random() % 10 == 0 ? random() % 600 : random() % 24;
        std::string str(length, 'a');
        for (char& c : str) c = static_cast<char>('A' + random() % 26);
        ASSERT_TRUE(mvm::MvmListAppendBytes(list, str.data(), static_cast<int32_t>(length)));
      }
      char* fresh = nullptr;
      plugin.GetData(&fresh, list);
      // Now and then the variable holds a constant, or a string someone else holds too.
      if (round % 17 == 0) {
        mvm::MvmBytesAssign(&var, reinterpret_cast<char*>(constant + 8));
      } else if (round % 13 == 0) {
        mvm::MvmBytesRelease(shared);
        shared = mvm::MvmBytesRetain(var);
      }
      const std::string before = shared ? std::string(View(shared)) : std::string();
      plugin.GetData(&var, list);
      ASSERT_EQ(Hex(Bytes(View(var))), Hex(Bytes(View(fresh)))) << module << ", round " << round;
      if (shared) {
        EXPECT_EQ(View(shared), before) << module << ", round " << round;
      }
      EXPECT_TRUE(!var || mvm::MvmBytesRefCount(var) >= 1);
      mvm::MvmBytesRelease(fresh);
      mvm::MvmListFree(list);
    }
    EXPECT_EQ(mvm::MvmBytesRefCount(reinterpret_cast<char*>(constant + 8)), MVM_CONSTANT_REFCOUNT);
    mvm::MvmBytesRelease(var);
    mvm::MvmBytesRelease(shared);
  }
}

TEST(PluginReuse, GetDataWithViewsMatchesTheCopyingCall) {
  TDLL& plugin = RealPlugin("TwinLength.mvm");
  const std::vector<std::vector<Bytes>> lists = {
      {"AB", "CDE"}, {"", "X"}, {"long enough to need a new block", "Y"}, {"Z"}};
  for (const std::vector<Bytes>& list : lists) {
    std::vector<std::string_view> views(list.begin(), list.end());
    const Bytes copied = PluginGetData(plugin, &list);
    EXPECT_EQ(Bytes(PluginGetData(plugin, views)), copied) << Hex(copied);
  }
}

TEST(PluginReuse, AJoinAfterALongerOneHoldsOnlyItsOwnBytes) {
  const std::vector<Bytes> shortList = {"AB"};
  const std::vector<Bytes> longList = {std::string(300, 'L'), "MNOPQRSTUVWXYZ", std::string(40, 'K')};
  for (const char* module : {"Standard.mvm", "ByteLength.mvm", "ByteLengthPlus.mvm", "TwinLength.mvm",
                             "TreeCoded.mvm", "SizedEscape.mvm", "ColumnWrap.mvm", "NULL.mvm"}) {
    TDLL& plugin = RealPlugin(module);
    const Bytes first = PluginGetData(plugin, &shortList);
    const Bytes none = PluginGetData(plugin, nullptr);
    PluginGetData(plugin, &longList);
    EXPECT_EQ(Hex(PluginGetData(plugin, &shortList)), Hex(first)) << module;
    EXPECT_EQ(Hex(PluginGetData(plugin, nullptr)), Hex(none)) << module;
    std::vector<std::string_view> views(shortList.begin(), shortList.end());
    EXPECT_EQ(Hex(Bytes(PluginGetData(plugin, views))), Hex(first)) << module;
  }
}

}  // namespace
}  // namespace mv::test
