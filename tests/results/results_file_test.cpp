// The results file's record, byte for byte: layout, code tables, numbers and Map texts.
// Expected records are written out by hand here, not made by the code under test.
#include "results/results_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/comma_locale.h"
#include "support/temp_dir.h"

namespace olvex::testing {
namespace {

using results::DecodeRecord;
using results::EncodeRecord;
using results::ResultRow;
using results::ResultsRecord;

ResultRow Row(std::string map, std::string bots = "12", std::string detail = "Low",
              std::string resolution = "640x480", std::string minFps = "1",
              std::string avgFps = "2", std::string maxFps = "3", std::string score = "4",
              std::string build = "3369", std::string type = "Custom") {
  return {map, bots, detail, resolution, minFps, avgFps, maxFps, score, build, type};
}

// Reads the stored integer at `offset` by hand: four bytes, least significant first.
std::uint32_t Stored32(const ResultsRecord& record, std::size_t offset) {
  return record[offset] | record[offset + 1] << 8 | record[offset + 2] << 16 |
         static_cast<std::uint32_t>(record[offset + 3]) << 24;
}

std::uint64_t Stored64(const ResultsRecord& record, std::size_t offset) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | record[offset + i];
  return value;
}

ResultsRecord FromHex(const char* hex) {
  ResultsRecord record{};
  std::size_t n = 0;
  for (const char* p = hex; *p && n < record.size();) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    unsigned byte = 0;
    std::sscanf(p, "%2x", &byte);
    record[n++] = static_cast<unsigned char>(byte);
    p += 2;
  }
  EXPECT_EQ(n, record.size()) << "fixture has the wrong length";
  return record;
}

ResultRow RoundTrip(const ResultRow& row) { return DecodeRecord(EncodeRecord(row)); }

TEST(ResultsRecord, WorkedExampleByteForByte) {
  // DM, 12 bots, High, 1024x768, three unavailable frame rates, score 40.25, build 3369, a
  // timedemo.
  ResultRow row =
      Row("DM", "12", "High", "1024x768", "-1", "-1", "-1", "40.25", "3369", "Timedemo");
  ResultsRecord expected = FromHex(
      "7E873A0000000000 0000000000000000 0000000000000000 0000000000000000 0000000000000000"
      "00000000"
      "46000000"                             // Bots 12 + 58 = 70
      "3C000000"                             // Resolution code 2 + 58
      "3B000000"                             // Detail code 1 + 58 = 59
      "000000000080 4C40 000000000080 4C40"  // Min, Avg: -1 + 58 = 57.0
      "000000000080 4C40"                    // Max
      "0000000000905840"                     // Score 40.25 + 58 = 98.25
      "630D0000"                             // Build 3369 + 58 = 3427
      "42000000");                           // Type code 8 + 58
  ResultsRecord record = EncodeRecord(row);
  EXPECT_EQ(record, expected);
  EXPECT_EQ(std::bit_cast<double>(Stored64(record, 80)), 98.25);

  ResultRow back = DecodeRecord(expected);
  EXPECT_EQ(back, Row("DM", "12", "High", "1024x768", "-1.000000", "-1.000000", "-1.000000",
                      "40.250000", "3369", "Timedemo"));
}

struct CodeCase {
  std::size_t offset;
  int field;
  std::vector<std::string> names;
  std::string outside;  // what a code outside the table reads as
};

TEST(ResultsRecord, EveryTableCodeBothWaysAndOutsideCodes) {
  const CodeCase cases[] = {
      {52, 2, {"Low", "High", "Current", "Custom"}, "ERROR"},
      {48, 3, {"640x480", "800x600", "1024x768", "1280x1024", "1600x1200"}, "ERROR"},
      {92,
       9,
       {"UT2003 Botmatch", "UT2003 Flyby", "UT2003 Demo", "UT2004 Demo", "DE Bonus Pack",
        "Epic Bonus Pack", "Olvex 2003", "Olvex 2004", "Timedemo"},
       "Custom"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.field);
    for (std::size_t code = 0; code < c.names.size(); ++code) {
      ResultRow row = Row("DM-A");
      row[c.field] = c.names[code];
      ResultsRecord record = EncodeRecord(row);
      EXPECT_EQ(Stored32(record, c.offset), code + 58) << c.names[code];
      EXPECT_EQ(DecodeRecord(record)[c.field], c.names[code]);
    }
    // Texts outside the table, case and blanks counting, all store one code outside it.
    std::vector<std::string> outside = {"ERROR", "", "Anything", c.names[0] + " ",
                                        "x" + c.names[0]};
    if (c.field == 9) outside.push_back("Custom");
    for (const std::string& text : outside) {
      ResultRow row = Row("DM-A");
      row[c.field] = text;
      ResultsRecord record = EncodeRecord(row);
      EXPECT_EQ(Stored32(record, c.offset), 57u) << text;  // -1 + 58
      EXPECT_EQ(DecodeRecord(record)[c.field], c.outside) << text;
    }
    // Any stored code outside the table reads as its last row.
    for (std::uint32_t stored : {0u, 57u, 58u + static_cast<std::uint32_t>(c.names.size()),
                                 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
      ResultsRecord record = EncodeRecord(Row("DM-A"));
      for (int i = 0; i < 4; ++i)
        record[c.offset + i] = static_cast<unsigned char>(stored >> (8 * i));
      EXPECT_EQ(DecodeRecord(record)[c.field], c.outside) << stored;
    }
  }
  // "Custom" is a detail level of its own but no type of its own.
  ResultsRecord custom = EncodeRecord(Row("DM-A", "1", "Custom", "640x480"));
  EXPECT_EQ(Stored32(custom, 52), 3u + 58);
  EXPECT_EQ(Stored32(custom, 92), 57u);
}

TEST(ResultsRecord, IntegersTakeTheLeadingNumberAndTheShiftWraps) {
  struct Case {
    const char* text;
    std::uint32_t stored;
    const char* back;
  };
  const Case cases[] = {
      {"12", 70, "12"},
      {"-1", 57, "-1"},
      {"0", 58, "0"},
      {"", 58, "0"},
      {"abc", 58, "0"},
      {"  +16 bots", 74, "16"},
      {"\t7", 65, "7"},
      {"3186", 3244, "3186"},
      {"- 5", 58, "0"},
      {"-58", 0, "-58"},
      {"-59", 0xFFFFFFFF, "-59"},
      {"2147483589", 0x7FFFFFFF, "2147483589"},
      // Past the top the shift wraps round to negative stored values, and back.
      {"2147483590", 0x80000000, "2147483590"},
      {"2147483647", 0x80000039, "2147483647"},
      {"-2147483648", 0x8000003A, "-2147483648"},
      // Beyond 32 bits the number is clamped first.
      {"99999999999999999999999", 0x80000039, "2147483647"},
      {"-4294967296", 0x8000003A, "-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResultsRecord record =
        EncodeRecord(Row("DM-A", c.text, "Low", "640x480", "1", "2", "3", "4", c.text));
    EXPECT_EQ(Stored32(record, 44), c.stored);
    EXPECT_EQ(Stored32(record, 88), c.stored);
    ResultRow back = DecodeRecord(record);
    EXPECT_EQ(back[1], c.back);
    EXPECT_EQ(back[8], c.back);
  }
}

TEST(ResultsRecord, FiguresComeBackAsSixDecimals) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double stored;  // the double in the record
    const char* back;
  };
  const Case cases[] = {
      {"27.46", 27.46 + 58, "27.460000"},
      {"-1", 57.0, "-1.000000"},
      {"51.889", 51.889 + 58, "51.889000"},
      {"108.35 fps", 108.35 + 58, "108.350000"},
      {" +3.5", 61.5, "3.500000"},
      {"", 58.0, "0.000000"},
      {"fps", 58.0, "0.000000"},
      {".5", 58.5, "0.500000"},
      {"5.", 63.0, "5.000000"},
      {"1e3", 1058.0, "1000.000000"},
      {"2E-1x", 0.2 + 58, "0.200000"},
      {"2e", 60.0, "2.000000"},
      {"2e+", 60.0, "2.000000"},
      {"1,5", 59.0, "1.000000"},  // a decimal comma is not a decimal point
      {"0x10", 58.0, "0.000000"},
      {"inf", inf, "inf"},  // a crashed run's maximum
      {"-inf", -inf, "-inf"},
      {"Infinity", inf, "inf"},
      {"1e400", inf, "inf"},
      {"-1e999999999999999999999", -inf, "-inf"},
      {"1e-400", 58.0, "0.000000"},
      {"0.000000000000000000000000000000001e-300", 58.0, "0.000000"},
      {"1e308", 1e308, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ResultRow row = Row("DM-A", "1", "Low", "640x480", c.text, c.text, c.text, c.text);
    ResultsRecord record = EncodeRecord(row);
    for (std::size_t offset : {56, 64, 72, 80}) {
      EXPECT_EQ(Stored64(record, offset), std::bit_cast<std::uint64_t>(c.stored)) << offset;
    }
    ResultRow back = DecodeRecord(record);
    std::string expected = c.back ? c.back : "";
    if (!c.back) {
      char buffer[400];
      std::snprintf(buffer, sizeof buffer, "%.6f", c.stored - 58);
      expected = buffer;
      EXPECT_EQ(expected.size(), 316u);  // 309 digits, the point and six decimals
    }
    for (int field = 4; field <= 7; ++field) EXPECT_EQ(back[field], expected);
  }
}

TEST(ResultsRecord, NanIsStoredOneWayAndAnyNanReadsAsNan) {
  ResultsRecord record = EncodeRecord(Row("DM-A", "1", "Low", "640x480", "nan", "-NaN", "1", "1"));
  EXPECT_EQ(Stored64(record, 56), 0x7FF8000000000000u);
  EXPECT_EQ(Stored64(record, 64), 0x7FF8000000000000u);
  for (std::uint64_t bits : {0x7FF8000000000000u, 0xFFF8000000000001u, 0x7FF0000000000001u}) {
    for (int i = 0; i < 8; ++i) record[72 + i] = static_cast<unsigned char>(bits >> (8 * i));
    EXPECT_EQ(DecodeRecord(record)[6], "nan") << std::hex << bits;
  }
}

TEST(ResultsRecord, PrintedFiguresMatchPrintfInTheCLocale) {
  const double values[] = {0.0,      -0.0,
                           1e-7,     5e-7,
                           -5e-7,    0.1234565,
                           2.5e-6,   1234.5,
                           -58.0,    1e15 + 0.25,
                           1.7e308,  -1.7976931348623157e308,
                           4.9e-324, 123456789.987654321};
  for (double value : values) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    EXPECT_EQ(results::FormatFigure(value), buffer) << value;
  }
}

// The Qt program runs under the user's locale, whose decimal point may be a comma.
TEST(ResultsRecord, FiguresIgnoreTheUsersLocale) {
  std::optional<ScopedCommaLocale> comma(std::in_place);
  if (!comma->active()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  ResultRow back = RoundTrip(Row("DM-A", "1", "Low", "640x480", "27.46", "1,5"));
  comma.reset();
  ASSERT_STREQ(printed, "1,5");  // the C library itself does use the comma
  EXPECT_EQ(back[4], "27.460000");
  EXPECT_EQ(back[5], "1.000000");
}

TEST(ResultsRecord, MapTextsAreCutToTheFieldWithoutSplittingACharacter) {
  const std::string a40(40, 'a'), a41(41, 'a'), a42(42, 'a'), a43(43, 'a');
  struct Case {
    std::string map;
    std::string stored;  // what comes back
  };
  const Case cases[] = {
      {"", ""},
      {"DM-Rankin.ut2", "DM-Rankin.ut2"},
      {a43, a43},
      {a43 + "b", a43},
      {std::string(300, 'x'), std::string(43, 'x')},
      {a41 + "\xC3\xA9", a41 + "\xC3\xA9"},          // e acute ends on byte 43
      {a42 + "\xC3\xA9", a42},                       // it would be cut in two
      {a40 + "\xE2\x82\xAC", a40 + "\xE2\x82\xAC"},  // the euro sign fits
      {a41 + "\xE2\x82\xAC", a41},
      {a40 + "\xF0\x9F\x98\x80"
             "z",
       a40},                                 // a four-byte character
      {std::string("DM\0hidden", 9), "DM"},  // the text ends at a NUL
      {"\xC6\xFF\x01", "\xC6\xFF\x01"},      // bytes wrap modulo 256
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map.size());
    ResultsRecord record = EncodeRecord(Row(c.map));
    ASSERT_LE(c.stored.size(), 43u);
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      EXPECT_EQ(record[i], static_cast<unsigned char>(c.stored[i] + 58)) << i;
    }
    EXPECT_EQ(record[c.stored.size()], 0x3A);  // the terminator
    for (std::size_t i = c.stored.size() + 1; i < 44; ++i) EXPECT_EQ(record[i], 0) << i;
    EXPECT_EQ(DecodeRecord(record)[0], c.stored);
  }
}

TEST(ResultsRecord, ReadingTakesAnyBytes) {
  // No terminator anywhere in the field: the Map is all 44 bytes.
  ResultsRecord record = EncodeRecord(Row("DM-A"));
  for (int i = 0; i < 44; ++i) record[i] = 'A' + 58;
  EXPECT_EQ(DecodeRecord(record)[0], std::string(44, 'A'));
  // Bytes after the terminator are not part of the text.
  record[2] = 58;
  EXPECT_EQ(DecodeRecord(record)[0], "AA");

  std::mt19937 random(20031);
  for (int n = 0; n < 2000; ++n) {
    for (unsigned char& byte : record) byte = static_cast<unsigned char>(random());
    ResultRow row = DecodeRecord(record);
    EXPECT_LE(row[0].size(), 44u);
    // A second trip through the file keeps every text but the figures' last digits.
    ResultRow again = RoundTrip(row);
    for (int field : {1, 2, 3, 8, 9}) EXPECT_EQ(again[field], row[field]);
    EXPECT_EQ(row[0].substr(0, again[0].size()), again[0]);
  }
}

TEST(ResultsRecord, ReEncodingARecordReadBackGivesTheSameBytes) {
  const ResultRow rows[] = {
      Row("DM-Rankin.ut2", "12", "Low", "640x480", "27.46", "51.85", "108.35", "51.889", "3369",
          "Custom"),
      Row("Olvex-Rankin", "-1", "Current", "1024x768", "-1", "-1", "-1", "40.25", "3369",
          "Timedemo"),
      Row("CTF-Face3.ut2", "0", "ERROR", "2048x1536", "0.000001", "1e6", "inf", "99999.999999",
          "2225", "UT2003 Flyby"),
  };
  for (const ResultRow& row : rows) {
    SCOPED_TRACE(row[0]);
    ResultsRecord first = EncodeRecord(row);
    EXPECT_EQ(EncodeRecord(DecodeRecord(first)), first);
  }
}

TEST(ResultsFile, WholeRecordsOnlyInFileOrder) {
  std::string two = results::EncodeResultsFile({Row("DM-B"), Row("AS-A")});
  ASSERT_EQ(two.size(), 192u);
  EXPECT_TRUE(results::EncodeResultsFile({}).empty());
  struct Case {
    std::size_t size;
    std::size_t rows;
  };
  for (Case c : {Case{0, 0}, Case{95, 0}, Case{96, 1}, Case{191, 1}, Case{192, 2}}) {
    std::vector<ResultRow> rows =
        results::DecodeResultsFile(std::string_view(two).substr(0, c.size));
    EXPECT_EQ(rows.size(), c.rows) << c.size;
  }
  std::string withTail = two + std::string(8, '\x7F');  // 200 bytes: the last 8 are ignored
  std::vector<ResultRow> rows = results::DecodeResultsFile(withTail);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "DM-B");
  EXPECT_EQ(rows[1][0], "AS-A");
}

}  // namespace
}  // namespace olvex::testing
