/*
 * Checks decoding of bytes to text and encoding of text to bytes against results written out by
 * hand. Most tests build a small table, call UpdateLengths so that the stored maxima fit the
 * entries, and then decode, encode or look up with it. Bytes without a usable code become escapes
 * such as /AB, which the encoder turns back into bytes, and the round trips rest on that. Some
 * tests change a table between calls: lookups must follow its present entries, yet stay within
 * maxima that were not updated. The last tests encode the strings of a pointer and search a list
 * of strings.
 */
#include "tables/codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_ui.h"

namespace mv {
namespace {

using test::B;

// Table: 41 → x, 41 42 → y, 61 → a, 2F → "/", 47 → G, 31 → 1, 8140 → あ; breaks FE (first), FD;
// end 00; the end code 41 43 shares its bytes with the character 41 43 → z.
TTable SampleTable() {
  TTable t;
  // Code 41 is also the beginning of 41 42 and 41 43, so a lookup that stopped at the shortest
  // match would be noticed.
  AddChar(t, B({0x41}), u"x");
  AddChar(t, B({0x41, 0x42}), u"y");
  AddChar(t, B({0x61}), u"a");
  AddChar(t, B({0x2F}), u"/");
  AddChar(t, B({0x47}), u"G");
  AddChar(t, B({0x31}), u"1");
  AddChar(t, B({0x81, 0x40}), u"あ");
  AddChar(t, B({0x41, 0x43}), u"z");
  // One code for two units: neither "b" nor "c" has a code of its own, so half of this text can't
  // be encoded.
  AddChar(t, B({0x62}), u"bc");
  // The order matters: the break added first is the one written for a plain line end, and the one
  // decoded without an escape when the flag is on.
  AddBreak(t, B({0xFE}));
  AddBreak(t, B({0xFD}));
  AddEnd(t, B({0x00}));
  AddEnd(t, B({0x41, 0x43}));
  // Has to follow the last entry, because lookups try no code or text longer than the stored
  // maxima.
  UpdateLengths(t);
  return t;
}

// One call of DecodeString and the text it must give. The flag decides whether the first break
// code appears as a bare line end or with its escape before it.
struct DecodeCase {
  std::string name;
  std::string raw;
  int32_t align;
  bool flag;
  std::u16string text;
};

TEST(DecodeString, Cases) {
  const TTable table = SampleTable();
  // In the case 61 41 42 61 with alignment 2, the longest match at offset 1 is 41 42, whose length
  // 2 is not the remainder 1. So 41 is escaped and not tried as "x", and 42 has no code. At offset
  // 3 the one-byte 61 fits its remainder 1 and gives "a". With alignment 3, the same two-byte code
  // is accepted at offset 2.
  const std::vector<DecodeCase> cases = {
      {"Empty", "", 1, true, u""},
      {"UnknownByteUpperCase", B({0xAB, 0x0A}), 1, true, u"/AB/0A"},
      {"LongestMatch", B({0x41, 0x42}), 1, true, u"y"},
      {"ShortMatch", B({0x41, 0x41}), 1, true, u"xx"},
      {"EndWinsOverEqualCharacter", B({0x41, 0x43}), 1, true, u"/41/43"},
      {"EndCode", B({0x61, 0x00}), 1, true, u"a/00"},
      {"FirstBreakWithFlag", B({0x61, 0xFE, 0x61}), 1, true, u"a\r\na"},
      {"FirstBreakWithoutFlag", B({0x61, 0xFE, 0x61}), 1, false, u"a/FE\r\na"},
      {"OtherBreakWithFlag", B({0xFD}), 1, true, u"/FD\r\n"},
      {"MultiCharacterText", B({0x62, 0x62}), 1, true, u"bcbc"},
      {"AlignTwoOddOffsetTwoByteEntry", B({0x61, 0x41, 0x42, 0x61}), 2, true, u"a/41/42a"},
      {"AlignTwoOneByteEntryNotTried", B({0x61, 0x41, 0x42, 0x41}), 2, true, u"a/41/42x"},
      {"AlignTwoEvenOffset", B({0x41, 0x42, 0x61}), 2, true, u"ya"},
      {"AlignTwoOddOneByteEntry", B({0x61, 0x61}), 2, true, u"aa"},
      {"AlignTwoNoShorterTry", B({0x61, 0x81, 0x40, 0x00}), 2, true, u"a/81/40/00"},
      {"AlignZeroActsAsOne", B({0x61, 0x41, 0x42}), 0, true, u"ay"},
      {"AlignNegativeActsAsOne", B({0x61, 0x41, 0x42}), -7, true, u"ay"},
      {"AlignThreeOddOffset", B({0x61, 0x41, 0x42, 0x61, 0x41, 0x42}), 3, true, u"a/41/42a/41/42"},
      {"AlignThreeRemainderEqualsLength", B({0x61, 0x61, 0x41, 0x42}), 3, true, u"aay"},
      {"CodeCutOffAtEnd", B({0x81}), 1, true, u"/81"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeString(table, c.raw, c.align, c.flag), c.text);
  }
}

TEST(HexString, EveryByteEscaped) {
  // No table takes part: even a byte that could be a character is escaped, and a zero byte does
  // not end the string.
  EXPECT_EQ(HexString(B({0x41, 0x00, 0xFF})), u"/41/00/FF");
  EXPECT_EQ(HexString(""), u"");
}

struct EncodeCase {
  std::string name;
  std::u16string text;
  bool flag;
  std::string bytes;
};

TEST(EncodeText, Cases) {
  const TTable table = SampleTable();
  // A line end writes the first break, FE, unless the escapes right before it already end with a
  // break code. So "/FD\r\n" stays FD, while "/00\n" gives 00 FE, because 00 is an end and not a
  // break. In "[1/1" the bracket is dropped, and the slash has just one digit after it, so it is
  // looked up as a character and gives 2F.
  const std::vector<EncodeCase> cases = {
      {"Empty", u"", true, ""},
      {"LowerAndUpperEscapes", u"/0a/0A", true, B({0x0A, 0x0A})},
      {"LineBreakWritesFirstBreak", u"a\r\n", true, B({0x61, 0xFE})},
      {"BareLfToo", u"a\n", true, B({0x61, 0xFE})},
      {"EscapedOtherBreakNoSecondCode", u"a/FD\r\n", true, B({0x61, 0xFD})},
      {"EscapedFirstBreakNoSecondCode", u"a/FE\n", true, B({0x61, 0xFE})},
      {"EscapeThenCharacterThenBreak", u"/FDa\n", true, B({0xFD, 0x61, 0xFE})},
      {"EscapeNotABreak", u"/00\n", true, B({0x00, 0xFE})},
      {"FlagOffLineBreakWritesNothing", u"a\r\na", false, B({0x61, 0x61})},
      // A "/" that starts no escape is the table's "/" character.
      {"SlashBeforeNonHexIsACharacter", u"/G1", true, B({0x2F, 0x47, 0x31})},
      {"SlashWithOneCharacter", u"/G", true, B({0x2F, 0x47})},
      {"SlashWithOneHexDigit", u"[1/1", true, B({0x31, 0x2F, 0x31})},
      {"SlashBeforeOneHexDigitAndMore", u"1/1G", true, B({0x31, 0x2F, 0x31, 0x47})},
      {"SlashBeforeSlash", u"//41", true, B({0x2F, 0x41})},
      {"SlashBeforeLineBreak", u"/\n", true, B({0x2F, 0xFE})},
      {"TrailingSlashLookedUp", u"a/", true, B({0x61, 0x2F})},
      {"SlashOnly", u"/", true, B({0x2F})},
      {"MissingCharacterDropped", u"aqa", true, B({0x61, 0x61})},
      {"LongestText", u"bc", true, B({0x62})},
      {"PartialTextDropped", u"b", true, ""},
      {"FirstEntryWinsOnEqualText", u"x", true, B({0x41})},
      {"Japanese", u"あ", true, B({0x81, 0x40})},
      {"CrIgnored", u"\ra\r", true, B({0x61})},
      {"FullWidthDigitIsNotHex", u"/\uFF11\uFF11", true, B({0x2F})},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeText(table, c.text, c.flag), c.bytes);
  }
}

// A slash that starts no escape goes through the table like other characters and is dropped when
// it has no entry. An escape needs no entry: "/15" is the byte 15 even though "1" and "5" have
// codes.
TEST(EncodeText, SlashWithoutATableCharacterIsAnUnknownCharacter) {
  TTable t;
  AddChar(t, "1", u"1");
  AddChar(t, "5", u"5");
  UpdateLengths(t);
  EXPECT_EQ(EncodeText(t, u"[1/5]", true), "15");  // like the brackets, which the table lacks too
  EXPECT_EQ(EncodeText(t, u"/15", true), B({0x15}));
}

// With the flag on a line end asks for the first break code. Where there is none it is passed
// over, and the characters around it end up side by side.
TEST(EncodeText, TableWithoutBreaksWritesNothingForLineEnds) {
  TTable t;
  AddChar(t, "a", u"a");
  UpdateLengths(t);
  EXPECT_EQ(EncodeText(t, u"a\na", true), "aa");
}

TEST(EncodeText, EscapedBreakCodesOfSeveralLengths) {
  TTable t;
  AddChar(t, "a", u"a");
  AddBreak(t, B({0xF0, 0xF1, 0xF2}));  // the first line-break code
  AddBreak(t, B({0xF1}));
  AddBreak(t, B({0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
  UpdateLengths(t);
  const std::string first = B({0xF0, 0xF1, 0xF2});
  // The escaped bytes are compared with the end of each break code in full. F2 F1 ends with the
  // one-byte break F1, so nothing is added. Four F0 bytes are one short of the long code, so the
  // first break follows. In the last case the character "a" cuts the run, which leaves F2 alone to
  // be compared.
  const std::vector<EncodeCase> cases = {
      {"EndsWithFirst", u"/F0/F1/F2\n", true, first},
      {"EndsWithOneByteCode", u"/F2/F1\n", true, B({0xF2, 0xF1})},
      {"EndsWithLongCode", u"/F0/F0/F0/F0/F0\n", true, B({0xF0, 0xF0, 0xF0, 0xF0, 0xF0})},
      {"PartOfLongCode", u"/F0/F0/F0/F0\n", true, B({0xF0, 0xF0, 0xF0, 0xF0}) + first},
      {"PartOfFirst", u"/F1/F2\n", true, B({0xF1, 0xF2}) + first},
      {"CharacterInBetween", u"/F0/F1a/F2\n", true, B({0xF0, 0xF1, 'a', 0xF2}) + first},
  };
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeText(t, c.text, c.flag), c.bytes);
  }
  // A long run of escapes before a line end, against a long line-break code.
  TTable longBreak;
  // The run of escapes below is longer than this code, so its last 3000 bytes must be compared,
  // not the run as a whole.
  AddBreak(longBreak, std::string(3000, '\0'));
  UpdateLengths(longBreak);
  std::u16string text;
  for (int i = 0; i < 5000; ++i) text += u"/00";
  EXPECT_EQ(EncodeText(longBreak, text + u"\n", true), std::string(5000, '\0'));
  // The final 01 spoils the match, so the break is added in full: 5000 + 1 + 3000 = 8001 bytes.
  EXPECT_EQ(EncodeText(longBreak, text + u"/01\n", true),
            std::string(5000, '\0') + '\x01' + std::string(3000, '\0'));
}

TEST(Codec, HugeCodesAndTexts) {
  // A damaged table may hold a code or a text of hundreds of kilobytes; it still matches as any other.
  // (Compared with EXPECT_TRUE so that a failure does not print megabytes.)
  const std::string code(1 << 18, 'A');
  // 1 << 18 is 262144, more than 16 bits can count, so a length kept in a narrower type would show
  // up here.
  const std::u16string text(1 << 18, u'a');
  const std::string breakCode(1 << 18, 'C');
  TTable t;
  AddChar(t, code, u"x");
  AddChar(t, "A", u"y");
  AddChar(t, "B", text);
  AddBreak(t, breakCode);
  UpdateLengths(t);
  // The huge code must beat the one-byte "A" that begins it, while the single A after it still
  // gives "y".
  EXPECT_TRUE(DecodeString(t, code + "AB", 1, true) == u"xy" + text);
  // One byte short of the huge code, so the long match fails at its very end and each A has to be
  // decoded by itself.
  EXPECT_TRUE(DecodeString(t, code.substr(1) + "B", 1, true) == std::u16string(code.size() - 1, u'y') + text);
  // The last "a" only begins the huge text, so it matches nothing and is dropped.
  EXPECT_TRUE(EncodeText(t, u"x" + text + u"a", true) == code + "B");
  EXPECT_TRUE(EncodeText(t, text.substr(1), true).empty());
  EXPECT_TRUE(EncodeText(t, HexString(breakCode) + u"\n", true) == breakCode);
  // With one byte of the break missing, the escapes no longer stand for the line end, and the
  // whole code is written after them.
  EXPECT_TRUE(EncodeText(t, HexString(breakCode.substr(1)) + u"\n", true) == breakCode.substr(1) + breakCode);
}

TEST(Codec, EmptyTable) {
  TTable t;
  EXPECT_EQ(DecodeString(t, B({0x41, 0xFE}), 1, true), u"/41/FE");
  // Without entries "a" and "b" are dropped and the line end writes nothing, but the escape still
  // gives its byte.
  EXPECT_EQ(EncodeText(t, u"ab/41\n", true), "A");
  // With nothing remaining the pointer must not be read, so null is allowed here.
  EXPECT_EQ(FindByCodes(t, nullptr, 0), nullptr);
  EXPECT_EQ(FindByText(t, nullptr, 0), nullptr);
}

// A decoded "/" followed by two hexadecimal digits would be read back as an escape: 2F 31 31 as
// "/11" would become the single byte 11. The decoder therefore writes the code of the slash
// itself, "/2F11". Where the next two units are not both digits, the plain slash stays.
TEST(DecodeString, SlashCharacterBeforeTwoHexDigitsIsEscaped) {
  const TTable table = SampleTable();
  const std::vector<DecodeCase> cases = {
      {"BeforeDigits", B({0x2F, 0x31, 0x31}), 1, true, u"/2F11"},
      {"BeforeLetterDigits", B({0x2F, 0x61, 0x31}), 1, true, u"/2Fa1"},
      {"BeforeOneDigit", B({0x2F, 0x31, 0x47}), 1, true, u"/1G"},
      {"AtTheEnd", B({0x61, 0x2F}), 1, true, u"a/"},
      {"BeforeOneDigitAtTheEnd", B({0x2F, 0x31}), 1, true, u"/1"},
      {"BeforeAnEscape", B({0x2F, 0x99}), 1, true, u"//99"},
      {"BeforeALineBreak", B({0x2F, 0xFE}), 1, true, u"/\r\n"},
      {"TwoSlashes", B({0x2F, 0x2F, 0x31, 0x61}), 1, true, u"//2F1a"},
      {"BeforeTheHexLettersOfALongerText", B({0x2F, 0x62}), 1, true, u"/2Fbc"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeString(table, c.raw, c.align, c.flag), c.text);
    EXPECT_EQ(EncodeText(table, c.text, c.flag), c.raw) << "encoding gives the bytes back";
  }
  // A text that begins with "/" and holds the digits itself.
  TTable t;
  // This text holds its own two digits, so it is written as "/80" whatever follows. "/G" can't be
  // taken for an escape and stays text.
  AddChar(t, "\x80", u"/AB");
  AddChar(t, "\x81", u"/G");
  AddChar(t, "1", u"1");
  UpdateLengths(t);
  EXPECT_EQ(DecodeString(t, "\x80\x81", 1, true), u"/80/G");
  EXPECT_EQ(DecodeString(t, "\x81\x31", 1, true), u"/G1");
  EXPECT_EQ(EncodeText(t, u"/80/G", true), "\x80\x81");
}

TEST(Codec, FlagOnRoundTrip) {
  const TTable table = SampleTable();
  // Holds both breaks, a two-byte code, a byte without a code and an end. FE comes out as a bare
  // line end, while FD keeps its escape, which tells the encoder not to write FE for that line
  // end.
  const std::string raw = B({0x61, 0xFE, 0x61, 0xFD, 0x41, 0x42, 0x99, 0x00});
  const std::u16string text = DecodeString(table, raw, 1, true);
  EXPECT_EQ(text, u"a\r\na/FD\r\ny/99/00");
  EXPECT_EQ(EncodeText(table, text, true), raw);
}

TEST(Codec, IndexFollowsTableChanges) {
  TTable t;
  AddChar(t, "A", u"x");
  UpdateLengths(t);
  EXPECT_EQ(DecodeString(t, "AB", 1, true), u"x/42");
  // The returned pointer is used to edit the entry and to remove it, and must not be used after
  // RemoveTableItem.
  TTableItem* ab = AddChar(t, "AB", u"y");
  UpdateLengths(t);
  EXPECT_EQ(DecodeString(t, "AB", 1, true), u"y");
  ab->Code = "BB";  // edited in place, then lengths updated as the model asks
  ab->Text = u"w";
  UpdateLengths(t);
  // The old code AB must be gone from the lookup as well: A matches alone again and 42 is escaped.
  EXPECT_EQ(DecodeString(t, "AB", 1, true), u"x/42");
  EXPECT_EQ(DecodeString(t, "BB", 1, true), u"w");
  EXPECT_EQ(EncodeText(t, u"w", true), "BB");
  RemoveTableItem(t, ab);
  UpdateLengths(t);
  EXPECT_EQ(DecodeString(t, "BB", 1, true), u"/42/42");
  EXPECT_EQ(EncodeText(t, u"w", true), "");
}

// The index is keyed on a revision that never repeats. A list replaced by another one with as many
// entries and as many changes behind it would have given the old sum of generations again (and the
// same counts), so the index of the first list would have decoded the second; a list moved away
// leaves an empty one that must not decode through the old index either.
TEST(Codec, IndexIsRebuiltWhenEqualEditCountsGiveADifferentTable) {
  TTable t;
  AddChar(t, "A", u"x");
  UpdateLengths(t);
  EXPECT_EQ(DecodeString(t, "A", 1, true), u"x");
  const uint64_t before = t.Revision();

  // Filled without the table's own functions, and UpdateLengths is not called after the move. The
  // stored maxima still fit, since both lists hold one code of one byte and one text of one unit.
  OwnedList<TTableItem> other;
  TTableItem* item = other.Add();
  item->Code = "A";
  item->Text = u"y";
  t.Chars = std::move(other);
  EXPECT_GT(t.Revision(), before);
  EXPECT_EQ(DecodeString(t, "A", 1, true), u"y");
  EXPECT_EQ(EncodeText(t, u"y", true), "A");

  OwnedList<TTableItem> taken = std::move(t.Chars);
  EXPECT_TRUE(t.Chars.Empty());
  EXPECT_EQ(DecodeString(t, "A", 1, true), u"/41");
  // Moving the list back must bring its entry back into the lookup, again without an update of the
  // lengths.
  t.Chars = std::move(taken);
  EXPECT_EQ(DecodeString(t, "A", 1, true), u"y");
}

TEST(Codec, StaleMaximaLimitTheLookup) {
  TTable t;
  AddChar(t, "A", u"x");
  UpdateLengths(t);
  AddChar(t, "AB", u"y");  // lengths not updated: the longest code is still taken as 1 byte
  EXPECT_EQ(DecodeString(t, "AB", 1, true), u"x/42");
  AddChar(t, "C", u"yz");  // the longest text is still taken as 1 unit
  // With the longest text taken as one unit, "yz" is not tried as a whole: "y" gives AB and "z" is
  // dropped.
  EXPECT_EQ(EncodeText(t, u"yz", true), "AB");
  UpdateLengths(t);
  EXPECT_EQ(DecodeString(t, "AB", 1, true), u"y");
  EXPECT_EQ(EncodeText(t, u"yz", true), "C");
}

TEST(FindByCodes, PrecedenceAndBounds) {
  TTable t;
  TTableItem* c1 = AddChar(t, "AB", u"c");
  AddChar(t, "AB", u"d");
  TTableItem* b = AddBreak(t, "AB");
  TTableItem* e = AddEnd(t, "A");
  UpdateLengths(t);
  const std::string data = "ABC";
  // The second argument is how many bytes the lookup may see, which can be fewer than the data
  // holds.
  const auto at = [&](size_t pos, size_t n) {
    return FindByCodes(t, reinterpret_cast<const uint8_t*>(data.data()) + pos, n);
  };
  EXPECT_EQ(at(0, 3), b);  // two bytes beat one; the break beats the characters
  EXPECT_EQ(at(0, 1), e);  // only one byte remains
  EXPECT_EQ(at(1, 2), nullptr);
  RemoveTableItem(t, b);
  UpdateLengths(t);
  // With the break gone, the two characters with code AB are left, and the one added first is
  // returned.
  EXPECT_EQ(at(0, 2), c1);
}

TEST(EncodeStrings, OutputTableOrOriginals) {
  const TTable table = SampleTable();
  TPointer pointer;
  // A pointer without a string list gives no value, which callers can tell apart from the empty
  // list that an empty set of strings gives below.
  EXPECT_FALSE(EncodeStrings(&table, pointer, true).has_value());
  pointer.Strings.emplace();
  ASSERT_TRUE(EncodeStrings(&table, pointer, true).has_value());
  EXPECT_TRUE(EncodeStrings(&table, pointer, true)->empty());
  TString* s1 = AddString(pointer);
  s1->Original = B({1, 2});
  s1->Translation = u"a\n";
  TString* s2 = AddString(pointer);
  s2->Original = B({3});
  s2->Translation = u"/00";
  // With the flag on, the line end in the first translation adds the first break FE; without it
  // only 61 remains. The escape in the second is written either way.
  EXPECT_EQ(*EncodeStrings(&table, pointer, true), (std::vector<Bytes>{B({0x61, 0xFE}), B({0x00})}));
  EXPECT_EQ(*EncodeStrings(&table, pointer, false), (std::vector<Bytes>{B({0x61}), B({0x00})}));
  // Without a table the translations are ignored and the original bytes are returned.
  EXPECT_EQ(*EncodeStrings(nullptr, pointer, true), (std::vector<Bytes>{B({1, 2}), B({3})}));
}

// Strings are compared whole, so "a" is not found in "ab". A repeated string gives its first
// position, and -1 means that none is equal.
TEST(IndexOfString, FirstEqual) {
  const std::vector<Bytes> list = {"ab", B({0}), "ab", ""};
  EXPECT_EQ(IndexOfString(list, "ab"), 0);
  EXPECT_EQ(IndexOfString(list, B({0})), 1);
  EXPECT_EQ(IndexOfString(list, ""), 3);
  EXPECT_EQ(IndexOfString(list, "a"), -1);
  EXPECT_EQ(IndexOfString({}, "a"), -1);
  EXPECT_EQ(IndexOfString({}, ""), -1);
}

}  // namespace
}  // namespace mv
