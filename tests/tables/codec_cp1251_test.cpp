#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scripted_ui.h"
#include "support/text.h"
#include "tables/codec.h"

namespace mv {
namespace {

using test::B;

// One-byte Latin and Cyrillic characters, a character whose text begins a longer one ("q", "qu"),
// a text of two units ("bc"), "/" and the digits of escapes, a two-byte code, two line breaks and
// an end code.
TTable MixedTable() {
  TTable t;
  for (char c = 'a'; c <= 'p'; ++c)
    AddChar(t, std::string(1, static_cast<char>(c - 'a' + 0x20)), std::u16string(1, c));
  AddChar(t, B({0x40}), u"q");
  AddChar(t, B({0x41, 0x42}), u"qu");
  AddChar(t, B({0x43}), u"bc");
  AddChar(t, B({0x44}), u"/");
  AddChar(t, B({0x45}), u"0");
  AddChar(t, B({0x46}), u"F");
  for (char16_t c = u'а'; c <= u'я'; ++c)
    AddChar(t, std::string(1, static_cast<char>(0x80 + (c - u'а'))), std::u16string(1, c));
  AddChar(t, B({0x81, 0x40}), u"Ж");  // a second code for the same letter: the first wins
  AddBreak(t, B({0xFE}));
  AddBreak(t, B({0xFD, 0xFD}));
  AddEnd(t, B({0x00}));
  UpdateLengths(t);
  return t;
}

Bytes ThroughText(const TTable& table, std::string_view bytes, bool autoLineBreak, const Bytes& before) {
  Bytes out = before;
  AppendEncodedText(table, Cp1251ToUtf16(bytes), autoLineBreak, out);
  return out;
}

Bytes Direct(const TTable& table, std::string_view bytes, bool autoLineBreak, const Bytes& before) {
  Bytes out = before;
  AppendEncodedCp1251(table, bytes, autoLineBreak, out);
  return out;
}

// Up to twelve bytes of letters, escapes and their pieces, line ends, characters tables lack and
// Cyrillic.
std::string RandomText(std::mt19937& random) {
  static const std::string alphabet = std::string("abcpqu/0AFfG\r\n Z\x98") + Utf16ToCp1251(u"абвяЖж");
  std::string bytes;
  const int length = std::uniform_int_distribution<int>(0, 12)(random);
  for (int k = 0; k < length; ++k)
    bytes.push_back(alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)]);
  return bytes;
}

TEST(AppendEncodedCp1251, NamedCases) {
  const TTable table = MixedTable();
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"Latin run", "abcdefg"},
      {"Cyrillic run", Utf16ToCp1251(u"привет")},
      {"a longer text after a run", "abqu"},
      {"the character that begins a longer text, alone", "aq"},
      {"a two-unit text", "abc"},
      {"escapes after a run", "ab/0A/FE"},
      {"a slash that starts no escape", "a/G/"},
      {"line ends after a run", "ab\r\ncd\nef\r"},
      {"an escaped break then a line end", "a/FD/FD\r\nb"},
      {"an escaped break, a line end, an escape and a character the table lacks", "a/FE\n/41Zb"},
      {"line ends only", "\n\r\n\n"},
      {"an escape at the very end", "ab/00"},
      {"an escape cut short at the end", "ab/0"},
      {"a character the table lacks", "aZb"},
      {"a byte Windows-1251 leaves undefined",
       "a\x98"
       "b"},
      {"a letter with two codes", Utf16ToCp1251(u"ЖжЖ")},
  };
  for (const auto& [name, bytes] : cases)
    for (bool flag : {true, false})
      for (const Bytes& before : {Bytes(), B({0x11, 0xFE})})
        EXPECT_EQ(Direct(table, bytes, flag, before), ThroughText(table, bytes, flag, before))
            << name << " " << flag;
}

// Runs of characters are taken several at a time: whatever ends a run must be found at every
// place within such a step, and a run must be finished to its last character.
TEST(AppendEncodedCp1251, RunsOfEveryLengthEndWhereTheirStopperIs) {
  const TTable table = MixedTable();
  const std::string letters = "abcdefghijklmnop";
  for (const std::string stopper : {"", "q", "/0A", "\n", "Z", "/G", "\x98"}) {
    for (size_t length = 0; length <= 11; ++length) {
      const std::string bytes = letters.substr(0, length) + stopper + "dcba";
      for (bool flag : {true, false})
        EXPECT_EQ(Direct(table, bytes, flag, {}), ThroughText(table, bytes, flag, {}))
            << Utf16ToUtf8(HexString(bytes)) << " " << flag;
    }
  }
}

TEST(AppendEncodedCp1251, RandomTextsEncodeAsTheirUtf16Form) {
  const TTable mixed = MixedTable();
  TTable empty;
  UpdateLengths(empty);
  TTable slashless;  // no "/" character: a slash without an escape is dropped
  AddChar(slashless, "a", u"a");
  AddChar(slashless, "0", u"0");
  AddBreak(slashless, B({0xFE}));
  UpdateLengths(slashless);
  TTable longBreak;  // the break written at a line end is three bytes long: it needs more room
  AddChar(longBreak, "a", u"a");
  AddChar(longBreak, "b", u"b");
  AddBreak(longBreak, B({0xF0, 0xF1, 0xF2}));
  AddBreak(longBreak, B({0xFE}));
  UpdateLengths(longBreak);
  std::mt19937 random(7);
  for (const TTable* table : std::vector<const TTable*>{&mixed, &empty, &slashless, &longBreak}) {
    for (int round = 0; round < 3000; ++round) {
      const std::string bytes = RandomText(random);
      const bool flag = round % 2 == 0;
      ASSERT_EQ(Direct(*table, bytes, flag, {}), ThroughText(*table, bytes, flag, {}))
          << Utf16ToUtf8(HexString(bytes));
    }
  }
}

// Written in place, into room of the bytes' own length: the same bytes, or a refusal where only the
// longer way can encode them. A guard after the room shows nothing is written past it.
TEST(EncodeCp1251Into, GivesTheSameBytesInTheRoomOfTheTextOrDeclines) {
  const TTable mixed = MixedTable();
  TTable longBreak;
  AddChar(longBreak, "a", u"a");
  AddBreak(longBreak, B({0xF0, 0xF1}));
  UpdateLengths(longBreak);
  TTable empty;
  UpdateLengths(empty);
  struct Case {
    const char* name;
    const TTable* table;
    std::string bytes;
    bool autoLineBreak;
    bool done;
  };
  const std::vector<Case> cases = {
      {"empty", &mixed, "", true, true},
      {"characters, escapes and line ends", &mixed, "ad/0A\r\nef\n/FEe\n", true, true},
      {"a slash that starts no escape, then a character that takes the long way", &mixed, "a/G", false,
       false},
      {"a text of two units", &mixed, "abc", false, false},
      {"a character the table lacks", &mixed, "aZ", true, false},
      {"a break of two bytes where a line ends", &longBreak, "a\na", true, false},
      {"the same line end without automatic breaks", &longBreak, "a\na", false, true},
      {"a table without characters", &empty, "a", true, false},
  };
  for (const Case& c : cases) {
    std::string room(c.bytes.size() + 8, '#');
    size_t written = 99;
    const bool done = EncodeCp1251Into(*c.table, c.bytes, c.autoLineBreak, room.data(), written);
    EXPECT_EQ(done, c.done) << c.name;
    EXPECT_EQ(room.substr(c.bytes.size()), std::string(8, '#')) << c.name;
    if (done) {
      EXPECT_EQ(room.substr(0, written), Direct(*c.table, c.bytes, c.autoLineBreak, {})) << c.name;
    }
  }
  // Random texts: whatever is written in place is what the longer way gives.
  std::mt19937 random(11);
  int done = 0;
  for (const TTable* table : std::vector<const TTable*>{&mixed, &longBreak}) {
    for (int round = 0; round < 3000; ++round) {
      const std::string bytes = RandomText(random);
      const bool flag = round % 2 == 0;
      std::vector<char> room(bytes.size());  // exactly the room promised: a sanitizer sees any more
      size_t written = 0;
      if (!EncodeCp1251Into(*table, bytes, flag, room.data(), written)) continue;
      ++done;
      ASSERT_EQ(std::string(room.data(), written), Direct(*table, bytes, flag, {}))
          << Utf16ToUtf8(HexString(bytes));
    }
  }
  EXPECT_GT(done, 500);
}

}  // namespace
}  // namespace mv
