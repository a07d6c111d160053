// The results list's sort key, as OnColumnClick computes it.
#include <climits>
#include <cstdint>

#include "results/result_row.h"

namespace results {

namespace {

constexpr std::int64_t kLimit = INT_MAX;  // and -INT_MAX: a key can always be negated

int Clamped(std::int64_t value) {
  if (value > kLimit) return static_cast<int>(kLimit);
  if (value < -kLimit) return static_cast<int>(-kLimit);
  return static_cast<int>(value);
}

// Optional blanks, an optional sign, decimal digits up to the first other character; no
// digits give 0. The magnitude stops growing past the int range, so any length is safe.
int LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - '0');
  }
  return Clamped(negative ? -magnitude : magnitude);
}

struct Prefix {
  std::string_view text;
  int value;
};
constexpr Prefix kPrefixes[] = {{"AS-", 3000},  {"BR-", 6000},   {"CTF-", 9000},
                                {"DM-", 12000}, {"DOM-", 15000}, {"ONS-", 18000}};

int TextKey(std::string_view text) {
  std::int64_t key = 0;
  for (const Prefix& prefix : kPrefixes) {
    if (text.substr(0, prefix.text.size()) == prefix.text) {
      key = prefix.value;
      break;
    }
  }
  std::size_t dash = text.find('-');
  std::size_t p = dash == std::string_view::npos ? 0 : dash + 1;
  // Signed byte codes: a byte above 127 counts negative. At most 12800 per byte, so even
  // the longest text stays far inside 64 bits.
  for (std::size_t i = p; i < text.size(); ++i) {
    std::int64_t code = static_cast<signed char>(text[i]);
    key += i == p ? 100 * code : code;
  }
  return Clamped(key);
}

}  // namespace

int SortKey(std::string_view text) {
  int number = LeadingInteger(text);
  return number != 0 ? number : TextKey(text);
}

}  // namespace results
