// The indexed codec against a plain walk over the lists, written the obvious way, on many random
// tables and inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/hexunit.h"
#include "tables/codec.h"

namespace mv {
namespace {

// The reference for FindByCodes. It tries the longest length first, and at each length the ends,
// then the breaks, then the characters, each list from its front. So a longer code beats a shorter
// one, and among equal codes an end beats a break, a break beats a character and an earlier entry
// beats a later one.
const TTableItem* OracleFindByCodes(const TTable& t, const uint8_t* data, size_t remaining) {
  if (remaining == 0) return nullptr;
  // The limit comes from the stored maxima, not from the codes themselves, so stale maxima hide
  // entries here just as they must in the indexed lookup. One limit serves the three lists: with
  // MaxCharCode 2 and MaxEndCode 4, a character code of three bytes is still found.
  int64_t limit = std::max({t.MaxEndCode, t.MaxBreakCode, t.MaxCharCode});
  // Without this clamp memcmp could read past the end of the input when a code is longer than what
  // remains.
  if (limit > static_cast<int64_t>(remaining)) limit = static_cast<int64_t>(remaining);
  for (int64_t n = limit; n >= 1; --n)
    for (const OwnedList<TTableItem>* list : {&t.Ends, &t.Breaks, &t.Chars})
      for (const TTableItem& item : *list)
        if (static_cast<int64_t>(item.Code.size()) == n &&
            std::memcmp(item.Code.data(), data, item.Code.size()) == 0)
          return &item;
  return nullptr;
}

// The reference for FindByText: the longest text wins, and of equal texts the entry that comes
// first. Only characters are searched, since breaks and ends have no text to look up, and a stored
// MaxCharText that is too small hides the longer texts.
const TTableItem* OracleFindByText(const TTable& t, const char16_t* text, size_t remaining) {
  int64_t m = std::min<int64_t>(static_cast<int64_t>(remaining), t.MaxCharText);
  for (int64_t n = m; n >= 1; --n)
    for (const TTableItem& item : t.Chars)
      if (static_cast<int64_t>(item.Text.size()) == n &&
          std::u16string_view(text, item.Text.size()) == item.Text)
        return &item;
  return nullptr;
}

// Writes one byte as "/" and two upper-case digits: for 0x0A the high half is 0 and the low half
// is 10, which gives "/0A".
std::u16string Escape(uint8_t b) {
  const char16_t* digits = u"0123456789ABCDEF";
  return {u'/', digits[b >> 4], digits[b & 15]};
}

// Small letters count as digits because the encoder reads "/0a" as an escape too, so a "/" before
// them is just as ambiguous.
bool IsHex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Works in two passes. The first walks the bytes and gathers pieces of text, the second joins
// them. A "/" character can't be settled in the first pass, because the two units that decide its
// form may come from codes that are not yet decoded.
std::u16string OracleDecode(const TTable& t, std::string_view raw, int32_t align, bool flag) {
  // Zero and negative alignments act as 1, which also keeps the remainder below from dividing by
  // zero.
  const int64_t alignment = align < 1 ? 1 : align;
  // The text piece by piece; a character whose text starts with "/" and is followed by two
  // hexadecimal digits in the whole text is written as the escapes of its code instead.
  std::vector<std::u16string> pieces;
  std::vector<const TTableItem*> slashes;  // per piece: the character, when its text starts with "/"
  std::u16string out;
  // Closes the plain text gathered so far, so that a character starting with "/" gets a piece of
  // its own. Both vectors grow together, since the second pass reads them by the same index.
  const auto flush = [&] {
    if (out.empty()) return;
    pieces.push_back(out);
    slashes.push_back(nullptr);
    out.clear();
  };
  size_t pos = 0;
  while (pos < raw.size()) {
    const uint8_t* at = reinterpret_cast<const uint8_t*>(raw.data()) + pos;
    const TTableItem* item = OracleFindByCodes(t, at, raw.size() - pos);
    if (item) {
      const int64_t n = static_cast<int64_t>(item->Code.size());
      const int64_t r = static_cast<int64_t>(pos) % alignment;
      // A match counts at a multiple of the alignment, or where the remainder equals the length of
      // the code. With alignment 2 at offset 1, a one-byte code passes (1 == 1) but a two-byte
      // code does not. No shorter code is tried then: the byte is escaped below.
      if (r == 0 || r == n) {
        if (item->Kind == kindChar && !item->Text.empty() && item->Text[0] == u'/') {
          flush();
          pieces.push_back(item->Text);
          slashes.push_back(item);
        } else if (item->Kind == kindChar) {
          out += item->Text;
        } else if (item->Kind == kindEnd) {
          // An end code has no text of its own, so its bytes are written as escapes, which the
          // encoder turns back into the same bytes.
          for (char c : item->Code) out += Escape(static_cast<uint8_t>(c));
        } else {
          // Just the first break may appear as a bare line end, because that is the code the
          // encoder writes for one. Another break, or the first one without the flag, keeps its
          // escapes before the line end so that its bytes are not lost.
          if (!(flag && item == t.Breaks.First()))
            for (char c : item->Code) out += Escape(static_cast<uint8_t>(c));
          out += u"\r\n";
        }
        pos += static_cast<size_t>(n);
        continue;
      }
    }
    // Reached when no code matches or the alignment refuses the match. It steps over a single
    // byte, so a code may still begin at the next one.
    out += Escape(*at);
    ++pos;
  }
  flush();
  std::u16string text;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (slashes[i]) {
      // The units after the slash come first from the character's own text and then from later
      // pieces, so a text "/AB" is decided by itself. A later slash piece begins with "/" whether
      // or not it is escaped, so its own outcome can't change this one.
      std::u16string after = pieces[i].substr(1);
      for (size_t k = i + 1; k < pieces.size() && after.size() < 2; ++k) after += pieces[k];
      if (after.size() >= 2 && IsHex(after[0]) && IsHex(after[1])) {
        // Left as it is, the slash would read back as an escape: code 2F followed by "11" would
        // give "/11", a single byte. Writing "/2F11" keeps the three bytes.
        for (char c : slashes[i]->Code) text += Escape(static_cast<uint8_t>(c));
        continue;
      }
    }
    text += pieces[i];
  }
  return text;
}

// The reference for EncodeText. While out collects the result, buffer holds just the bytes of the
// escapes written since the last character or line end. A line end looks at buffer to see whether
// its break code has already been spelled out.
std::string OracleEncode(const TTable& t, std::u16string_view text, bool flag) {
  std::string out, buffer;
  size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    // A CR writes nothing and leaves buffer alone, so "/FD\r\n" is treated like "/FD\n".
    if (c == u'\r') {
      ++i;
    } else if (c == u'\n') {
      if (flag && t.BreakCount() > 0) {
        // Whichever break code the escapes end with, it stands for this line end. With breaks FE
        // and FD, "/FD\n" gives FD alone, not FD FE.
        bool endsWithBreak = false;
        for (const TTableItem& b : t.Breaks)
          if (!b.Code.empty() && buffer.size() >= b.Code.size() &&
              buffer.compare(buffer.size() - b.Code.size(), b.Code.size(), b.Code) == 0)
            endsWithBreak = true;
        if (!endsWithBreak) out += t.Breaks.First()->Code;
      }
      // The escapes have served this line end. If they were kept, "/FE\n\n" would give one FE
      // instead of two.
      buffer.clear();
      ++i;
    } else if (c == u'/' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) {
      // Escapes bypass the table, so they can write bytes that no entry has: "/1A" gives 1 * 16 +
      // 10 = 26.
      const char b = static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      out += b;
      buffer += b;
      i += 3;
    } else {
      // Anything that is not an escape ends the run, even a character that the table lacks and
      // that is dropped below.
      buffer.clear();
      // The match may reach over units that would mean something else on their own: a table text
      // "a\n" takes the line end with it. A text that begins with CR or LF is never found this
      // way, as those units are handled above.
      const TTableItem* item = OracleFindByText(t, text.data() + i, text.size() - i);
      if (item) {
        out += item->Code;
        i += item->Text.size();
      } else {
        ++i;
      }
    }
  }
  return out;
}

// Draws from an engine with a fixed seed, so a round that fails fails again on the next run of the
// same build.
class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  // Needs n of at least 1. With 0 the upper bound would wrap to the largest size_t, so callers
  // test for an empty list before they pick from it.
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(engine_); }
  bool Chance(int percent) { return Below(100) < static_cast<size_t>(percent); }

 private:
  std::mt19937 engine_;
};

// Few distinct bytes make random codes meet in random input often. The string is built from a list
// of characters because a plain literal would end at its leading zero byte.
const std::string kByteAlphabet = {'\x00', '\x01', 'A', 'B', '/', '\xFE', '\xFF'};
// Holds "/", several hexadecimal digits, CR and LF, so that chance pieces often form escapes,
// halves of escapes and line ends.
const std::u16string kTextAlphabet = u"ab/A1\u0416\r\n";

std::string RandomCode(Random& r) {
  std::string code;
  const size_t length = 1 + r.Below(4);
  for (size_t i = 0; i < length; ++i)
    code += r.Chance(85) ? kByteAlphabet[r.Below(kByteAlphabet.size())] : static_cast<char>(r.Below(256));
  return code;
}

std::u16string RandomText(Random& r, size_t maxLength) {
  std::u16string text;
  const size_t length = 1 + r.Below(maxLength);
  for (size_t i = 0; i < length; ++i) text += kTextAlphabet[r.Below(kTextAlphabet.size())];
  return text;
}

// Any of the three lists may stay empty. Lengths are updated before the maxima are disturbed,
// since a later UpdateLengths would repair them and the stale cases would be gone.
void FillRandomTable(TTable& t, Random& r) {
  const size_t chars = r.Below(40), breaks = r.Below(4), ends = r.Below(4);
  std::vector<std::string> codes;
  const auto code = [&] {
    // Reuse a code now and then, so equal codes meet within a list and across lists.
    if (!codes.empty() && r.Chance(25)) return codes[r.Below(codes.size())];
    codes.push_back(RandomCode(r));
    return codes.back();
  };
  for (size_t i = 0; i < chars; ++i) AddChar(t, code(), RandomText(r, 3));
  for (size_t i = 0; i < breaks; ++i) AddBreak(t, code());
  for (size_t i = 0; i < ends; ++i) AddEnd(t, code());
  UpdateLengths(t);
  // Now and then the maxima are stale: entries added without an update, or a maximum off.
  if (r.Chance(15)) AddChar(t, RandomCode(r) + RandomCode(r), RandomText(r, 5));
  // The new maximum may be too small and hide entries, or larger than needed. Either way the
  // indexed lookup has to give the answer of the plain walk.
  if (r.Chance(10)) t.MaxCharCode = static_cast<int32_t>(r.Below(5));
  if (r.Chance(10)) t.MaxEndCode = static_cast<int32_t>(r.Below(9));
  if (r.Chance(10)) t.MaxCharText = static_cast<int32_t>(r.Below(4));
}

// Strings together pieces the encoder treats differently, and now and then returns the decoded
// text instead, so that what DecodeString really writes is encoded as well.
std::u16string RandomEncoderInput(Random& r, const TTable& t, const std::u16string& decoded) {
  std::u16string text;
  const size_t pieces = r.Below(20);
  for (size_t i = 0; i < pieces; ++i) {
    switch (r.Below(5)) {
      case 0:
        if (t.CharCount() > 0)
          text += t.Chars.At(static_cast<int>(r.Below(static_cast<size_t>(t.CharCount()))))->Text;
        break;
      case 1:
        text += Escape(static_cast<uint8_t>(kByteAlphabet[r.Below(kByteAlphabet.size())]));
        break;
      case 2:
        text += r.Chance(50) ? u"\r\n" : u"\n";
        break;
      case 3:
        // Half an escape may be completed by the next piece: "/0" followed by "A" becomes the byte
        // 0A.
        text += r.Chance(50) ? u"/" : u"/0";
        break;
      default:
        text += RandomText(r, 3);
        break;
    }
  }
  return r.Chance(30) ? decoded : text;
}

TEST(CodecOracle, IndexedCodecMatchesPlainWalk) {
  Random r(20261217);
  for (int round = 0; round < 1000; ++round) {
    TTable t;
    FillRandomTable(t, r);
    for (int input = 0; input < 6; ++input) {
      std::string raw;
      const size_t size = r.Below(40);
      for (size_t i = 0; i < size; ++i)
        raw += r.Chance(90) ? kByteAlphabet[r.Below(kByteAlphabet.size())] : static_cast<char>(r.Below(256));
      // Alignment 2 stands twice to be drawn more often; 0 and -3 have to act as 1.
      const int32_t aligns[] = {1, 2, 2, 0, -3, 3};
      const int32_t align = aligns[r.Below(6)];
      const bool flag = r.Chance(60);
      SCOPED_TRACE("round " + std::to_string(round) + " input " + std::to_string(input));

      // The loop includes the end of the input, where nothing remains and both lookups must return
      // null. Pointers are compared, not contents, so of several equal codes the same entry must
      // be chosen.
      for (size_t pos = 0; pos <= raw.size(); ++pos) {
        const uint8_t* at = reinterpret_cast<const uint8_t*>(raw.data()) + pos;
        ASSERT_EQ(FindByCodes(t, at, raw.size() - pos), OracleFindByCodes(t, at, raw.size() - pos));
      }
      const std::u16string decoded = DecodeString(t, raw, align, flag);
      ASSERT_EQ(decoded, OracleDecode(t, raw, align, flag));

      const std::u16string text = RandomEncoderInput(r, t, decoded);
      for (size_t pos = 0; pos <= text.size(); ++pos)
        ASSERT_EQ(FindByText(t, text.data() + pos, text.size() - pos),
                  OracleFindByText(t, text.data() + pos, text.size() - pos));
      ASSERT_EQ(EncodeText(t, text, flag), OracleEncode(t, text, flag));
    }
  }
}

// Codes and texts longer than the index spells out node by node, sharing long beginnings.
TEST(CodecOracle, LongCodesAndTexts) {
  // With just three different bytes and three units, codes and texts agree over long stretches
  // before they differ.
  Random r(4242);
  const std::string bytes = {'\x00', 'A', '\xFE'};
  const std::u16string units = u"ab/";
  for (int round = 0; round < 300; ++round) {
    TTable t;
    std::vector<std::string> codes;
    std::vector<std::u16string> texts;
    const auto code = [&] {
      if (!codes.empty() && r.Chance(20)) return codes[r.Below(codes.size())];
      // Half the time a code starts as a copy of an earlier one and is lengthened, which makes one
      // code the beginning of another. If the copy already has n bytes or more, it is added again
      // unchanged.
      std::string c = codes.empty() || r.Chance(50) ? "" : codes[r.Below(codes.size())];
      for (size_t n = 1 + r.Below(20); c.size() < n;) c += bytes[r.Below(bytes.size())];
      codes.push_back(c.substr(0, 24));
      return codes.back();
    };
    const auto text = [&] {
      std::u16string x = texts.empty() || r.Chance(50) ? u"" : texts[r.Below(texts.size())];
      for (size_t n = 1 + r.Below(24); x.size() < n;) x += units[r.Below(units.size())];
      texts.push_back(x.substr(0, 30));
      return texts.back();
    };
    for (size_t i = r.Below(30); i > 0; --i) AddChar(t, code(), text());
    for (size_t i = r.Below(4); i > 0; --i) AddBreak(t, code());
    for (size_t i = r.Below(4); i > 0; --i) AddEnd(t, code());
    UpdateLengths(t);
    if (r.Chance(15)) t.MaxCharCode = static_cast<int32_t>(r.Below(24));
    if (r.Chance(15)) t.MaxCharText = static_cast<int32_t>(r.Below(30));
    SCOPED_TRACE("round " + std::to_string(round));

    std::string raw;
    // Mostly whole codes, since single random bytes would rarely spell out a long one.
    for (size_t i = r.Below(8); i > 0; --i)
      raw += codes.empty() || r.Chance(20) ? std::string(1, bytes[r.Below(bytes.size())])
                                           : codes[r.Below(codes.size())];
    for (size_t pos = 0; pos <= raw.size(); ++pos) {
      const uint8_t* at = reinterpret_cast<const uint8_t*>(raw.data()) + pos;
      ASSERT_EQ(FindByCodes(t, at, raw.size() - pos), OracleFindByCodes(t, at, raw.size() - pos));
    }
    const int32_t align = r.Chance(70) ? 1 : 2;
    const bool flag = r.Chance(60);
    const std::u16string decoded = DecodeString(t, raw, align, flag);
    ASSERT_EQ(decoded, OracleDecode(t, raw, align, flag));

    std::u16string in;
    for (size_t i = r.Below(8); i > 0; --i)
      in += texts.empty() || r.Chance(20) ? std::u16string(1, units[r.Below(units.size())])
            : r.Chance(15)                ? u"/FE\n"
                                          : texts[r.Below(texts.size())];
    for (size_t pos = 0; pos <= in.size(); ++pos)
      ASSERT_EQ(FindByText(t, in.data() + pos, in.size() - pos),
                OracleFindByText(t, in.data() + pos, in.size() - pos));
    for (const std::u16string& x : {in, decoded}) ASSERT_EQ(EncodeText(t, x, flag), OracleEncode(t, x, flag));
  }
}

// Tables of one-byte codes whose texts are single distinct characters other than CR and LF ("/" and
// hexadecimal digits included), with no end code that is also a line-break code: every raw string
// decodes to a text that encodes back to the same bytes.
TEST(CodecOracle, DecodingThenEncodingGivesTheBytesBack) {
  Random r(1105);
  const std::u16string units = u"/0129AFafGxz\u0416 ";
  for (int round = 0; round < 2000; ++round) {
    TTable t;
    std::u16string used;
    // Texts must differ: two codes with the text "G" would both be encoded as the first of them.
    // Codes may repeat, because decoding then picks the first entry and never shows the text of
    // the other.
    for (size_t i = r.Below(14); i > 0; --i) {
      const char16_t unit = units[r.Below(units.size())];
      if (used.find(unit) != std::u16string::npos) continue;
      used += unit;
      AddChar(t, std::string(1, kByteAlphabet[r.Below(kByteAlphabet.size())]), std::u16string(1, unit));
    }
    // Why a code may not be both: take first break 01, and FE as both a break and an end. Bytes FE
    // 01 decode to "/FE\r\n", as the end wins, and encoding sees the break FE already written and
    // loses the 01.
    std::string controls;
    for (size_t i = r.Below(3); i > 0; --i) {
      const char code = kByteAlphabet[r.Below(kByteAlphabet.size())];
      if (controls.find(code) != std::string::npos) continue;  // an end code that is also a break
      controls += code;
      if (r.Chance(50))
        AddEnd(t, std::string(1, code));
      else
        AddBreak(t, std::string(1, code));
    }
    UpdateLengths(t);
    std::string raw;
    for (size_t i = r.Below(24); i > 0; --i) raw += kByteAlphabet[r.Below(kByteAlphabet.size())];
    const bool flag = r.Chance(50);
    SCOPED_TRACE("round " + std::to_string(round));
    const std::u16string text = DecodeString(t, raw, 1, flag);
    ASSERT_EQ(text, OracleDecode(t, raw, 1, flag));
    ASSERT_EQ(EncodeText(t, text, flag), raw);
  }
}

TEST(CodecOracle, LargeTwoByteTable) {
  // The size of real tables: thousands of two-byte characters beside one-byte ones.
  Random r(7);
  TTable t;
  // Lead bytes run from 80 to 9B, as 6999 / 256 is 27, so the codes are distinct: entry 300 gets
  // 81 2C. Each seventh text has a second unit, so the text lookup must try more than one length.
  for (int i = 0; i < 7000; ++i) {
    const std::string code = {static_cast<char>(0x80 + i / 256 % 64), static_cast<char>(i % 256)};
    AddChar(t, code, std::u16string(1, static_cast<char16_t>(0x4E00 + i)) + (i % 7 == 0 ? u"x" : u""));
  }
  for (int b = 0x20; b < 0x80; ++b)
    AddChar(t, std::string(1, static_cast<char>(b)), std::u16string(1, char16_t(b)));
  AddBreak(t, "\x0A");
  AddEnd(t, std::string(1, '\0'));
  UpdateLengths(t);
  std::string raw;
  // Random bytes also hit values from 9C up, which begin no code here and must come out as
  // escapes.
  for (int i = 0; i < 1500; ++i) raw += static_cast<char>(r.Below(256));
  const std::u16string decoded = DecodeString(t, raw, 1, true);
  EXPECT_EQ(decoded, OracleDecode(t, raw, 1, true));
  EXPECT_EQ(EncodeText(t, decoded, true), OracleEncode(t, decoded, true));
}

}  // namespace
}  // namespace mv
