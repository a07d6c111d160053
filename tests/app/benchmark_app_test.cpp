// The program's start: what its command line asks for and which window it runs.
#include "app/benchmark_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fixture.h"

namespace olvex::testing {
namespace {

using app::CommandLineInfo;

struct CommandLineCase {
  std::vector<std::string> args;
  CommandLineInfo::Command command;
  std::string fileName;  // checked for a file-open command only
};

TEST(ParseCommandLine, FindsTheFileOrTheAutomationFlag) {
  const CommandLineCase cases[] = {
      {{}, CommandLineInfo::kNew, ""},
      {{"results.olvex"}, CommandLineInfo::kFileOpen, "results.olvex"},
      {{"C:\\My Results\\run 1.olvex"}, CommandLineInfo::kFileOpen, "C:\\My Results\\run 1.olvex"},
      {{"first.olvex", "second.olvex"}, CommandLineInfo::kFileOpen, "first.olvex"},
      // An empty argument names no file.
      {{""}, CommandLineInfo::kNew, ""},
      {{"", "results.olvex"}, CommandLineInfo::kFileOpen, "results.olvex"},
      // Flags of no meaning to us are passed over.
      {{"-p", "-dde", "results.olvex"}, CommandLineInfo::kFileOpen, "results.olvex"},
      {{"-Automation"}, CommandLineInfo::kAutomation, ""},
      {{"-embedding"}, CommandLineInfo::kAutomation, ""},
      {{"-AUTOMATION"}, CommandLineInfo::kAutomation, ""},
      // Automation wins wherever it stands.
      {{"results.olvex", "-Embedding"}, CommandLineInfo::kAutomation, ""},
      {{"-Automation", "results.olvex"}, CommandLineInfo::kAutomation, ""},
      {{"-Automations"}, CommandLineInfo::kNew, ""},
#ifdef _WIN32
      {{"/Automation"}, CommandLineInfo::kAutomation, ""},
#else
      // Here a leading slash begins an absolute path, not a flag.
      {{"/home/me/results.olvex"}, CommandLineInfo::kFileOpen, "/home/me/results.olvex"},
      {{"/Automation"}, CommandLineInfo::kFileOpen, "/Automation"},
#endif
  };
  for (const CommandLineCase& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.args));
    CommandLineInfo info = app::ParseCommandLine(test.args);
    EXPECT_EQ(info.shellCommand, test.command);
    if (test.command == CommandLineInfo::kFileOpen) {
      EXPECT_EQ(info.fileName, test.fileName);
    }
  }
}

TEST(InitInstance, AutomationEndsAtOnceWithoutAWindow) {
  TestHost host;  // a window would be an unscripted modal dialog and fail the test
  app::CBenchmarkApp program(host);
  EXPECT_EQ(program.InitInstance({"-Automation"}), 0);
  EXPECT_EQ(program.InitInstance({"results.olvex", "-Embedding"}), 0);
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST(InitInstance, AFileNameDoesNotOpenTheMainWindow) {
  Machine machine;
  machine.WriteRegistry(machine.installFolder(),
                        {{"UT2004", "3369", machine.MakeGame("UT2004", kMaps)}});
  TestHost host;
  app::CBenchmarkApp program(host);
  std::string file = machine.WriteFile("results.olvex", "");
  // No results window in this build yet: the program ends with a failure instead.
  EXPECT_NE(program.InitInstance({file}), 0);
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST(InitInstance, RunsTheMainWindowUntilItCloses) {
  Machine machine;
  std::string game = machine.MakeGame("UT2004", kMaps);
  machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
  TestHost host;
  bool shown = false;
  host.ExpectModal([&](ui::Dialog& window) {
    shown = true;
    EXPECT_EQ(window.layout().id, app::IDD_OLVEX_DIALOG);
    auto& main = static_cast<app::CBenchmarkDlg&>(window);
    EXPECT_EQ(main.m_strGameFolder, game);
    host.Click(window, ui::IDCANCEL);
  });
  app::CBenchmarkApp program(host);
  EXPECT_EQ(program.InitInstance({}), 0);
  EXPECT_TRUE(shown);
}

TEST(InitInstance, MainWindowThatEndsItselfEndsTheProgram) {
  Machine machine;
  machine.WriteRegistry(machine.installFolder(), {});
  TestHost host;
  host.ExpectModal([](ui::Dialog&) { ADD_FAILURE() << "a window that ended itself was shown"; })
      .ExpectMessageBox(
          "Olvex could not find any installed versions of UT200x on your computer.\n"
          "If you do not own the retail version, you may download the game demos from:\n\n"
          " https://www.epicgames.com/");
  app::CBenchmarkApp program(host);
  EXPECT_EQ(program.InitInstance({}), 0);
}

}  // namespace
}  // namespace olvex::testing
