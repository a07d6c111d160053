// The MD5 digest of one file, taken once on construction and kept as text.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class Host;
}

namespace run {

class FileDigest {
 public:
  // Reads and digests the file at `path` now. A file that cannot be opened or read (a
  // missing file, a folder, no permission, a read error) shows "ERROR: Could not open "
  // and the path as given in a message box, and leaves the digest empty and isError() set.
  FileDigest(const std::string& path, ui::Host& host);
  virtual ~FileDigest() = default;

  bool isError() const { return error_; }
  // Exact, case-sensitive comparison with the digest text.
  bool matches(std::string_view hex) const { return hex_ == hex; }
  // 32 lowercase hex digits, or empty on error.
  std::string digest() const { return hex_; }

 private:
  bool error_ = false;
  std::string hex_;
};

}  // namespace run
