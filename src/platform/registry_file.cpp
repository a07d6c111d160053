/*
 * Parses .reg text into a map from lower-cased HKEY_LOCAL_MACHINE key paths to maps of lower-cased
 * value names. RegistryFile::Parse strips a byte order mark (UTF-16LE bytes are turned into UTF-8
 * first), requires a known header as the first non-blank line, and hands the rest to Parser.
 * Parser reads lines through one LineReader; section lines set current_, and value lines write
 * into that key. HexValue pulls continuation lines from the same reader, so they are never seen as
 * separate lines. Find normalizes names with KeyId and Lower, the same way Parser stored them.
 */
#include "platform/registry_file.h"

#include <cstdint>
#include <utility>

namespace platform {

namespace {

// Which header matched decides whether hex(1), hex(2) and hex(7) bytes are treated as UTF-16LE.
constexpr std::string_view kHeaderUnicode = "Windows Registry Editor Version 5.00";
constexpr std::string_view kHeaderAnsi = "REGEDIT4";

// Only ASCII letters change; bytes of multi-byte UTF-8 characters are left as they are, so
// non-ASCII names match only byte for byte.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

// What may follow a complete value on its line: nothing, or a comment.
bool IsEndOfValue(std::string_view rest) {
  rest = TrimLeft(rest);
  return rest.empty() || rest.front() == ';';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One to eight hex digits at the front of `text`, consumed.
std::optional<std::uint32_t> TakeHexNumber(std::string_view& text) {
  std::uint32_t number = 0;
  std::size_t digits = 0;
  while (digits < text.size() && HexDigit(text[digits]) >= 0) {
    if (digits == 8) return std::nullopt;
    number = (number << 4) | static_cast<std::uint32_t>(HexDigit(text[digits]));
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  text.remove_prefix(digits);
  return number;
}

// Key paths are kept lower-cased and without trailing backslashes.
std::string KeyId(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return Lower(path);
}

bool IsMachineRoot(std::string_view root) {
  return Lower(root) == "hkey_local_machine" || Lower(root) == "hklm";
}

// Code points come from Utf16LeToUtf8, so they stay at or below 0x10FFFF and fit the four-byte
// form.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Physical lines of the text, without their line end (LF or CR LF).
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // "a\r\nb" yields "a" then "b"; a final LF yields no extra empty line, because text_ is empty
  // after it.
  bool Next(std::string_view& line) {
    if (text_.empty()) return false;
    std::size_t end = text_.find('\n');
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(0, end);
    text_.remove_prefix(end < text_.size() ? end + 1 : end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

 private:
  std::string_view text_;
};

// A double-quoted text at the front of `text` with its \\ and \" escapes, consumed.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string result;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0') return std::nullopt;
    if (c == '"') {
      text.remove_prefix(i + 1);
      return result;
    }
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
      c = text[++i];
    }
    result += c;
  }
  return std::nullopt;  // no closing quote
}

// A comma-separated list of bytes in hex ("00,4a, ff"); a trailing comma is allowed.
std::optional<std::string> ParseHexList(std::string_view list) {
  std::string bytes;
  std::size_t semicolon = list.find(';');
  if (semicolon != std::string_view::npos) list = list.substr(0, semicolon);
  list = Trim(list);
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    std::string_view item = Trim(list.substr(0, comma));
    bool last = comma == std::string_view::npos;
    list = last ? std::string_view() : list.substr(comma + 1);
    if (item.empty() && last) break;  // after a trailing comma
    if (item.empty() || item.size() > 2) return std::nullopt;
    int high = HexDigit(item[0]);
    int low = item.size() == 2 ? HexDigit(item[1]) : 0;
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(item.size() == 2 ? high * 16 + low : high);
  }
  return bytes;
}

class Parser {
 public:
  Parser(std::string_view text, bool unicode) : lines_(text), unicode_(unicode) {}

  std::map<std::string, std::map<std::string, RegistryValue>> Run() {
    std::string_view line;
    while (lines_.Next(line)) {
      line = Trim(line);
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        Section(line);
      } else if (line.front() == '"' || line.front() == '@') {
        Value(line);
      }
      // Anything else is not a registry line: skipped.
    }
    return std::move(keys_);
  }

 private:
  // current_ is cleared first, so after a rejected section (another hive, no closing bracket)
  // values are dropped until the next valid one.
  void Section(std::string_view line) {
    current_.reset();
    if (line.back() != ']' || line.find('\0') != std::string_view::npos) return;
    std::string_view path = line.substr(1, line.size() - 2);
    bool remove = !path.empty() && path.front() == '-';
    if (remove) path.remove_prefix(1);
    std::size_t slash = path.find('\\');
    std::string_view root = path.substr(0, slash);
    std::string_view subKey = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (!IsMachineRoot(root)) return;
    std::string id = KeyId(subKey);
    if (!remove) {
      // Creating the key, even with no values, is what makes it count in KeyCount.
      keys_[id];
      current_ = std::move(id);
      return;
    }
    // [-HKEY_LOCAL_MACHINE] names the root itself and removes every key.
    if (id.empty()) {
      keys_.clear();
      return;
    }
    keys_.erase(id);
    // The map is sorted, so all subkeys sit together from lower_bound; the trailing backslash
    // stops "a\\b" from removing "a\\bc".
    std::string prefix = id + '\\';
    auto it = keys_.lower_bound(prefix);
    while (it != keys_.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
      it = keys_.erase(it);
    }
  }

  // '@' leaves the name empty, which is how the default value is stored; any text after the name
  // other than '=' rejects the line.
  void Value(std::string_view line) {
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (auto quoted = TakeQuoted(line)) {
      name = std::move(*quoted);
    } else {
      return;
    }
    line = TrimLeft(line);
    if (line.empty() || line.front() != '=') return;
    line = TrimLeft(line.substr(1));
    std::optional<RegistryValue> value;
    bool remove = false;
    // "hex" is checked before the others, and its continuation lines are consumed even when the
    // section is being dropped.
    if (StartsWithNoCase(line, "hex")) {
      value = HexValue(line.substr(3));  // reads continuation lines even when dropped
    } else if (!line.empty() && line.front() == '-') {
      // A removal counts only when nothing but blanks or a comment follows '-'.
      remove = IsEndOfValue(line.substr(1));
    } else if (!line.empty() && line.front() == '"') {
      std::optional<std::string> text = TakeQuoted(line);
      // The NUL is appended so the data matches what RegQueryValueExA returns for a string.
      if (text && IsEndOfValue(line)) value = RegistryValue{kRegSz, *text + '\0'};
    } else if (StartsWithNoCase(line, "dword:")) {
      line.remove_prefix(6);
      std::optional<std::uint32_t> number = TakeHexNumber(line);
      if (number && IsEndOfValue(line)) {
        std::string bytes;
        // Least significant byte first: dword:0000abcd gives cd ab 00 00.
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(*number >> shift);
        value = RegistryValue{kRegDword, std::move(bytes)};
      }
    }
    // Both a kept value and a removal need a current section; keys_[*current_] already exists from
    // Section.
    if (!current_ || (!value && !remove)) return;
    Values& values = keys_[*current_];
    if (remove) {
      values.erase(Lower(name));
    } else {
      values[Lower(name)] = std::move(*value);
    }
  }

  // `rest` follows "hex": an optional "(type)", a colon and the byte list.
  std::optional<RegistryValue> HexValue(std::string_view rest) {
    std::string list;
    std::string_view piece = rest;
    for (;;) {
      piece = TrimRight(piece);
      if (piece.empty() || piece.back() != '\\') {
        list += piece;
        break;
      }
      piece.remove_suffix(1);
      list += piece;
      if (!lines_.Next(piece)) break;
      piece = TrimLeft(piece);
    }
    std::string_view text = list;
    unsigned long type = kRegBinary;
    if (!text.empty() && text.front() == '(') {
      text.remove_prefix(1);
      std::optional<std::uint32_t> number = TakeHexNumber(text);
      // The type is hex: hex(7) is 7 and hex(a) is 10; without "(type)" the value is binary.
      if (!number || text.empty() || text.front() != ')') return std::nullopt;
      type = *number;
      text.remove_prefix(1);
    }
    if (text.empty() || text.front() != ':') return std::nullopt;
    std::optional<std::string> bytes = ParseHexList(text.substr(1));
    if (!bytes) return std::nullopt;
    bool isText = type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
    // Only 5.00 files store string types as UTF-16LE; REGEDIT4 bytes are kept unchanged.
    if (unicode_ && isText) *bytes = Utf16LeToUtf8(*bytes);
    return RegistryValue{type, std::move(*bytes)};
  }

  using Values = std::map<std::string, RegistryValue>;
  LineReader lines_;
  bool unicode_;
  std::map<std::string, Values> keys_;
  std::optional<std::string> current_;  // where values go; none after a dropped section
};

}  // namespace

std::string Utf16LeToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> std::uint32_t {
    return static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  // An odd last byte is left out by rounding the count down to an even number.
  std::size_t count = bytes.size() / 2 * 2;
  for (std::size_t i = 0; i < count; i += 2) {
    std::uint32_t code = unit(i);
    // i + 3 < count ensures the low unit exists: D83D DE00 combines to 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (code >= 0xD800 && code <= 0xDBFF && i + 3 < count) {
      std::uint32_t next = unit(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
      out += '?';
    } else {
      AppendUtf8(out, code);
    }
  }
  return out;
}

RegistryFile RegistryFile::Parse(std::string_view bytes) {
  // The size is checked before decoding, so no oversized input gets converted.
  if (bytes.size() > kMaxRegistryFileBytes) return RegistryFile();
  std::string decoded;
  if (bytes.substr(0, 2) == "\xFF\xFE") {
    decoded = Utf16LeToUtf8(bytes.substr(2));
    bytes = decoded;
  } else if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes.remove_prefix(3);
  }
  LineReader lines(bytes);
  std::string_view line;
  // Leading blank lines are skipped; an empty or all-blank input leaves `line` empty and fails the
  // header check.
  while (lines.Next(line) && Trim(line).empty()) {
  }
  line = Trim(line);
  if (line != kHeaderUnicode && line != kHeaderAnsi) return RegistryFile();
  // `line` is a view into `bytes`, which may be `decoded`, so the pointer difference gives the
  // offset just after the header.
  std::size_t bodyStart = static_cast<std::size_t>(line.data() + line.size() - bytes.data());
  Parser parser(bytes.substr(bodyStart), line == kHeaderUnicode);
  return RegistryFile(parser.Run());
}

std::optional<RegistryValue> RegistryFile::Find(std::string_view subKey,
                                                std::string_view valueName) const {
  // Returns a copy of the stored value, so the caller keeps it even after the cache behind this
  // file is replaced.
  auto key = keys_.find(KeyId(subKey));
  if (key == keys_.end()) return std::nullopt;
  auto value = key->second.find(Lower(valueName));
  if (value == key->second.end()) return std::nullopt;
  return value->second;
}

}  // namespace platform
