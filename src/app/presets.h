// The eight preset map lists: what the chooser offers, which map must be installed for each,
// the maps it puts in the batch list and the test type its results carry.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Preset {
  int radioId;                    // the chooser's radio button
  const char* radioText;          // its text, with its mnemonic
  int number;                     // the code the chooser hands back (the gaps are part of the code)
  const char* requiredMap;        // looked for in the map selector by prefix, ignoring case
  std::vector<std::string> maps;  // in batch order
  const char* testType;
};

// The presets in the chooser's order, top to bottom.
std::span<const Preset> Presets();

// The preset with this number; nullptr for a number that is none of them.
const Preset* FindPreset(int number);

// The maps `preset` adds on a game of `build`: the UT2004 demo preset adds two more maps
// (stored without extension) when the build is above "3120", compared byte by byte.
std::vector<std::string> PresetMaps(const Preset& preset, std::string_view build);

}  // namespace app
