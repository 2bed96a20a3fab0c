/*
 * Checks the parsing of decimal and hexadecimal numbers, the stricter yes-or-no checks on number
 * text, the characters allowed in file names and the choice of Russian plural forms. Parsing
 * returns a status and a value together, and the tests look at both. Most checks run over tables
 * of inputs, and a failure names the row it came from.
 */
#include "support/hexunit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

// One row of the parsing table. Rows with a failing status expect the value 0.
struct NumberCase {
  std::string name;
  std::string input;
  NumberStatus status;
  int32_t value;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NumberCase. A failure then prints the row's name instead of its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseNumberTest : public ::testing::TestWithParam<NumberCase> {};

// The value is checked on failure too: "12a" must give 0, not the 12 read before the bad letter.
TEST_P(ParseNumberTest, ValueAndStatus) {
  const NumberCase& c = GetParam();
  const ParsedNumber r = ParseNumber(c.input);
  EXPECT_EQ(r.Status, c.status);
  EXPECT_EQ(r.Value, c.value);
}

// The prefix decides which failure is reported: text starting with h fails as BadHex, while a bad
// $ form fails as BadDecimal. Hexadecimal digits fill a 32-bit pattern, so hFFFFFFFF is -1, but
// decimal 2147483648 is out of range and refused. The last argument turns row names into test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParseNumberTest,
                         ::testing::ValuesIn(std::vector<NumberCase>{
                             {"HexLower", "h1F", NumberStatus::Ok, 31},
                             {"HexZero", "H0", NumberStatus::Ok, 0},
                             {"HexAllOnesIsMinusOne", "hFFFFFFFF", NumberStatus::Ok, -1},
                             {"HexMixedCase", "hDeadBeef", NumberStatus::Ok,
                              static_cast<int32_t>(0xDEADBEEFu)},
                             {"HexNineDigits", "h123456789", NumberStatus::BadHex, 0},
                             {"HexAlone", "h", NumberStatus::BadHex, 0},
                             {"HexBadDigit", "h1G", NumberStatus::BadHex, 0},
                             {"HexWithSpace", "h 1", NumberStatus::BadHex, 0},
                             {"Decimal", "12", NumberStatus::Ok, 12},
                             {"Negative", "-5", NumberStatus::Ok, -5},
                             {"Plus", "+7", NumberStatus::Ok, 7},
                             {"Empty", "", NumberStatus::BadDecimal, 0},
                             {"LeadingSpaces", "  42", NumberStatus::Ok, 42},
                             {"TrailingSpace", "42 ", NumberStatus::BadDecimal, 0},
                             {"SignAlone", "-", NumberStatus::BadDecimal, 0},
                             {"Letters", "12a", NumberStatus::BadDecimal, 0},
                             {"DollarHex", "$1F", NumberStatus::Ok, 31},
                             {"XHex", "x10", NumberStatus::Ok, 16},
                             {"UpperXHex", "X10", NumberStatus::Ok, 16},
                             {"ZeroXHex", "0x10", NumberStatus::Ok, 16},
                             {"NegativeDollarHex", "-$10", NumberStatus::Ok, -16},
                             {"DollarAllOnes", "$FFFFFFFF", NumberStatus::Ok, -1},
                             {"DollarTooLong", "$100000000", NumberStatus::BadDecimal, 0},
                             {"DollarAlone", "$", NumberStatus::BadDecimal, 0},
                             {"Int32Max", "2147483647", NumberStatus::Ok, 2147483647},
                             {"Int32Min", "-2147483648", NumberStatus::Ok, INT32_MIN},
                             {"AboveInt32", "2147483648", NumberStatus::BadDecimal, 0},
                             {"BelowInt32", "-2147483649", NumberStatus::BadDecimal, 0},
                             {"ManyDigits", "99999999999999999999999999", NumberStatus::BadDecimal, 0},
                             {"LeadingZeros", "0000000000000000000012", NumberStatus::Ok, 12},
                         }),
                         [](const auto& info) { return info.param.name; });

// A failed parse must leave nothing behind that spoils the next one.
TEST(ParseNumber, DecimalAfterFailedHexIsOk) {
  EXPECT_EQ(ParseNumber("h123456789").Status, NumberStatus::BadHex);
  const ParsedNumber r = ParseNumber("12");
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.Value, 12);
}

// ParseHex takes bare digits. No digits at all is Ok with value 0 here, whereas "h" alone is
// BadHex for ParseNumber. Eight digits fit and nine are refused.
TEST(ParseHex, EdgeCases) {
  EXPECT_TRUE(ParseHex("").Ok());
  EXPECT_EQ(ParseHex("").Value, 0);
  EXPECT_EQ(ParseHex("FFFFFFFF").Unsigned(), 4294967295u);
  EXPECT_EQ(ParseHex("123456789").Status, NumberStatus::BadHex);
  EXPECT_EQ(ParseHex("\xD0\x90").Status, NumberStatus::BadHex);  // Cyrillic А
}

// The function has no failure result. For the non-digits tried here it gives the character code
// less 87, which lies above 15: 'g' is 103 and gives 16.
TEST(HexDigitValue, DigitsAndOthers) {
  EXPECT_EQ(HexDigitValue('0'), 0);
  EXPECT_EQ(HexDigitValue('9'), 9);
  EXPECT_EQ(HexDigitValue('A'), 10);
  EXPECT_EQ(HexDigitValue('F'), 15);
  EXPECT_EQ(HexDigitValue('a'), 10);
  EXPECT_EQ(HexDigitValue('f'), 15);
  EXPECT_EQ(HexDigitValue('g'), 'g' - 87);
  EXPECT_EQ(HexDigitValue(u'\x0410'), 0x410 - 87);
  EXPECT_EQ(HexDigitValue('\xFF'), 0xFF - 87);  // a high byte is not negative
}

// A row with isUnsigned set has isNumber set as well; only the negative number is a number but not
// unsigned.
struct CheckCase {
  std::string input;
  bool isNumber;
  bool isUnsigned;
};

// These checks are narrower than ParseNumber: "+1" and " 1" are refused, although ParseNumber
// takes "+7" and "  42". Ten decimal digits pass and eleven do not, and a minus cannot stand
// before h.
TEST(IsNumber, AcceptsAndRejects) {
  const std::vector<CheckCase> cases = {
      {"-1234567890", true, false}, {"hDEADBEEF", true, true},
      {"H0", true, true},           {"0", true, true},
      {"1234567890", true, true},   {"-", false, false},
      {"h", false, false},          {"12a", false, false},
      {"h123456789", false, false}, {"12345678901", false, false},
      {"", false, false},           {"-h1", false, false},
      {"+1", false, false},         {" 1", false, false},
      {"hG", false, false},         {"--1", false, false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(IsNumber(c.input), c.isNumber);
    EXPECT_EQ(IsUnsignedNumber(c.input), c.isUnsigned);
  }
}

// Only the characters count, so an empty name passes, as do spaces and letters beyond ASCII.
TEST(IsFileName, ForbiddenCharacters) {
  for (const char* bad : {"a:b", "a|b", "a\"b", "a*b", "a/b", "a<b", "a>b", "a?b", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsFileName(bad));
  }
  for (const char* good : {"", "Главное меню", "table 1.tbl", "日本語"}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(IsFileName(good));
  }
}

// The forms are passed in the order one, many, few. Mixing up the last two would compile and give
// wrong words.
TEST(Plural, RussianForms) {
  for (int64_t n : {1, 5, 11, 12, 21, 111, 0, 13, 14, 25, 1011}) {
    SCOPED_TRACE(n);
    // 21 ends in 1 and takes "one"; 11, 111 and 1011 leave 11 after division by 100 and take
    // "many".
    const std::string expected = (n % 10 == 1 && n % 100 != 11) ? "one" : "many";
    EXPECT_EQ(Plural(n, "one", "many", "few"), expected);
  }
  for (int64_t n : {2, 3, 4, 22, 104, 1002}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Plural(n, "one", "many", "few"), "few");
  }
  for (int64_t n : {1, 5, 11, 12, 21, 111}) EXPECT_EQ(Plural(n, u"байт", u"байт", u"байта"), u"байт");
  for (int64_t n : {2, 3, 4, 22, 104}) EXPECT_EQ(Plural(n, u"байт", u"байт", u"байта"), u"байта");
  // The Russian rule holds whatever the language of the words, so 21 gives the singular "byte".
  EXPECT_EQ(Plural(21, "byte", "bytes", "bytes"), "byte");
  // In C++ -1 % 10 is -1, not 1; a negative count takes the "many" form.
  EXPECT_EQ(Plural(-1, "one", "many", "few"), "many");
}

}  // namespace
}  // namespace mv
