// What the stand-in game takes from its command line: the kind of benchmark run, the map,
// and the settings that move the frame rates. Parsing never fails; what it does not know
// it ignores, as the game does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

enum class Mode { kBotmatch, kFlyby, kTimedemo };

// The detail level as told by the ini= file's name. Current: no ini= at all; Custom: an
// ini= file that is neither of the fixed levels.
enum class Detail { kCurrent, kPerformance, kQuality, kCustom };

inline constexpr double kDefaultPixels = 640.0 * 480.0;

struct Invocation {
  Mode mode = Mode::kBotmatch;
  std::string map = "Entry";       // the URL part before its first '?'
  int bots = 0;                    // numbots=, within 0..64
  double pixels = kDefaultPixels;  // from the last -WxH switch
  Detail detail = Detail::kCurrent;
  bool windowed = false;
  std::string execScript;  // exec= value without its quotes; empty when absent
};

// `args` are the arguments after the program path, one piece of the command line each.
Invocation ParseInvocation(const std::vector<std::string>& args);

// A value as typed after key=, with one pair of surrounding double quotes removed (a lone
// leading or trailing quote goes too).
std::string Unquote(std::string_view value);

// The demo a timedemo exec script plays: the name after "demoplay" on its first demoplay
// line, up to the URL options ("?timedemo"). Nothing when there is no such line or the
// name is empty.
std::optional<std::string> DemoFromScript(std::string_view script);

}  // namespace standin
