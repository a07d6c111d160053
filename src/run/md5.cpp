/*
 * Computes MD5 digests incrementally. Bytes fed through update are gathered in a 64-byte buffer,
 * and each full block goes through transform, which mixes it into the four-word state while count_
 * tracks the length in bits. finalize pads the message, appends the 64-bit length and encodes the
 * state into digest_; after that, update and finalize only complain on stderr. The FILE
 * constructor runs update(file) and finalize in one go, and hex_digest turns the 16 digest bytes
 * into 32 lowercase hex digits. Words are read and written little-endian whatever the host's byte
 * order.
 */
#include "run/md5.h"

#include <bit>
#include <cstring>
#include <iostream>

namespace run {
namespace {

// finalize feeds a prefix of this table: one 0x80 byte, then zeros. The longest prefix is 64
// bytes, used when the buffer already holds exactly 56 bytes.
constexpr unsigned char kPadding[64] = {0x80};

// The auxiliary functions and the round steps of RFC 1321. Kept as inline functions
// with constant arguments so that the whole transform unrolls into straight-line code.
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  return z ^ (x & (y ^ z));  // (x & y) | (~x & z) with one operation fewer
}
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

inline void FF(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               int s, std::uint32_t ac) {
  // Each step adds the round function of the other three words, the message word and the constant
  // to a, rotates left by s and adds b. The callers rotate the roles of a, b, c and d from one
  // step to the next.
  a = std::rotl(a + F(b, c, d) + x + ac, s) + b;
}
inline void GG(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               int s, std::uint32_t ac) {
  // G(b, c, d) = (b & d) | (c & ~d); the two halves share no bits, so | is +, and the half
  // without b is ready a step early. Shortens the chain through b by one operation.
  a = std::rotl(a + x + ac + (c & ~d) + (b & d), s) + b;
}
inline void HH(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               int s, std::uint32_t ac) {
  a = std::rotl(a + H(b, c, d) + x + ac, s) + b;
}
inline void II(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
               int s, std::uint32_t ac) {
  a = std::rotl(a + I(b, c, d) + x + ac, s) + b;
}

// Little-endian words from bytes, and back.
inline void Decode(std::uint32_t* output, const unsigned char* input, unsigned length) {
  // On a little-endian host the bytes already are the words, so a copy is enough; length is a byte
  // count and a multiple of 4.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(output, input, length);
  } else {
    for (unsigned i = 0, j = 0; j < length; ++i, j += 4) {
      output[i] = std::uint32_t{input[j]} | (std::uint32_t{input[j + 1]} << 8) |
                  (std::uint32_t{input[j + 2]} << 16) | (std::uint32_t{input[j + 3]} << 24);
    }
  }
}

// Writes each word as four bytes, lowest byte first. length counts output bytes, so 8 bytes come
// from the two count words and 16 from the four state words.
inline void Encode(unsigned char* output, const std::uint32_t* input, unsigned length) {
  for (unsigned i = 0, j = 0; j < length; ++i, j += 4) {
    output[j] = static_cast<unsigned char>(input[i] & 0xff);
    output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xff);
    output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xff);
    output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xff);
  }
}

}  // namespace

// The RFC 1321 starting state; finalized_ and readFailed_ start false from their member
// initializers.
MD5::MD5()
    : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, count_{0, 0}, buffer_{}, digest_{} {}

// Delegating first gives the same starting state as the default constructor. On return the object
// is finalized, so any later update only prints an error.
MD5::MD5(std::FILE* file) : MD5() {
  update(file);
  finalize();
}

void MD5::update(const unsigned char* input, unsigned length) {
  if (finalized_) {
    std::cerr << "MD5::update:  Can't update a finalized digest!" << std::endl;
    return;
  }
  // index is the number of bytes already waiting in buffer_, the byte count modulo 64, taken
  // before the count grows. Example: after 70 bytes count_[0] is 560 bits; 560 >> 3 is 70, and 70
  // & 0x3f is 6.
  unsigned index = (count_[0] >> 3) & 0x3f;
  // The bit count is 64 bits held in two words. length << 3 is added to the low word, and a
  // wrap-around, seen as the sum coming out smaller than what was added, carries one into the high
  // word. length >> 29 then adds the three top bits that the shift pushed out.
  if ((count_[0] += (length << 3)) < (length << 3)) ++count_[1];
  count_[1] += length >> 29;

  const unsigned partLength = 64 - index;
  unsigned i = 0;
  // When the input can fill the buffer, partLength bytes top it up and it is transformed, then
  // each whole 64-byte block is transformed straight from input. Example: index 6 and length 200
  // complete the buffer with 58 bytes, transform the blocks at 58 and 122, and keep the 14 bytes
  // from 186 on.
  if (length >= partLength) {
    std::memcpy(&buffer_[index], input, partLength);
    transform(buffer_);
    for (i = partLength; i + 63 < length; i += 64) transform(&input[i]);
    index = 0;
  }
  // Either the whole input or the leftover tail joins the buffer at index, so fewer than 64 bytes
  // ever stay buffered.
  std::memcpy(&buffer_[index], &input[i], length - i);
}

void MD5::update(std::FILE* file) {
  unsigned char chunk[kChunkSize];
  std::size_t length;
  // fread returns 0 both at end of file and on an error; ferror afterwards tells the two apart.
  while ((length = std::fread(chunk, 1, kChunkSize, file)) > 0) {
    update(chunk, static_cast<unsigned>(length));
  }
  readFailed_ = std::ferror(file) != 0;
  std::fclose(file);
}

void MD5::finalize() {
  if (finalized_) {
    std::cerr << "MD5::finalize:  Already finalized this digest!" << std::endl;
    return;
  }
  unsigned char bits[8];
  Encode(bits, count_, 8);  // before padding changes the count

  const unsigned index = (count_[0] >> 3) & 0x3f;
  // Pads so that exactly 8 bytes remain before a 64-byte boundary, for the length. Index 50 gives
  // 6 pad bytes; index 60 gives 60, which ends at byte 56 of the next block.
  const unsigned padLength = index < 56 ? 56 - index : 120 - index;
  update(kPadding, padLength);
  // These 8 bytes complete the final block, so after this update the buffer is empty and state_
  // holds the finished digest.
  update(bits, 8);

  Encode(digest_, state_, 16);
  // The buffered message bytes are no longer needed once the digest is stored.
  std::memset(buffer_, 0, sizeof buffer_);
  finalized_ = true;
}

std::string MD5::hex_digest() const {
  if (!finalized_) {
    std::cerr << "MD5::hex_digest:  Can't get digest if you haven't "
              << "finalized the digest!" << std::endl;
    return std::string();
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(32, '0');
  // Each byte becomes two digits, high nibble first: 0x3a gives "3a".
  for (int i = 0; i < 16; ++i) {
    text[2 * i] = kHex[digest_[i] >> 4];
    text[2 * i + 1] = kHex[digest_[i] & 0x0f];
  }
  return text;
}

// Decodes the block into 16 words and runs four rounds of 16 steps. Each round has its own
// function, shift amounts and order of message words, and the result is added into state_ word by
// word.
void MD5::transform(const unsigned char block[64]) {
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], x[16];
  Decode(x, block, 64);

  // Round 1
  FF(a, b, c, d, x[0], 7, 0xd76aa478);
  FF(d, a, b, c, x[1], 12, 0xe8c7b756);
  FF(c, d, a, b, x[2], 17, 0x242070db);
  FF(b, c, d, a, x[3], 22, 0xc1bdceee);
  FF(a, b, c, d, x[4], 7, 0xf57c0faf);
  FF(d, a, b, c, x[5], 12, 0x4787c62a);
  FF(c, d, a, b, x[6], 17, 0xa8304613);
  FF(b, c, d, a, x[7], 22, 0xfd469501);
  FF(a, b, c, d, x[8], 7, 0x698098d8);
  FF(d, a, b, c, x[9], 12, 0x8b44f7af);
  FF(c, d, a, b, x[10], 17, 0xffff5bb1);
  FF(b, c, d, a, x[11], 22, 0x895cd7be);
  FF(a, b, c, d, x[12], 7, 0x6b901122);
  FF(d, a, b, c, x[13], 12, 0xfd987193);
  FF(c, d, a, b, x[14], 17, 0xa679438e);
  FF(b, c, d, a, x[15], 22, 0x49b40821);

  // Round 2
  GG(a, b, c, d, x[1], 5, 0xf61e2562);
  GG(d, a, b, c, x[6], 9, 0xc040b340);
  GG(c, d, a, b, x[11], 14, 0x265e5a51);
  GG(b, c, d, a, x[0], 20, 0xe9b6c7aa);
  GG(a, b, c, d, x[5], 5, 0xd62f105d);
  GG(d, a, b, c, x[10], 9, 0x02441453);
  GG(c, d, a, b, x[15], 14, 0xd8a1e681);
  GG(b, c, d, a, x[4], 20, 0xe7d3fbc8);
  GG(a, b, c, d, x[9], 5, 0x21e1cde6);
  GG(d, a, b, c, x[14], 9, 0xc33707d6);
  GG(c, d, a, b, x[3], 14, 0xf4d50d87);
  GG(b, c, d, a, x[8], 20, 0x455a14ed);
  GG(a, b, c, d, x[13], 5, 0xa9e3e905);
  GG(d, a, b, c, x[2], 9, 0xfcefa3f8);
  GG(c, d, a, b, x[7], 14, 0x676f02d9);
  GG(b, c, d, a, x[12], 20, 0x8d2a4c8a);

  // Round 3
  HH(a, b, c, d, x[5], 4, 0xfffa3942);
  HH(d, a, b, c, x[8], 11, 0x8771f681);
  HH(c, d, a, b, x[11], 16, 0x6d9d6122);
  HH(b, c, d, a, x[14], 23, 0xfde5380c);
  HH(a, b, c, d, x[1], 4, 0xa4beea44);
  HH(d, a, b, c, x[4], 11, 0x4bdecfa9);
  HH(c, d, a, b, x[7], 16, 0xf6bb4b60);
  HH(b, c, d, a, x[10], 23, 0xbebfbc70);
  HH(a, b, c, d, x[13], 4, 0x289b7ec6);
  HH(d, a, b, c, x[0], 11, 0xeaa127fa);
  HH(c, d, a, b, x[3], 16, 0xd4ef3085);
  HH(b, c, d, a, x[6], 23, 0x04881d05);
  HH(a, b, c, d, x[9], 4, 0xd9d4d039);
  HH(d, a, b, c, x[12], 11, 0xe6db99e5);
  HH(c, d, a, b, x[15], 16, 0x1fa27cf8);
  HH(b, c, d, a, x[2], 23, 0xc4ac5665);

  // Round 4
  II(a, b, c, d, x[0], 6, 0xf4292244);
  II(d, a, b, c, x[7], 10, 0x432aff97);
  II(c, d, a, b, x[14], 15, 0xab9423a7);
  II(b, c, d, a, x[5], 21, 0xfc93a039);
  II(a, b, c, d, x[12], 6, 0x655b59c3);
  II(d, a, b, c, x[3], 10, 0x8f0ccc92);
  II(c, d, a, b, x[10], 15, 0xffeff47d);
  II(b, c, d, a, x[1], 21, 0x85845dd1);
  II(a, b, c, d, x[8], 6, 0x6fa87e4f);
  II(d, a, b, c, x[15], 10, 0xfe2ce6e0);
  II(c, d, a, b, x[6], 15, 0xa3014314);
  II(b, c, d, a, x[13], 21, 0x4e0811a1);
  II(a, b, c, d, x[4], 6, 0xf7537e82);
  II(d, a, b, c, x[11], 10, 0xbd3af235);
  II(c, d, a, b, x[2], 15, 0x2ad7d2bb);
  II(b, c, d, a, x[9], 21, 0xeb86d391);

  // Adding into the state, rather than replacing it, chains each block to all the ones before it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

}  // namespace run
