// The page scheme's addresses and types: a file:// address or a plain path becomes the
// scheme's address of that file and back (blanks, '#' and non-ASCII names included), a
// folder named in another case is found as on Windows, and pages are served as UTF-8 HTML.
#include "qt/page_scheme.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace olvex::testing {
namespace {

TEST(PageSchemeTest, FileAddressesAndPathsBecomeTheSchemesAddressOfThatFile) {
  TempDir dir("olvex-scheme-");
  const std::string folder = (dir / "My Olvex #2 \xC3\xA9").string();
  const std::string page = folder + "/OXTMP_HTM";
  struct Case {
    std::string address;
    std::string file;  // what the handler serves for it
  };
  const Case cases[] = {
      {"file://" + page, page},
      {page, page},
      {"file://" + folder + "/Olvex/01.png", folder + "/Olvex/01.png"},
  };
  for (const Case& c : cases) {
    QUrl url = qtui::PageUrlFor(c.address);
    EXPECT_EQ(url.scheme(), qtui::kPageScheme) << c.address;
    EXPECT_EQ(qtui::FileForPageUrl(url), c.file) << c.address;
  }
  // A relative name in the page resolves in the page's own folder.
  QUrl css = qtui::PageUrlFor(page).resolved(QUrl(QStringLiteral("olvex/olvexs.css")));
  EXPECT_EQ(qtui::FileForPageUrl(css), folder + "/olvex/olvexs.css");

  // Other addresses are left to the view.
  EXPECT_EQ(qtui::PageUrlFor("http://127.0.0.1:8123/login.php"),
            QUrl(QStringLiteral("http://127.0.0.1:8123/login.php")));
  EXPECT_EQ(qtui::PageUrlFor("about:blank"), QUrl(QStringLiteral("about:blank")));
}

TEST(PageSchemeTest, AFolderNamedInAnotherCaseIsFoundAsWindowsWouldFindIt) {
  TempDir dir("olvex-scheme-");
  dir.Write("Olvex/olvexs.css", "body {}");
  dir.Write("Olvex/01.png", "png");
  const std::string base = dir.path().string();
  struct Case {
    std::string asked, served;
  };
  const Case cases[] = {
      {base + "/olvex/olvexs.css", base + "/Olvex/olvexs.css"},
      {base + "/OLVEX/01.PNG", base + "/Olvex/01.png"},
      {base + "/Olvex/01.png", base + "/Olvex/01.png"},
      // Nothing there in any case: the path as asked, which then cannot be read.
      {base + "/olvex/missing.png", base + "/olvex/missing.png"},
  };
  for (const Case& c : cases) {
    QUrl url = qtui::PageUrlFor("file://" + c.asked);
    EXPECT_EQ(qtui::FileForPageUrl(url), c.served) << c.asked;
  }
}

TEST(PageSchemeTest, PagesAreUtf8HtmlAndAssetsKeepTheirTypes) {
  struct Case {
    const char* path;
    const char* type;
  };
  const Case cases[] = {
      {"/o/OXTMP_HTM", "text/html;charset=utf-8"},
      {"/o/OXHLP_HTM", "text/html;charset=utf-8"},
      {"/o/page.HTM", "text/html;charset=utf-8"},
      {"/o.d/olvex/olvexs.css", "text/css"},
      {"/o/Olvex/01.png", "image/png"},
      {"/o/Olvex/x.PNG", "image/png"},
      {"/o/data.bin", "application/octet-stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(qtui::ContentTypeFor(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace olvex::testing
