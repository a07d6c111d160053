// The pages as pure functions: rows, flags, digests and system facts in, page text out.
// Every value is HTML-escaped; the text is UTF-8 and written in text mode.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system_info.h"
#include "results/result_row.h"

namespace report {

// "&", "<", ">" and '"' as entities; everything else as it stands.
std::string HtmlEscape(std::string_view text);

struct ResultsPageInput {
  std::vector<results::ResultRow> rows;  // in the list's display order
  bool submittable = true;
  std::string exeHash, iniHash, usrHash;
  platform::SystemInfo system;
  std::string onlineHost;
};

// The results page with its login block (form or refusal), system section and graphs.
std::string ResultsPage(const ResultsPageInput& input);
// The comparison page of the selected rows, in list order.
std::string ComparisonPage(const std::vector<results::ResultRow>& rows);

}  // namespace report
