// The one way Olvex opens files it reads or writes by name (game logs, OXTMP_LOG, exec
// scripts, list files, results files, pages). A path that is a folder, a pipe, a socket or
// a device is refused up front, without an open that could block or never end; each caller
// keeps its own failure handling (a message or silence).
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a name refers to, without opening it (links followed). kMissing also when the name
// cannot be looked up at all (a dangling link, a folder on the way that may not be entered,
// a NUL in the name).
enum class PathKind { kMissing, kRegularFile, kFolder, kSpecial };
PathKind KindOf(const std::string& path);

// fopen for regular files only. `mode` is an fopen mode ("r", "rb", "w", "wb", "a", "ab").
// Write modes create a missing file; "w" empties an existing one only once it is known to
// be a regular file. Anything that is not a regular file (or cannot become one) gives
// nullptr, as does a path holding a NUL. The check and the open act on the same file, so a
// file swapped for a pipe in between is refused too.
std::FILE* OpenRegularFile(const std::string& path, const char* mode);

// The size the system gives for an open file, 0 when it cannot say. Only a hint: the file
// may change at any time. Asked of the open file itself, so no byte is read for it.
std::size_t OpenFileSize(std::FILE* file);

// Reads at most `maxBytes` of a regular file; nothing when it cannot be opened or a read
// fails. A file longer than `maxBytes` gives its first `maxBytes` (sets *truncated).
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         bool* truncated = nullptr);

// For tests: called by ReadFileBytes once the file is open and its size has been asked,
// before a byte is read, so that a test can change the file in just that moment (it may
// shrink, grow, vanish or be replaced). Empty for none.
void SetReadPauseForTesting(std::function<void(const std::string& path)> pause);

// Calls `visit` with each line of `text` in turn, until it returns false. Lines end at LF;
// a CR right before the LF is not part of the line. A last line without LF counts; an empty
// text has no lines. The lines are views into `text`: none is copied or kept.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::size_t length = end - start;
    // Only the CR of a CR LF belongs to the line end; a last line without LF keeps its CR.
    if (next != end && length > 0 && text[end - 1] == '\r') --length;
    if (!visit(text.substr(start, length))) return;
    start = next;
  }
}

// The lines ForEachLine visits, at most `maxLines` of them (the first ones).
std::vector<std::string> SplitLines(std::string_view text,
                                    std::size_t maxLines = static_cast<std::size_t>(-1));

// Creates the file or empties it. False when it is not a regular file or cannot be written.
bool TruncateFile(const std::string& path);
// Writes (replacing) or appends text in the platform's text mode (LF here, CR LF on
// Windows). False when any part could not be written or the close failed.
bool WriteTextFile(const std::string& path, std::string_view text);
bool AppendTextFile(const std::string& path, std::string_view text);

// Replaces the file at `path` with `bytes` (binary) as a whole: they go to a new file beside
// it, which takes the name only once every byte is written and on the disk. On any failure
// (a full disk, a folder that has gone) the new file is removed and whatever `path` held is
// left as it was. False then, and for a `path` that names a folder, a pipe or a device, which
// is left alone. A link is followed: the file it leads to is replaced, the link stays.
bool ReplaceFileBytes(const std::string& path, std::string_view bytes);

// Whether the text mode writes every line feed as CR LF.
#ifdef _WIN32
inline constexpr bool kTextModeWritesCr = true;
#else
inline constexpr bool kTextModeWritesCr = false;
#endif

// The cap Olvex puts on a text file it reads whole (game logs, OXTMP_LOG, exec scripts).
inline constexpr std::size_t kMaxTextFileBytes = 64u << 20;

}  // namespace platform
