// The comparison page: for each measured quantity one bar per selected row, scaled to the
// best selected value.
#include <vector>

#include "report/page_parts.h"
#include "report/pages.h"

namespace report {

using namespace parts;

namespace {

// Pairs a section's heading with the column its bars measure.
struct Section {
  const char* heading;
  Column column;
};

constexpr Section kSections[] = {
    {"<h3>Minimum FPS</h3>\n", kMinFps},
    {"<h3>Average FPS</h3>\n", kAvgFps},
    {"<h3>Maximum FPS</h3>\n", kMaxFps},
    {"<h3>FPS Score</h3>\n", kScore},
};

void AppendSection(std::string& page, const Section& section,
                   const std::vector<results::ResultRow>& selected) {
  page += section.heading;
  // With no rows only the heading is written, and front() is never read on an empty vector.
  if (selected.empty()) return;
  // Starting from the first row rather than from zero lets the largest value be found even when
  // every figure is negative.
  double best = Figure(selected.front(), section.column);
  for (const results::ResultRow& row : selected) {
    double value = Figure(row, section.column);
    if (value > best) best = value;
  }
  // Each bar's width is its value as a percentage of the best. With a best of 80 the scale is 0.8,
  // so a value of 60 gives 75. A best of 0 gives 0 / 0 or an infinite width, and StreamWidth draws
  // either as 0.
  const double scale = best * 0.01;
  for (std::size_t j = 0; j < selected.size(); ++j) {
    page += "<div id=\"bar\" style=\"width: ";
    page += StreamWidth(Figure(selected[j], section.column) / scale);
    page += "%\">";
    page += Text(selected[j][kMap]);
    page += ' ';
    page += Text(selected[j][section.column]);
    page += "</div>\n";
  }
}

}  // namespace

std::string ComparisonPage(const std::vector<results::ResultRow>& selected, bool scoreOnly) {
  std::string page = HeadAndNeck("Offline Olvex Comparison");
  page +=
      "</div>\n<div id=\"content\">\n<div id=\"title\"><img src=\"olvex/compare.png\" "
      "alt=\"Compare Results\"></div>\n\n";
  page += kFrameOpening;
  page += "<div id=\"results\" style=\"color: #000000; margin-bottom: 0px;\">\n";
  // One width per selected row, reused by every section.
  for (const Section& section : kSections) {
    // With scoreOnly set, only the FPS Score section is written.
    if (scoreOnly && section.column != kScore) continue;
    AppendSection(page, section, selected);
  }
  page += "</div>\n";
  page += PageFoot();
  return page;
}

}  // namespace report
