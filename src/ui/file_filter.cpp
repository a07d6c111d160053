/*
 * Turns a filter such as "Text File (*.txt)|*.txt||" into pairs of a description and its patterns.
 * The fields alternate between descriptions and ';'-separated pattern lists, and a pair is kept
 * only when at least one of its patterns is non-empty.
 */
#include "ui/file_filter.h"

namespace ui {

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    // At the last part `end` is npos, and substr clamps the oversized count to the rest of the
    // text, so "a|" splits into "a" and "".
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> filters;
  std::vector<std::string> fields = Split(filter, '|');
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    // "Text File (*.txt)|*.txt||" splits into four fields; the pair at index 2 is "" and "", so
    // the loop stops after the first pair.
    if (fields[i].empty() && fields[i + 1].empty()) break;  // the closing "||"
    FileFilter entry{fields[i], {}};
    for (std::string& pattern : Split(fields[i + 1], ';')) {
      if (!pattern.empty()) entry.patterns.push_back(std::move(pattern));
    }
    if (!entry.patterns.empty()) filters.push_back(std::move(entry));
  }
  return filters;
}

}  // namespace ui
