// RSA Data Security, Inc. MD5 Message-Digest Algorithm (RFC 1321), for the digests of the
// detail-level .ini files and of the files named in a score submission.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace run {

class MD5 {
 public:
  // Files are read in chunks of this many bytes, so digesting needs constant memory.
  static constexpr unsigned kChunkSize = 1024;

  MD5();
  // Digests `file` from its current position to its end and closes it: the object comes
  // back finalized. Takes ownership of `file` (which must not be null).
  explicit MD5(std::FILE* file);

  // Feeds `length` bytes. On a finalized digest: a message on stderr, nothing changes.
  void update(const unsigned char* input, unsigned length);
  // Feeds the rest of `file` in kChunkSize reads until a read returns nothing, then closes
  // it. Takes ownership of `file`.
  void update(std::FILE* file);
  // Pads, appends the bit count and stores the digest. A second call only complains.
  void finalize();
  // 32 lowercase hex digits; empty (with a message on stderr) before finalize().
  std::string hex_digest() const;

  // True when the last update(std::FILE*) stopped on a read error rather than at the end
  // of the file, so the digest covers only part of it.
  bool read_failed() const { return readFailed_; }

 private:
  void transform(const unsigned char block[64]);

  std::uint32_t state_[4];
  std::uint32_t count_[2];  // bits fed so far, low word first
  unsigned char buffer_[64];
  unsigned char digest_[16];
  bool finalized_ = false;
  bool readFailed_ = false;
};

}  // namespace run
