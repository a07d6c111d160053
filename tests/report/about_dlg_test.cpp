// The About window with the test Host: the page on disk before the window opens, the two
// pages rewriting OXHLP_HTM, the System Info text in the hidden edit, and the two buttons
// that hand an address to the opener and leave everything else as it was.
#include "report/about_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/open_address.h"
#include "report/about_pages.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace olvex::testing {
namespace {

using report::CAboutDlg;

platform::SystemInfo TwoProcessors() {
  return {"Debian GNU/Linux 12 (bookworm) 6.1.0",
          "2",
          "2400",
          "Example CPU <8 cores>",
          "Video & Co \"X\"",
          "amdgpu",
          "7962",
          "975"};
}

class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir.path());
    platform::SetAddressOpenerForTesting([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
  }
  void TearDown() override {
    // Whatever a later test does, no browser starts.
    platform::SetAddressOpenerForTesting([](const std::string&) { return false; });
  }
  std::string PageOnDisk() const { return ReadFile((dir / "OXHLP_HTM").string()).value_or(""); }
  std::string PagePath() const { return (dir / "OXHLP_HTM").string(); }

  TempDir dir{"olvex-about-"};
  ScopedWorkingDirectory cwd;
  ScopedEnv online{"OLVEX_ONLINE_HOST", "127.0.0.1:8123"};
  TestHost host;
  std::vector<std::string> opened;
};

TEST_F(AboutWindowTest, TheAboutPageIsOnDiskBeforeTheWindowOpensAndIsShownWhenItDoes) {
  CAboutDlg dlg(host, TwoProcessors);
  EXPECT_EQ(PageOnDisk(), report::AboutPage("127.0.0.1:8123"));
  EXPECT_TRUE(host.navigations.empty());  // no view yet
  EXPECT_TRUE(dlg.m_strPagePath.empty());

  ASSERT_TRUE(host.Open(dlg));
  EXPECT_EQ(dlg.m_strPagePath, PagePath());
  ASSERT_EQ(host.navigations.size(), 1u);
  EXPECT_EQ(host.navigations[0].controlId, report::IDC_ABOUT_BROWSER);
  EXPECT_EQ(host.navigations[0].url, PagePath());
  EXPECT_EQ(host.navigations[0].page, report::AboutPage("127.0.0.1:8123"));
  EXPECT_NE(host.navigations[0].page.find(
                "<form action=\"http://127.0.0.1:8123/version.php\" method=\"post\">"),
            std::string::npos);
}

TEST_F(AboutWindowTest, SystemInfoThenAboutRewritesThePageEachTime) {
  CAboutDlg dlg(host, TwoProcessors);
  ASSERT_TRUE(host.Open(dlg));
  // A longer page first, so a rewrite that did not truncate would leave its tail.
  host.Click(dlg, report::IDC_ABOUT_SYSINFO);
  const std::string info = PageOnDisk();
  EXPECT_EQ(info, report::SystemInfoPage(report::SystemInfoText(TwoProcessors())));
  EXPECT_NE(info.find("Processors: 2<br>CPU Speed: 2400MHz<br>"), std::string::npos);
  EXPECT_EQ(info.find("Olvex Version 2.0.0"), std::string::npos);
  // The hidden edit holds the text that went into the page.
  EXPECT_EQ(dlg.Item(report::IDC_ABOUT_TEXT).GetWindowText(), dlg.m_strText);
  EXPECT_EQ(dlg.m_strText, report::SystemInfoText(TwoProcessors()));

  host.Click(dlg, report::IDC_ABOUT_ABOUT);
  EXPECT_EQ(PageOnDisk(), report::AboutPage("127.0.0.1:8123"));

  host.Click(dlg, report::IDC_ABOUT_SYSINFO);
  EXPECT_EQ(PageOnDisk(), info);

  // Every press shows the page it has just written, at the same path.
  ASSERT_EQ(host.navigations.size(), 4u);
  const std::string about = report::AboutPage("127.0.0.1:8123");
  const std::string expected[] = {about, info, about, info};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(host.navigations[i].url, PagePath()) << i;
    EXPECT_EQ(host.navigations[i].page, expected[i]) << i;
  }
}

TEST_F(AboutWindowTest, OnlineAndModsOpenTheirAddressAndLeaveWindowAndPageAlone) {
  CAboutDlg dlg(host, TwoProcessors);
  ASSERT_TRUE(host.Open(dlg));
  host.Click(dlg, report::IDC_ABOUT_SYSINFO);
  const std::string page = PageOnDisk();
  const size_t shown = host.navigations.size();

  host.Click(dlg, report::IDC_ABOUT_ONLINE);
  host.Click(dlg, report::IDC_ABOUT_MODS);
  EXPECT_EQ(opened,
            (std::vector<std::string>{"http://127.0.0.1:8123/login.php", report::kModsAddress}));
  EXPECT_FALSE(dlg.ended());
  EXPECT_EQ(PageOnDisk(), page);
  EXPECT_EQ(host.navigations.size(), shown);

  // A browser that cannot be started is not reported.
  platform::SetAddressOpenerForTesting([](const std::string&) { return false; });
  host.Click(dlg, report::IDC_ABOUT_ONLINE);
  EXPECT_TRUE(host.messageBoxes().empty());
  EXPECT_FALSE(dlg.ended());
}

TEST_F(AboutWindowTest, CloseAndEscapeEndTheWindowAndLeaveThePageOnDisk) {
  {
    CAboutDlg dlg(host, TwoProcessors);
    ASSERT_TRUE(host.Open(dlg));
    host.Click(dlg, ui::IDOK);
    EXPECT_TRUE(dlg.ended());
  }
  {
    CAboutDlg dlg(host, TwoProcessors);
    ASSERT_TRUE(host.Open(dlg));
    host.PressEscape(dlg);
    EXPECT_TRUE(dlg.ended());
  }
  EXPECT_EQ(PageOnDisk(), report::AboutPage("127.0.0.1:8123"));
}

TEST_F(AboutWindowTest, APageFileThatCannotBeWrittenIsSilentAndTheViewShowsWhatIsThere) {
  std::filesystem::create_directory(dir / "OXHLP_HTM");  // a folder where the page goes
  CAboutDlg dlg(host, TwoProcessors);
  ASSERT_TRUE(host.Open(dlg));
  host.Click(dlg, report::IDC_ABOUT_SYSINFO);
  EXPECT_TRUE(host.messageBoxes().empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "OXHLP_HTM"));
  ASSERT_EQ(host.navigations.size(), 2u);
  EXPECT_EQ(host.navigations[1].page, "");
}

TEST(AboutTemplateTest, NoSystemMenuSoNoCloseBoxAndTheEditIsHidden) {
  const ui::DialogTemplate& layout = CAboutDlg::Template();
  EXPECT_EQ(layout.id, 100);
  EXPECT_EQ(layout.caption, "About Olvex  v2.0.0");
  EXPECT_EQ(layout.cx, 291);
  EXPECT_EQ(layout.cy, 182);
  EXPECT_EQ(layout.style, ui::kWsCaption | ui::kWsToolWindow | ui::kWsModalFrame);
  std::vector<int> ids;
  for (const ui::ControlTemplate& control : layout.controls) ids.push_back(control.id);
  EXPECT_EQ(ids, (std::vector<int>{1079, 1064, 1075, 1077, 1076, 1074, 1}));
  EXPECT_EQ(layout.controls[0].kind, ui::ControlKind::kBrowser);
  EXPECT_TRUE(layout.controls[1].style & ui::kStyleHidden);
  EXPECT_TRUE(layout.controls[1].style & ui::kStyleReadOnly);
  EXPECT_TRUE(layout.controls[6].style & ui::kStyleDefault);
  EXPECT_EQ(layout.controls[6].text, "&Close");
}

}  // namespace
}  // namespace olvex::testing
