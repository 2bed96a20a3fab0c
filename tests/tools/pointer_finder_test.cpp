/*
 * Exercises the search for pointer tables in a ROM image: cutting text into strings at end codes,
 * scanning for values that lead to the start of a string, joining such hits into tables, and
 * ranking the formats tried. PutText plants strings and returns where they start, and PutTable
 * then writes pointers to those starts with the project's own writer, so the strings have to come
 * first. The image around them is noise, where chance matches must be told from tables, or a
 * constant fill. FindPointers takes the image, the strings and the formats, which are written by
 * hand or come from CommonFormats. A slow scan with the project's reader is the reference for the
 * exact hits.
 */
#include "tools/pointer_finder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "rom/pointers.h"

namespace mv {
namespace {

using Image = std::vector<uint8_t>;

// Bytes that look like nothing: a fixed seed, so that every chance match is the same on each run.
Image Noise(size_t size, uint32_t seed = 7) {
  std::mt19937 random(seed);
  Image image(size);
  for (uint8_t& b : image) b = static_cast<uint8_t>(random());
  return image;
}

void Put(Image& image, size_t at, std::string_view bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}

// A table whose end codes are 00 and, longer, FF 00.
TTable EndTable() {
  TTable table;
  // The length is given because the zero byte would otherwise end the literal and leave an empty
  // code.
  AddEnd(table, std::string(1, '\0'));
  AddEnd(table, std::string("\xFF\x00", 2));
  UpdateLengths(table);
  return table;
}

// Writes the text as zero-terminated strings from `at`; returns them.
std::vector<FinderString> PutText(Image& image, size_t at, const std::vector<std::string>& texts) {
  std::vector<FinderString> strings;
  for (const std::string& text : texts) {
    Put(image, at, text);
    image[at + text.size()] = 0;
    // The length counts the end byte: "Sword" at 0x400 gives {0x400, 6}, and the next string
    // starts at 0x406.
    strings.push_back({static_cast<int32_t>(at), static_cast<int32_t>(text.size() + 1)});
    at += text.size() + 1;
  }
  return strings;
}

// Writes pointers to the addresses with the project's own writer, entry after entry.
void PutTable(Image& image, const PointerFormat& format, int32_t position,
              const std::vector<int32_t>& targets) {
  TPointerTable table;
  ApplyPointerFormat(format, table);
  for (int32_t target : targets) {
    const bool written = format.PunType
                             ? WriteSplitPointer(table, image, position, target, format.Reference)
                             : WritePointer(table, image, position, position, target, format.Reference);
    // A failed ASSERT leaves only this helper. The calling test goes on, with a table that stops
    // short.
    ASSERT_TRUE(written) << position;
    // In an unsplit table this is the pointer's size plus the other data between entries: two-byte
    // pointers with an Interval of 3 lie 5 bytes apart.
    position += PointerStride(format);
  }
}

std::vector<int32_t> Starts(const std::vector<FinderString>& strings) {
  std::vector<int32_t> starts;
  for (const FinderString& s : strings) starts.push_back(s.Start);
  return starts;
}

PointerFormat Format(int32_t size, bool motorola = false, int32_t reference = 0) {
  PointerFormat f;
  f.PointerSize = size;
  f.Motorola = motorola;
  // Added to the stored value to give the file address: with -0x08000000 a stored 0x0801A000 leads
  // to 0x1A000.
  f.Reference = reference;
  return f;
}

const FormatResult& Only(const FinderResult& result) {
  EXPECT_EQ(result.Formats.size(), 1u);
  // Refers into the result passed in. A caller that passes a temporary has to keep a copy, as the
  // tests below do, because a reference would outlive the result.
  return result.Formats.front();
}

// ----- Cutting the text -----

struct SplitCase {
  const char* name;
  std::string bytes;
  int32_t first;
  int32_t last;
  // End codes are looked for at multiples of this distance from the start of the string, not of
  // the image. In the case with 2, the second string starts at 5; the zero at distance 1 is passed
  // over and the one at distance 2, address 7, ends it, giving {5, 3}.
  int32_t align;
  std::vector<FinderString> expected;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsAtTheEndCodes) {
  const SplitCase& c = GetParam();
  const Image image(c.bytes.begin(), c.bytes.end());
  EXPECT_EQ(SplitIntoStrings(image, EndTable(), c.first, c.last, c.align), c.expected);
}

using namespace std::string_literals;

// In the case with a row of end codes, the zero at 2 ends "AB", the one at 3 becomes a string of
// its own, and those at 4 and 5 are skipped, so the next string starts at 6. The range includes
// its last address, but a string begun inside it is followed to its end beyond.
INSTANTIATE_TEST_SUITE_P(
    PointerFinder, SplitTest,
    ::testing::Values(
        SplitCase{"EachEndCodeEndsAString", "AB\0CDE\0F\0"s, 0, 8, 1, {{0, 3}, {3, 4}, {7, 2}}},
        SplitCase{"TheLongerEndCodeWins", "A\xFF\0B\0"s, 0, 4, 1, {{0, 3}, {3, 2}}},
        SplitCase{"TheRangeMayBeginInsideTheText", "AB\0CDE\0F\0"s, 4, 8, 1, {{4, 3}, {7, 2}}},
        SplitCase{"TheLastStringRunsPastTheRange", "AB\0CDE\0F\0"s, 0, 4, 1, {{0, 3}, {3, 4}}},
        SplitCase{"WithoutAnEndTheStringRunsToTheImageEnd", "AB\0CD"s, 0, 4, 1, {{0, 3}, {3, 2}}},
        SplitCase{"ARowOfEndCodesIsFillerAfterItsFirst", "AB\0\0\0\0C\0"s, 0, 7, 1, {{0, 3}, {3, 1}, {6, 2}}},
        SplitCase{"AlignmentTwoSeesEndsOnlyAtEvenDistances", "A\0B\0\0C\0\0"s, 0, 7, 2, {{0, 5}, {5, 3}}},
        SplitCase{"ALastAddressPastTheImageIsClamped", "AB\0C\0"s, 0, 1000, 1, {{0, 3}, {3, 2}}},
        SplitCase{"AFirstAddressOutsideTheImageGivesNothing", "AB\0"s, 3, 5, 1, {}},
        SplitCase{"ANegativeFirstAddressGivesNothing", "AB\0"s, -1, 2, 1, {}},
        SplitCase{"ALastAddressBelowTheFirstGivesNothing", "AB\0C\0"s, 3, 2, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerFinder, ATableWithoutEndCodesMakesTheRangeOneString) {
  const Image image = {'A', 0, 'B', 0, 'C'};
  EXPECT_EQ(SplitIntoStrings(image, TTable{}, 1, 3), (std::vector<FinderString>{{1, 3}}));
}

// ----- The selected string -----

TEST(PointerFinder, ThePointersStringIsReadAgainFromTheRom) {
  Image image(0x40, 0);
  image[0x10] = 0x24;
  TPointerTable table;
  table.PointerSize = 2;
  table.AutoStart = true;  // the pointer keeps the base it was read with
  TPointer pointer;
  pointer.Position = 0x10;
  pointer.Reference = 0x08;
  pointer.StringOffset = 0x7777;  // moved by an insertion into the output ROM
  pointer.Strings.emplace();
  AddString(pointer)->Original = "ABC\0"s;
  AddString(pointer)->Original = "D\0"s;
  // The two bytes at 0x10 read as 0x0024, and the pointer's base of 0x08 makes 0x2C; the stale
  // StringOffset plays no part. The length is the sum of the originals with their end codes, 4 +
  // 2.
  EXPECT_EQ(PointerString(table, pointer, image), (FinderString{0x2C, 6}));
}

TEST(PointerFinder, AStringInPlaceStartsAtItsPositionAndNothingOutsideTheImageIsTaken) {
  Image image(0x20, 0);
  TPointerTable inPlace;  // PointerSize 0
  TPointer pointer;
  pointer.Position = 0x1C;
  pointer.Strings.emplace();
  AddString(pointer)->Original = "ABCDEFGH";
  // Eight bytes from 0x1C would reach 0x24, so the length is cut to the 4 bytes left before 0x20.
  EXPECT_EQ(PointerString(inPlace, pointer, image), (FinderString{0x1C, 4}));
  pointer.Position = 0x20;
  EXPECT_EQ(PointerString(inPlace, pointer, image), std::nullopt);

  TPointerTable viaPointer;
  viaPointer.PointerSize = 2;
  pointer.Position = 0x1F;  // one byte of the pointer lies past the end
  EXPECT_EQ(PointerString(viaPointer, pointer, image), std::nullopt);
}

TEST(PointerFinder, APointerToPointerLeadsToTheInnerTarget) {
  Image image(0x40, 0);
  image[0x00] = 0x10;  // outer -> 0x10
  image[0x10] = 0x30;  // inner -> 0x30
  TPointerTable table;
  table.PointerSize = 1;
  table.PtrToPtr = true;
  TPointer pointer;
  EXPECT_EQ(PointerString(table, pointer, image), (FinderString{0x30, 1}));
}

// ----- Finding tables in each format -----

struct TableCase {
  const char* name;
  PointerFormat format;
  int32_t tableAt;
  int32_t textAt;
};

class FormatTableTest : public ::testing::TestWithParam<TableCase> {};

PointerFormat With(PointerFormat f, auto change) {
  change(f);
  return f;
}

TEST_P(FormatTableTest, FindsTheWholeTableAndNothingElseAsATable) {
  const TableCase& c = GetParam();
  // Noise can hold chance hits as well, so the list of hits is only searched for the seven planted
  // entries, while the runs must be exactly the one table.
  Image image = Noise(0x20000);
  const std::vector<FinderString> strings =
      PutText(image, static_cast<size_t>(c.textAt), {"Sword", "Armor", "Potions", "Ether", "Key", "Map"});
  // The table points at every string once and at the second one again.
  std::vector<int32_t> targets = Starts(strings);
  targets.push_back(strings[1].Start);
  PutTable(image, c.format, c.tableAt, targets);

  const FinderResult result = FindPointers(image, strings, {{c.format}});
  const FormatResult& found = Only(result);
  const int32_t stride = PointerStride(c.format);
  ASSERT_EQ(found.Runs.size(), 1u);
  // The fields are the positions of the first and the last entry, the number of entries, how many
  // of them hit a string start, and how many different strings they reach. The last of seven
  // entries lies 6 strides on, and the repeated string leaves 6 different ones.
  EXPECT_EQ(found.Runs[0], (PointerRun{c.tableAt, c.tableAt + 6 * stride, 7, 7, 6}));
  EXPECT_EQ(found.StringsInRuns, 6);
  EXPECT_EQ(found.StringsExplained, 6);
  EXPECT_EQ(found.Stride, stride);
  for (size_t i = 0; i < targets.size(); ++i) {
    const int32_t position = c.tableAt + static_cast<int32_t>(i) * stride;
    const auto hit = std::find_if(found.Hits.begin(), found.Hits.end(),
                                  [&](const PointerHit& h) { return h.Position == position; });
    ASSERT_NE(hit, found.Hits.end()) << position;
    EXPECT_EQ(hit->Target, targets[i]);
    // StringIndex counts in the finder's own list, which can differ from the one passed in once
    // duplicates and strings outside the image are dropped.
    EXPECT_EQ(result.Strings[static_cast<size_t>(hit->StringIndex)].Start, targets[i]);
  }
}

// The addresses are chosen to suit each format. A one-byte value reaches the text at 0x1F010 only
// through the reference 0x1F000, as 0x10. ShiftedByOne can express even addresses only, and the
// string lengths 6, 6, 8, 6 and 4 keep each start even. RelativeToThePointer puts the table behind
// the text, for negative distances, and RelativeOneByte keeps it near enough for a signed byte.
INSTANTIATE_TEST_SUITE_P(
    PointerFinder, FormatTableTest,
    ::testing::Values(
        TableCase{"OneByte", With(Format(1), [](auto& f) { f.Reference = 0x1F000; }), 0x400, 0x1F010},
        TableCase{"TwoLittleEndian", Format(2), 0x400, 0x9000},
        TableCase{"TwoBigEndian", Format(2, true), 0x401, 0x9000},
        TableCase{"ThreeLittleEndian", Format(3), 0x400, 0x12345},
        TableCase{"ThreeBigEndian", Format(3, true), 0x403, 0x12345},
        TableCase{"FourGba", Format(4, false, -0x08000000), 0x400, 0x1A000},
        TableCase{"FourBigEndian", Format(4, true), 0x400, 0x1A000},
        TableCase{"NesBankThree", Format(2, false, 0x10 + 3 * 0x4000 - 0x8000), 0x400, 0xC123},
        TableCase{"ShiftedByOne", With(Format(2), [](auto& f) { f.ShiftLeft = 1; }), 0x400, 0x9000},
        TableCase{"RelativeToThePointer", With(Format(2), [](auto& f) { f.Signed = true; }), 0x9100, 0x9000},
        TableCase{"RelativeOneByte", With(Format(1), [](auto& f) { f.Signed = true; }), 0x8FE0, 0x9000},
        TableCase{"WithTwoBytesOfOtherDataPerEntry", With(Format(2), [](auto& f) { f.Interval = 2; }), 0x400,
                  0x9000},
        TableCase{"SplitIntoPlanes",
                  With(Format(2),
                       [](auto& f) {
                         f.PunType = true;
                         f.Interval = 0x40;
                       }),
                  0x400, 0x9000},
        TableCase{"SplitBigEndian",
                  With(Format(3, true),
                       [](auto& f) {
                         f.PunType = true;
                         f.Interval = 0x100;
                       }),
                  0x400, 0x12000}),
    [](const auto& info) { return std::string(info.param.name); });

// Every position whose value, read by the project's reader, is a string start: what the finder
// must report, no more and no less.
std::vector<PointerHit> BruteForce(const Image& image, const std::vector<FinderString>& strings,
                                   const PointerFormat& format) {
  TPointerTable table;
  ApplyPointerFormat(format, table);
  std::map<int32_t, int32_t> index;
  for (size_t i = 0; i < strings.size(); ++i) index[strings[i].Start] = static_cast<int32_t>(i);
  std::vector<PointerHit> hits;
  // Each address is tried, not only multiples of the pointer size, since a table may start
  // anywhere.
  for (int32_t p = 0; p < static_cast<int32_t>(image.size()); ++p) {
    const std::optional<PointerTarget> read = ReadStringTarget(table, image, p, 0);
    if (!read) continue;
    if (const auto it = index.find(read->Address); it != index.end())
      hits.push_back({p, read->Address, it->second});
  }
  return hits;
}

TEST(PointerFinder, ReportsExactlyWhatThePointerReadersRead) {
  // Many short strings over a small image, so that chance matches are plentiful in every format.
  const Image image = Noise(0x3000, 11);
  std::vector<FinderString> strings;
  for (int32_t at = 0x100; at < 0x2F00; at += 13) strings.push_back({at, 3});
  std::vector<FinderFormat> formats;
  for (int32_t size = 1; size <= 4; ++size)
    for (bool motorola : {false, true})
      for (int32_t shift : {0, 1, 3})
        for (bool isSigned : {false, true})
          for (bool split : {false, true}) {
            PointerFormat f = Format(size, motorola, size == 4 ? 0x10000 : -0x40);
            f.ShiftLeft = shift;
            f.Signed = isSigned;
            f.PunType = split;
            f.Interval = split ? 0x21 : 0;
            formats.push_back({f});
            // A second reference shares the pass of the first.
            f.Reference = size <= 2 ? 0x1800 : 0x100;
            formats.push_back({f});
          }
  FinderOptions options;
  // A lower cap could cut the lists, and they would no longer equal the full scan.
  options.MaxHits = SIZE_MAX;
  const FinderResult result = FindPointers(image, strings, formats, options);
  ASSERT_EQ(result.Formats.size(), formats.size());
  int64_t total = 0;
  for (const FormatResult& found : result.Formats) {
    const PointerFormat& f = found.Format.Format;
    SCOPED_TRACE(testing::Message() << "size " << f.PointerSize << " motorola " << f.Motorola << " shift "
                                    << f.ShiftLeft << " signed " << f.Signed << " split " << f.PunType
                                    << " reference " << f.Reference);
    // Strings and format are taken from the result, so the indexes agree and the order in which
    // formats come back does not matter.
    const std::vector<PointerHit> expected = BruteForce(image, result.Strings, f);
    EXPECT_EQ(found.Hits, expected);
    EXPECT_EQ(found.HitCount, static_cast<int64_t>(expected.size()));
    total += found.HitCount;
  }
  EXPECT_GT(total, 1000);  // the comparison saw real hits
}

// ----- Decoys -----

TEST(PointerFinder, AChanceMatchIsAHitButNoTable) {
  // A pointer read from this fill is 0xEEEE, far past the image, so the fill adds no hits.
  Image image(0x1000, 0xEE);
  const std::vector<FinderString> strings = PutText(image, 0x800, {"One", "Two", "Three"});
  PutTable(image, Format(2), 0x100, {strings[0].Start});
  // The two pointers stand 0x80 bytes apart, so neither has a neighbour one stride away.
  PutTable(image, Format(2), 0x180, {strings[2].Start});
  const FormatResult found = Only(FindPointers(image, strings, {{Format(2)}}));
  EXPECT_EQ(found.HitCount, 2);
  EXPECT_EQ(found.StringsExplained, 2);
  EXPECT_TRUE(found.Runs.empty());
  EXPECT_EQ(found.StringsInRuns, 0);
}

TEST(PointerFinder, ATableInterleavedWithOtherDataIsFoundAtItsStride) {
  Image image(0x1000, 0xEE);
  const std::vector<FinderString> strings = PutText(image, 0x800, {"One", "Two", "Three", "Four"});
  PointerFormat interleaved = Format(2);
  interleaved.Interval = 3;
  PutTable(image, interleaved, 0x100, Starts(strings));

  const FormatResult atStride = Only(FindPointers(image, strings, {{interleaved}}));
  ASSERT_EQ(atStride.Runs.size(), 1u);
  // Entries lie 2 + 3 = 5 bytes apart, which puts the fourth at 0x100 + 3 * 5 = 0x10F. The stride
  // of 2 tried next finds nothing at 0x102 and so cannot join them.
  EXPECT_EQ(atStride.Runs[0], (PointerRun{0x100, 0x10F, 4, 4, 4}));
  // Read as a table without the other data, the same pointers are hits but no table.
  const FormatResult packed = Only(FindPointers(image, strings, {{Format(2)}}));
  EXPECT_EQ(packed.HitCount, 4);
  EXPECT_TRUE(packed.Runs.empty());
}

TEST(PointerFinder, PointersAtTheLastBytesOfTheRomAreFoundAndHalfAPointerIsNot) {
  Image image(0x400, 0xEE);
  const std::vector<FinderString> strings = PutText(image, 0x100, {"One", "Two", "Three"});
  PutTable(image, Format(2), 0x3FA, Starts(strings));  // the last entry fills the last two bytes
  const FormatResult found = Only(FindPointers(image, strings, {{Format(2)}}));
  ASSERT_EQ(found.Runs.size(), 1u);
  EXPECT_EQ(found.Runs[0], (PointerRun{0x3FA, 0x3FE, 3, 3, 3}));

  // The low byte of a pointer to the first string as the image's last byte: not a pointer.
  Image cut(image.begin(), image.end() - 1);
  cut.back() = static_cast<uint8_t>(strings[0].Start);
  const FormatResult half = Only(FindPointers(cut, strings, {{Format(2)}}));
  for (const PointerHit& hit : half.Hits) EXPECT_LT(hit.Position, 0x3FE);
  // Without the last byte only the entries at 0x3FA and 0x3FC are whole; the third, at 0x3FE,
  // would need a byte past the end.
  EXPECT_EQ(half.Runs, (std::vector<PointerRun>{{0x3FA, 0x3FC, 2, 2, 2}}));
}

TEST(PointerFinder, ATableMayPointAtOneStringTwiceButARowOfOneTargetIsNoTable) {
  Image image(0x1000, 0xEE);
  const std::vector<FinderString> strings = PutText(image, 0x800, {"Yes", "No"});
  PutTable(image, Format(2), 0x100, {strings[0].Start, strings[1].Start, strings[0].Start});
  PutTable(image, Format(2), 0x200, std::vector<int32_t>(8, strings[1].Start));  // filler, not a table
  const FormatResult found = Only(FindPointers(image, strings, {{Format(2)}}));
  ASSERT_EQ(found.Runs.size(), 1u);
  EXPECT_EQ(found.Runs[0], (PointerRun{0x100, 0x104, 3, 3, 2}));
  // 3 from the table and 8 from the filler: a row of one target is turned down as a table, but its
  // entries stay among the hits.
  EXPECT_EQ(found.HitCount, 11);
}

TEST(PointerFinder, ARunCarriesOnePointerIntoTheTextButNoneOutsideIt) {
  Image image(0x1000, 0xEE);
  const std::vector<FinderString> strings = PutText(image, 0x800, {"Alpha", "Beta", "Gamma", "Delta"});
  const int32_t inside = strings[1].Start + 2;  // a pointer to the tail of "Beta"
  const int32_t a = strings[0].Start, b = strings[1].Start, c = strings[2].Start, d = strings[3].Start;
  PutTable(image, Format(2), 0x100, {a, b, inside, c, d});
  PutTable(image, Format(2), 0x200, {a, b, inside, inside, c, d});  // two in a row split the table
  PutTable(image, Format(2), 0x300, {a, b, 0x0F00, c, d});          // outside the text
  PutTable(image, Format(2), 0x400, {a, b, c, inside});             // no table ends with one
  FinderOptions options;
  // Low enough that the halves of a split table, two entries each, show up as runs of their own.
  options.MinRun = 2;
  const FormatResult found = Only(FindPointers(image, strings, {{Format(2)}}, options));
  // The first table has five entries but four hits, as the inner pointer is carried along. The
  // inner pointers at 0x204 and 0x206 leave one run before them and one after, and the outside
  // address at 0x304 does the same. The last run stops at 0x404, before the inner pointer that
  // would end it.
  const std::vector<PointerRun> expected = {{0x100, 0x108, 5, 4, 4}, {0x200, 0x202, 2, 2, 2},
                                            {0x208, 0x20A, 2, 2, 2}, {0x300, 0x302, 2, 2, 2},
                                            {0x306, 0x308, 2, 2, 2}, {0x400, 0x404, 3, 3, 3}};
  EXPECT_EQ(found.Runs, expected);

  options.MaxInnerGap = 0;
  const FormatResult strict = Only(FindPointers(image, strings, {{Format(2)}}, options));
  // With no gap allowed, the inner pointer at 0x104 ends the first run after two entries.
  EXPECT_EQ(strict.Runs.front(), (PointerRun{0x100, 0x102, 2, 2, 2}));
}

TEST(PointerFinder, ShortTablesCountWhenThereAreFewStrings) {
  Image image(0x1000, 0xEE);
  const std::vector<FinderString> strings = PutText(image, 0x800, {"Yes", "No"});
  PutTable(image, Format(2), 0x100, Starts(strings));
  const FormatResult found = Only(FindPointers(image, strings, {{Format(2)}}));
  EXPECT_EQ(found.Runs, (std::vector<PointerRun>{{0x100, 0x102, 2, 2, 2}}));

  // One string alone makes no table, only hits.
  const FormatResult single = Only(FindPointers(image, {strings[0]}, {{Format(2)}}));
  EXPECT_EQ(single.HitCount, 1);
  EXPECT_TRUE(single.Runs.empty());
}

TEST(PointerFinder, TheRunLengthFollowsTheOddsOfChance) {
  // The longer a run, the rarer it is by chance. With 40 strings among 65536 two-byte values, one
  // random read in about 1638 is a hit; over 0x80000 positions two in a row are expected about 0.2
  // times and three about 0.0001 times, and three are asked for. With 256 strings against 256
  // one-byte values no length is telling, and MinRun is 0. A fixed length of 3 comes down to 2
  // when there are only two strings.
  struct Case {
    const char* name;
    size_t imageSize;
    int32_t strings;
    int32_t size;
    int32_t fixed;  // FinderOptions::MinRun
    int32_t expected;
  } cases[] = {
      {"FourBytesNeedTwo", 0x8000, 19, 4, 0, 2},
      {"TwoBytesOverAFewStrings", 0x80000, 40, 2, 0, 3},
      {"TwoBytesOverManyStrings", 0x400000, 3000, 2, 0, 7},
      {"OneByteOverAFewStrings", 0x20000, 6, 1, 0, 5},
      {"OneByteOverMoreStringsThanValues", 0x1000, 256, 1, 0, 0},
      {"AFixedLengthIsLoweredToTheStrings", 0x1000, 2, 2, 3, 2},
      {"AFixedLengthStaysWithEnoughStrings", 0x1000, 5, 1, 3, 3},
  };
  for (const Case& c : cases) {
    const Image image(c.imageSize, 0);
    std::vector<FinderString> strings;
    for (int32_t i = 0; i < c.strings; ++i) strings.push_back({2 * i, 1});
    FinderOptions options;
    options.MinRun = c.fixed;
    const FinderResult result = FindPointers(image, strings, {{Format(c.size)}}, options);
    EXPECT_EQ(Only(result).MinRun, c.expected) << c.name;
  }
}

TEST(PointerFinder, AFormatWithTooManyHitsKeepsItsCountsButLooksForNoTables) {
  Image image(0x1000, 0xEE);
  const std::vector<FinderString> strings = PutText(image, 0x801, {"One", "Two", "Three"});
  PutTable(image, Format(2), 0x100, Starts(strings));
  FinderOptions options;
  // One below the three planted hits. The list stops at the cap and no runs are looked for, while
  // the counts of hits and of strings go on.
  options.MaxHits = 2;
  const FormatResult found = Only(FindPointers(image, strings, {{Format(2)}}, options));
  EXPECT_TRUE(found.HitsCut);
  EXPECT_EQ(found.Hits.size(), 2u);
  EXPECT_EQ(found.HitCount, 3);
  EXPECT_EQ(found.StringsExplained, 3);
  EXPECT_TRUE(found.Runs.empty());
}

TEST(PointerFinder, InvalidFormatsAndStringsOutsideTheImageAreLeftOut) {
  Image image(0x100, 0);
  PointerFormat tooWide = Format(5);
  PointerFormat badShift = Format(2);
  badShift.ShiftLeft = 32;
  // Of the two strings at 0x10 the one of length 4 remains; 0x100 is the first address past the
  // image, and -1 lies before it. Invalid formats get no result at all, so results cannot be
  // matched to the request by index.
  const FinderResult result =
      FindPointers(image, {{0x10, 2}, {0x10, 4}, {0x100, 1}, {-1, 1}}, {{tooWide}, {badShift}, {Format(1)}});
  EXPECT_EQ(result.Strings, (std::vector<FinderString>{{0x10, 4}}));
  ASSERT_EQ(result.Formats.size(), 1u);
  EXPECT_EQ(result.Formats[0].Format.Format, Format(1));
}

// ----- The common formats -----

TEST(PointerFinder, TheNesHeaderIsSeenFromItsMark) {
  // The header takes 16 bytes, and bit 0x04 in its seventh byte tells of a 512-byte trainer behind
  // it, which gives 16 + 512 = 528. A wrong mark, or an image that ends right after the mark,
  // gives 0.
  struct Case {
    const char* name;
    Image start;
    int32_t header;
  } cases[] = {
      {"INes", {'N', 'E', 'S', 0x1A, 2, 1, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 16},
      {"WithATrainer", {'N', 'E', 'S', 0x1A, 2, 1, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 528},
      {"BarePrg", {'N', 'E', 'S', 0x1B, 2, 1, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"TooShortForAHeader", {'N', 'E', 'S', 0x1A}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(NesHeaderSize(c.start), c.header) << c.name;
}

TEST(PointerFinder, TheCommonFormatsFollowTheBanksOfTheStrings) {
  Image image(0x20000, 0);
  Put(image, 0, "NES\x1A");
  // Strings in bank 2 (file 0x8010..0xC00F) and bank 5.
  const std::vector<FinderString> strings = {{0x8010, 4}, {0x9000, 4}, {0x14020, 4}};
  const std::vector<FinderFormat> formats = CommonFormats(image, strings, 1);
  std::vector<int32_t> nes;
  for (const FinderFormat& f : formats) {
    EXPECT_EQ(f.Format.Interval, 1);
    if (f.Origin != FormatOrigin::NesBank) continue;
    EXPECT_EQ(f.Format, With(Format(2), [&](auto& p) {
                // Pointers hold CPU addresses, with the bank seen at 0x8000 and the file shifted
                // by the 16-byte header. For bank 2 the reference is 0x10 + 0x8000 - 0x8000 =
                // 0x10, so the value 0x8000 leads to file address 0x8010.
                p.Reference = 0x10 + f.Bank * 0x4000 - 0x8000;
                p.Interval = 1;
              }));
    nes.push_back(f.Bank);
  }
  // A bank is reached by its own format, which sees it at 0x8000, and by that of the bank before,
  // which sees it at 0xC000. Strings in banks 2 and 5 therefore call for 1, 2, 4 and 5.
  EXPECT_EQ(nes, (std::vector<int32_t>{1, 2, 4, 5}));
  auto has = [&](FormatOrigin origin, PointerFormat format) {
    format.Interval = 1;
    return std::any_of(formats.begin(), formats.end(),
                       [&](const FinderFormat& f) { return f.Origin == origin && f.Format == format; });
  };
  EXPECT_TRUE(has(FormatOrigin::Gba, Format(4, false, -0x08000000)));
  for (int32_t size : {2, 3, 4}) {
    EXPECT_TRUE(has(FormatOrigin::BigEndian, Format(size, true))) << size;
    EXPECT_TRUE(has(FormatOrigin::Plain, Format(size))) << size;
  }
}

TEST(PointerFinder, TheNesBanksAreCappedToTheBusiest) {
  Image image(0x400000, 0);
  // Bank k holds k % 3 + 1 strings; the format of bank k (seen at $8000) also reaches bank k + 1
  // at $C000, so the banks k with k % 3 == 1 reach five strings, more than any other.
  std::vector<FinderString> strings;
  for (int32_t bank = 0; bank < 100; ++bank)
    for (int32_t i = 0; i <= bank % 3; ++i) strings.push_back({bank * 0x4000 + i * 16, 4});
  std::vector<int32_t> banks;
  for (const FinderFormat& f : CommonFormats(image, strings))
    if (f.Origin == FormatOrigin::NesBank) banks.push_back(f.Bank);
  std::vector<int32_t> expected;
  // Banks with k % 3 of 0 reach up to 1 + 2 strings and those with 2 reach 3 + 1, both below the 2
  // + 3 of these. The 100 banks hold 33 of this kind, so the expected list is right only while
  // kMaxNesBanks is at most 33.
  for (int32_t k = 1; expected.size() < static_cast<size_t>(kMaxNesBanks); k += 3) expected.push_back(k);
  EXPECT_EQ(banks, expected);
}

TEST(PointerFinder, AHeaderlessBankTwoReadsAsThePlainOffsetsAndIsListedOnce) {
  const Image image(0x10000, 0);
  const std::vector<FinderString> strings = {{0x8100, 4}};
  int twoByteLittleEndian = 0;
  for (const FinderFormat& f : CommonFormats(image, strings)) {
    if (f.Format.PointerSize != 2 || f.Format.Motorola) continue;
    ++twoByteLittleEndian;
    // Without a header, bank 2 has the reference 2 * 0x4000 - 0x8000 = 0, the same format as the
    // plain offsets; the bank entry is the one that stays.
    EXPECT_EQ(f.Origin, FormatOrigin::NesBank);
  }
  EXPECT_EQ(twoByteLittleEndian, 2);  // banks 1 and 2; bank 2 has reference 0
}

TEST(PointerFinder, ALargeImageWithoutTheNesHeaderGetsNoBankFormats) {
  // One byte past the size up to which banks are tried without a header. The mark written further
  // down lifts that limit.
  Image image(kMaxBankedImage + 1, 0);
  const std::vector<FinderString> strings = {{0x8100, 4}};
  for (const FinderFormat& f : CommonFormats(image, strings)) EXPECT_NE(f.Origin, FormatOrigin::NesBank);
  Put(image, 0, "NES\x1A");
  const std::vector<FinderFormat> formats = CommonFormats(image, strings);
  EXPECT_TRUE(std::any_of(formats.begin(), formats.end(),
                          [](const FinderFormat& f) { return f.Origin == FormatOrigin::NesBank; }));
}

// A ROM of one platform with its table in that platform's format, chance matches around it.
struct RankCase {
  const char* name;
  Image header;
  int32_t textAt;
  PointerFormat format;
  FormatOrigin origin;
  // -1 for a format that belongs to no bank.
  int32_t bank;
};

class RankTest : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankTest, TheRightFormatExplainsTheMostStrings) {
  const RankCase& c = GetParam();
  Image image = Noise(0x80000, 3);
  std::copy(c.header.begin(), c.header.end(), image.begin());
  std::vector<std::string> texts;
  for (int i = 0; i < 40; ++i) texts.push_back("Line " + std::to_string(i));
  const std::vector<FinderString> strings = PutText(image, static_cast<size_t>(c.textAt), texts);
  PutTable(image, c.format, 0x200, Starts(strings));
  const TTable table = EndTable();
  const std::vector<FinderString> cut =
      SplitIntoStrings(image, table, strings.front().Start, strings.back().Start + 5);
  ASSERT_EQ(cut, strings);

  const FinderResult result = FindPointers(image, cut, CommonFormats(image, cut));
  const FormatResult* best = result.Best();
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->Format.Origin, c.origin);
  EXPECT_EQ(best->Format.Bank, c.bank);
  EXPECT_EQ(best->Format.Format, c.format);
  EXPECT_EQ(best->StringsInRuns, 40);
  ASSERT_EQ(best->Runs.size(), 1u);
  EXPECT_EQ(best->Runs[0].First, 0x200);
  EXPECT_EQ(best->Runs[0].Count, 40);
  // Formats come best first, so the rest of the list must fall short. Some still get hits: the
  // last three bytes of a four-byte big-endian entry read as a three-byte pointer to the same
  // string, but entries 4 bytes apart do not line up at a stride of 3.
  for (size_t i = 1; i < result.Formats.size(); ++i) EXPECT_LT(result.Formats[i].StringsInRuns, 40);
}

// The text of Nes starts at 0x10133, 0x123 into bank 4, and is stored as 0x8123 with the reference
// 0x8010. In NesFixedBankAtC000 the text is in bank 7 but pointed at as 0xC040, so the format to
// find is that of bank 6. Text at 0x45000 is out of reach for two-byte values without a reference.
INSTANTIATE_TEST_SUITE_P(
    PointerFinder, RankTest,
    ::testing::Values(RankCase{"Nes",
                               {'N', 'E', 'S', 0x1A, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               0x4010 + 3 * 0x4000 + 0x123,
                               Format(2, false, 0x10 + 4 * 0x4000 - 0x8000),
                               FormatOrigin::NesBank,
                               4},
                      RankCase{"NesFixedBankAtC000",
                               {'N', 'E', 'S', 0x1A, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                               0x10 + 7 * 0x4000 + 0x40,
                               Format(2, false, 0x10 + 6 * 0x4000 - 0x8000),
                               FormatOrigin::NesBank,
                               6},
                      RankCase{"Gba", {}, 0x54321, Format(4, false, -0x08000000), FormatOrigin::Gba, -1},
                      RankCase{"TwoBigEndian", {}, 0x9000, Format(2, true), FormatOrigin::BigEndian, -1},
                      RankCase{"ThreeBigEndian", {}, 0x45000, Format(3, true), FormatOrigin::BigEndian, -1},
                      RankCase{"FourBigEndian", {}, 0x45000, Format(4, true), FormatOrigin::BigEndian, -1},
                      RankCase{"ThreePlain", {}, 0x45000, Format(3), FormatOrigin::Plain, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerFinder, NoStringsExplainedMeansNoBestFormat) {
  // Two-byte reads give 0xEEEE, past the image, so the format has no hits. Best then returns null,
  // as it does for an empty list of strings, and callers must test for that before using it.
  const Image image(0x100, 0xEE);
  const FinderResult result = FindPointers(image, {{0x10, 1}, {0x20, 1}}, {{Format(2)}});
  EXPECT_EQ(result.Best(), nullptr);
  EXPECT_EQ(FindPointers(image, {}, {{Format(2)}}).Best(), nullptr);
}

}  // namespace
}  // namespace mv
