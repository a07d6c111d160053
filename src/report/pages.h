// The pages as pure functions: rows, flags, digests and system facts in, page text out.
// Every value is HTML-escaped and made valid UTF-8; pages are written in text mode.
//
// Numbers: figures are read as atof reads them (leading number, else 0; "inf" and "nan"
// too), without the C locale. A width that is not a number, is infinite or lies outside the
// int range (0 / 0, a crashed run's "inf") is written as 0, and a total that is not finite
// is drawn as 0.000000, so every page is complete.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system_info.h"
#include "results/result_row.h"

namespace report {

inline constexpr const char* kAuthId = "5e0a3c9b71d24f86a0b3c7d1e92f4a60";
// The one foot line of the results and comparison pages (UTF-8).
inline constexpr const char* kFooterLine =
    "Olvex \xC2\xB7 Unreal\xC2\xAE Tournament 2003 / 2004 benchmark results";

// "&", "<", ">" and '"' as entities; everything else as it stands.
std::string HtmlEscape(std::string_view text);
// The text as valid UTF-8: well-formed sequences as they stand, any other byte read as
// Windows-1252 (the code page of texts saved on Windows) and encoded. Pages hold only this,
// so a browser reading them as UTF-8 shows and posts every character as intended.
std::string ValidUtf8(std::string_view text);

// True when the row is a timedemo result: its Bots or its Min FPS text is exactly "-1".
// The list's first row decides the kind of every graph and comparison section.
bool IsTimedemoRow(const results::ResultRow& row);

struct ResultsPageInput {
  std::vector<results::ResultRow> rows;   // in the list's display order
  bool submittable = true;                // false: the refusal line instead of the form
  std::string exeHash, iniHash, usrHash;  // as posted: a digest, empty, or "N/A"
  platform::SystemInfo system;
  std::string onlineHost;  // "host" or "host:port" of results.php and register.php
};

// --- The results page and its pieces ---

// Head, login block (form or refusal), title, frame opening, the heading and the system
// section.
std::string ResultsPageTop(const ResultsPageInput& input);
// Every row's graph section and the total as digit images: timedemo sections when the
// first row is a timedemo result, else botmatch sections. An empty list is a botmatch list.
std::string Graphs(const std::vector<results::ResultRow>& rows);
// The timedemo sections of all rows, each bar scaled to the best score; appends to `page`
// and returns the sum of the scores.
double TimedemoGraphs(const std::vector<results::ResultRow>& rows, std::string& page);
// One botmatch (or flyby) section: four bars scaled to the row's largest truncated value.
std::string BotmatchGraph(const results::ResultRow& row);
// The total as "%.6f" drawn with one image "Olvex/0<c>.png" per character, centred.
std::string TotalImages(double total);
// Frame closing, foot block, end of the document (no line end after "</html>").
std::string PageFoot();

// The whole results page: ResultsPageTop, Graphs, PageFoot.
std::string ResultsPage(const ResultsPageInput& input);

// The comparison page of the selected rows, in list order. `scoreOnly` (the list's first
// row is a timedemo result, selected or not) leaves only the FPS Score section.
std::string ComparisonPage(const std::vector<results::ResultRow>& selected, bool scoreOnly);

// --- Number formats, locale-free ---

// A width as the stream's default formatting of a double prints it: six significant
// digits, general notation ("100", "87.6543", "1e+06"); 0 when it is no usable number.
std::string StreamWidth(double width);
// A figure as "%.2f" ("inf", "-inf", "nan" for those).
std::string TwoDecimals(double value);

}  // namespace report
