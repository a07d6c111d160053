#include "run/file_digest.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "run/md5.h"
#include "ui/message_box.h"

namespace run {
namespace {

// The stream's own buffer: the digest still takes its input in 1024-byte reads, but the
// file is fetched from the system in fewer, larger pieces. Fixed size, so memory stays
// constant for any file.
constexpr std::size_t kStreamBufferSize = 64 * 1024;

}  // namespace

FileDigest::FileDigest(const std::string& path, ui::Host& host) {
  bool readable = false;
  // A pipe or device would block the open or never end; only files are digested.
  std::error_code ec;
  auto type = std::filesystem::status(path, ec).type();
  bool special =
      type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket ||
      type == std::filesystem::file_type::character || type == std::filesystem::file_type::block;
  if (std::FILE* file = special ? nullptr : std::fopen(path.c_str(), "rb")) {
    // Must outlive the stream, which the digest closes before this scope ends.
    auto streamBuffer = std::make_unique<char[]>(kStreamBufferSize);
    std::setvbuf(file, streamBuffer.get(), _IOFBF, kStreamBufferSize);
    MD5 md5(file);
    // A folder opens on some systems but cannot be read: that is a file we could not open,
    // not the digest of an empty one.
    if (!md5.read_failed()) {
      hex_ = md5.hex_digest();
      readable = true;
    }
  }
  if (!readable) {
    error_ = true;
    ui::AfxMessageBox(host, "ERROR: Could not open " + path);
  }
}

}  // namespace run
