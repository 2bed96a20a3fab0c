// The prepared work of the insertion engine: its byte store, the pieces made from records, and the
// end codes handed to a plug-in again only while their table is unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rom/insertion_work.h"
#include "rom/plugin_strings.h"
#include "rom_fixture.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

TEST(ByteStore, CopiesStayWhereTheyAreAndGoBackInOrder) {
  ByteStore store;
  std::vector<std::string_view> views;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    // Now and then a string larger than a block, which gets a block of its own.
    std::string s = i % 997 == 5
                        ? std::string(100000, static_cast<char>('a' + i % 26))
                        : "string " + std::to_string(i) + std::string(static_cast<size_t>(i % 40), 'x');
    views.push_back(store.Add(s));
    expected.push_back(std::move(s));
  }
  EXPECT_TRUE(store.Add("").empty());
  for (size_t i = 0; i < views.size(); ++i) ASSERT_EQ(views[i], expected[i]) << i;
  // Given back as a reader passes them: whatever lies at or after the place read stays intact.
  for (size_t i = 0; i < views.size(); ++i) {
    store.ReleaseBefore(views[i]);
    for (size_t k = i; k < views.size(); k += 97) ASSERT_EQ(views[k], expected[k]) << i << " " << k;
  }
  store.ReleaseBefore("not a copy of this store");  // ignored
}

TEST(ByteStore, ReplayFindsEachCopyFromTheLengthsAlone) {
  // Lengths that meet a block's end in every way: filling it exactly, passing it by one byte,
  // larger than a block, and empty copies, which take no room, among them.
  constexpr size_t kBlock = size_t{64} << 10;
  const std::vector<size_t> lengths = {0,          10, kBlock - 10, 0, 1, kBlock - 1, 2, 5,      0,
                                       3 * kBlock, 7,  kBlock,      1, 0, kBlock - 8, 9, 100000, 0};
  ByteStore store;
  std::vector<std::string_view> made;
  for (size_t i = 0; i < lengths.size(); ++i)
    made.push_back(store.Add(std::string(lengths[i], 'a' + i % 26)));
  ByteStore::Replay replay(store);
  for (size_t i = 0; i < lengths.size(); ++i) {
    const std::string_view found = replay.Next(lengths[i]);
    EXPECT_EQ(found.size(), lengths[i]) << i;
    if (lengths[i] > 0) {
      EXPECT_EQ(found.data(), made[i].data()) << i;
    }
  }
}

// Copies written in place take the room Add would give them, so that a replay finds them from
// their lengths; near a block's end there is no room in place, and Add begins the next block.
TEST(ByteStore, CopiesWrittenInPlaceAreFoundLikeTheOthers) {
  constexpr size_t kBlock = size_t{64} << 10;
  const std::vector<size_t> lengths = {0, 10,         kBlock - 30, 0,          19, 11, 1,
                                       5, kBlock - 6, 7,           3 * kBlock, 4,  0,  12};
  ByteStore store;
  EXPECT_EQ(store.Room(1), nullptr);  // no block yet
  std::vector<std::string_view> made;
  std::vector<std::string> expected;
  int inPlace = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    std::string bytes(lengths[i], static_cast<char>('a' + i % 26));
    // Every other copy in place where there is room: asked for a little more than it keeps.
    char* room = i % 2 == 0 ? store.Room(bytes.size() + 3) : nullptr;
    if (room) {
      std::memcpy(room, bytes.data(), bytes.size());
      made.push_back(store.Keep(bytes.size()));
      ++inPlace;
    } else {
      made.push_back(store.Add(bytes));
    }
    expected.push_back(std::move(bytes));
  }
  EXPECT_GE(inPlace, 3);
  ByteStore::Replay replay(store);
  for (size_t i = 0; i < lengths.size(); ++i) {
    ASSERT_EQ(made[i], expected[i]) << i;
    const std::string_view found = replay.Next(lengths[i]);
    EXPECT_EQ(found, expected[i]) << i;
    if (lengths[i] > 0) {
      EXPECT_EQ(found.data(), made[i].data()) << i;
    }
  }
}

TEST(PrepareGroupWork, PiecesAreTheEncodedTranslationsOrTheOriginals) {
  TMorvaskProject project;
  TTable* table = AddAsciiTable(project);
  TGroup* group = AddGroup(project);
  TPointerTable* list = AddPointerTable(*group);
  TPointer* translated = AddPointer(*list);
  translated->OutputTable = table;
  translated->Variables = "\x01\x02";
  AddString(*translated)->Translation = u"HI\r\nYO/00";
  AddString(*translated)->Translation = u"";
  TPointer* raw = AddPointer(*list);
  TString* s = AddString(*raw);
  s->Original = B({0x80, 0x00});
  s->Translation = u"ignored without an output table";
  AddPointer(*list);  // no string list at all

  GroupWork work = PrepareGroupWork(*group, true);
  ASSERT_EQ(work.pointers.size(), 3u);
  ASSERT_EQ(work.tables.size(), 1u);
  EXPECT_EQ(work.tables[0].PointerCount, 3u);
  GroupWork::Pieces reader(work);
  const auto pieces = [&](size_t k) {
    std::vector<std::string> out;
    for (std::string_view p : reader.Of(k)) out.emplace_back(p);
    return out;
  };
  EXPECT_EQ(pieces(0), (std::vector<std::string>{B({'H', 'I', 0xFE, 'Y', 'O', 0}), ""}));
  EXPECT_EQ(work.VariablesOf(0), "\x01\x02");
  EXPECT_EQ(work.OutputTableOf(work.pointers[0]), table);
  EXPECT_EQ(pieces(1), std::vector<std::string>{B({0x80, 0x00})});
  EXPECT_EQ(pieces(2), std::vector<std::string>{});
  EXPECT_EQ(work.VariablesOf(2), "");
  EXPECT_TRUE(work.pointers[1].HasStrings);
  EXPECT_FALSE(work.pointers[2].HasStrings);
  EXPECT_EQ(work.records[2], list->Pointers.At(2));
}

TEST(PluginSetVariables, EndCodesAreHandedOverAgainWhenTheTableChanged) {
  if (!HavePlugin("Standard.mvm")) GTEST_SKIP() << "no Standard.mvm";
  TDLL& plugin = *FindPlugin(Plugins(), "Standard.mvm");
  TMorvaskProject project;
  TTable* table = AddAsciiTable(project);
  const Bytes rom = B({'A', 0x7F, 'B', 0x00, 'C'});
  const auto cut = [&] {
    PluginSetVariables(plugin, reinterpret_cast<const uint8_t*>(rom.data()), static_cast<int32_t>(rom.size()),
                       table, 1);
    std::optional<std::vector<Bytes>> strings = PluginGetStrings(plugin, 0, 0);
    return strings && !strings->empty() ? strings->front() : Bytes("none");
  };
  EXPECT_EQ(cut(), B({'A', 0x7F, 'B', 0x00}));
  EXPECT_EQ(cut(), B({'A', 0x7F, 'B', 0x00}));  // handed over as they were
  table->Ends.First()->Code = "\x7F";           // edited in place, as the table editor does
  UpdateLengths(*table);
  EXPECT_EQ(cut(), B({'A', 0x7F}));
  AddEnd(*table, "B");
  UpdateLengths(*table);
  EXPECT_EQ(cut(), B({'A', 0x7F}));
  RemoveTableItem(*table, table->Ends.First());
  UpdateLengths(*table);
  EXPECT_EQ(cut(), B({'A', 0x7F, 'B'}));
}

}  // namespace
}  // namespace mv::test
