// The About window's pages: the skeleton with the smaller window's inline styles, the
// credit sections in order with their endings, the update check's form on the service's
// host, and the System Info text with its own wording and every value escaped.
#include "report/about_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The size check comes first so that text.size() - end.size() cannot wrap around when the text is
// shorter than the ending; an empty ending matches any text.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A cursor walks the page piece by piece: the head at offset 0, then the version block, then the
// four credit sections, then exactly the foot. Any text added, lost or reordered between pieces
// makes one of the compares fail.
TEST(AboutPagesTest, TheAboutPageIsHeadVersionBlockCreditsInOrderAndFoot) {
  const std::string page = report::AboutPage("results.example:8080");
  const std::string head = report::AboutPageHead();
  // rfind with start position 0 returns 0 only when the page begins with the head.
  ASSERT_EQ(page.rfind(head, 0), 0u);
  EXPECT_NE(head.find("<div id=\"neck\">About Olvex</div>\n\n<div id=\"content\" style=\"left: "
                      "4px; top: 82px; width: 382px;\">\n<table class=\"info\" "
                      "cellspacing=\"0\" style=\"font-size: 10px; text-align: left;\">"),
            std::string::npos);
  EXPECT_TRUE(EndsWith(head, "<td class=\"ml\"></td><td class=\"mc\">\n"));

  // at always points just past the last piece matched so far.
  size_t at = head.size();
  const std::string version = report::AboutVersionBlock("results.example:8080");
  // compare(at, n, piece) == 0 means the piece sits exactly at the cursor, not merely somewhere in
  // the page.
  ASSERT_EQ(page.compare(at, version.size(), version), 0);
  at += version.size();
  // Each section starts with its heading; the first three end with their breaks, the last
  // with its sentence.
  const char* headings[] = {"<b>Author</b><br><br>", "<b>Thanks</b><br><br>",
                            "<b>Special Thanks</b><br><br>", "<b>Copyrights</b><br><br>"};
  // The first two sections end with three breaks, the third with two, and the last with a bare
  // full stop.
  const char* endings[] = {".<br><br><br>", ".<br><br><br>", ".<br><br>", "."};
  for (int i = 0; i < 4; ++i) {
    const std::string& section = report::AboutCreditSections()[i];
    EXPECT_EQ(section.rfind(headings[i], 0), 0u) << i;
    EXPECT_TRUE(EndsWith(section, endings[i])) << i;
    // Requiring more than 40 characters after the heading fails a section that is only its
    // heading.
    EXPECT_GT(section.size(), std::string(headings[i]).size() + 40) << i;  // some text
    ASSERT_EQ(page.compare(at, section.size(), section), 0) << i;
    at += section.size();
  }
  EXPECT_EQ(page.substr(at), report::AboutPageFoot());
  EXPECT_TRUE(EndsWith(page, "</div>\n</div>\n</body>\n</html>"));
  EXPECT_NE(report::AboutPageFoot().find("<div id=\"foot\" style=\"left: 2px; width: 382px;\">"),
            std::string::npos);
}

// The whole prefix is pinned: the host appears both in the "via" line and in the form action, and
// version 2.0.0 is posted as the value 200.
TEST(AboutPagesTest, TheVersionBlockNamesTheServiceAndPostsTheVersionThere) {
  const std::string block = report::AboutVersionBlock("127.0.0.1:5000");
  EXPECT_EQ(block.rfind("<h3 style=\"margin-bottom: -4px;\">Olvex Version 2.0.0</h3>&nbsp;via "
                        "http://127.0.0.1:5000/<br><br><br><center><form "
                        "action=\"http://127.0.0.1:5000/version.php\" method=\"post\">"
                        "<input type=\"hidden\" name=\"version\" value=\"200\">"
                        "<input type=\"submit\" name=\"submit\" value=\"Check for Updates\">",
                        0),
            0u);
  // UTF-8, as the page is served.
  EXPECT_NE(block.find("Unreal\xC2\xAE Tournament 2003/2004 benchmarking engine"),
            std::string::npos);
  // A host that would break out of the attribute is written as text.
  const std::string odd = report::AboutVersionBlock("evil\"><script>");
  // The quote, < and > in the host come out as &quot;, &lt; and &gt;, so no literal tag survives
  // inside the attribute.
  EXPECT_EQ(odd.find("<script>"), std::string::npos);
  EXPECT_NE(odd.find("action=\"http://evil&quot;&gt;&lt;script&gt;/version.php\""),
            std::string::npos);
}

TEST(AboutPagesTest, SystemInfoUsesItsOwnWordingAndEscapesEveryValue) {
  // Fields are positional; this baseline fixes the exact wording and order with "MHz" and "MB"
  // units added by the text.
  platform::SystemInfo info{"OS 1", "2", "2400", "CPU", "Card", "Driver", "511", "0"};
  EXPECT_EQ(report::SystemInfoText(info),
            "OS 1<br><br>Processors: 2<br>CPU Speed: 2400MHz<br>CPU Name: CPU<br>"
            "Video Card: Card<br>Video Driver: Driver<br>Memory: 511MB<br>Page File: 0MB");

  // A pointer to member lets each case change exactly one field of a copy of the baseline.
  struct Case {
    std::string platform::SystemInfo::*field;
    std::string value;
    std::string shown;
  };
  // The last case shows an empty OS version still leaves the two breaks before the processor line.
  const Case cases[] = {
      {&platform::SystemInfo::osVersion, "A & B", "A &amp; B<br><br>"},
      {&platform::SystemInfo::cpuName, "<Turbo>", "CPU Name: &lt;Turbo&gt;<br>"},
      {&platform::SystemInfo::videoCard, "\"Quoted\" GPU", "Video Card: &quot;Quoted&quot; GPU"},
      {&platform::SystemInfo::videoDriver, platform::kCannotQueryData,
       "Video Driver: Cannot query data.<br>"},
      {&platform::SystemInfo::osVersion, "", "<br><br>Processors: 2"},
  };
  for (const Case& c : cases) {
    platform::SystemInfo changed = info;
    changed.*c.field = c.value;
    EXPECT_NE(report::SystemInfoText(changed).find(c.shown), std::string::npos) << c.value;
  }

  // The text passed in is placed as given, not escaped, between the head and the foot under its
  // own heading.
  const std::string page = report::SystemInfoPage("TEXT");
  EXPECT_EQ(page, report::AboutPageHead() +
                      "<h3 style=\"margin-bottom: -4px;\">System Information</h3>TEXT" +
                      report::AboutPageFoot());
}

}  // namespace
