// The results file (*.olvex): a plain run of 96-byte records, one per list row, no header.
// Every byte of the Map text and every number is stored shifted by 58. The bytes are the
// same on every system: little-endian integers, IEEE 754 doubles, no padding.
//
// Record layout (offset, size): Map 0 44 (text bytes then the terminator, each + 58 modulo
// 256, zeros after), Bots 44 4, Resolution 48 4, Detail 52 4 (note: Resolution first),
// Min FPS 56 8, Avg FPS 64 8, Max FPS 72 8, Score 80 8, Build 88 4, Type 92 4.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_row.h"

namespace results {

inline constexpr std::size_t kRecordSize = 96;
inline constexpr std::size_t kMapFieldSize = 44;
// The Map text the field holds with its terminator.
inline constexpr std::size_t kMaxMapBytes = kMapFieldSize - 1;
inline constexpr int kRecordShift = 58;
// What a writer stores for a Detail, Resolution or Type text outside its table ("Custom"
// and every other type, a row loaded as "ERROR"): any code outside the table reads back as
// "ERROR" or "Custom", and one fixed code keeps the files the same from run to run.
inline constexpr int kOutsideTableCode = -1;

// Olvex refuses a results file larger than this (43,690 records) rather than freeze
// the window on something that is not one.
inline constexpr std::size_t kMaxResultsFileBytes = 4u << 20;

using ResultsRecord = std::array<unsigned char, kRecordSize>;

// The code tables; a code outside them names "ERROR" (Detail, Resolution) or "Custom"
// (Type). A text not in a table gives kOutsideTableCode. Texts compare byte for byte.
std::string_view DetailName(int code);
std::string_view ResolutionName(int code);
std::string_view TypeName(int code);
int DetailCode(std::string_view text);
int ResolutionCode(std::string_view text);
int TypeCode(std::string_view text);

// The leading integer of a text: blanks, an optional sign, decimal digits up to the first
// other character; none gives 0. A value beyond 32 bits is clamped to the int32 range.
int LeadingInteger(std::string_view text);
// The leading decimal number: blanks, an optional sign, digits with an optional decimal
// point and fraction (at least one digit in all) and an optional exponent; none gives 0.
// "inf", "infinity" and "nan" (any case) are read as the C library reads them, so a
// crashed run's infinite maximum survives a save. Out of range: +-infinity or +-0.
// Independent of the C locale.
double LeadingDecimal(std::string_view text);
// A figure as "%.6f" prints it in the C locale; infinity is "inf" or "-inf", a NaN "nan".
std::string FormatFigure(double value);

// The Map text as stored: up to its first NUL, cut to at most kMaxMapBytes without
// splitting a UTF-8 character.
std::string_view StoredMapText(std::string_view map);

// One row as its record, and a record as the row a reader shows. Decoding accepts any
// bytes: a Map without a terminator is all 44 bytes, codes outside the tables read as
// above, integers print as "%d" and figures as FormatFigure.
ResultsRecord EncodeRecord(const ResultRow& row);
ResultRow DecodeRecord(std::span<const unsigned char, kRecordSize> record);

// A whole file: the rows' records in the rows' order (no rows: no bytes), and the rows of
// a file in file order, bytes after the last whole record ignored.
std::string EncodeResultsFile(const std::vector<ResultRow>& rows);
std::vector<ResultRow> DecodeResultsFile(std::string_view bytes);

}  // namespace results
