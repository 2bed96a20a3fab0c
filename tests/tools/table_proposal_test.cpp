/*
 * Checks the path from a relative search hit to a usable character table. RelativeSearch finds a
 * query in a byte image, and ProposeTable turns the hit into alphabet blocks, each placed by the
 * code of its first letter, plus a space code. Ranges, space and single edits can then be changed
 * on the proposal before FillTable builds the TTable that DecodePreview reads. The later tests
 * save a proposal to a table file, read it back and add one to a project.
 */
#include "tools/table_proposal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_ui.h"
#include "support/files.h"
#include "tables/table_file.h"

namespace mv {
namespace {

using test::TempFolder;
using A = Alphabet;
using L = CodeLayout;

// "Help me, 12 coins." through a table with A at 0x80, a at 0xA0, 0 at 0xD0, space 0xFE, comma 0xE0,
// full stop 0xE1 and the end code 0xFF, preceded and followed by other bytes.
std::vector<uint8_t> GameRom() {
  // The 19 text bytes are inserted at 0x10 rather than written over the zeros, so the image grows
  // to 0x53 bytes and the text ends at 0x22.
  std::vector<uint8_t> rom(0x40, 0x00);
  const std::vector<uint8_t> text = {0x87, 0xA4, 0xAB, 0xAF, 0xFE, 0xAC, 0xA4, 0xE0, 0xFE, 0xD1,
                                     0xD2, 0xFE, 0xA2, 0xAE, 0xA8, 0xAD, 0xB2, 0xE1, 0xFF};
  rom.insert(rom.begin() + 0x10, text.begin(), text.end());
  return rom;
}

// A search can return several hits, so the wanted one is picked by offset and layout. ADD_FAILURE
// marks the test as failed but does not stop it; the caller goes on with an empty hit.
RelativeHit FindOne(const std::vector<uint8_t>& rom, std::u16string_view query, bool ignoreCase, uint32_t at,
                    L layout = L::OneByte) {
  RelativeSearchOptions options;
  options.ignoreCase = ignoreCase;
  const RelativeSearchResult result = RelativeSearch(rom, query, options);
  for (const RelativeHit& hit : result.hits)
    if (hit.offset == at && hit.layout == layout) return hit;
  ADD_FAILURE() << "no hit at " << at;
  return {};
}

TTable TableOf(const TableProposal& proposal) {
  TTable table;
  FillTable(table, proposal);
  return table;
}

TEST(TableProposal, PlacesTheHitsAlphabetsAndTheSpaceItFoundAndDecodesTheText) {
  const std::vector<uint8_t> rom = GameRom();
  const RelativeHit hit = FindOne(rom, u"Help me", false, 0x10);
  const TableProposal proposal = ProposeTable(hit, u"Help me", rom);
  ASSERT_EQ(proposal.ranges.size(), 2u);
  ASSERT_NE(proposal.RangeOf(A::LatinUpper), nullptr);
  EXPECT_EQ(proposal.RangeOf(A::LatinUpper)->delta, 0x80);
  EXPECT_EQ(proposal.RangeOf(A::LatinUpper)->source, RangeSource::Hit);
  EXPECT_FALSE(proposal.RangeOf(A::LatinUpper)->caseAssumed);
  EXPECT_EQ(proposal.RangeOf(A::LatinLower)->delta, 0xA0);
  EXPECT_EQ(proposal.RangeOf(A::Digits), nullptr);  // no digit in the query: nothing to go by
  // The space is the fifth character of the query, so its code is read from the image at 0x10 + 4,
  // which holds 0xFE.
  EXPECT_EQ(proposal.spaceCode, 0xFEu);

  const TTable table = TableOf(proposal);
  // Both Latin blocks are placed whole, not just the letters of the query, and the space adds one
  // entry.
  EXPECT_EQ(table.CharCount(), 26 + 26 + 1);
  // Codes without an entry appear as a slash and two hex digits. "coins" decodes although the
  // query never held c, i, n or s, because the whole lower-case block was placed.
  EXPECT_EQ(DecodePreview(table, rom, 0x10, 19, L::OneByte), u"Help me/E0 /D1/D2 coins/E1/FF");
}

TEST(TableProposal, DigitsPlacedByTheUserAndSingleEntriesEditedShowInThePreview) {
  const std::vector<uint8_t> rom = GameRom();
  const RelativeHit hit = FindOne(rom, u"Help me", false, 0x10);
  TableProposal proposal = ProposeTable(hit, u"Help me", rom);
  proposal.SetRange(A::Digits, 0xD0, RangeSource::User);
  proposal.edits[0xE0] = u",";
  proposal.edits[0xE1] = u".";
  // 0xA2 is 0xA0 + 2, so the lower-case block would give 'c' there. An edit with empty text
  // removes the entry instead of falling back to the block.
  proposal.edits[0xA2] = u"";  // the user takes 'c' away
  const std::vector<ProposedEntry> entries = ProposalEntries(proposal);
  auto origin = [&entries](uint32_t code) {
    for (const ProposedEntry& e : entries)
      if (e.code == code) return static_cast<int>(e.origin);
    // -1 means that the code has no entry at all.
    return -1;
  };
  EXPECT_EQ(origin(0x80), static_cast<int>(EntryOrigin::Hit));
  EXPECT_EQ(origin(0xD5), static_cast<int>(EntryOrigin::UserRange));
  EXPECT_EQ(origin(0xFE), static_cast<int>(EntryOrigin::Space));
  EXPECT_EQ(origin(0xE0), static_cast<int>(EntryOrigin::Edit));
  EXPECT_EQ(origin(0xA2), -1);
  // Strictly rising codes also prove that no code is listed twice, even where a block, the space
  // and an edit compete for it.
  for (size_t i = 1; i < entries.size(); ++i) EXPECT_LT(entries[i - 1].code, entries[i].code);

  const TTable table = TableOf(proposal);
  EXPECT_EQ(DecodePreview(table, rom, 0x10, 19, L::OneByte), u"Help me, 12 /A2oins./FF");
}

TEST(TableProposal, UserEntriesWinOverTheSpaceAndTheSpaceOverTheBlocks) {
  TableProposal proposal;
  // The block alone would give A, B and C at 0x41 to 0x43. The space then takes 0x41 and the edit
  // 0x42, which leaves only C from the block.
  proposal.SetRange(A::LatinUpper, 0x41, RangeSource::Hit);
  proposal.spaceCode = 0x41;  // the user marks A's code as the space
  proposal.edits[0x42] = u"th";
  const TTable table = TableOf(proposal);
  const std::vector<uint8_t> bytes = {0x41, 0x42, 0x43};
  EXPECT_EQ(DecodePreview(table, bytes, 0, 3, L::OneByte), u" thC");
}

// Letters whose code falls outside the layout's range are dropped, and the rest keep their places.
// From 0xF0 there is room for 16 codes up to 0xFF; from -10 the first ten letters fall below zero
// and 26 - 10 = 16 remain.
TEST(TableProposal, BlocksStopAtTheEndOfTheCodes) {
  struct Case {
    const char* name;
    L layout;
    int32_t delta;
    int count;
  } cases[] = {
      {"OneByteRunsPastFF", L::OneByte, 0xF0, 16},
      {"OneByteStartsBelowZero", L::OneByte, -10, 16},
      {"TwoBytesRunPastFFFF", L::TwoBytesBigEndian, 0xFFF0, 16},
      {"WhollyOutside", L::OneByte, 0x100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableProposal proposal;
    proposal.layout = c.layout;
    proposal.SetRange(A::LatinLower, c.delta, RangeSource::User);
    EXPECT_EQ(static_cast<int>(ProposalEntries(proposal).size()), c.count);
  }
}

TEST(TableProposal, TwoByteCodesKeepTheirByteOrderAndStayInStep) {
  // "Wolf" as big- and little-endian codes with A at 0x8260 and a at 0x8281, one stray byte before.
  for (L layout : {L::TwoBytesBigEndian, L::TwoBytesLittleEndian}) {
    SCOPED_TRACE(static_cast<int>(layout));
    std::vector<uint8_t> rom = {0x55};
    // The offsets spell W, o, l and f, counted from A or a as 0. The last code, 0x1234, lies in
    // neither block and so must show up undecoded.
    for (uint32_t code : {0x8260u + 22, 0x8281u + 14, 0x8281u + 11, 0x8281u + 5, 0x1234u}) {
      const Bytes b = CodeBytes(code, layout);
      rom.insert(rom.end(), b.begin(), b.end());
    }
    // The stray byte puts the codes at odd offsets. The preview has to step two bytes at a time
    // from the hit at 1; starting from 0 would pair the wrong halves.
    const RelativeHit hit = FindOne(rom, u"Wolf", false, 1, layout);
    const TableProposal proposal = ProposeTable(hit, u"Wolf", rom);
    const TTable table = TableOf(proposal);
    EXPECT_EQ(FindChar(table, CodeBytes(0x8260, layout))->Text, u"A");
    // An undecoded code is shown byte by byte in image order, so 0x1234 reads differently in the
    // two layouts.
    EXPECT_EQ(DecodePreview(table, rom, 1, rom.size() - 1, layout),
              layout == L::TwoBytesBigEndian ? u"Wolf/12/34" : u"Wolf/34/12");
  }
  EXPECT_EQ(CodeBytes(0x8260, L::TwoBytesBigEndian), Bytes("\x82\x60", 2));
  EXPECT_EQ(CodeBytes(0x8260, L::TwoBytesLittleEndian), Bytes("\x60\x82", 2));
  // In a one-byte layout only the low eight bits of the code are kept.
  EXPECT_EQ(CodeBytes(0x1FF, L::OneByte), Bytes("\xFF", 1));
}

TEST(TableProposal, AHitThatIgnoredCaseTakesTheCaseOfTheQueryAsAnAssumption) {
  const std::vector<uint8_t> rom = {0x07, 0x04, 0x0B, 0x0F};  // HELP / help from 0x00
  struct Case {
    const char* query;
    std::u16string query16;
    Alphabet placed;
  } cases[] = {
      {"lower", u"help", A::LatinLower},
      {"upper", u"HELP", A::LatinUpper},
      {"mixed", u"Help", A::LatinUpper},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const RelativeHit hit = FindOne(rom, c.query16, true, 0);
    // A hit that ignored case has a single delta for both cases: h is letter 7 and lies at 0x07,
    // giving 0. The bytes cannot tell which case is meant, so the query decides, and "Help" with
    // both cases is placed as upper case.
    ASSERT_EQ(hit.DeltaOf(A::LatinAnyCase), 0);
    const TableProposal proposal = ProposeTable(hit, c.query16, rom);
    ASSERT_EQ(proposal.ranges.size(), 1u);
    EXPECT_EQ(proposal.ranges[0].alphabet, c.placed);
    EXPECT_TRUE(proposal.ranges[0].caseAssumed);
    EXPECT_EQ(proposal.ranges[0].source, RangeSource::Hit);
  }
}

TEST(TableProposal, SpacesWithDifferentCodesProposeNoSpace) {
  const std::vector<uint8_t> rom = {0x00, 0x01, 0x10, 0x02, 0x11, 0x03};  // "a b c" with two space codes
  // With a at 0x01 the hit starts at offset 1. The two spaces of the query fall on 0x10 and 0x11,
  // and neither is preferred.
  const RelativeHit hit = FindOne(rom, u"a b c", false, 1);
  EXPECT_FALSE(ProposeTable(hit, u"a b c", rom).spaceCode.has_value());
}

TEST(TableProposal, KanaBlocksOfTheHitArePlacedWhole) {
  // がっこう in a gojuon table: が at 0x50 (voiced block), っ at 0x75 (small block), あ at 0x10.
  const std::vector<uint8_t> rom = {0x50, 0x75, 0x10 + 9, 0x10 + 2, 0x10 + 28};
  const RelativeHit hit = FindOne(rom, u"がっこうへ", false, 0);
  const TTable table = TableOf(ProposeTable(hit, u"がっこうへ", rom));
  // Plain, voiced and small kana: the query touches all three blocks, and each is placed in full.
  EXPECT_EQ(table.CharCount(), 46 + 25 + 10);
  // ぱ is not in the query. It sits 20 places into the voiced block, after the rows of が, ざ, だ and
  // ば, so 0x50 + 20 = 0x64. In the same way ん closes the plain block at 0x10 + 45 = 0x3D.
  EXPECT_EQ(FindChar(table, "\x64")->Text, u"ぱ");
  EXPECT_EQ(FindChar(table, "\x3D")->Text, u"ん");
  EXPECT_EQ(DecodePreview(table, rom, 0, rom.size(), L::OneByte), u"がっこうへ");
}

TEST(TableProposal, SavesWithoutLosingCharactersTheProjectsCodingCannotHold) {
  TempFolder folder;
  struct Case {
    const char* name;
    Alphabet alphabet;
    uint8_t coding;
    bool utf16;
  } cases[] = {
      {"LatinInAnsi", A::LatinUpper, codingAnsi, false},
      {"CyrillicInAnsi", A::CyrillicUpper, codingAnsi, false},
      {"KanaInAnsi", A::Katakana, codingAnsi, true},
      {"LatinInUnicode", A::LatinUpper, codingUnicode, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableProposal proposal;
    proposal.SetRange(c.alphabet, 0x20, RangeSource::User);
    proposal.spaceCode = 0x00;
    const std::string path = folder.File(std::string(c.name) + ".tbl");
    ASSERT_TRUE(SaveProposal(proposal, path, c.coding));
    const std::string bytes = folder.Read(std::string(c.name) + ".tbl");
    // Looks for the UTF-16 little-endian byte order mark at the very start. Katakana gets it even
    // under codingAnsi, while Cyrillic does not.
    EXPECT_EQ(bytes.rfind("\xFF\xFE", 0) == 0, c.utf16);
    TTable read;
    ASSERT_TRUE(ReadTableFile(read, path, false, false));
    const TTable built = TableOf(proposal);
    // The loop below walks both lists in step with one iterator, so a shorter list read back would
    // run it past the end; hence ASSERT.
    ASSERT_EQ(read.CharCount(), built.CharCount());
    auto a = read.Chars.begin();
    for (const TTableItem& item : built.Chars) {
      EXPECT_EQ(a->Code, item.Code);
      EXPECT_EQ(a->Text, item.Text);
      ++a;
    }
  }
}

TEST(TableProposal, SaveFailureLeavesTheOldFileAndTellsWhy) {
  TempFolder folder;
  folder.Write("old.tbl", "41=A\r\n");
  TableProposal proposal;
  proposal.SetRange(A::LatinUpper, 0x41, RangeSource::User);
  std::string error;
  // The folders on this path do not exist, so the file cannot be created.
  EXPECT_FALSE(SaveProposal(proposal, folder.File("missing/dir/new.tbl"), codingAnsi, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(folder.Read("old.tbl"), "41=A\r\n");
}

TEST(TableProposal, AddedToAProjectAsTheNextNewTable) {
  TMorvaskProject project;
  // Starts as saved so that the change made by adding a table can be seen below.
  project.Saved = true;
  AddTable(project)->Name = "Table1";
  TableProposal proposal;
  proposal.SetRange(A::Digits, 0x30, RangeSource::User);
  TTable* table = AddProposalToProject(project, proposal);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(project.Tables.Count(), 2);
  EXPECT_EQ(table->Name, "Table2");
  EXPECT_EQ(table->CharCount(), 10);
  // The codes run from 0x30 to 0x39, each one byte long.
  EXPECT_EQ(table->MaxCharCode, 1);
  EXPECT_FALSE(project.Saved);
}

TEST(TableProposal, TextsWithLineBreaksNeverReachTheTable) {
  TableProposal proposal;
  // An entry whose text holds a line break is left out whole, not cut at the break, and the
  // entries beside it stay.
  proposal.edits[0x10] = u"a\r\nb";
  proposal.edits[0x11] = u"ok";
  const TTable table = TableOf(proposal);
  ASSERT_EQ(table.CharCount(), 1);
  EXPECT_EQ(table.Chars.First()->Text, u"ok");
}

TEST(TableProposal, PreviewClampsToTheImage) {
  TableProposal proposal;
  proposal.SetRange(A::LatinUpper, 0x41, RangeSource::User);
  const TTable table = TableOf(proposal);
  const std::vector<uint8_t> rom = {0x41, 0x42};
  // Asks for 100 bytes where one is left, then starts beyond the end; the first gives what is
  // there and the second an empty text.
  EXPECT_EQ(DecodePreview(table, rom, 1, 100, L::OneByte), u"B");
  EXPECT_EQ(DecodePreview(table, rom, 5, 100, L::OneByte), u"");
}

}  // namespace
}  // namespace mv
