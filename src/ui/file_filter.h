#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct FileFilter {
  std::string description;            // "Text File (*.txt)"
  std::vector<std::string> patterns;  // {"*.txt"}
};

// Splits a filter of the "Desc (*.ext)|*.ext||" form into its pairs; the patterns of one
// pair are separated by semicolons. A trailing description without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

}  // namespace ui
