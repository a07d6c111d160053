// The program's start: what its command line asks for and which window it runs.
#include "app/benchmark_app.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/fixture.h"
#include "platform/files.h"
#include "results/results_dlg.h"
#include "results/results_file.h"

namespace olvex::testing {
namespace {

using app::CommandLineInfo;

// One command line and what parsing it should give; fileName is compared only for kFileOpen, so
// rows for other commands leave it empty.
struct CommandLineCase {
  std::vector<std::string> args;
  CommandLineInfo::Command command;
  std::string fileName;  // checked for a file-open command only
};

// Read together, the rows require the following. The first non-empty argument that is not a flag
// names the file, so "first.olvex" wins over "second.olvex". An automation or embedding flag
// anywhere, matched as a whole word in any case, overrides a file. Flags the program does not know
// are skipped.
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
    // The printed argument vector tells which row a failed expectation came from.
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
  // The same object is started twice; the second call shows that a file name placed before
  // -Embedding still opens nothing and returns 0.
  EXPECT_EQ(program.InitInstance({"-Automation"}), 0);
  EXPECT_EQ(program.InitInstance({"results.olvex", "-Embedding"}), 0);
  EXPECT_TRUE(host.messageBoxes().empty());
}

// Exact text of the message expected when the registry gives no usable install folder.
constexpr const char* kNoInstallFolder =
    "ERROR: Cannot find Olvex's install directory.\n"
    "Please reinstall Olvex and try again.";

// Two rows of a results file, and what the results window shows of them.
const std::vector<results::ResultRow> kFileRows = {
    {"DM-Rankin.ut2", "12", "Low", "640x480", "27.5", "51.25", "108.5", "51.75", "3369", "Custom"},
    {"CTF-Face3.ut2", "8", "High", "1024x768", "20", "40", "80", "41", "3369", "Timedemo"}};
// The window lists the two rows sorted by map name, the reverse of their order in the file.
const std::vector<std::string> kShownMaps = {"CTF-Face3.ut2", "DM-Rankin.ut2"};

// First cell of each list row, in the order the list holds them.
std::vector<std::string> Maps(const results::CResultsDlg& window) {
  std::vector<std::string> maps;
  for (const ui::ListRow& row : window.m_list.rows()) maps.push_back(row.cells[0]);
  return maps;
}

// The file name is resolved from the folder the program was started in, yet while the window is up
// the working directory is the install folder.
TEST(InitInstance, AFileNameOpensOnlyTheResultsWindowOnThatFile) {
  struct Case {
    const char* startedIn;  // relative to the machine's folder
    const char* argument;   // "" for the file's absolute path
  };
  // A bare name from the file's own folder, a relative path through a sibling folder, and the
  // absolute path.
  const Case cases[] = {{"x", "file.olvex"}, {"other", "../x/file.olvex"}, {"other", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    Machine machine;
    // A game too: had the main window opened, it would not have ended on its own.
    machine.WriteRegistry(machine.installFolder(),
                          {{"UT2004", "3369", machine.MakeGame("UT2004", kMaps)}});
    const std::string file =
        machine.WriteFile("x/file.olvex", results::EncodeResultsFile(kFileRows));
    // A temporary log in the install folder, compared afterwards to show that opening a results
    // file does not touch it.
    const std::string tempLog = "AS-Temp.ut2|1|Low|640x480|1|2|3|4|3369|Custom|\n";
    machine.WriteFile("Olvex/OXTMP_LOG", tempLog);
    // Starting folder for this case; the Machine puts the working directory back when it is
    // destroyed at the end of the iteration.
    ASSERT_TRUE(platform::ChangeDirectory(machine.MakeFolder(c.startedIn)));

    TestHost host;
    bool shown = false;
    // The callback runs while the results window is up, checks what it shows, then dismisses it.
    host.ExpectModal([&](ui::Dialog& window) {
      shown = true;
      ASSERT_EQ(window.layout().id, results::IDD_RESULTS);
      auto& results = static_cast<results::CResultsDlg&>(window);
      EXPECT_EQ(Maps(results), kShownMaps);
      // Row 1 is DM-Rankin after sorting; column 4 holds its file value "27.5", shown with six
      // decimals.
      EXPECT_EQ(results.m_list.GetItemText(1, 4), "27.500000");
      // Results read from a file are expected not to be submittable.
      EXPECT_FALSE(results.m_bSubmittable);
      EXPECT_TRUE(SameFolder(platform::CurrentDirectory(), machine.installFolder()));
      host.Click(window, results::IDC_DISMISS);  // nothing to save: no question
    });
    app::CBenchmarkApp program(host);
    // An empty argument in the table stands for the file's absolute path.
    EXPECT_EQ(program.InitInstance({*c.argument ? c.argument : file}), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(host.messageBoxes().empty());
    // The temporary log belongs to the main window's runs: left alone.
    EXPECT_EQ(ReadFile(machine.Path("Olvex/OXTMP_LOG")), tempLog);
  }
}

// With a file argument but no usable install folder, the message is shown and no window opens.
// InitInstance still returns 0, and the working directory is unchanged.
TEST(InitInstance, AFileNameWithoutTheInstallFolderShowsTheMessageAndEnds) {
  struct Case {
    const char* name;
    std::optional<std::string> folder;  // Olvex's "Folder" value; nothing: no key at all
  };
  // No key, an empty value and a folder that does not exist are all treated alike.
  const Case cases[] = {
      {"no key", std::nullopt},
      {"empty value", ""},
      {"a folder that is not there", "/nonexistent/olvex-install"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Machine machine;
    machine.WriteRegistry(c.folder, {{"UT2004", "3369", machine.MakeGame("UT2004", kMaps)}});
    const std::string file = machine.WriteFile("file.olvex", results::EncodeResultsFile(kFileRows));
    const std::string before = platform::CurrentDirectory();
    TestHost host;  // a window shown would be an unscripted modal dialog and fail the test
    host.ExpectMessageBox(kNoInstallFolder);
    app::CBenchmarkApp program(host);
    EXPECT_EQ(program.InitInstance({file}), 0);
    EXPECT_EQ(platform::CurrentDirectory(), before);
  }
}

// A start-up file that cannot be read still opens the results window, empty and submittable, and
// the read error is shown in a message box. Each case registers the install folder but no game.
TEST(InitInstance, AStartUpFileThatCannotBeReadLeavesTheWindowEmpty) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"missing.olvex", "ERROR: Could not read the file size."},
#ifndef _WIN32
      {"/dev/zero", "ERROR: Could not open the file."},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Machine machine;
    machine.WriteRegistry(machine.installFolder(), {});
    TestHost host;
    host.ExpectModal([&](ui::Dialog& window) {
          auto& results = static_cast<results::CResultsDlg&>(window);
          EXPECT_EQ(results.m_list.GetItemCount(), 0);
          EXPECT_TRUE(results.m_bSubmittable);  // nothing was read
          host.Click(window, results::IDC_DISMISS);
        })
        .ExpectMessageBox(c.message);
    app::CBenchmarkApp program(host);
    EXPECT_EQ(program.InitInstance({c.file}), 0);
  }
}

// Without arguments the main window opens on the one registered game's folder, and InitInstance
// returns 0 once Cancel closes it.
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

// With no games registered, the main window reports that and ends before it is shown; InitInstance
// still returns 0.
TEST(InitInstance, MainWindowThatEndsItselfEndsTheProgram) {
  Machine machine;
  machine.WriteRegistry(machine.installFolder(), {});
  TestHost host;
  // Any modal dialog reaching the script fails the test; only the message box is expected.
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
