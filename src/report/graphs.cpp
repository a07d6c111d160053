// The graph sections of the results page and the total drawn as digit images.
#include <cmath>
#include <vector>

#include "report/page_parts.h"
#include "report/pages.h"
#include "results/results_file.h"

namespace report {

using namespace parts;

namespace {

// A figure truncated toward zero, as the int the bar arithmetic works with. A figure that
// is no number or beyond an int counts as 0, so the row's other bars keep their scale.
double TruncatedFigure(double value) { return TruncatedInt(value); }

}  // namespace

double TimedemoGraphs(const std::vector<results::ResultRow>& rows, std::string& page) {
  page += "<br><br><br>\n";
  if (rows.empty()) return 0.0;
  std::vector<double> scores;
  scores.reserve(rows.size());
  double best = Figure(rows.front(), kScore);
  double sum = 0.0;
  for (const results::ResultRow& row : rows) {
    double score = Figure(row, kScore);
    if (score > best) best = score;
    sum += score;
    scores.push_back(score);
  }
  const double scale = best * 0.01;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const results::ResultRow& row = rows[i];
    page += "<div id=\"results\" style=\"color: #000000;\">\n";
    AppendSectionHeading(page, row);
    page += "Timedemo<br>\nDetail: " + Text(row[kDetail]);
    page += "<br>\nResolution: " + Text(row[kResolution]);
    page += "<br><br>\n\n<div id=\"bar\" style=\"width: ";
    page += StreamWidth(scores[i] / scale);
    page += "%;\">Score ";
    page += StreamDouble(scores[i]);
    page += "</div>\n</div>\n";
  }
  return sum;
}

std::string BotmatchGraph(const results::ResultRow& row) {
  static constexpr const char* kLabels[] = {"Min ", "Avg ", "Max ", "Score "};
  double values[4];
  double truncated[4];
  for (int k = 0; k < 4; ++k) {
    values[k] = Figure(row, kMinFps + k);
    truncated[k] = TruncatedFigure(values[k]);
  }
  double largest = truncated[0];
  for (int k = 1; k < 4; ++k) {
    if (truncated[k] > largest) largest = truncated[k];
  }
  const double scale = largest * 0.01;

  std::string page;
  AppendSectionHeading(page, row);
  page += "Bots: ";
  page += row[kBots] == "0" ? "0 (Flyby Benchmark)" : Text(row[kBots]);
  page += "<br>\nDetail: " + Text(row[kDetail]);
  page += "<br>\nResolution: " + Text(row[kResolution]);
  page += "<br><br>\n\n<div id=\"results\">\n";
  for (int k = 0; k < 4; ++k) {
    page += "<div id=\"bar\" style=\"width: ";
    page += std::to_string(TruncatedInt(truncated[k] / scale));
    page += "%;\">";
    page += kLabels[k];
    page += TwoDecimals(values[k]);
    page += "</div>\n";
  }
  page += "</div>\n\n";
  return page;
}

std::string TotalImages(double total) {
  // A total that is no finite number is drawn as 0 rather than as letters without images.
  std::string digits = results::FormatFigure(std::isfinite(total) ? total : 0.0);
  std::string page = "<center>\n";
  page.reserve(page.size() + digits.size() * 24 + 12);
  for (char c : digits) {
    page += "<img src=\"Olvex/0";
    page += c;
    page += ".png\">";
  }
  page += "</center>\n";
  return page;
}

std::string Graphs(const std::vector<results::ResultRow>& rows) {
  std::string page;
  double total = 0.0;
  if (!rows.empty() && IsTimedemoRow(rows.front())) {
    total = TimedemoGraphs(rows, page);
  } else {
    for (const results::ResultRow& row : rows) {
      page += BotmatchGraph(row);
      total += Figure(row, kScore);
    }
  }
  page += TotalImages(total);
  return page;
}

}  // namespace report
