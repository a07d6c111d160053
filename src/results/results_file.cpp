// The results file's record: the code tables and the byte layout.
#include "results/results_file.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace results {

namespace {

// Detail codes are indexes into this table, so "Custom" is Detail code 3 and survives a save,
// unlike a Type of "Custom".
constexpr std::string_view kDetails[] = {"Low", "High", "Current", "Custom"};
constexpr std::string_view kResolutions[] = {"640x480", "800x600", "1024x768", "1280x1024",
                                             "1600x1200"};
// No entry reads "Custom": a Type of "Custom" encodes as kOutsideTableCode and reads back through
// TypeName's fallback.
constexpr std::string_view kTypes[] = {"UT2003 Botmatch", "UT2003 Flyby",  "UT2003 Demo",
                                       "UT2004 Demo",     "DE Bonus Pack", "Epic Bonus Pack",
                                       "Olvex 2003",      "Olvex 2004",    "Timedemo"};

// Byte offsets inside the 96-byte record: the Map field fills 0 to 43, and the four 8-byte figures
// from 56 end exactly at kBuildAt (56 + 32 = 88).
constexpr std::size_t kBotsAt = 44;
constexpr std::size_t kResolutionAt = 48;
constexpr std::size_t kDetailAt = 52;
constexpr std::size_t kFiguresAt = 56;  // Min, Avg, Max FPS and Score, 8 bytes each
constexpr std::size_t kBuildAt = 88;
constexpr std::size_t kTypeAt = 92;

// The one NaN a writer stores, so that a file does not depend on which NaN a row held.
constexpr std::uint64_t kQuietNanBits = 0x7FF8000000000000ull;

// Any code below zero or at least N gives the fallback text, such as Resolution code 5 or
// kOutsideTableCode.
template <std::size_t N>
std::string_view NameOf(const std::string_view (&table)[N], int code, std::string_view other) {
  return code >= 0 && code < static_cast<int>(N) ? table[code] : other;
}

template <std::size_t N>
int CodeOf(const std::string_view (&table)[N], std::string_view text) {
  // Linear search on exact bytes, where the first matching index wins.
  for (std::size_t code = 0; code < N; ++code) {
    if (table[code] == text) return static_cast<int>(code);
  }
  return kOutsideTableCode;
}

// Byte by byte, least significant first, whatever the host's own order.
void PutLittleEndian(std::uint64_t value, std::size_t size, unsigned char* out) {
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Rebuilds the value from size bytes, least significant first; size must not exceed 8.
std::uint64_t GetLittleEndian(const unsigned char* in, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return value;
}

// The shift wraps modulo 2^32 in unsigned arithmetic: no value can overflow a signed int.
void PutInteger(int value, unsigned char* out) {
  // Example: -1 is stored as 57 (0xFFFFFFFF + 58 wraps), written as the bytes 39 00 00 00.
  std::uint32_t stored =
      static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(kRecordShift);
  PutLittleEndian(stored, 4, out);
}

int GetInteger(const unsigned char* in) {
  auto stored = static_cast<std::uint32_t>(GetLittleEndian(in, 4));
  // Unshifting wraps the same way, so 57 reads back as -1; the conversion to int32 is modular, so
  // every 4-byte pattern yields some int.
  return static_cast<std::int32_t>(stored - static_cast<std::uint32_t>(kRecordShift));
}

void PutFigure(double value, unsigned char* out) {
  // Infinity plus 58 stays infinite, so an infinite figure survives; a NaN of any bit pattern is
  // written as the single quiet NaN.
  std::uint64_t bits =
      std::isnan(value) ? kQuietNanBits : std::bit_cast<std::uint64_t>(value + kRecordShift);
  PutLittleEndian(bits, 8, out);
}

double GetFigure(const unsigned char* in) {
  // A stored NaN or infinity is still one after the shift is subtracted.
  return std::bit_cast<double>(GetLittleEndian(in, 8)) - kRecordShift;
}

}  // namespace

std::string_view DetailName(int code) { return NameOf(kDetails, code, "ERROR"); }
std::string_view ResolutionName(int code) { return NameOf(kResolutions, code, "ERROR"); }
// Type falls back to "Custom" rather than "ERROR", so every unknown Type code reads as a custom
// run.
std::string_view TypeName(int code) { return NameOf(kTypes, code, "Custom"); }
int DetailCode(std::string_view text) { return CodeOf(kDetails, text); }
int ResolutionCode(std::string_view text) { return CodeOf(kResolutions, text); }
int TypeCode(std::string_view text) { return CodeOf(kTypes, text); }

std::string_view StoredMapText(std::string_view map) {
  // With no NUL, find gives npos and the whole text is kept.
  map = map.substr(0, map.find('\0'));
  if (map.size() <= kMaxMapBytes) return map;
  // Back off to the lead byte of a character the cut would split (at most three steps:
  // a UTF-8 character has at most four bytes).
  std::size_t cut = kMaxMapBytes;
  while (cut > kMaxMapBytes - 3 && (static_cast<unsigned char>(map[cut]) & 0xC0) == 0x80) --cut;
  // Example: a two-byte character in bytes 42 and 43 puts a continuation byte at 43, so cut drops
  // to 42 and the whole character is left out.
  return map.substr(0, cut);
}

ResultsRecord EncodeRecord(const ResultRow& row) {
  ResultsRecord record{};  // the Map field's bytes after its terminator stay zero
  std::string_view map = StoredMapText(row[kMap]);
  for (std::size_t i = 0; i < map.size(); ++i) {
    // Each byte is shifted by 58 modulo 256 through the unsigned char cast.
    record[i] = static_cast<unsigned char>(static_cast<unsigned char>(map[i]) + kRecordShift);
  }
  // StoredMapText keeps at most 43 bytes, so this index is at most 43 and stays inside the 44-byte
  // Map field.
  record[map.size()] = kRecordShift;  // the terminator
  // A Bots text such as "8 bots" stores 8, and a text without leading digits stores 0.
  PutInteger(LeadingInteger(row[kBots]), &record[kBotsAt]);
  PutInteger(ResolutionCode(row[kResolution]), &record[kResolutionAt]);
  PutInteger(DetailCode(row[kDetail]), &record[kDetailAt]);
  for (int field = kMinFps; field <= kScore; ++field) {
    // Field kMinFps + k lands at 56 + 8k, which gives 56, 64, 72 and 80 for the four figures.
    PutFigure(LeadingDecimal(row[field]), &record[kFiguresAt + 8 * (field - kMinFps)]);
  }
  PutInteger(LeadingInteger(row[kBuild]), &record[kBuildAt]);
  PutInteger(TypeCode(row[kType]), &record[kTypeAt]);
  return record;
}

ResultRow DecodeRecord(std::span<const unsigned char, kRecordSize> record) {
  ResultRow row;
  std::string& map = row[kMap];
  for (std::size_t i = 0; i < kMapFieldSize; ++i) {
    // A stored 58 unshifts to 0 and ends the text; a field with no such byte yields all 44 bytes.
    auto byte = static_cast<unsigned char>(record[i] - kRecordShift);
    if (byte == 0) break;
    map += static_cast<char>(byte);
  }
  row[kBots] = std::to_string(GetInteger(&record[kBotsAt]));
  // Detail is read from offset 52 while Resolution sits at 48; the offsets, not the order of these
  // lines, fix the layout.
  row[kDetail] = DetailName(GetInteger(&record[kDetailAt]));
  row[kResolution] = ResolutionName(GetInteger(&record[kResolutionAt]));
  for (int field = kMinFps; field <= kScore; ++field) {
    row[field] = FormatFigure(GetFigure(&record[kFiguresAt + 8 * (field - kMinFps)]));
  }
  row[kBuild] = std::to_string(GetInteger(&record[kBuildAt]));
  row[kType] = TypeName(GetInteger(&record[kTypeAt]));
  return row;
}

std::string EncodeResultsFile(const std::vector<ResultRow>& rows) {
  std::string bytes;
  bytes.reserve(rows.size() * kRecordSize);
  for (const ResultRow& row : rows) {
    ResultsRecord record = EncodeRecord(row);
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

std::vector<ResultRow> DecodeResultsFile(std::string_view bytes) {
  std::vector<ResultRow> rows;
  // Integer division drops a trailing partial record: 200 bytes give two rows, and the last 8
  // bytes are ignored.
  std::size_t count = bytes.size() / kRecordSize;
  rows.reserve(count);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < count; ++i) {
    rows.push_back(DecodeRecord(
        std::span<const unsigned char, kRecordSize>(data + i * kRecordSize, kRecordSize)));
  }
  return rows;
}

}  // namespace results
