// "Preset &Tests": the chooser window on its own, and what a chosen preset does to the batch
// list and the test type.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/fixture.h"
#include "app/preset_dlg.h"

namespace olvex::testing {
namespace {

using namespace app;
using Lines = std::vector<std::string>;

constexpr const char* kMissingMessage =
    "One or more of the required maps for this test isn't installed on this UT version.";

// The presets as the user sees them, written out here rather than taken from the code.
struct Expected {
  int radioId;
  const char* text;
  int number;
  Lines maps;  // on a build that takes no extra maps
  const char* testType;
};
const std::vector<Expected> kExpected = {
    {1060,
     "Unreal Tournament 2003 &Botmatch",
     0,
     {"DM-Antalus.ut2", "BR-Anubis.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2", "DM-Inferno.ut2",
      "DOM-Suntemple.ut2"},
     "UT2003 Botmatch"},
    {1063,
     "Unreal Tournament 2003 &Flyby",
     5,
     {"DM-Antalus.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2", "CTF-Face3.ut2", "DM-Inferno.ut2",
      "DM-Phobos2.ut2", "DOM-Suntemple.ut2"},
     "UT2003 Flyby"},
    {1066,
     "Unreal Tournament 200&3 Demo Maps",
     11,
     {"DM-Antalus.ut2", "BR-Anubis.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2"},
     "UT2003 Demo"},
    {1061,
     "Unreal Tournament 200&4 Demo Maps",
     1,
     {"AS-Convoy.ut2", "BR-Colossus.ut2", "CTF-BridgeOfFate.ut2", "DM-Rankin.ut2",
      "ONS-Torlan.ut2"},
     "UT2004 Demo"},
    {1065,
     "Digital E&xtremes Bonus Pack Maps",
     7,
     {"CTF-DE-ElecFields.ut2", "DM-DE-Grendelkeep.ut2", "CTF-DE-LavaGiant2.ut2", "DM-DE-Ironic.ut2",
      "DM-DE-Osiris2.ut2", "BR-DE-ElecFields.ut2"},
     "DE Bonus Pack"},
    {1072,
     "&Epic Games Bonus Pack Maps",
     9,
     {"DM-IronDeity.ut2", "DM-IceTomb.ut2", "BR-Canyon.ut2", "DOM-Junkyard.ut2",
      "DM-Rustatorium.ut2", "DM-1on1-Crash.ut2", "DM-1on1-Mixer.ut2", "DM-Injector.ut2",
      "CTF-Avaris.ut2", "CTF-DoubleDammage.ut2"},
     "Epic Bonus Pack"},
    {1062,
     "The Official &Olvex 2003 Test",
     3,
     {"BR-Icefields.ut2", "DM-Inferno.ut2", "CTF-Maul.ut2", "CTF-Magma.ut2", "DOM-Ruination.ut2",
      "BR-Slaughterhouse.ut2"},
     "Olvex 2003"},
    {1067,
     "The Official O&lvex 2004 Test",
     10,
     {"AS-FallenCity.ut2", "BR-Slaughterhouse.ut2", "CTF-MoonDragon.ut2", "DM-Inferno.ut2",
      "DOM-Ruination.ut2", "ONS-Dawn.ut2"},
     "Olvex 2004"},
};

// --- The chooser on its own ---

TEST(PresetChooserTemplate, HoldsTheEightPresetsAndItsButtons) {
  const ui::DialogTemplate& layout = CPresetDlg::Template();
  EXPECT_EQ(layout.id, 134);
  EXPECT_EQ(layout.caption, "Olvex Preset Map Lists");
  EXPECT_EQ(layout.cx, 173);
  EXPECT_EQ(layout.cy, 156);
  EXPECT_EQ(layout.fontName, "MS Sans Serif");
  EXPECT_EQ(layout.fontPoints, 8);

  // Tab order: the group box, the radios top to bottom, the row of buttons, then the
  // framework's OK and Cancel.
  std::vector<std::string> texts;
  std::vector<int> ids;
  for (const ui::ControlTemplate& control : layout.controls) {
    texts.push_back(control.text);
    ids.push_back(control.id);
  }
  std::vector<std::string> expectedTexts = {"Choose a Preset : "};
  std::vector<int> expectedIds = {ui::kIdStatic};
  for (const Expected& preset : kExpected) {
    expectedTexts.push_back(preset.text);
    expectedIds.push_back(preset.radioId);
  }
  expectedTexts.insert(expectedTexts.end(), {"&Use", "&Add", "&Cancel", "OK", "Cancel"});
  expectedIds.insert(expectedIds.end(), {1058, 1064, 1059, ui::IDOK, ui::IDCANCEL});
  EXPECT_EQ(texts, expectedTexts);
  EXPECT_EQ(ids, expectedIds);

  const ui::ControlTemplate& group = layout.controls[0];
  for (size_t i = 1; i <= kExpected.size(); ++i) {
    const ui::ControlTemplate& radio = layout.controls[i];
    SCOPED_TRACE(radio.text);
    EXPECT_EQ(radio.kind, ui::ControlKind::kRadioButton);
    EXPECT_EQ((radio.style & ui::kStyleGroup) != 0, i == 1) << "one group of eight";
    // Inside the group box and inside the window.
    EXPECT_GE(radio.x, group.x);
    EXPECT_LE(radio.x + radio.cx, group.x + group.cx);
    EXPECT_GT(radio.y, group.y);
    EXPECT_LE(radio.y + radio.cy, group.y + group.cy);
  }
  for (size_t i = kExpected.size() + 1; i < layout.controls.size(); ++i) {
    const ui::ControlTemplate& button = layout.controls[i];
    SCOPED_TRACE(button.text);
    EXPECT_EQ(button.kind, ui::ControlKind::kPushButton);
    EXPECT_EQ((button.style & ui::kStyleDefault) != 0, button.id == 1058) << "Enter is &Use";
    const bool shown = button.id != ui::IDOK && button.id != ui::IDCANCEL;
    // The row below the group box, inside the window; OK and Cancel wholly left of it.
    if (shown) {
      EXPECT_GE(button.y, group.y + group.cy);
      EXPECT_LE(button.y + button.cy, layout.cy);
      EXPECT_GE(button.x, 0);
      EXPECT_LE(button.x + button.cx, layout.cx);
    } else {
      EXPECT_LT(button.x + button.cx, 0);
    }
  }
}

class PresetChooserTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Open(chooser)); }
  std::vector<int> Checked() {
    std::vector<int> ids;
    for (const Expected& preset : kExpected) {
      if (chooser.Item(preset.radioId).GetCheck()) ids.push_back(preset.radioId);
    }
    return ids;
  }

  TestHost host;
  CPresetDlg chooser{host};
};

TEST_F(PresetChooserTest, OpensOnTheFirstPresetAndEachRadioStoresItsNumber) {
  EXPECT_EQ(chooser.m_nPreset, 0);
  EXPECT_EQ(Checked(), std::vector<int>{1060});
  // Bottom to top, so that every radio changes the number.
  for (auto preset = kExpected.rbegin(); preset != kExpected.rend(); ++preset) {
    SCOPED_TRACE(preset->text);
    host.Click(chooser, preset->radioId);
    EXPECT_EQ(chooser.m_nPreset, preset->number);
    EXPECT_EQ(Checked(), std::vector<int>{preset->radioId});
  }
  EXPECT_FALSE(chooser.ended());
}

TEST_F(PresetChooserTest, ArrowKeysWalkThePresetsInOrderAndWrapRound) {
  int focused = 1060;
  for (size_t step = 1; step <= kExpected.size(); ++step) {
    const Expected& next = kExpected[step % kExpected.size()];
    focused = host.PressArrow(chooser, focused, true);
    EXPECT_EQ(focused, next.radioId);
    EXPECT_EQ(chooser.m_nPreset, next.number);
  }
  focused = host.PressArrow(chooser, focused, false);
  EXPECT_EQ(focused, kExpected.back().radioId);
  EXPECT_EQ(chooser.m_nPreset, kExpected.back().number);
}

TEST_F(PresetChooserTest, EachWayOutEndsWithItsResult) {
  struct Case {
    const char* name;
    std::function<void(TestHost&, CPresetDlg&)> act;
    int result;
  };
  const Case cases[] = {
      {"&Use", [](TestHost& h, CPresetDlg& d) { h.Click(d, 1058); }, 99},
      {"&Add", [](TestHost& h, CPresetDlg& d) { h.Click(d, 1064); }, 98},
      {"&Cancel", [](TestHost& h, CPresetDlg& d) { h.Click(d, 1059); }, ui::IDCANCEL},
      {"Escape", [](TestHost& h, CPresetDlg& d) { h.PressEscape(d); }, ui::IDCANCEL},
      {"close box", [](TestHost& h, CPresetDlg& d) { h.SysCommand(d, ui::kScClose); },
       ui::IDCANCEL},
      {"the framework's OK", [](TestHost& h, CPresetDlg& d) { h.Click(d, ui::IDOK); }, ui::IDOK},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    CPresetDlg dialog(host);
    ASSERT_TRUE(host.Open(dialog));
    host.Click(dialog, 1072);
    test.act(host, dialog);
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.result(), test.result);
    EXPECT_EQ(dialog.m_nPreset, 9) << "the choice outlives the window";
  }
}

// --- Applying a preset on the main window ---

// Every map any preset names, so that each required map is installed.
Lines AllPresetMaps() {
  Lines maps = {"CTF-FaceClassic.ut2", "ONS-Primeval.ut2"};
  for (const Expected& preset : kExpected)
    maps.insert(maps.end(), preset.maps.begin(), preset.maps.end());
  return maps;
}

class ApplyPresetTest : public MainWindowTest {
 protected:
  // One game with `maps`, the batch panel shown.
  void OpenOn(const std::string& build, const Lines& maps = AllPresetMaps()) {
    std::string game = machine.MakeGame("UT2004", maps);
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", build, game}});
    ASSERT_TRUE(Open());
    host.Click(dlg(), IDC_EXPAND);
  }
  // Presses "Preset &Tests", picks `radioId` (none: leaves the first) and presses `button`;
  // then expects `message`, when given.
  void Choose(int radioId, int button, const char* message = nullptr) {
    host.ExpectModal([this, radioId, button](ui::Dialog& chooser) {
      if (radioId != 0) host.Click(chooser, radioId);
      host.Click(chooser, button);
    });
    if (message) host.ExpectMessageBox(message);
    host.Click(dlg(), IDC_PRESETS);
  }
  // Adds maps with A&dd to the shown panel.
  void Add(const Lines& maps) {
    for (const std::string& map : maps) {
      host.SelectText(dlg(), IDC_MAP, map);
      host.Click(dlg(), IDC_ADD);
    }
  }
};

TEST_F(ApplyPresetTest, UseReplacesTheListAndAddAppendsRepeatsIncluded) {
  OpenOn("3369");
  for (const Expected& preset : kExpected) {
    SCOPED_TRACE(preset.text);
    Lines maps = preset.maps;
    if (preset.number == 1) maps.insert(maps.end(), {"CTF-FaceClassic", "ONS-Primeval"});

    ChooseZeroBots();  // a list of seven and the test type "UT2003 Flyby" to replace
    Choose(preset.radioId, IDC_PRESET_USE);
    EXPECT_EQ(BatchLines(), maps);
    EXPECT_EQ(dlg().m_strTestType, std::string(preset.testType));

    Choose(preset.radioId, IDC_PRESET_ADD);
    Lines twice = maps;
    twice.insert(twice.end(), maps.begin(), maps.end());
    EXPECT_EQ(BatchLines(), twice);
    EXPECT_EQ(dlg().m_strTestType, std::string(preset.testType));
  }
  EXPECT_TRUE(host.ScriptDone());
}

TEST_F(ApplyPresetTest, TheChooserLeftAloneAppliesTheFirstPreset) {
  OpenOn("3369");
  Add({"DM-Rankin.ut2"});
  Choose(0, IDC_PRESET_ADD);
  Lines expected = {"DM-Rankin.ut2"};
  expected.insert(expected.end(), kExpected[0].maps.begin(), kExpected[0].maps.end());
  EXPECT_EQ(BatchLines(), expected);
  EXPECT_EQ(dlg().m_strTestType, "UT2003 Botmatch");
}

TEST_F(ApplyPresetTest, TheUt2004DemoPresetTakesTwoMoreMapsAboveBuild3120) {
  // Builds are texts compared byte by byte: "999" is above "3120", "10000" below.
  const struct {
    const char* build;
    bool extras;
  } cases[] = {{"3120", false}, {"3334", true}, {"3121", true},   {"3369", true},
               {"2225", false}, {"999", true},  {"10000", false}, {"3120a", true}};
  std::string game = machine.MakeGame("UT2004", AllPresetMaps());
  for (const auto& test : cases) {
    SCOPED_TRACE(test.build);
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", test.build, game}});
    ASSERT_TRUE(Open());
    host.Click(dlg(), IDC_EXPAND);
    Choose(IDC_PRESET_UT2004_DEMO, IDC_PRESET_USE);
    Lines expected = kExpected[3].maps;
    if (test.extras) expected.insert(expected.end(), {"CTF-FaceClassic", "ONS-Primeval"});
    EXPECT_EQ(BatchLines(), expected);
    EXPECT_EQ(dlg().m_strTestType, "UT2004 Demo");
  }
}

TEST_F(ApplyPresetTest, AMissingRequiredMapChangesNothing) {
  // Each preset's one required map is left out in turn; every other map is there.
  const struct {
    int radioId;
    const char* required;
  } cases[] = {
      {IDC_PRESET_UT2003_BOTMATCH, "DM-Inferno.ut2"}, {IDC_PRESET_UT2003_FLYBY, "DM-Inferno.ut2"},
      {IDC_PRESET_UT2003_DEMO, "DM-Antalus.ut2"},     {IDC_PRESET_UT2004_DEMO, "BR-Colossus.ut2"},
      {IDC_PRESET_DE_BONUS, "DM-DE-Grendelkeep.ut2"}, {IDC_PRESET_EPIC_BONUS, "DM-1on1-Crash.ut2"},
      {IDC_PRESET_OLVEX_2003, "DM-Inferno.ut2"},      {IDC_PRESET_OLVEX_2004, "AS-FallenCity.ut2"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.required);
    Machine machine;  // a machine of its own for each case
    Lines maps;
    for (const std::string& map : AllPresetMaps()) {
      if (map != test.required) maps.push_back(map);
    }
    std::string game = machine.MakeGame("UT2004", maps);
    machine.WriteRegistry(machine.installFolder(), {{"UT2004", "3369", game}});
    ASSERT_TRUE(Open());
    for (int button : {IDC_PRESET_USE, IDC_PRESET_ADD}) {
      ChooseZeroBots();
      Choose(test.radioId, button, kMissingMessage);
      EXPECT_EQ(BatchLines(), kFlyby);
      EXPECT_EQ(dlg().m_strTestType, "UT2003 Flyby");
    }
  }
}

TEST_F(ApplyPresetTest, TheRequiredMapIsFoundByItsBeginningIgnoringCase) {
  // Only the required map is installed, in capitals: the others are added all the same.
  OpenOn("3369", {"DM-INFERNO.UT2"});
  Choose(IDC_PRESET_OLVEX_2003, IDC_PRESET_USE);
  EXPECT_EQ(BatchLines(), kExpected[6].maps);
  EXPECT_EQ(dlg().m_strTestType, "Olvex 2003");

  // The look-up takes the first entry that begins with the name: a recording listed in
  // timedemo mode passes it too.
  machine.WriteFile("UT2004/Demos/dm-inferno.ut2 run.demo4", "recording");
  host.Click(dlg(), IDC_TIMEDEMO);
  ASSERT_EQ(dlg().Item(IDC_MAP).items(), Lines{"dm-inferno.ut2 run.demo4"});
  Choose(IDC_PRESET_UT2003_FLYBY, IDC_PRESET_USE);
  EXPECT_EQ(BatchLines(), kExpected[1].maps);
}

TEST_F(ApplyPresetTest, CancellingChangesNothing) {
  OpenOn("3369");
  Add({"DM-Rankin.ut2"});
  host.ExpectModal([this](ui::Dialog& chooser) {
    host.Click(chooser, IDC_PRESET_EPIC_BONUS);
    host.Click(chooser, IDC_PRESET_CANCEL);
  });
  host.Click(dlg(), IDC_PRESETS);
  host.ExpectModal([this](ui::Dialog& chooser) { host.PressEscape(chooser); });
  host.Click(dlg(), IDC_PRESETS);
  EXPECT_EQ(BatchLines(), Lines{"DM-Rankin.ut2"});
  EXPECT_EQ(dlg().m_strTestType, "Custom");
  EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ApplyPresetTest, TheFrameworksOkAppendsLikeAdd) {
  OpenOn("3369");
  Add({"DM-Rankin.ut2"});
  host.ExpectModal([this](ui::Dialog& chooser) {
    host.Click(chooser, IDC_PRESET_UT2003_DEMO);
    host.Click(chooser, ui::IDOK);  // Enter on the hidden OK button
  });
  host.Click(dlg(), IDC_PRESETS);
  Lines expected = {"DM-Rankin.ut2"};
  expected.insert(expected.end(), kExpected[2].maps.begin(), kExpected[2].maps.end());
  EXPECT_EQ(BatchLines(), expected);
  EXPECT_EQ(dlg().m_strTestType, "UT2003 Demo");
}

TEST_F(ApplyPresetTest, WithThePanelHiddenTheHandlerDoesNothing) {
  OpenOn("3369");
  host.Click(dlg(), IDC_EXPAND);  // hidden again
  ASSERT_FALSE(dlg().m_bExpanded);
  dlg().m_strTestType = "Olvex 2004";
  // Out of the user's reach; called as a mnemonic or a stray message would call it.
  dlg().Click(IDC_PRESETS);
  EXPECT_TRUE(BatchLines().empty());
  EXPECT_EQ(dlg().m_strTestType, "Olvex 2004");
  EXPECT_FALSE(dlg().m_bExpanded);
  EXPECT_TRUE(host.messageBoxes().empty());  // and no chooser: the test Host would fail
}

TEST_F(ApplyPresetTest, APresetChangesNoOtherSetting) {
  OpenOn("3369");
  host.SelectText(dlg(), IDC_BOTS, "7");
  host.Click(dlg(), IDC_DETAIL_QUALITY);
  host.Click(dlg(), IDC_FULLSCREEN);
  host.Click(dlg(), IDC_RES_640 + 2);
  host.SelectText(dlg(), IDC_MAP, "DM-Rankin.ut2");
  Choose(IDC_PRESET_UT2003_FLYBY, IDC_PRESET_USE);
  EXPECT_EQ(BatchLines(), kExpected[1].maps);
  // The flyby preset does not make a flyby run: that takes "0" bots.
  EXPECT_EQ(dlg().m_strBots, "7");
  EXPECT_EQ(dlg().m_nDetailLevel, 1);
  EXPECT_EQ(dlg().m_bFullscreen, 0);
  EXPECT_EQ(dlg().m_abResolution, (std::array<int, 5>{0, 0, 1, 0, 0}));
  EXPECT_EQ(dlg().m_strMap, "DM-Rankin.ut2");
  EXPECT_EQ(dlg().Item(IDC_MAP).GetWindowText(), "DM-Rankin.ut2");
}

TEST_F(ApplyPresetTest, ThePresetsTestTypeLastsUntilTheListIsEditedByHand) {
  OpenOn("3369");
  Choose(IDC_PRESET_OLVEX_2004, IDC_PRESET_USE);
  host.Select(dlg(), IDC_BATCH_LIST, 2);
  host.Click(dlg(), IDC_MOVE_UP);
  host.Click(dlg(), IDC_MOVE_DOWN);
  EXPECT_EQ(dlg().m_strTestType, "Olvex 2004");
  host.Click(dlg(), IDC_REMOVE);
  EXPECT_EQ(dlg().m_strTestType, "Custom");
}

}  // namespace
}  // namespace olvex::testing
