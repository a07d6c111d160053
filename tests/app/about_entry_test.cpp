// The main window's ways into the About window: the "&About" button and the system menu's
// entry both open it modally, with its About page written into the install folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/resource.h"
#include "fixture.h"

namespace olvex::testing {
namespace {

TEST_F(MainWindowTest, TheAboutButtonAndTheSystemMenuEntryOpenTheAboutWindow) {
  OpenDefault();
  EXPECT_EQ(host.SystemMenuText(dlg(), app::IDM_ABOUTBOX), "&About Olvex...");
  const std::function<void()> ways[] = {
      [&] { host.Click(dlg(), app::IDC_ABOUT); },
      [&] { host.SysCommand(dlg(), app::IDM_ABOUTBOX); },
  };
  for (const auto& open : ways) {
    std::filesystem::remove(machine.Path("Olvex/OXHLP_HTM"));
    std::string caption, page;
    host.ExpectModal([&](ui::Dialog& about) {
      caption = about.GetWindowText();
      page = ReadFile(machine.installFolder() + "/OXHLP_HTM").value_or("");
      host.Click(about, ui::IDOK);
    });
    open();
    EXPECT_TRUE(host.ScriptDone());
    EXPECT_EQ(caption, "About Olvex  v2.0.0");
    EXPECT_NE(page.find("Olvex Version 2.0.0"), std::string::npos);
    EXPECT_FALSE(dlg().ended());
  }
}

}  // namespace
}  // namespace olvex::testing
