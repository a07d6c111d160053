// The results page: its exact skeleton, the submission form as the browser posts it, the
// system section, and values that would break the page if written raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/pages.h"
#include "support/page_form.h"

namespace olvex::testing {
namespace {

using results::ResultRow;

// Eight system texts in the order the page posts them in system_config and lists them in the
// System section: OS version, processors, CPU speed, CPU name, video card, video driver, physical
// memory, paging file.
platform::SystemInfo Facts() {
  return {"Debian GNU/Linux 12 (bookworm) 6.1.0",
          "8",
          "2400",
          "AMD Ryzen 7",
          "llvmpipe",
          "23.2",
          "16000",
          "2047"};
}

// Fixed hashes and a made-up host let every expected page be written out in full. submittable
// keeps the struct's own setting, and the first test shows that this setting puts the form on the
// page.
report::ResultsPageInput Input(std::vector<ResultRow> rows) {
  report::ResultsPageInput input;
  input.rows = std::move(rows);
  input.exeHash = "0123456789abcdef0123456789abcdef";
  input.iniHash = "N/A";
  input.usrHash = "N/A";
  input.system = Facts();
  input.onlineHost = "online.example";
  return input;
}

// Field order of a row, as the page reads it: map, bots, detail, resolution, min, avg, max, score,
// build, type. The form posts a row as its fields joined by "|", with a trailing "|".
const ResultRow kRankin = {"DM-Rankin.ut2", "12",   "Current", "640x480", "29.9",
                           "45.5",          "80.7", "57.3",    "3369",    "Botmatch"};

// Everything a browser is given for one botmatch row, written out by hand.
TEST(ResultsPageTest, OneBotmatchRowGivesExactlyThisPage) {
  // Each row becomes a hidden olvex_mapN field numbered from 1, and num_maps holds the row count.
  // The form action and the register link are both built from onlineHost. The centred heading is
  // the first row's type followed by " Benchmark".
  const std::string expected =
      "<html>\n<head>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"olvex/olvexs.css\" />\n"
      "</head>\n<body>\n\n<div id=\"headbg\"></div>\n<div id=\"header\"></div>\n"
      "<div id=\"banner\"></div>\n<div id=\"neck\">Offline Olvex Results</div>\n\n"
      "<div id=\"login\">\n"
      "<form action=\"http://online.example/results.php\" method=\"post\">"
      "<input type=\"hidden\" name=\"num_maps\" value=\"1\">\n"
      "<input type=\"hidden\" name=\"olvex_map1\" "
      "value=\"DM-Rankin.ut2|12|Current|640x480|29.9|45.5|80.7|57.3|3369|Botmatch|\">\n"
      "<input type=\"hidden\" name=\"exe_hash\" value=\"0123456789abcdef0123456789abcdef\">\n"
      "<input type=\"hidden\" name=\"ini_hash\" value=\"N/A\">\n"
      "<input type=\"hidden\" name=\"usr_hash\" value=\"N/A\">\n"
      "<input type=\"hidden\" name=\"system_config\" value=\"Debian GNU/Linux 12 (bookworm) "
      "6.1.0|8|2400|AMD Ryzen 7|llvmpipe|23.2|16000|2047|\">\n"
      "<input type=\"text\" name=\"uname\" maxlength=\"40\" style=\"width: 92px;\"> "
      "<input type=\"password\" name=\"passwd\" maxlength=\"50\" style=\"width: 92px;\"> "
      "<input type=\"hidden\" name=\"auth_id\" value=\"5e0a3c9b71d24f86a0b3c7d1e92f4a60\">"
      "<input type=\"submit\" value=\"Submit Score\" style=\"width: 92px;\"><br>"
      "<span style=\"width: 92px; font-size: 10px;\">username</span> "
      "<span style=\"width: 92px; font-size: 10px;\">password</span> "
      "<span style=\"width: 92px; font-size: 10px;\">"
      "<a href=\"http://online.example/register.php\">register</a></span>\n</form>\n"
      "</div>\n<div id=\"content\">\n"
      "<div id=\"title\"><img src=\"olvex/results.png\" alt=\"Olvex Results\"></div>\n\n"
      "<table class=\"info\" cellspacing=\"0\"><tr>\n<td class=\"ul\"></td>\n"
      "<td class=\"uc\"></td>\n<td class=\"ur\"></td>\n"
      "</tr><tr><td class=\"ml\"></td><td class=\"mc\">\n"
      "<h3 align=\"center\">Botmatch Benchmark</h3>\n"
      "<h3 style=\"margin-bottom: 0px;\">System</h3>"
      "OS Version: Debian GNU/Linux 12 (bookworm) 6.1.0<br>\nProcessors: 8<br>\n"
      "CPU Speed: ~2400 MHz<br>\nCPU Name: AMD Ryzen 7<br>\nVideo Card: llvmpipe<br>\n"
      "Video Driver: 23.2<br>\nPhysical Memory: 16000 MB<br>\nPaging File: 2047 MB\n"
      "<h3 style=\"margin-bottom: 0px;\">DM-Rankin.ut2</h3>\n<b>Build 3369</b><br><br>\n"
      "Bots: 12<br>\nDetail: Current<br>\nResolution: 640x480<br><br>\n\n"
      "<div id=\"results\">\n"
      "<div id=\"bar\" style=\"width: 36%;\">Min 29.90</div>\n"
      "<div id=\"bar\" style=\"width: 56%;\">Avg 45.50</div>\n"
      "<div id=\"bar\" style=\"width: 100%;\">Max 80.70</div>\n"
      "<div id=\"bar\" style=\"width: 71%;\">Score 57.30</div>\n"
      "</div>\n\n"
      "<center>\n<img src=\"Olvex/05.png\"><img src=\"Olvex/07.png\"><img src=\"Olvex/0..png\">"
      "<img src=\"Olvex/03.png\"><img src=\"Olvex/00.png\"><img src=\"Olvex/00.png\">"
      "<img src=\"Olvex/00.png\"><img src=\"Olvex/00.png\"><img src=\"Olvex/00.png\">"
      "</center>\n"
      "</td><td class=\"mr\"></td></tr><tr><td class=\"ll\"></td><td class=\"lc\"></td>"
      "<td class=\"lr\"></td></tr></table>\n\n"
      "<div id=\"foot\">" +
      std::string(report::kFooterLine) + "</div>\n</div>\n</body>\n</html>";
  // The digit images spell 57.300000, one image per character. That is this single row's score
  // with six decimals, so "0..png" stands for the decimal point and nine images follow the bars.
  EXPECT_EQ(report::ResultsPage(Input({kRankin})), expected);
}

// Turning submittable off must change only the login block. The form, its fields and the auth_id
// all go, and a fixed notice takes their place.
TEST(ResultsPageTest, UnsubmittableResultsShowTheRefusalLineAndNothingElseChanges) {
  report::ResultsPageInput input = Input({kRankin});
  const std::string withForm = report::ResultsPage(input);
  input.submittable = false;
  const std::string refused = report::ResultsPage(input);

  const std::string refusal =
      "<div id=\"login\">\n<span style=\"font-size: 10px;\">For security puproses, you may not "
      "submit previously saved files to the Olvex Online database.</span>\n</div>\n";
  EXPECT_NE(refused.find(refusal), std::string::npos);
  // FormFields finds no field at all, so the page holds nothing a browser could post.
  EXPECT_TRUE(FormFields(refused).empty());
  EXPECT_EQ(refused.find("auth_id"), std::string::npos);
  EXPECT_EQ(refused.find("<form"), std::string::npos);
  // Outside the login block the two pages are the same.
  auto outside = [](const std::string& page) {
    // Cuts from the login div's opening tag up to the close that comes just before the content
    // div. What is left of the two pages can then be compared byte for byte.
    std::size_t from = page.find("<div id=\"login\">");
    std::size_t to = page.find("</div>\n<div id=\"content\">");
    return page.substr(0, from) + page.substr(to);
  };
  EXPECT_EQ(outside(refused), outside(withForm));
}

// Three rows test the form: one with markup and a "|" in its map name, and one with every field
// empty. Each must be posted in input order, and the empty one still yields ten "|"-terminated
// fields.
TEST(ResultsPageTest, TheFormPostsEveryRowInDisplayOrderWithTenBars) {
  const std::vector<ResultRow> rows = {
      {"CTF-Face3.ut2", "8", "High", "1024x768", "30.1", "60.2", "120.3", "60.5", "3369",
       "Botmatch"},
      {"DM-\"Quote\" <b>&amp;|x</b>", "0", "High", "800x600", "20", "40", "60", "40", "3369",
       "Flyby"},
      {"", "", "", "", "", "", "", "", "", ""},
  };
  report::ResultsPageInput input = Input(rows);
  // An empty hash is posted as empty rather than replaced by "N/A".
  input.iniHash = "";
  input.usrHash = "ffffffffffffffffffffffffffffffff";
  const std::string page = report::ResultsPage(input);

  std::vector<std::pair<std::string, std::string>> expected = {
      {"num_maps", "3"},
      {"olvex_map1", "CTF-Face3.ut2|8|High|1024x768|30.1|60.2|120.3|60.5|3369|Botmatch|"},
      // Posted unchanged, the "|" inside the name included.
      {"olvex_map2", "DM-\"Quote\" <b>&amp;|x</b>|0|High|800x600|20|40|60|40|3369|Flyby|"},
      {"olvex_map3", "||||||||||"},
      {"exe_hash", "0123456789abcdef0123456789abcdef"},
      {"ini_hash", ""},
      {"usr_hash", "ffffffffffffffffffffffffffffffff"},
      {"system_config",
       "Debian GNU/Linux 12 (bookworm) 6.1.0|8|2400|AMD Ryzen 7|llvmpipe|23.2|16000|2047|"},
      {"uname", ""},
      {"passwd", ""},
      {"auth_id", "5e0a3c9b71d24f86a0b3c7d1e92f4a60"},
  };
  // FormFields returns the fields in page order, with values decoded as a browser would post them.
  // The escaped attribute therefore reads back as the raw name.
  EXPECT_EQ(FormFields(page), expected);
  // The raw name never reaches the page: no tag of its own, no broken attribute.
  EXPECT_EQ(page.find("<b>&amp;"), std::string::npos);
  EXPECT_EQ(page.find("DM-\"Quote"), std::string::npos);
  // On the page the name appears only escaped, with each of &, <, > and the double quote turned
  // into its entity. The "&amp;" already in the name therefore becomes "&amp;amp;".
  EXPECT_NE(page.find("DM-&quot;Quote&quot; &lt;b&gt;&amp;amp;|x&lt;/b&gt;"), std::string::npos);
}

// With no rows the page is still whole: num_maps is 0, there is no map field and no bar. The
// heading is the empty type followed by " Benchmark", hence its leading space.
TEST(ResultsPageTest, AnEmptyListIsACompletePageWithNoMapFields) {
  report::ResultsPageInput input = Input({});
  const std::string page = report::ResultsPage(input);
  EXPECT_EQ(FormField(page, "num_maps"), "0");
  EXPECT_EQ(page.find("olvex_map"), std::string::npos);
  // Both stay at the "N/A" that Input sets.
  EXPECT_EQ(FormField(page, "ini_hash"), "N/A");
  EXPECT_EQ(FormField(page, "usr_hash"), "N/A");
  EXPECT_NE(page.find("<h3 align=\"center\"> Benchmark</h3>\n"), std::string::npos);
  EXPECT_TRUE(BarWidths(page).empty());
  // The total 0.000000, after the title image.
  EXPECT_EQ(ImageSources(page),
            (std::vector<std::string>{"olvex/results.png", "Olvex/00.png", "Olvex/0..png",
                                      "Olvex/00.png", "Olvex/00.png", "Olvex/00.png",
                                      "Olvex/00.png", "Olvex/00.png", "Olvex/00.png"}));
  // The page ends exactly at the closing html tag, with no trailing newline.
  EXPECT_TRUE(page.ends_with("</body>\n</html>"));
}

// Each System line puts the same fixed label and unit around its value, whatever the value is. The
// CPU speed gets "~" and "MHz", and memory and paging file get "MB", even for empty text or the
// cannot-query message.
TEST(ResultsPageTest, SystemTextsKeepTheirUnitsAndAreEscaped) {
  struct Case {
    platform::SystemInfo system;
    std::string section;
  };
  const std::string c = platform::kCannotQueryData;
  // The third case mixes markup, quotes, an ampersand and multi-byte characters. Only the four
  // HTML specials change; the multi-byte sequences are already valid UTF-8 and pass untouched.
  const Case cases[] = {
      {{c, c, c, c, c, c, c, c},
       "OS Version: Cannot query data.<br>\nProcessors: Cannot query data.<br>\n"
       "CPU Speed: ~Cannot query data. MHz<br>\nCPU Name: Cannot query data.<br>\n"
       "Video Card: Cannot query data.<br>\nVideo Driver: Cannot query data.<br>\n"
       "Physical Memory: Cannot query data. MB<br>\nPaging File: Cannot query data. MB\n"},
      {{"", "", "", "", "", "", "", ""},
       "OS Version: <br>\nProcessors: <br>\nCPU Speed: ~ MHz<br>\nCPU Name: <br>\n"
       "Video Card: <br>\nVideo Driver: <br>\nPhysical Memory:  MB<br>\nPaging File:  MB\n"},
      {{"Linux \"<x>\"", "1", "9", "Intel\xC2\xAE Core\xE2\x84\xA2 i7 & co", "<script>", "\"", "1",
        "0"},
       "OS Version: Linux &quot;&lt;x&gt;&quot;<br>\nProcessors: 1<br>\nCPU Speed: ~9 MHz<br>\n"
       "CPU Name: Intel\xC2\xAE Core\xE2\x84\xA2 i7 &amp; co<br>\n"
       "Video Card: &lt;script&gt;<br>\nVideo Driver: &quot;<br>\n"
       "Physical Memory: 1 MB<br>\nPaging File: 0 MB\n"},
  };
  for (const Case& test : cases) {
    report::ResultsPageInput input = Input({kRankin});
    input.system = test.system;
    const std::string page = report::ResultsPage(input);
    EXPECT_NE(page.find("<h3 style=\"margin-bottom: 0px;\">System</h3>" + test.section),
              std::string::npos)
        << test.section;
    const platform::SystemInfo& s = test.system;
    // The posted system_config is the eight raw texts, each followed by "|". FormField undoes the
    // escaping of the attribute.
    EXPECT_EQ(FormField(page, "system_config"), s.osVersion + "|" + s.processors + "|" +
                                                    s.cpuSpeed + "|" + s.cpuName + "|" +
                                                    s.videoCard + "|" + s.videoDriver + "|" +
                                                    s.physicalMemory + "|" + s.pagingFile + "|");
  }
}

// Only the first row decides the heading, and its type is escaped like any other text.
TEST(ResultsPageTest, TheHeadingNamesTheFirstRowsTypeEscaped) {
  ResultRow first = kRankin;
  first[9] = "Timedemo <i>";
  ResultRow second = kRankin;
  second[9] = "Flyby";
  const std::string page = report::ResultsPage(Input({first, second}));
  EXPECT_NE(page.find("<h3 align=\"center\">Timedemo &lt;i&gt; Benchmark</h3>\n"),
            std::string::npos);
}

TEST(ResultsPageTest, TheServicesHostNamesBothAddresses) {
  report::ResultsPageInput input = Input({kRankin});
  input.onlineHost = "127.0.0.1:8123";
  const std::string page = report::ResultsPage(input);
  EXPECT_NE(page.find("<form action=\"http://127.0.0.1:8123/results.php\" method=\"post\">"),
            std::string::npos);
  EXPECT_NE(page.find("<a href=\"http://127.0.0.1:8123/register.php\">register</a>"),
            std::string::npos);
}

// Only &, <, > and the double quote are replaced; the apostrophe and "|" stay. Escaping twice is
// not the same as once, because the & of an existing entity is escaped again.
TEST(HtmlEscapeTest, EscapesTheFourSpecialCharactersOnly) {
  EXPECT_EQ(report::HtmlEscape(""), "");
  EXPECT_EQ(report::HtmlEscape("a&b<c>d\"e'f|g"), "a&amp;b&lt;c&gt;d&quot;e'f|g");
  EXPECT_EQ(report::HtmlEscape("&amp;"), "&amp;amp;");
  // Other bytes, non-ASCII and control characters included, pass as they are.
  const std::string bytes("\xC3\xA9\xE2\x84\xA2\x01\x00\xFF", 8);
  EXPECT_EQ(report::HtmlEscape(bytes), bytes);
}

// Well-formed UTF-8 is kept. Any byte that does not begin a valid sequence is taken alone as a
// Windows-1252 character and rewritten as UTF-8, so an overlong, surrogate, cut or out-of-range
// sequence becomes one character per byte.
TEST(ValidUtf8Test, KeepsUtf8AndReadsOtherBytesAsWindows1252) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"DM-Rankin.ut2 <&>", "DM-Rankin.ut2 <&>"},
      // Well-formed sequences of two, three and four bytes stand.
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
       "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
      // Latin-1 and Windows-1252 bytes as a Windows program saved them.
      {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
      {"Intel\xAE 100\x80 \x99", "Intel\xC2\xAE 100\xE2\x82\xAC \xE2\x84\xA2"},
      {"\x81\x9D", "\xC2\x81\xC2\x9D"},  // no letter of its own in the code page
      // Overlong forms, surrogates, cut and out-of-range sequences: byte by byte.
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"x\xE2\x82", "x\xC3\xA2\xE2\x80\x9A"},
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"\xFF", "\xC3\xBF"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(report::ValidUtf8(text), expected) << text;
    // A second pass over the expected text must change nothing, which shows every result is
    // already valid UTF-8.
    EXPECT_EQ(report::ValidUtf8(expected), expected) << expected;
  }
}

// A map name and a CPU name saved in the single-byte code page are converted before they reach
// either the visible text or the posted fields.
TEST(ResultsPageTest, AMapNameSavedInTheWindowsCodePageIsShownAndPostedAsUtf8) {
  ResultRow row = kRankin;
  row[0] = "DM-Caf\xE9.ut2";
  report::ResultsPageInput input = Input({row});
  input.system.cpuName = "Intel\xAE";
  const std::string page = report::ResultsPage(input);
  // The whole page, markup and all, passes unchanged through ValidUtf8.
  EXPECT_EQ(report::ValidUtf8(page), page);
  // 13 bytes: "DM-Caf" is 6, the converted letter 2, ".ut2" 4 and the closing "|" 1.
  EXPECT_EQ(FormField(page, "olvex_map1")->substr(0, 13), "DM-Caf\xC3\xA9.ut2|");
  EXPECT_NE(page.find("<h3 style=\"margin-bottom: 0px;\">DM-Caf\xC3\xA9.ut2</h3>"),
            std::string::npos);
  EXPECT_NE(page.find("CPU Name: Intel\xC2\xAE<br>"), std::string::npos);
}

}  // namespace
}  // namespace olvex::testing
