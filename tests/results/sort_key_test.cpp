// The results list's sort key, as OnColumnClick computes it.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "results/result_row.h"

namespace results {
namespace {

using namespace std::string_literals;

struct KeyCase {
  std::string text;
  int key;
};

TEST(SortKeyTest, LeadingIntegerOrTextKey) {
  const KeyCase cases[] = {
      // The worked examples: a map, a detail text, numbers.
      {"DM-Rankin", 12000 + 100 * 82 + (97 + 110 + 107 + 105 + 110)},
      {"DM-Rankin", 20729},
      {"Low", 7830},
      {"High", 7512},
      {"51.85", 51},
      {"1024x768", 1024},
      {"-1", -1},
      {"0", 4800},  // 0 is no number: 100 x '0'
      {"16", 16},
      // Leading integer: blanks, a sign, digits up to the first other character.
      {"  42", 42},
      {"+7", 7},
      {" -3x", -3},
      {"007", 7},
      {"3369", 3369},
      {"27.460000", 27},
      {"- 3", 100 * ' ' + '3'},  // no digit right after the sign: text key after the "-"
      {"-0", 4800},
      {"0.5", 100 * '0' + '.' + '5'},
      {"\t5", 100 * '\t' + '5'},  // only blanks lead a number
      {"", 0},
      {"-", 0},
      // Text keys: prefix value plus the characters after the first "-".
      {"AS-a", 3000 + 100 * 'a'},
      {"BR-", 6000},
      {"CTF-Face3", 9000 + 100 * 'F' + 'a' + 'c' + 'e' + '3'},
      {"DOM-Suntemple", 15000 + 100 * 'S' + 'u' + 'n' + 't' + 'e' + 'm' + 'p' + 'l' + 'e'},
      {"ONS-x", 18000 + 100 * 'x'},
      {"dm-rankin", 100 * 'r' + 'a' + 'n' + 'k' + 'i' + 'n'},  // prefixes are case-sensitive
      {"DM", 100 * 'D' + 'M'},
      {"Current", 7372},
      {"Custom", 7268},
      {"Timedemo", 100 * 'T' + 'i' + 'm' + 'e' + 'd' + 'e' + 'm' + 'o'},
      {"inf", 100 * 'i' + 'n' + 'f'},
      {"DM-a-b", 12000 + 100 * 'a' + '-' + 'b'},  // only the first "-" counts
      // Bytes above 127 count negative.
      {"\xff", -100},
      {"DM-\xe9t\xe9", 12000 + 100 * -23 + 't' - 23},
      {"\x80\x80", 100 * -128 - 128},
      {"a\0b"s, 100 * 'a' + 0 + 'b'},
  };
  for (const KeyCase& test : cases) EXPECT_EQ(SortKey(test.text), test.key) << test.text;
}

TEST(SortKeyTest, NumbersOfAnyLengthAreClamped) {
  EXPECT_EQ(SortKey("2147483647"), INT_MAX);
  EXPECT_EQ(SortKey("2147483648"), INT_MAX);
  EXPECT_EQ(SortKey("-2147483647"), -INT_MAX);
  EXPECT_EQ(SortKey("-2147483648"), -INT_MAX);  // never INT_MIN
  EXPECT_EQ(SortKey("1234567890123456789012345678901234567890"), INT_MAX);
  EXPECT_EQ(SortKey("-1234567890123456789012345678901234567890"), -INT_MAX);
  EXPECT_EQ(SortKey("99999999999999999999.5 fps"), INT_MAX);
  EXPECT_EQ(SortKey(std::string(100000, '9')), INT_MAX);
  EXPECT_EQ(SortKey("-" + std::string(100000, '9')), -INT_MAX);
  EXPECT_EQ(SortKey("00000000000000000000000000000000000000001"), 1);
}

TEST(SortKeyTest, LongTextKeysAreClamped) {
  EXPECT_EQ(SortKey(std::string(20'000'000, '\x7f')), INT_MAX);
  EXPECT_EQ(SortKey(std::string(20'000'000, '\x80')), -INT_MAX);
  // Just inside the range: no clamp.
  EXPECT_EQ(SortKey("DM-" + std::string(1000, 'z')), 12000 + 100 * 'z' + 999 * 'z');
}

TEST(SortKeyTest, EveryKeyCanBeNegated) {
  for (const std::string& text :
       {"-2147483648"s, "-99999999999999"s, std::string(20'000'000, '\x80'), "\x80"s, "-1"s}) {
    int key = SortKey(text);
    EXPECT_NE(key, INT_MIN);
    EXPECT_EQ(-(-key), key);
  }
}

}  // namespace
}  // namespace results
