// The system's descriptions of itself, read into facts.
#include "platform/system_facts.h"

#include <cstdio>

#include "platform/text_file.h"

namespace platform {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// "key<blanks>: value" as /proc files write them; false for a line without a colon.
bool SplitField(std::string_view line, std::string_view* key, std::string_view* value) {
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  *key = Trim(line.substr(0, colon));
  *value = Trim(line.substr(colon + 1));
  return true;
}

// The leading decimal digits, saturating rather than wrapping; nothing without a digit.
std::optional<std::uint64_t> LeadingNumber(std::string_view text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
  std::uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    unsigned digit = static_cast<unsigned>(c - '0');
    number = number > (UINT64_MAX - digit) / 10 ? UINT64_MAX : number * 10 + digit;
  }
  return number;
}

std::optional<unsigned> PositiveUnsigned(std::optional<std::uint64_t> number) {
  if (!number || *number == 0 || *number > UINT32_MAX) return std::nullopt;
  return static_cast<unsigned>(*number);
}

std::string Hex4(unsigned id) {
  char text[16];
  std::snprintf(text, sizeof text, "%04x", id & 0xffffu);
  return text;
}

// A database line "<4 hex digits>  Name" with its id; the indentation is checked by the caller.
bool DatabaseEntry(std::string_view line, unsigned* id, std::string_view* name) {
  if (line.size() < 6 || line[4] != ' ') return false;
  for (char c : line.substr(0, 4)) {
    if (std::string_view("0123456789abcdefABCDEF").find(c) == std::string_view::npos) return false;
  }
  *id = *ParseHexId(line.substr(0, 4));
  *name = Trim(line.substr(4));
  return true;
}

// The os-release value with its shell quoting undone: "..." with \" \\ \$ \` escapes, '...'
// taken as it stands, a backslash outside quotes escaping any character. An unquoted blank
// ends the value, as it would for the shell.
std::string Unquote(std::string_view value) {
  std::string text;
  char quote = 0;  // the quote we are inside, if any
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (quote == '\'') {
      if (c == '\'') {
        quote = 0;
      } else {
        text += c;
      }
    } else if (c == '\\' && i + 1 < value.size() &&
               (quote == 0 ||
                std::string_view("\"\\$`").find(value[i + 1]) != std::string_view::npos)) {
      text += value[++i];
    } else if (quote == '"') {
      if (c == '"') {
        quote = 0;
      } else {
        text += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ' ' || c == '\t') {
      break;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

CpuFacts ParseCpuInfo(std::string_view cpuinfo) {
  CpuFacts facts;
  std::string_view processorName, hardware;
  ForEachLine(cpuinfo, [&](std::string_view line) {
    std::string_view key, value;
    if (!SplitField(line, &key, &value)) return true;
    // Lower-case "processor" numbers a processor; old ARM kernels also write a
    // capitalised "Processor" line naming the core.
    if (key == "processor") {
      ++facts.processors;
    } else if (key == "model name" && facts.name.empty()) {
      facts.name = value;
    } else if (key == "cpu MHz" && !facts.mhz) {
      facts.mhz = PositiveUnsigned(LeadingNumber(value));
    } else if (key == "Processor" && processorName.empty()) {
      processorName = value;
    } else if (key == "Hardware" && hardware.empty()) {
      hardware = value;
    }
    return true;
  });
  if (facts.name.empty()) facts.name = processorName.empty() ? hardware : processorName;
  return facts;
}

MemoryFacts ParseMemInfo(std::string_view meminfo) {
  MemoryFacts facts;
  ForEachLine(meminfo, [&](std::string_view line) {
    std::string_view key, value;
    if (!SplitField(line, &key, &value)) return true;
    if (key == "MemTotal" && !facts.totalKiB) facts.totalKiB = LeadingNumber(value);
    if (key == "SwapTotal" && !facts.swapKiB) facts.swapKiB = LeadingNumber(value);
    return true;
  });
  return facts;
}

std::string MegabytesText(std::uint64_t bytes) { return std::to_string(bytes >> 20); }

std::optional<unsigned> MegahertzFromKilohertz(std::string_view kilohertz) {
  std::string_view text = Trim(kilohertz);
  std::optional<std::uint64_t> number = LeadingNumber(text);
  // The whole text must be the number: a file cut short or holding words is not a clock.
  if (!number || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  return PositiveUnsigned(*number / 1000);
}

std::string OsReleasePrettyName(std::string_view osRelease) {
  std::optional<std::string> pretty, name;
  ForEachLine(osRelease, [&](std::string_view line) {
    line = Trim(line);
    std::size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string_view::npos) return true;
    std::string_view key = line.substr(0, equals);
    // The last assignment wins, as when the file is sourced by a shell.
    if (key == "PRETTY_NAME") pretty = Unquote(line.substr(equals + 1));
    if (key == "NAME") name = Unquote(line.substr(equals + 1));
    return true;
  });
  if (pretty && !pretty->empty()) return *pretty;
  return name.value_or(std::string());
}

std::string LinuxVersionText(std::string_view prettyName, std::string_view kernelName,
                             std::string_view kernelRelease) {
  std::string kernel(kernelName);
  if (!kernelRelease.empty()) {
    if (!kernel.empty()) kernel += ' ';
    kernel += kernelRelease;
  }
  std::string text(prettyName);
  if (!text.empty() && !kernel.empty()) text += ", ";
  return text + kernel;
}

std::optional<unsigned> ParseHexId(std::string_view text) {
  text = Trim(text);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  }
  if (text.empty() || text.size() > 8) return std::nullopt;
  unsigned id = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    id = id * 16 + digit;
  }
  return id;
}

std::string PciDeviceName(std::string_view database, unsigned vendor, unsigned device) {
  std::string vendorName, deviceName;
  bool inVendor = false;
  ForEachLine(database, [&](std::string_view line) {
    if (line.empty() || line[0] == '#') return true;
    unsigned id = 0;
    std::string_view name;
    if (line[0] != '\t') {
      if (inVendor) return false;  // the vendor's devices have all been seen
      // Any other top-level line (a class list "C 03  ...") ends a vendor too.
      inVendor = DatabaseEntry(line, &id, &name) && id == vendor;
      if (inVendor) vendorName = name;
    } else if (inVendor && line.size() > 1 && line[1] != '\t' &&
               DatabaseEntry(line.substr(1), &id, &name) && id == device) {
      deviceName = name;
      return false;
    }
    return true;
  });
  std::string text = vendorName.empty() ? "Vendor " + Hex4(vendor) : vendorName;
  return text + " " + (deviceName.empty() ? "Device " + Hex4(device) : deviceName);
}

}  // namespace platform
