#include "run/file_digest.h"

#include <cstdio>
#include <memory>

#include "platform/text_file.h"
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
  // Only a regular file is digested: a pipe would block the open, a device never end, and a
  // folder opens on some systems only to fail every read.
  if (std::FILE* file = platform::OpenRegularFile(path, "rb")) {
    // Must outlive the stream, which the digest closes before this scope ends.
    auto streamBuffer = std::make_unique<char[]>(kStreamBufferSize);
    std::setvbuf(file, streamBuffer.get(), _IOFBF, kStreamBufferSize);
    MD5 md5(file);
    // A read error half-way is a file we could not read, not the digest of its first part.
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
