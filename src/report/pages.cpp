/*
 * Holds the helpers the page writers share, and the results page itself. ResultsPage joins three
 * parts in order. ResultsPageTop opens the skeleton and the frame, writes either the submission
 * form or a notice, and then writes the system section. Graphs adds the result sections. PageFoot
 * closes the frame, the content div and the document. Every field taken from a row or from the
 * system info passes through Text, so it is valid UTF-8 and escaped before it reaches markup.
 */
#include "report/pages.h"

#include <charconv>
#include <cmath>

#include "report/page_parts.h"
#include "results/results_file.h"

namespace report {

namespace parts {

std::string HeadAndNeck(std::string_view title) {
  // Stops inside the neck div, so each caller writes its own closing </div> after the title.
  std::string text =
      "<html>\n<head>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"olvex/olvexs.css\" />\n"
      "</head>\n<body>\n\n<div id=\"headbg\"></div>\n<div id=\"header\"></div>\n"
      "<div id=\"banner\"></div>\n<div id=\"neck\">";
  text += title;
  return text;
}

double Figure(const results::ResultRow& row, int column) {
  return results::LeadingDecimal(row[column]);
}

std::string StreamDouble(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // "%g" with six digits; to_chars gives it without the C locale's decimal point.
  char buffer[32];
  // to_chars with precision 6 in general format gives %g's output: 59.5 stays "59.5" and 1234567
  // becomes "1.23457e+06". 32 bytes hold the longest such form.
  std::to_chars_result printed =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  return std::string(buffer, printed.ptr);
}

// Whether the value truncates to an int. Compared as doubles first: converting an
// out-of-range double to int is undefined. NaN does not fit.
bool FitsInt(double value) { return value > -2147483649.0 && value < 2147483648.0; }

// For example, -3.7 gives -3, while 3e9 or NaN gives 0.
int TruncatedInt(double value) { return FitsInt(value) ? static_cast<int>(value) : 0; }

void AppendSectionHeading(std::string& page, const results::ResultRow& row) {
  page += "<h3 style=\"margin-bottom: 0px;\">";
  page += Text(row[kMap]);
  page += "</h3>\n<b>Build ";
  page += Text(row[kBuild]);
  page += "</b><br><br>\n";
}

}  // namespace parts

using namespace parts;

std::string HtmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Single quotes pass through unchanged; the attribute values in these pages are written in
  // double quotes.
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

bool IsTimedemoRow(const results::ResultRow& row) {
  // The fields are compared as text, so only the exact string "-1" in either field marks a
  // timedemo row.
  return row[kBots] == "-1" || row[kMinFps] == "-1";
}

std::string StreamWidth(double width) {
  // A width that is no number (0 / 0), infinite or beyond an int is drawn as no bar.
  if (!FitsInt(width)) return "0";
  // For example, a value of 60 against a best of 80 arrives here as 75 and is written "75".
  return StreamDouble(width);
}

std::string TwoDecimals(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[400];  // the largest double has 309 integer digits
  std::to_chars_result printed =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return std::string(buffer, printed.ptr);
}

namespace {

void AppendForm(std::string& page, const ResultsPageInput& input) {
  const std::string host = Text(input.onlineHost);
  page += "<form action=\"http://" + host + "/results.php\" method=\"post\">";
  // num_maps carries the row count, and the rows follow as olvex_map1, olvex_map2 and so on.
  page += "<input type=\"hidden\" name=\"num_maps\" value=\"" + std::to_string(input.rows.size()) +
          "\">\n";
  for (std::size_t i = 0; i < input.rows.size(); ++i) {
    page += "<input type=\"hidden\" name=\"olvex_map" + std::to_string(i + 1) + "\" value=\"";
    // Every field is followed by '|', the last one too, so fields "a" and "b" give "a|b|".
    for (const std::string& field : input.rows[i]) {
      page += Text(field);
      page += '|';
    }
    page += "\">\n";
  }
  page += "<input type=\"hidden\" name=\"exe_hash\" value=\"" + Text(input.exeHash) + "\">\n";
  page += "<input type=\"hidden\" name=\"ini_hash\" value=\"" + Text(input.iniHash) + "\">\n";
  page += "<input type=\"hidden\" name=\"usr_hash\" value=\"" + Text(input.usrHash) + "\">\n";
  const platform::SystemInfo& s = input.system;
  page += "<input type=\"hidden\" name=\"system_config\" value=\"";
  // The eight system facts, in the same order as the System section, each ended by '|'.
  for (const std::string* text : {&s.osVersion, &s.processors, &s.cpuSpeed, &s.cpuName,
                                  &s.videoCard, &s.videoDriver, &s.physicalMemory, &s.pagingFile}) {
    page += Text(*text);
    page += '|';
  }
  page += "\">\n";
  page +=
      "<input type=\"text\" name=\"uname\" maxlength=\"40\" style=\"width: 92px;\"> "
      "<input type=\"password\" name=\"passwd\" maxlength=\"50\" style=\"width: 92px;\"> "
      "<input type=\"hidden\" name=\"auth_id\" value=\"";
  page += kAuthId;
  page +=
      "\"><input type=\"submit\" value=\"Submit Score\" style=\"width: 92px;\"><br>"
      "<span style=\"width: 92px; font-size: 10px;\">username</span> "
      "<span style=\"width: 92px; font-size: 10px;\">password</span> "
      "<span style=\"width: 92px; font-size: 10px;\"><a href=\"http://";
  // The register link goes to the same escaped host as the form's action.
  page += host;
  page += "/register.php\">register</a></span>\n</form>\n";
}

void AppendSystemSection(std::string& page, const platform::SystemInfo& s) {
  page += "<h3 style=\"margin-bottom: 0px;\">System</h3>OS Version: " + Text(s.osVersion);
  page += "<br>\nProcessors: " + Text(s.processors);
  page += "<br>\nCPU Speed: ~" + Text(s.cpuSpeed);
  page += " MHz<br>\nCPU Name: " + Text(s.cpuName);
  page += "<br>\nVideo Card: " + Text(s.videoCard);
  page += "<br>\nVideo Driver: " + Text(s.videoDriver);
  page += "<br>\nPhysical Memory: " + Text(s.physicalMemory);
  page += " MB<br>\nPaging File: " + Text(s.pagingFile);
  page += " MB\n";
}

}  // namespace

std::string ResultsPageTop(const ResultsPageInput& input) {
  std::string page = HeadAndNeck("Offline Olvex Results");
  page += "</div>\n\n<div id=\"login\">\n";
  // Without submittable the page carries a notice in place of the form, so no rows or hashes are
  // put into the page.
  if (input.submittable) {
    AppendForm(page, input);
  } else {
    page +=
        "<span style=\"font-size: 10px;\">For security puproses, you may not submit "
        "previously saved files to the Olvex Online database.</span>\n";
  }
  page +=
      "</div>\n<div id=\"content\">\n<div id=\"title\"><img src=\"olvex/results.png\" "
      "alt=\"Olvex Results\"></div>\n\n";
  page += kFrameOpening;
  page += "<h3 align=\"center\">";
  // The heading names the first row's type; with no rows it reads only " Benchmark".
  if (!input.rows.empty()) page += Text(input.rows.front()[kType]);
  page += " Benchmark</h3>\n";
  AppendSystemSection(page, input.system);
  return page;
}

std::string PageFoot() {
  // Closes the frame that ResultsPageTop or ComparisonPage opened, then the content div.
  std::string page(kFrameClosing);
  page += "<div id=\"foot\">";
  page += kFooterLine;
  page += "</div>\n</div>\n</body>\n</html>";
  return page;
}

std::string ResultsPage(const ResultsPageInput& input) {
  return ResultsPageTop(input) + Graphs(input.rows) + PageFoot();
}

}  // namespace report
