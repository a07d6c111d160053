// Reading the numbers of a row's texts for the results file, and printing them back.
// Locale-free on purpose: the Qt program runs under the user's locale, where the C
// library's strtod and printf may take and give a decimal comma.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "results/results_file.h"

namespace results {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Where a number's text begins: after the blanks and the sign.
std::size_t SkipBlanksAndSign(std::string_view text, bool* negative) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  *negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) *negative = text[i++] == '-';
  return i;
}

// A value out of a double's range either overflows or underflows: the power of ten of its
// first significant digit tells which. The exponent's magnitude stops growing far beyond
// any double, so any length of digits is safe.
bool Overflows(std::string_view mantissa, std::string_view exponent) {
  std::int64_t power = 0;
  std::size_t point = mantissa.find('.');
  std::string_view whole = mantissa.substr(0, point);
  std::size_t first = whole.find_first_not_of('0');
  if (first != std::string_view::npos) {
    power = static_cast<std::int64_t>(whole.size() - first);
  } else if (point != std::string_view::npos) {
    std::string_view fraction = mantissa.substr(point + 1);
    std::size_t nonZero = fraction.find_first_not_of('0');
    power = -static_cast<std::int64_t>(nonZero == std::string_view::npos ? 0 : nonZero);
    if (power < -100000) power = -100000;
  }
  if (power > 100000) power = 100000;
  std::int64_t exponentValue = 0;
  bool negative = false;
  std::size_t i = 0;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
    negative = exponent[i++] == '-';
  for (; i < exponent.size(); ++i) {
    if (exponentValue < 1000000) exponentValue = exponentValue * 10 + (exponent[i] - '0');
  }
  return power + (negative ? -exponentValue : exponentValue) > 0;
}

}  // namespace

int LeadingInteger(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  bool negative;
  std::size_t i = SkipBlanksAndSign(text, &negative);
  std::int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (magnitude <= kMax + 1) magnitude = magnitude * 10 + (text[i] - '0');
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > kMax) return static_cast<int>(kMax);
  if (value < kMin) return static_cast<int>(kMin);
  return static_cast<int>(value);
}

double LeadingDecimal(std::string_view text) {
  bool negative;
  std::size_t start = SkipBlanksAndSign(text, &negative);
  std::string_view rest = text.substr(start);
  if (StartsWithNoCase(rest, "inf")) {
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  if (StartsWithNoCase(rest, "nan")) return std::numeric_limits<double>::quiet_NaN();

  std::size_t i = 0;
  std::size_t digits = 0;
  for (; i < rest.size() && IsDigit(rest[i]); ++i) ++digits;
  if (i < rest.size() && rest[i] == '.') {
    for (++i; i < rest.size() && IsDigit(rest[i]); ++i) ++digits;
  }
  if (digits == 0) return 0.0;
  std::size_t mantissaEnd = i;
  // An exponent counts only with a digit: "2e" and "2e+" are the number 2.
  if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
    if (j < rest.size() && IsDigit(rest[j])) {
      while (j < rest.size() && IsDigit(rest[j])) ++j;
      i = j;
    }
  }
  double value = 0.0;
  std::from_chars_result parsed =
      std::from_chars(rest.data(), rest.data() + i, value, std::chars_format::general);
  if (parsed.ec == std::errc::result_out_of_range) {
    std::string_view exponent =
        i > mantissaEnd ? rest.substr(mantissaEnd + 1, i - mantissaEnd - 1) : std::string_view();
    value = Overflows(rest.substr(0, mantissaEnd), exponent)
                ? std::numeric_limits<double>::infinity()
                : 0.0;
  } else if (parsed.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::string FormatFigure(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // The largest double prints with 309 integer digits.
  char buffer[400];
  std::to_chars_result printed =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, printed.ptr);
}

}  // namespace results
