// The preset map lists and "Preset &Tests" on the main window.
#include "app/presets.h"

#include <array>

#include "app/benchmark_dlg.h"
#include "app/preset_dlg.h"
#include "ui/message_box.h"

namespace app {

namespace {

// Only the UT2004 demo preset grows with the build, by these two.
constexpr int kUt2004DemoNumber = 1;
// These are appended, in this order, after the preset's five maps.
constexpr const char* kUt2004DemoExtras[] = {"CTF-FaceClassic", "ONS-Primeval"};

}  // namespace

// The eight presets in chooser order. Each gives its radio id, radio text, number, the map that
// must be installed, its maps and its test type. Numbers are not positions: the first radio is
// number 0 and the second is 5, so lookups go through FindPreset.
std::span<const Preset> Presets() {
  static const std::array<Preset, 8> presets = {{
      {IDC_PRESET_UT2003_BOTMATCH,
       "Unreal Tournament 2003 &Botmatch",
       0,
       "DM-Inferno.ut2",
       {"DM-Antalus.ut2", "BR-Anubis.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2", "DM-Inferno.ut2",
        "DOM-Suntemple.ut2"},
       "UT2003 Botmatch"},
      {IDC_PRESET_UT2003_FLYBY,
       "Unreal Tournament 2003 &Flyby",
       5,
       "DM-Inferno.ut2",
       {"DM-Antalus.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2", "CTF-Face3.ut2", "DM-Inferno.ut2",
        "DM-Phobos2.ut2", "DOM-Suntemple.ut2"},
       "UT2003 Flyby"},
      {IDC_PRESET_UT2003_DEMO,
       "Unreal Tournament 200&3 Demo Maps",
       11,
       "DM-Antalus.ut2",
       {"DM-Antalus.ut2", "BR-Anubis.ut2", "DM-Asbestos.ut2", "CTF-Citadel.ut2"},
       "UT2003 Demo"},
      {IDC_PRESET_UT2004_DEMO,
       "Unreal Tournament 200&4 Demo Maps",
       kUt2004DemoNumber,
       "BR-Colossus.ut2",
       {"AS-Convoy.ut2", "BR-Colossus.ut2", "CTF-BridgeOfFate.ut2", "DM-Rankin.ut2",
        "ONS-Torlan.ut2"},
       "UT2004 Demo"},
      {IDC_PRESET_DE_BONUS,
       "Digital E&xtremes Bonus Pack Maps",
       7,
       "DM-DE-Grendelkeep.ut2",
       {"CTF-DE-ElecFields.ut2", "DM-DE-Grendelkeep.ut2", "CTF-DE-LavaGiant2.ut2",
        "DM-DE-Ironic.ut2", "DM-DE-Osiris2.ut2", "BR-DE-ElecFields.ut2"},
       "DE Bonus Pack"},
      {IDC_PRESET_EPIC_BONUS,
       "&Epic Games Bonus Pack Maps",
       9,
       "DM-1on1-Crash.ut2",
       {"DM-IronDeity.ut2", "DM-IceTomb.ut2", "BR-Canyon.ut2", "DOM-Junkyard.ut2",
        "DM-Rustatorium.ut2", "DM-1on1-Crash.ut2", "DM-1on1-Mixer.ut2", "DM-Injector.ut2",
        "CTF-Avaris.ut2", "CTF-DoubleDammage.ut2"},
       "Epic Bonus Pack"},
      {IDC_PRESET_OLVEX_2003,
       "The Official &Olvex 2003 Test",
       3,
       "DM-Inferno.ut2",
       {"BR-Icefields.ut2", "DM-Inferno.ut2", "CTF-Maul.ut2", "CTF-Magma.ut2", "DOM-Ruination.ut2",
        "BR-Slaughterhouse.ut2"},
       "Olvex 2003"},
      {IDC_PRESET_OLVEX_2004,
       "The Official O&lvex 2004 Test",
       10,
       "AS-FallenCity.ut2",
       {"AS-FallenCity.ut2", "BR-Slaughterhouse.ut2", "CTF-MoonDragon.ut2", "DM-Inferno.ut2",
        "DOM-Ruination.ut2", "ONS-Dawn.ut2"},
       "Olvex 2004"},
  }};
  // Each call returns a view over the same static array.
  return presets;
}

// A linear search by number; it returns nullptr when no preset has that number.
const Preset* FindPreset(int number) {
  for (const Preset& preset : Presets()) {
    if (preset.number == number) return &preset;
  }
  return nullptr;
}

std::vector<std::string> PresetMaps(const Preset& preset, std::string_view build) {
  std::vector<std::string> maps = preset.maps;
  // Build strings are compared as text, character by character. "3186" passes because '8' > '2' at
  // the third character, while "3120" itself does not and keeps five maps.
  if (preset.number == kUt2004DemoNumber && build > std::string_view("3120")) {
    maps.insert(maps.end(), std::begin(kUt2004DemoExtras), std::end(kUt2004DemoExtras));
  }
  return maps;
}

void CBenchmarkDlg::ApplyPreset() {
  // The button lies in the batch panel; with the panel hidden there is no list to fill.
  if (!m_bExpanded) return;
  CPresetDlg chooser(host());
  const int result = chooser.DoModal();
  // Escape and the close box end the chooser with IDCANCEL; IDOK and kPresetAdd fall through to
  // appending.
  if (result == ui::IDCANCEL) return;
  // The chooser reports a preset number, which is mapped back to its preset here; an unknown
  // number changes nothing.
  const Preset* preset = FindPreset(chooser.m_nPreset);
  if (!preset) return;
  // Only the one map that marks the pack is looked for; the others are trusted to come
  // with it.
  if (Item(IDC_MAP).FindString(-1, preset->requiredMap) == ui::kLbErr) {
    ui::AfxMessageBox(host(),
                      "One or more of the required maps for this test isn't installed on this "
                      "UT version.");
    return;
  }
  // "&Use" replaces the list; "&Add" (and the framework's OK) appends, repeats included.
  if (result == kPresetUse) m_batchList.ResetContent();
  // m_strGameVersion, the registry Version of the selected game, is passed as the build.
  for (std::string& map : PresetMaps(*preset, m_strGameVersion)) {
    m_batchList.AddString(std::move(map));
  }
  // The test type follows the last preset applied, even when its maps were appended to an existing
  // list.
  m_strTestType = preset->testType;
}

}  // namespace app
