// A console run's load makes each group's insertion work straight from the archive, without string
// records: for large groups of every shape the work must be the one the project's records give (the
// workspace load followed by PrepareGroupWork), and a stream cut short among a large group's
// pointers must end the load with the message a workspace load gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "project/archive.h"
#include "project/zip_file.h"
#include "project_fixture.h"
#include "rom/insertion_work.h"
#include "rom/line_widths.h"
#include "support/uniconv.h"

namespace mv::test {
namespace {

constexpr int kBigRom = 0x10000;
constexpr int kStringsStart = 0x3000;

// A..Z as 61..7A, a space 20, a line break FE and the end code 00: the fixture's letters under
// other codes, for a list whose output table differs from its input table.
std::string ShiftedTableText() {
  std::string t;
  const char* hex = "0123456789ABCDEF";
  for (int i = 0; i < 26; ++i) {
    const int c = 0x61 + i;
    t += std::string{hex[c >> 4], hex[c & 15], '='} + static_cast<char>('A' + i) + "\r\n";
  }
  return t + "20= \r\nFE\r\nends\r\n00\r\n";
}

struct ListPlan {
  const char16_t* name;
  int pointers;
  int output;  // 0: the input table, 1: the shifted table, -1: none
  int width;   // 0: none
};

// Lists of many pointers, with different output tables. Among the pointers some keep Variables,
// some lie outside the ROM (nothing can be cut, their two translations are kept), some keep a
// translation too many (dropped), some have none (the original stands), and some translations have
// lines longer than the first list's width.
void MakeBigProject(TMorvaskProject& p, const TempFolder& dir, uint8_t coding, uint32_t flags,
                    const std::vector<ListPlan>& lists) {
  std::mt19937 random(12);
  std::string rom(kBigRom, '\xEE');
  TGroup* g = MakeFixtureFrame(p, dir);
  p.Coding = coding;
  p.Flags = flags;
  TTable* font = p.Tables.First();
  TTable* shifted = AddTable(p);
  shifted->Name = "shifted";
  ReadTableBytes(*shifted, ShiftedTableText(), "shifted.tbl", false, true);

  auto word = [&](int longest) {
    std::u16string w;
    const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(longest));
    for (int k = 0; k < n; ++k) w += static_cast<char16_t>(u'A' + random() % 26);
    return w;
  };
  int position = kPointerTable;
  int at = kStringsStart;
  for (const ListPlan& plan : lists) {
    TPointerTable* list = AddPointerTable(*g);
    list->Name = plan.name;
    list->InputTable = font;
    list->OutputTable = plan.output == 0 ? font : plan.output == 1 ? shifted : nullptr;
    list->PointerSize = 2;
    list->Interval = 0;
    for (int i = 0; i < plan.pointers; ++i, position += 2) {
      TPointer* ptr = AddPointer(*list);
      ptr->InputTable = font;
      ptr->OutputTable = list->OutputTable;
      ptr->Strings.emplace();
      // Some pointers keep Variables, so that records with and without them alternate.
      if (i % 11 == 4) ptr->Variables = std::string("\x01\x00\x02", 3);
      if (i % 97 == 5) {
        ptr->Position = kBigRom + 0x100 + 2 * i;  // its bytes lie beyond the image
        for (int k = 0; k < 2; ++k) ptr->Strings->Add()->Translation = word(12);
        continue;
      }
      ptr->Position = position;
      std::string original;
      for (char16_t c : word(6)) original += static_cast<char>(c);
      rom[static_cast<size_t>(position)] = static_cast<char>(at & 0xFF);
      rom[static_cast<size_t>(position) + 1] = static_cast<char>(at >> 8);
      ptr->StringOffset = at;
      rom.replace(static_cast<size_t>(at), original.size() + 1, original + std::string(1, '\0'));
      at += static_cast<int>(original.size()) + 1;
      if (i % 7 == 3) continue;  // no translation: the decoded original stands for it
      std::u16string text = word(6) + u" " + word(6);
      if (i % 5 == 1) text += u"\r\n" + word(14);
      ptr->Strings->Add()->Translation = text + u"/00";
      if (i % 13 == 2) ptr->Strings->Add()->Translation = u"DROPPED";
    }
  }
  EXPECT_LT(at, kBigRom);
  dir.Write("game.gba", rom);
}

std::string TableName(const TTable* table) {
  return table ? table->Name : "-";
}

// Everything of the work that insertion reads, with tables by name.
void ExpectSameWork(GroupWork& got, GroupWork& want) {
  ASSERT_EQ(got.tables.size(), want.tables.size());
  for (size_t k = 0; k < want.tables.size(); ++k) {
    EXPECT_EQ(got.tables[k].Table->Name, want.tables[k].Table->Name);
    EXPECT_EQ(got.tables[k].FirstPointer, want.tables[k].FirstPointer);
    EXPECT_EQ(got.tables[k].PointerCount, want.tables[k].PointerCount);
  }
  ASSERT_EQ(got.pointers.size(), want.pointers.size());
  ASSERT_EQ(got.PieceCount(), want.PieceCount());
  GroupWork::Pieces gotPieces(got);
  GroupWork::Pieces wantPieces(want);
  for (size_t k = 0; k < want.pointers.size(); ++k) {
    SCOPED_TRACE("pointer " + std::to_string(k));
    const WorkPointer& g = got.pointers[k];
    const WorkPointer& w = want.pointers[k];
    ASSERT_EQ(g.Position, w.Position);
    ASSERT_EQ(g.StringOffset, w.StringOffset);
    ASSERT_EQ(g.Reference, w.Reference);
    ASSERT_EQ(g.Fixed, w.Fixed);
    ASSERT_EQ(g.HasStrings, w.HasStrings);
    ASSERT_EQ(g.FirstPiece, w.FirstPiece);
    ASSERT_EQ(got.VariablesOf(k), want.VariablesOf(k));
    ASSERT_EQ(TableName(got.InputTableOf(g)), TableName(want.InputTableOf(w)));
    ASSERT_EQ(TableName(got.OutputTableOf(g)), TableName(want.OutputTableOf(w)));
    const std::span<const std::string_view> gp = gotPieces.Of(k);
    const std::vector<std::string> gs(gp.begin(), gp.end());
    const std::span<const std::string_view> wp = wantPieces.Of(k);
    const std::vector<std::string> ws(wp.begin(), wp.end());
    ASSERT_EQ(gs, ws);
  }
  ASSERT_EQ(got.longLines.size(), want.longLines.size());
  for (size_t k = 0; k < want.longLines.size(); ++k) {
    const LongLineFound& g = got.longLines[k];
    const LongLineFound& w = want.longLines[k];
    EXPECT_EQ(g.Table, w.Table);
    EXPECT_EQ(g.Position, w.Position);
    EXPECT_EQ(g.ListIndex, w.ListIndex);
    EXPECT_EQ(g.Row, w.Row);
    EXPECT_EQ(g.Length, w.Length);
    EXPECT_EQ(g.Width, w.Width);
    EXPECT_EQ(g.Text, w.Text);
  }
}

TEST(ArchiveConsoleWork, LargeGroupsGiveTheWorkTheRecordsGive) {
  struct Case {
    const char* name;
    uint8_t coding;
    uint32_t flags;
    std::vector<ListPlan> lists;
  };
  const Case cases[] = {
      {"Windows-1251, three lists",
       codingAnsi,
       flagAutoLineBreak,
       {{u"Wide", 2500, 0, 8}, {u"Shifted", 2400, 1, 0}, {u"Raw", 900, -1, 0}}},
      {"UTF-16, no automatic line breaks, every list with a width",
       codingUnicode,
       0,
       {{u"Raw", 700, -1, 10}, {u"Shifted", 2600, 1, 9}, {u"Empty", 0, 0, 5}, {u"Wide", 2300, 0, 8}}},
      {"Windows-1251, the first list without a width",
       codingAnsi,
       flagAutoLineBreak,
       {{u"Shifted", 2400, 1, 0}, {u"Wide", 2500, 0, 8}, {u"Raw", 900, -1, 0}, {u"Again", 1200, 1, 0}}},
      {"a small group", codingAnsi, flagAutoLineBreak, {{u"Wide", 150, 0, 0}, {u"Shifted", 60, 1, 0}}},
  };
  LoadedPlugins plugins;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    TMorvaskProject p;
    MakeBigProject(p, dir, c.coding, c.flags, c.lists);
    ASSERT_TRUE(SaveArchive(p));
    const std::string path = p.Folder + p.FileName;
    LineWidths widths;
    for (const ListPlan& plan : c.lists)
      if (plan.width > 0) widths.byTable[{"Main", plan.name}] = plan.width;

    QuietUserInterface quiet;
    TMorvaskProject workspace;
    ASSERT_TRUE(LoadArchive(workspace, path, plugins.list, quiet));
    GroupWork want = PrepareGroupWork(*workspace.Groups.First(), workspace.AutoLineBreak(), &widths);
    if (c.lists.size() > 2) {
      ASSERT_FALSE(want.longLines.empty());
    }

    TMorvaskProject console;
    PreparedInsertion prepared;
    ASSERT_TRUE(LoadArchive(console, path, plugins.list, quiet, &prepared, &widths));
    ASSERT_EQ(prepared.groups.size(), 1u);
    ExpectSameWork(prepared.groups[0], want);
  }
}

// The strings of a console load are encoded on a thread of their own, their orders passing through a
// ring that is filled again and again in a large group: a group of many more strings than the ring
// holds gives the work the records give. With and without a width (its settings then go with every
// pointer, and count the strings of a pointer), with one and two strings to a pointer, untranslated
// strings and dropped translations among them.
TEST(ArchiveConsoleWork, AGroupThatFillsTheEncodingRingManyTimesGivesTheWorkTheRecordsGive) {
  constexpr int kPointers = 20000, kOriginals = 64, kOriginalsAt = 0xA000;
  struct Case {
    const char* library;  // Standard: a string ended by 00; TwinLength: two strings, each after its length
    int width;
  };
  for (const Case c : {Case{"Standard.mvm", 0}, Case{"Standard.mvm", 8}, Case{"TwinLength.mvm", 8}}) {
    SCOPED_TRACE(std::string(c.library) + " " + std::to_string(c.width));
    const bool twin = std::string(c.library) == "TwinLength.mvm";
    TempFolder dir;
    TMorvaskProject p;
    std::mt19937 random(5);
    std::string rom(kBigRom, '\xEE');
    TGroup* g = MakeFixtureFrame(p, dir);
    g->Library = c.library;
    p.Coding = codingAnsi;
    p.Flags = flagAutoLineBreak;
    std::vector<int> at;
    int next = kOriginalsAt;
    for (int k = 0; k < kOriginals; ++k) {
      const std::string a(1 + k % 5, static_cast<char>('A' + k % 26)), b(1 + k % 3, 'Z');
      const std::string bytes = twin ? std::string(1, static_cast<char>(a.size())) + a +
                                           std::string(1, static_cast<char>(b.size())) + b
                                     : a + std::string(1, '\0');
      at.push_back(next);
      rom.replace(static_cast<size_t>(next), bytes.size(), bytes);
      next += static_cast<int>(bytes.size());
    }
    TPointerTable* list = AddPointerTable(*g);
    list->Name = u"All";
    list->InputTable = list->OutputTable = p.Tables.First();
    list->PointerSize = 2;
    for (int i = 0; i < kPointers; ++i) {
      const int position = kPointerTable + 2 * i;
      const int target = at[static_cast<size_t>(i % kOriginals)];
      rom[static_cast<size_t>(position)] = static_cast<char>(target & 0xFF);
      rom[static_cast<size_t>(position) + 1] = static_cast<char>(target >> 8);
      TPointer* ptr = AddPointer(*list);
      ptr->Position = position;
      ptr->StringOffset = target;
      ptr->InputTable = ptr->OutputTable = list->OutputTable;
      ptr->Strings.emplace();
      // Untranslated strings (the decoded original stands for them) are the last of their pointer.
      const int translated = i % 7 == 3 ? 0 : twin && i % 5 == 1 ? 1 : twin ? 2 : 1;
      for (int n = 0; n < translated; ++n) {
        std::u16string text;
        for (int k = 0; k < 3 + static_cast<int>(random() % 12); ++k)
          text += static_cast<char16_t>(u'A' + random() % 26);
        ptr->Strings->Add()->Translation = text + u"/00";
      }
      if (i % 13 == 2 && translated == (twin ? 2 : 1)) ptr->Strings->Add()->Translation = u"DROPPED";
    }
    dir.Write("game.gba", rom);
    ASSERT_TRUE(SaveArchive(p));
    const std::string path = p.Folder + p.FileName;
    LineWidths widths;
    if (c.width > 0) widths.byTable[{"Main", u"All"}] = c.width;

    LoadedPlugins plugins;
    QuietUserInterface quiet;
    TMorvaskProject workspace;
    ASSERT_TRUE(LoadArchive(workspace, path, plugins.list, quiet));
    GroupWork want = PrepareGroupWork(*workspace.Groups.First(), workspace.AutoLineBreak(), &widths);
    ASSERT_EQ(want.PieceCount(), static_cast<uint32_t>(twin ? 2 * kPointers : kPointers));
    EXPECT_EQ(want.longLines.empty(), c.width == 0);
    TMorvaskProject console;
    PreparedInsertion prepared;
    ASSERT_TRUE(LoadArchive(console, path, plugins.list, quiet, &prepared, &widths));
    ASSERT_EQ(prepared.groups.size(), 1u);
    ExpectSameWork(prepared.groups[0], want);
  }
}

// The data stream cut short among the pointers of a large group: the load fails with the one message
// a workspace load gives.
TEST(ArchiveConsoleWork, AStreamCutShortInALargeGroupFailsWithTodaysMessage) {
  TempFolder dir;
  TMorvaskProject p;
  MakeBigProject(p, dir, codingAnsi, flagAutoLineBreak, {{u"Wide", 3000, 0, 8}, {u"Shifted", 3000, 1, 0}});
  ASSERT_TRUE(SaveArchive(p));
  const std::string path = p.Folder + p.FileName;
  std::string archive;
  ASSERT_TRUE(ReadWholeFile(path, archive));
  ZipReader reader;
  ASSERT_TRUE(reader.Open(archive));
  LoadedPlugins plugins;
  LineWidths widths;
  widths.byTable[{"Main", u"Wide"}] = 8;

  for (const double cut : {0.5, 0.9}) {
    SCOPED_TRACE(cut);
    ZipWriter writer;
    for (int64_t k = 0; k < reader.Count(); ++k) {
      std::string bytes;
      ASSERT_TRUE(reader.Extract(k, bytes));
      const std::string name = reader.RawName(k);
      if (name == "game.mvb") bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * cut));
      ASSERT_TRUE(writer.Add(name, bytes));
    }
    dir.Write("game.mvz", *writer.Finish());

    QuietUserInterface quiet;
    std::vector<ReportRecord> today;
    {
      ReportCapture reports;
      TMorvaskProject workspace;
      EXPECT_FALSE(LoadArchive(workspace, path, plugins.list, quiet));
      today = reports.reports();
    }
    ASSERT_EQ(today.size(), 1u);
    ReportCapture reports;
    TMorvaskProject console;
    PreparedInsertion prepared;
    EXPECT_FALSE(LoadArchive(console, path, plugins.list, quiet, &prepared, &widths));
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].kind, today[0].kind);
    EXPECT_EQ(reports.reports()[0].source, today[0].source);
    EXPECT_EQ(reports.reports()[0].number, today[0].number);
    EXPECT_EQ(reports.reports()[0].text, today[0].text);
    EXPECT_TRUE(console.RomImage.empty());
  }
}

}  // namespace
}  // namespace mv::test
