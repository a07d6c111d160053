// Batch list files: one list line per text line, nothing else.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The lines of a batch list file's bytes, handed in pieces of any size: the lines are the
// same however the bytes are cut, and memory stays at one line's worth beyond the lines.
class BatchListLines {
 public:
  void Add(std::string_view bytes);
  // The lines ended so far (a last one without line break is not among them yet).
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines so far, a last one without line break included; the reader starts afresh.
  std::vector<std::string> Finish();

 private:
  void EndLine();

  std::vector<std::string> lines_;
  std::string line_;
  bool inLine_ = false;
  bool cut_ = false;       // a NUL was met: the rest of the line is dropped
  bool endsInCr_ = false;  // the last byte read was a CR, and the line kept it
};

// The longest list line kept; more than any file name can be.
inline constexpr std::size_t kMaxBatchLineLength = 32 * 1024;

// The most of a batch list file that is read: the file is taken to end there (its cut last
// line then names no map). That is millions of lines, more than any batch.
inline constexpr std::size_t kMaxBatchListFileBytes = 64u << 20;

// The lines of a batch list file; a CR right before the line feed is not part of a line
// (nor one ending the file), a final line without line break counts, an empty last line
// after the final break does not. Text after a NUL byte in a line is dropped (a list line
// cannot hold one), and so is anything of a line beyond what any file name can be; a CR
// before a NUL stays. Nothing when the file cannot be opened or is
// not a regular file (a folder, a pipe, a device).
// `listed`, when given, is asked about each line in turn, and reading stops after the first
// line it refuses: that line empties the whole list anyway, so the rest need not be held.
std::optional<std::vector<std::string>> ReadBatchListFile(
    const std::string& path, const std::function<bool(const std::string&)>& listed = {},
    std::size_t maxBytes = kMaxBatchListFileBytes);

// Writes every line followed by a line break. False when the file could not be written,
// or is not a regular file.
// The text WriteBatchListFile writes: every line up to a NUL, followed by a line break. A
// line that ends in a CR gets a CR LF line end wherever the text mode would not add the
// CR itself, so that reading the file back keeps the line's own CR.
std::string BatchListText(const std::vector<std::string>& lines);

bool WriteBatchListFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace app
