// The registry file (.reg text) standing in for the registry.
//
// Input: the file's bytes.
#include "platform/registry_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"

namespace {

using platform::RegistryFile;

// The code points of valid UTF-8 as UTF-16LE; false for anything else.
bool ToUtf16Le(std::string_view text, std::string* out) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::uint32_t code;
    std::size_t length;
    if (lead < 0x80) {
      code = lead, length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F, length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F, length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07, length = 4;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    auto unit = [out](std::uint32_t u) {
      *out += static_cast<char>(u & 0xFF);
      *out += static_cast<char>(u >> 8);
    };
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const RegistryFile file = RegistryFile::Parse(bytes);
  // Byte order marks decide how the rest is read; the properties below hold for a file
  // that starts with neither.
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 3) == "\xEF\xBB\xBF") return 0;

  // A key and value written after everything else are found under any case of their
  // names, whenever the file has its first line. (The blank line ends a byte list the file
  // may leave continued.)
  const RegistryFile more = RegistryFile::Parse(
      std::string(bytes) + "\n\n[HKEY_LOCAL_MACHINE\\Fuzz\\Key]\n\"Name\"=\"v\"\n");
  const std::optional<platform::RegistryValue> found = more.Find("FUZZ\\key\\", "nAME");
  FUZZ_CHECK(!found || (found->type == platform::kRegSz && found->data == std::string("v\0", 2)));
  if (file.KeyCount() > 0) FUZZ_CHECK(found.has_value());

  // CR LF line ends read as LF ones.
  const std::string crlf = fuzz::WithCrLf(bytes);
  FUZZ_CHECK(RegistryFile::Parse(crlf) == file);

  // A UTF-8 byte order mark changes nothing.
  FUZZ_CHECK(RegistryFile::Parse("\xEF\xBB\xBF" + std::string(bytes)) == file);

  // The same text saved as UTF-16LE with its byte order mark, as regedit saves it.
  std::string utf16 = "\xFF\xFE";
  if (ToUtf16Le(bytes, &utf16)) FUZZ_CHECK(RegistryFile::Parse(utf16) == file);
  return 0;
}
