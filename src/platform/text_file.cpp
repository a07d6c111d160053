// What the file helper does the same on every system: reading with a cap, splitting lines,
// writing and appending text. Only OpenRegularFile and KindOf differ (posix/, win32/).
#include "platform/text_file.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

// Reads up to `maxBytes` more and then one byte beyond them, which tells a file of exactly
// `maxBytes` from a longer one. The size the system reports is only a hint for the first
// allocation: a file may grow or shrink while it is read, and some report 0.
bool ReadCapped(std::FILE* file, std::size_t sizeHint, std::size_t maxBytes, std::string* bytes,
                bool* longer) {
  constexpr std::size_t kChunk = 64 * 1024;
  bytes->reserve(sizeHint < maxBytes ? sizeHint : maxBytes);
  char buffer[kChunk];
  while (bytes->size() < maxBytes) {
    std::size_t want = maxBytes - bytes->size();
    if (want > kChunk) want = kChunk;
    std::size_t got = std::fread(buffer, 1, want, file);
    bytes->append(buffer, got);
    if (got < want) break;
  }
  if (std::ferror(file)) return false;
  *longer = bytes->size() == maxBytes && std::fgetc(file) != EOF;
  return !std::ferror(file);
}

std::function<void(const std::string&)>& ReadPause() {
  static std::function<void(const std::string&)> pause;
  return pause;
}

bool WriteAll(std::FILE* file, std::string_view text) {
  bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         bool* truncated) {
  if (truncated) *truncated = false;
  std::FILE* file = OpenRegularFile(path, "rb");
  if (!file) return std::nullopt;
  // Not by seeking to the end: the C library may read the last block to get there, and a
  // short file would then be read before this point.
  std::size_t sizeHint = OpenFileSize(file);
  if (ReadPause()) ReadPause()(path);
  std::string bytes;
  bool longer = false;
  bool ok = ReadCapped(file, sizeHint, maxBytes, &bytes, &longer);
  std::fclose(file);
  if (!ok) return std::nullopt;
  if (truncated) *truncated = longer;
  return bytes;
}

void SetReadPauseForTesting(std::function<void(const std::string& path)> pause) {
  ReadPause() = std::move(pause);
}

std::vector<std::string> SplitLines(std::string_view text, std::size_t maxLines) {
  std::vector<std::string> lines;
  if (maxLines == 0) return lines;
  ForEachLine(text, [&](std::string_view line) {
    lines.emplace_back(line);
    return lines.size() < maxLines;
  });
  return lines;
}

bool TruncateFile(const std::string& path) {
  std::FILE* file = OpenRegularFile(path, "w");
  return file && std::fclose(file) == 0;
}

bool WriteTextFile(const std::string& path, std::string_view text) {
  std::FILE* file = OpenRegularFile(path, "w");
  return file && WriteAll(file, text);
}

bool AppendTextFile(const std::string& path, std::string_view text) {
  std::FILE* file = OpenRegularFile(path, "a");
  return file && WriteAll(file, text);
}

}  // namespace platform
