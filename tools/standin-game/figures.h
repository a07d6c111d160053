// The frame rates and score the stand-in game reports. Plausible rather than measured:
// they depend on the map or demo, the resolution, the detail level and the window, and on
// nothing else, so the same command line always gives the same figures.
#pragma once

#include <string_view>

#include "invocation.h"

namespace standin {

struct Figures {
  double min = 0;
  double avg = 0;
  double max = 0;
  double score = 0;  // close to avg
  int rand = 0;      // the game's rand[] tag, from the same seed
};

// Always min < avg < max and min > 0. `name` is the map, or the demo for a timedemo.
Figures ComputeFigures(const Invocation& invocation, std::string_view name);

}  // namespace standin
