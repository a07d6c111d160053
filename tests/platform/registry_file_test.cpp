/*
 * Checks that RegistryFile::Parse reads regedit export text, in 8-bit or UTF-16LE form, into keys
 * under the local-machine hive, and that Find returns each value's type and bytes the way the
 * Windows registry API hands them back. Query is the shared helper: it parses a whole text, then
 * looks up one key and value name, giving nullopt when Find finds nothing. The table test runs
 * every QueryCase through Query. The later tests cover recovery after broken lines, the type
 * codes, UTF-16 conversion, random bytes, very long lines and the file size cap.
 */
#include "platform/registry_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using platform::RegistryFile;

// Header of the 5.00 format with CRLF line ends; cases prepend it so the first-line check passes,
// and the "wrong first line" case shows that any other wording yields no values at all.
const std::string k500 = "Windows Registry Editor Version 5.00\r\n\r\n";
// Older header: under it hex(7) data stays as raw bytes instead of being converted from UTF-16LE,
// as the "multi-string as bytes in REGEDIT4" case expects.
const std::string k4 = "REGEDIT4\n\n";
// A section naming the hive in full; lookups pass only the path after the hive, so the hive name
// is never part of a key given to Find.
const std::string kOlvexKey = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorlan\\Olvex]\r\n";

// Parses anew on every call, so cases never share state; string data keeps its terminating NUL,
// which is why the expected strings are built with the s literal ending in \0.
std::optional<std::string> Query(const std::string& text, std::string_view key,
                                 std::string_view name) {
  std::optional<platform::RegistryValue> value = RegistryFile::Parse(text).Find(key, name);
  if (!value) return std::nullopt;
  return value->data;
}

// 8-bit text as regedit's UTF-16LE file bytes, with the byte order mark. Only for ASCII
// and Latin-1 test texts.
std::string Utf16File(std::string_view text) {
  // FF FE is the UTF-16LE byte order mark; each 8-bit char c becomes the unit c,00, so 'A' gives
  // 41 00 and Latin-1 E9 gives E9 00, which is right only because Latin-1 codes equal the first
  // 256 code points.
  std::string bytes = "\xFF\xFE";
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// One table row: label names the case in failure output, key is the path below the hive, name is
// the value name with "" standing for the default value @, and expected is nullopt where Find must
// find nothing.
struct QueryCase {
  const char* label;
  std::string text;
  const char* key;
  const char* name;
  std::optional<std::string> expected;
};

TEST(RegistryFileTest, ValuesAsRegQueryValueExGivesThem) {
  // Expected data follows the registry API's layout: plain and expand strings end in one NUL,
  // multi-strings in two, dwords are four little-endian bytes (dword:00000bb8 gives b8 0b 00 00,
  // dword:1 is padded to 01 00 00 00), and hex lists give their bytes unchanged except hex(2) and
  // hex(7) under the 5.00 header, which are read as UTF-16LE and turned into UTF-8.
  const std::vector<QueryCase> cases = {
      {"string with escaped backslash", k500 + kOlvexKey + "\"Folder\"=\"C:\\\\Olvex\"\r\n",
       "SOFTWARE\\Quorlan\\Olvex", "Folder", "C:\\Olvex\0"s},
      {"key and value names ignore case", k500 + kOlvexKey + "\"Folder\"=\"/opt/olvex\"\r\n",
       "software\\QUORLAN\\olvex", "FOLDER", "/opt/olvex\0"s},
      {"HKLM short root, LF lines, REGEDIT4", k4 + "[HKLM\\A\\B]\n\"v\"=\"x\"\n", "A\\B", "v",
       "x\0"s},
      {"escaped quote and kept lone backslash",
       k500 + "[HKLM\\K]\n\"say \\\"hi\\\"\"=\"C:\\Games \\\"UT\\\"\"\n", "K", "say \"hi\"",
       "C:\\Games \"UT\"\0"s},
      {"default value", k500 + "[HKLM\\K]\n@=\"def\"\n", "K", "", "def\0"s},
      {"empty string", k500 + "[HKLM\\K]\n\"v\"=\"\"\n", "K", "v", "\0"s},
      {"dword little-endian", k500 + "[HKLM\\K]\n\"~MHz\"=dword:00000bb8\n", "K", "~MHz",
       "\xb8\x0b\0\0"s},
      {"short dword", k500 + "[HKLM\\K]\n\"v\"=dword:1\n", "K", "v", "\x01\0\0\0"s},
      {"binary", k500 + "[HKLM\\K]\n\"v\"=hex:01,02,ff\n", "K", "v", "\x01\x02\xff"s},
      {"binary over continued lines",
       k500 + "[HKLM\\K]\r\n\"v\"=hex:01,02,\\\r\n  03,04,\\\r\n  05\r\n", "K", "v",
       "\x01\x02\x03\x04\x05"s},
      {"continuation at end of file", k500 + "[HKLM\\K]\n\"v\"=hex:0a,\\", "K", "v", "\x0a"s},
      {"empty binary", k500 + "[HKLM\\K]\n\"v\"=hex:\n", "K", "v", ""s},
      {"multi-string from UTF-16LE in 5.00",
       k500 + "[HKLM\\K]\n\"v\"=hex(7):61,00,00,00,62,00,63,00,00,00,00,00\n", "K", "v",
       "a\0bc\0\0"s},
      {"expand string with non-ASCII from UTF-16LE", k500 + "[HKLM\\K]\n\"v\"=hex(2):e9,00,00,00\n",
       "K", "v", "\xc3\xa9\0"s},
      {"multi-string as bytes in REGEDIT4", k4 + "[HKLM\\K]\n\"v\"=hex(7):61,00,62,00,00\n", "K",
       "v", "a\0b\0\0"s},
      {"other typed hex stays bytes", k500 + "[HKLM\\K]\n\"v\"=hex(b):01,00,00,00,00,00,00,00\n",
       "K", "v", "\x01\0\0\0\0\0\0\0"s},
      {"later value wins", k500 + "[HKLM\\K]\n\"v\"=\"1\"\n\"V\"=\"2\"\n", "K", "v", "2\0"s},
      {"value deleted", k500 + "[HKLM\\K]\n\"v\"=\"1\"\n\"v\"=-\n", "K", "v", std::nullopt},
      {"sections of one key merge",
       k500 + "[HKLM\\K]\n\"a\"=\"1\"\n[HKLM\\L]\n[hklm\\k]\n\"b\"=\"2\"\n", "K", "a", "1\0"s},
      {"key deleted with its subkeys", k500 + "[HKLM\\A\\B]\n\"v\"=\"1\"\n[-HKLM\\A]\n", "A\\B",
       "v", std::nullopt},
      {"deletion stops at the name boundary", k500 + "[HKLM\\AB]\n\"v\"=\"1\"\n[-HKLM\\A]\n", "AB",
       "v", "1\0"s},
      {"key made again after deletion",
       k500 + "[HKLM\\A]\n\"v\"=\"1\"\n[-HKLM\\A]\n\"w\"=\"lost\"\n[HKLM\\A]\n\"v\"=\"2\"\n", "A",
       "v", "2\0"s},
      {"values after a deletion go nowhere", k500 + "[HKLM\\A]\n[-HKLM\\A]\n\"w\"=\"lost\"\n", "A",
       "w", std::nullopt},
      {"trailing backslashes of key paths", k500 + "[HKLM\\A\\B\\]\n\"v\"=\"1\"\n", "A\\B\\", "v",
       "1\0"s},
      {"other hives are dropped", k500 + "[HKEY_CURRENT_USER\\K]\n\"v\"=\"1\"\n", "K", "v",
       std::nullopt},
      {"a dropped hive does not spill into the key before",
       k500 + "[HKLM\\K]\n\"a\"=\"1\"\n[HKEY_CURRENT_USER\\K]\n\"b\"=\"2\"\n", "K", "b",
       std::nullopt},
      {"nor does a broken section line", k500 + "[HKLM\\K]\n[HKLM\\L\n\"b\"=\"2\"\n", "K", "b",
       std::nullopt},
      {"values before any section go nowhere", k500 + "\"v\"=\"1\"\n[HKLM]\n", "", "v",
       std::nullopt},
      {"commented-out section", k500 + "[HKLM\\K]\n;[HKLM\\L]\n\"v\"=\"1\"\n", "K", "v", "1\0"s},
      {"blanks around '=' and trailing comment", k500 + "[HKLM\\K]\n  \"v\" = \"1\"  ; note\n", "K",
       "v", "1\0"s},
      {"UTF-8 byte order mark", "\xEF\xBB\xBF" + k500 + "[HKLM\\K]\n\"v\"=\"1\"\n", "K", "v",
       "1\0"s},
      {"missing value of an existing key", k500 + "[HKLM\\K]\n\"v\"=\"1\"\n", "K", "w",
       std::nullopt},
      {"missing key", k500 + "[HKLM\\K]\n\"v\"=\"1\"\n", "K\\Sub", "v", std::nullopt},
      {"leading backslash is not the same key", k500 + "[HKLM\\K]\n\"v\"=\"1\"\n", "\\K", "v",
       std::nullopt},
      // Bad input: no values, no crash.
      {"empty file", "", "K", "v", std::nullopt},
      {"no first line", "[HKLM\\K]\n\"v\"=\"1\"\n", "K", "v", std::nullopt},
      {"wrong first line", "Windows Registry Editor Version 4.00\n[HKLM\\K]\n\"v\"=\"1\"\n", "K",
       "v", std::nullopt},
      {"unterminated string", k500 + "[HKLM\\K]\n\"v\"=\"abc\n", "K", "v", std::nullopt},
      {"text after a string", k500 + "[HKLM\\K]\n\"v\"=\"a\" b\n", "K", "v", std::nullopt},
      {"dword too long", k500 + "[HKLM\\K]\n\"v\"=dword:000000001\n", "K", "v", std::nullopt},
      {"dword not hex", k500 + "[HKLM\\K]\n\"v\"=dword:xyz\n", "K", "v", std::nullopt},
      {"dword empty", k500 + "[HKLM\\K]\n\"v\"=dword:\n", "K", "v", std::nullopt},
      {"bad hex byte", k500 + "[HKLM\\K]\n\"v\"=hex:01,g2\n", "K", "v", std::nullopt},
      {"hex byte too long", k500 + "[HKLM\\K]\n\"v\"=hex:012\n", "K", "v", std::nullopt},
      {"hex without colon", k500 + "[HKLM\\K]\n\"v\"=hex(7)01\n", "K", "v", std::nullopt},
      {"unknown type", k500 + "[HKLM\\K]\n\"v\"=qword:1\n", "K", "v", std::nullopt},
      {"NUL inside a string", k500 + "[HKLM\\K]\n\"v\"=\"a\0b\"\n"s, "K", "v", std::nullopt},
      {"NUL inside a section line", k500 + "[HKLM\\K]\n[HKLM\\L\0]\n\"v\"=\"1\"\n"s, "K", "v",
       std::nullopt},
  };
  for (const QueryCase& c : cases) {
    // All rows share one assertion line, so the label is what tells a failing row apart.
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Query(c.text, c.key, c.name), c.expected);
  }
}

// Each broken line costs only its own value: an unterminated string, a non-hex dword, a line with
// no '=', an embedded NUL, and a continued hex list whose next line is not hex all leave c and f
// readable.
TEST(RegistryFileTest, BrokenLinesLeaveTheRestReadable) {
  std::string text = k500 + "[HKLM\\K]\n\"a\"=\"x\n\"b\"=dword:zz\ngarbage line\n\"c\"=\"ok\"\n" +
                     "\"d\"=\"a\0b\"\n"s + "\"e\"=hex:01,\\\n  zz\n\"f\"=\"fine\"\n";
  RegistryFile file = RegistryFile::Parse(text);
  EXPECT_EQ(file.Find("K", "c")->data, "ok\0"s);
  EXPECT_EQ(file.Find("K", "f")->data, "fine\0"s);
  for (const char* bad : {"a", "b", "d", "e"}) EXPECT_FALSE(file.Find("K", bad)) << bad;
}

TEST(RegistryFileTest, ValueTypes) {
  RegistryFile file = RegistryFile::Parse(k500 +
                                          "[HKLM\\K]\n\"s\"=\"x\"\n\"d\"=dword:1\n\"b\"=hex:00\n"
                                          "\"e\"=hex(2):00,00\n\"m\"=hex(7):00,00\n");
  // Each value syntax maps to one type code: a quoted string, dword:, hex:, hex(2): and hex(7):.
  const std::vector<std::pair<const char*, unsigned long>> expected = {
      {"s", platform::kRegSz},       {"d", platform::kRegDword},   {"b", platform::kRegBinary},
      {"e", platform::kRegExpandSz}, {"m", platform::kRegMultiSz},
  };
  for (const auto& [name, type] : expected) {
    // Asserting first stops this case before the next line dereferences an empty optional.
    ASSERT_TRUE(file.Find("K", name)) << name;
    EXPECT_EQ(file.Find("K", name)->type, type) << name;
  }
}

// Builds the file as regedit saves it, UTF-16LE with a byte order mark, and expects lookups to
// behave as on 8-bit text, with the Latin-1 E9 character returned as the UTF-8 pair C3 A9.
TEST(RegistryFileTest, Utf16FileAsRegeditWritesIt) {
  std::string text = Utf16File(
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Unreal Technology\\Installed Apps\\UT2004]\r\n"
      "\"Folder\"=\"C:\\\\UT2004\"\r\n\"Version\"=\"3369\"\r\n\"Owner\"=\"Jos\xe9\"\r\n");
  RegistryFile file = RegistryFile::Parse(text);
  const char* key = "SOFTWARE\\Unreal Technology\\Installed Apps\\UT2004";
  EXPECT_EQ(file.Find(key, "Folder")->data, "C:\\UT2004\0"s);
  EXPECT_EQ(file.Find(key, "version")->data, "3369\0"s);
  EXPECT_EQ(file.Find(key, "Owner")->data, "Jos\xc3\xa9\0"s);  // UTF-8 on this side

  // A cut-off last unit and stray surrogates do not upset the rest.
  std::string odd = text + "\x3d\xd8" + "\n\0"s + "x";
  // Appended after the last line are the unit D83D, a high surrogate with no low one after it,
  // then a newline unit, then a single byte 'x' that is half a unit; the earlier Version value
  // must still be found.
  EXPECT_EQ(RegistryFile::Parse(odd).Find(key, "Version")->data, "3369\0"s);
}

TEST(RegistryFileTest, Utf16ConversionOfSurrogates) {
  // Input is little-endian units: 3D D8 00 DE is D83D then DE00, a surrogate pair joined into one
  // four-byte UTF-8 sequence.
  EXPECT_EQ(platform::Utf16LeToUtf8("\x3d\xd8\x00\xde"s), "\xf0\x9f\x98\x80");  // U+1F600
  // A high surrogate followed by a non-surrogate becomes '?', and the following unit is still
  // decoded on its own.
  EXPECT_EQ(platform::Utf16LeToUtf8("\x3d\xd8\x41\x00"s), "?A");                // lone high
  // A low surrogate alone becomes '?', and the trailing odd byte 41 is dropped rather than
  // decoded.
  EXPECT_EQ(platform::Utf16LeToUtf8("\x00\xde\x41"s), "?");                     // lone low, odd
  // Unit 20AC becomes the three-byte UTF-8 form E2 82 AC.
  EXPECT_EQ(platform::Utf16LeToUtf8("\xac\x20"s), "\xe2\x82\xac");              // euro sign
}

TEST(RegistryFileTest, BinaryJunkThenAValidSection) {
  // A fixed seed gives the same junk on every run, so a failure repeats.
  std::mt19937 random(12345);
  std::string junk;
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>(random() & 0xFF);
  // The newline after the junk puts the section on its own line; the parser must get past whatever
  // lines the junk forms and still read the section.
  RegistryFile file = RegistryFile::Parse(k500 + junk + "\n[HKLM\\K]\n\"v\"=\"1\"\n");
  EXPECT_EQ(file.Find("K", "v")->data, "1\0"s);
  // Junk alone, with or without a byte order mark, holds nothing.
  EXPECT_EQ(RegistryFile::Parse(junk).KeyCount(), 0u);
  // FF FE makes the parser read the rest as UTF-16LE; the junk still has no valid header, so again
  // no keys.
  EXPECT_EQ(RegistryFile::Parse("\xFF\xFE" + junk).KeyCount(), 0u);
}

TEST(RegistryFileTest, LongLinesAndLongLists) {
  // A one-MiB string value and a hex list continued over 100000 lines show that neither line
  // length nor continuation count is cut off at these sizes.
  std::string longText(1 << 20, 'x');
  std::string longList = "\"b\"=hex:";
  for (int i = 0; i < 100000; ++i) longList += "ab,\\\n  ";
  longList += "cd\n";
  RegistryFile file =
      RegistryFile::Parse(k500 + "[HKLM\\K]\n\"t\"=\"" + longText + "\"\n" + longList);
  EXPECT_EQ(file.Find("K", "t")->data, longText + '\0');
  std::string bytes = file.Find("K", "b")->data;
  // 100000 bytes of ab from the continued lines plus the final cd.
  ASSERT_EQ(bytes.size(), 100001u);
  EXPECT_EQ(bytes.front(), '\xab');
  EXPECT_EQ(bytes.back(), '\xcd');
}

TEST(RegistryFileTest, FileOverTheCapIsUnreadable) {
  // The trailing ';' opens a comment that the x padding fills, so the file can grow to any size
  // without adding values.
  std::string text = k500 + "[HKLM\\K]\n\"v\"=\"1\"\n;";
  // Pads to exactly kMaxRegistryFileBytes, which still parses; the next check adds one byte and
  // finds nothing, so the cap is inclusive.
  std::string atCap = text + std::string(platform::kMaxRegistryFileBytes - text.size(), 'x');
  EXPECT_EQ(RegistryFile::Parse(atCap).Find("K", "v")->data, "1\0"s);
  EXPECT_FALSE(RegistryFile::Parse(atCap + "x").Find("K", "v"));
}

}  // namespace
