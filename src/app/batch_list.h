// Batch list files: one list line per text line, nothing else.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// The lines of a batch list file; a CR before the line feed is not part of a line, a final
// line without line break counts, an empty last line after the final break does not. Text
// after a NUL byte in a line is dropped (a list line cannot hold one), and so is anything of
// a line beyond what any file name can be. Nothing when the file cannot be opened or is
// not a regular file (a folder, a pipe, a device).
std::optional<std::vector<std::string>> ReadBatchListFile(const std::string& path);

// Writes every line followed by a line break. False when the file could not be written,
// or is not a regular file.
bool WriteBatchListFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace app
