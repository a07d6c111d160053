/*
 * Turns the game's argument list into an Invocation and finds the demo an exec script plays.
 * ParseInvocation makes one pass over the arguments: dash switches set the window, the resolution
 * or the exit-after-demo flag; letters-only key=value pairs set the exec script and the detail
 * level; the first other non-empty argument is read as the map URL with its ?options. The
 * exit-after-demo flag is applied only after the pass, so it makes the run a timedemo whatever the
 * URL set. Every keyword match ignores case by comparing lowered copies.
 */
#include "invocation.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// Digits as a number; long runs saturate rather than wrap.
double DigitsValue(std::string_view digits) {
  double value = 0;
  // Capping at 1e15 on each step keeps the value an exact whole number in a double, so twenty
  // nines stop at 1e15 instead of growing.
  for (char c : digits) value = std::min(value * 10 + (c - '0'), 1e15);
  return value;
}

// "key=value" with a key of letters only, as exec=, ini= and userini= are. A map URL with
// options has a '?' before its first '=', so it never looks like one.
bool SplitKeyValue(std::string_view arg, std::string_view* key, std::string_view* value) {
  const size_t eq = arg.find('=');
  // A leading '=' leaves an empty key, which is no pair.
  if (eq == std::string_view::npos || eq == 0) return false;
  const std::string_view name = arg.substr(0, eq);
  if (!std::all_of(name.begin(), name.end(),
                   [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
    return false;
  }
  *key = name;
  *value = arg.substr(eq + 1);
  return true;
}

// "-1024x768": the pixel count, or 0 when `arg` is no resolution switch.
double ResolutionPixels(std::string_view arg) {
  // Four characters is the shortest switch, "-1x1".
  if (arg.size() < 4 || arg[0] != '-') return 0;
  const std::string_view body = arg.substr(1);
  const size_t x = body.find_first_of("xX");
  if (x == std::string_view::npos) return 0;
  const std::string_view w = body.substr(0, x);
  const std::string_view h = body.substr(x + 1);
  // An empty side fails IsDigits, so "-x480" and "-640x" are not switches; "-0x480" gives 0 and
  // the caller ignores it too.
  if (!IsDigits(w) || !IsDigits(h)) return 0;
  return DigitsValue(w) * DigitsValue(h);
}

Detail DetailFromIni(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  // Only the file name is searched, so a folder called "quality" decides nothing.
  const std::string name = Lower(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (name.empty()) return Detail::kCurrent;
  // Performance is tested first, so a name holding both words counts as Performance.
  if (name.find("performance") != std::string::npos ||
      name.find("mindetail") != std::string::npos) {
    return Detail::kPerformance;
  }
  if (name.find("quality") != std::string::npos || name.find("maxdetail") != std::string::npos) {
    return Detail::kQuality;
  }
  return Detail::kCustom;
}

void ApplyUrl(std::string_view url, Invocation* invocation) {
  const size_t question = url.find('?');
  // With no '?', substr(npos) keeps the whole URL as the map.
  const std::string_view map = url.substr(0, question);
  if (!map.empty()) invocation->map = std::string(map);
  std::string_view rest =
      question == std::string_view::npos ? std::string_view() : url.substr(question + 1);
  while (!rest.empty()) {
    const size_t next = rest.find('?');
    const std::string_view option = rest.substr(0, next);
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    const size_t eq = option.find('=');
    // An option without '=' is skipped.
    if (eq == std::string_view::npos) continue;
    const std::string_view key = option.substr(0, eq);
    const std::string_view value = option.substr(eq + 1);
    if (EqualsIgnoreCase(key, "game") && EqualsIgnoreCase(value, "engine.gameinfo")) {
      invocation->mode = Mode::kFlyby;
    } else if (EqualsIgnoreCase(key, "numbots") && IsDigits(value)) {
      // Capping at 64 before the cast keeps a huge digit run from overflowing the int.
      invocation->bots = static_cast<int>(std::min(DigitsValue(value), 64.0));
    }
  }
}

}  // namespace

std::string Unquote(std::string_view value) {
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  return std::string(value);
}

Invocation ParseInvocation(const std::vector<std::string>& args) {
  Invocation invocation;
  bool have_url = false;
  bool exit_after_demo = false;
  for (const std::string& arg : args) {
    std::string_view key;
    std::string_view value;
    // A dash argument that matches nothing is dropped and never taken as the URL.
    if (!arg.empty() && arg[0] == '-') {
      if (EqualsIgnoreCase(arg, "-exitafterdemo")) {
        exit_after_demo = true;
      } else if (EqualsIgnoreCase(arg, "-windowed")) {
        invocation.windowed = true;
      } else if (const double pixels = ResolutionPixels(arg); pixels > 0) {
        invocation.pixels = pixels;
      }
    } else if (SplitKeyValue(arg, &key, &value)) {
      if (EqualsIgnoreCase(key, "exec")) {
        invocation.execScript = Unquote(value);
      } else if (EqualsIgnoreCase(key, "ini")) {
        invocation.detail = DetailFromIni(Unquote(value));
      }
    } else if (!have_url && !arg.empty()) {
      have_url = true;
      ApplyUrl(arg, &invocation);
    }
  }
  if (exit_after_demo) invocation.mode = Mode::kTimedemo;
  return invocation;
}

std::optional<std::string> DemoFromScript(std::string_view script) {
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) continue;
    line = line.substr(start);
    constexpr std::string_view kCommand = "demoplay";
    // A blank must follow the command, so "demoplayer x" and a bare "demoplay" are passed over.
    if (line.size() <= kCommand.size() ||
        !EqualsIgnoreCase(line.substr(0, kCommand.size()), kCommand) ||
        (line[kCommand.size()] != ' ' && line[kCommand.size()] != '\t')) {
      continue;
    }
    std::string_view name = line.substr(kCommand.size());
    // find_first_not_of gives npos on an all-blank rest; the min turns that into an empty name.
    name = name.substr(std::min(name.find_first_not_of(" \t"), name.size()));
    name = name.substr(0, name.find('?'));
    // Trailing '\r' goes too, so scripts with CRLF line ends give the same name.
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ' || name.back() == '\t')) {
      name.remove_suffix(1);
    }
    // The first demoplay line decides even when its name is empty; later lines are not tried.
    if (name.empty()) return std::nullopt;
    return std::string(name);
  }
  return std::nullopt;
}

}  // namespace standin
