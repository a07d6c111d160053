// Pieces shared by the page writers: the skeleton every page follows and the number
// formats. Internal to the report subsystem.
#pragma once

#include <string>
#include <string_view>

#include "results/result_row.h"

namespace report::parts {

// The list's columns are the row's fields.
using Column = results::Field;
using enum results::Field;

// From "<html>" up to and including the neck's title text (the neck is left open).
std::string HeadAndNeck(std::string_view title);
inline constexpr std::string_view kFrameOpening =
    "<table class=\"info\" cellspacing=\"0\"><tr>\n<td class=\"ul\"></td>\n"
    "<td class=\"uc\"></td>\n<td class=\"ur\"></td>\n</tr><tr><td class=\"ml\"></td>"
    "<td class=\"mc\">\n";
inline constexpr std::string_view kFrameClosing =
    "</td><td class=\"mr\"></td></tr><tr><td class=\"ll\"></td><td class=\"lc\"></td>"
    "<td class=\"lr\"></td></tr></table>\n\n";

// A value as page text: valid UTF-8 (ValidUtf8), then HTML-escaped.
std::string Text(std::string_view value);
// The figure in column `column` of a row, read as atof reads it.
double Figure(const results::ResultRow& row, int column);
// A double as the output stream writes it by default (six significant digits, general
// notation); "inf", "-inf" or "nan" for those.
std::string StreamDouble(double value);
// A value truncated toward zero to an int (bar widths, figures); 0 when it is no number or
// lies outside the int range, where a conversion would be undefined.
int TruncatedInt(double value);
// The heading of a graph section: the Map and Build texts.
void AppendSectionHeading(std::string& page, const results::ResultRow& row);

}  // namespace report::parts
