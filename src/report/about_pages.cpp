/*
 * Assembles the About window's pages as strings from the shared skeleton. AboutPageHead opens the
 * document, the content div and the frame; a body is appended after it; AboutPageFoot closes the
 * frame and everything after it. Any page built here must therefore place its body between those
 * two. Host names are escaped before they enter the page, and the System Info text is built
 * already escaped so the page can insert it as it stands.
 */
#include "report/about_pages.h"

#include "report/page_parts.h"
#include "report/pages.h"

namespace report {

namespace {

constexpr const char* kAboutFooterLine =
    "Olvex v2.0.0 &middot; a front-end for the Unreal Tournament 2003/2004 benchmark";

}  // namespace

std::string OnlineWebAddress(const std::string& onlineHost) { return "http://" + onlineHost + "/"; }

std::string OnlineLoginAddress(const std::string& onlineHost) {
  return "http://" + onlineHost + "/login.php";
}

std::string AboutPageHead() {
  // The frame as every page has it, with the About window's own placing and type size.
  std::string frame(parts::kFrameOpening);
  // The first '>' in the frame opening ends its table tag, so the style becomes an attribute of
  // that table. The frame text always holds a '>', so find never returns npos here.
  frame.insert(frame.find('>'), " style=\"font-size: 10px; text-align: left;\"");
  // The leading </div> closes the neck that HeadAndNeck leaves open.
  return parts::HeadAndNeck("About Olvex") +
         "</div>\n\n<div id=\"content\" style=\"left: 4px; top: 82px; width: 382px;\">\n" + frame;
}

std::string AboutPageFoot() {
  // Closes the frame, writes the footer line, and then closes the content div that AboutPageHead
  // opened.
  return std::string(parts::kFrameClosing) +
         "<div id=\"foot\" style=\"left: 2px; width: 382px;\">" + kAboutFooterLine +
         "</div>\n</div>\n</body>\n</html>";
}

std::string AboutVersionBlock(const std::string& onlineHost) {
  // Both addresses are escaped whole, so a host taken from the environment that holds a quote or
  // an ampersand cannot end the action attribute early.
  return "<h3 style=\"margin-bottom: -4px;\">Olvex Version 2.0.0</h3>&nbsp;via " +
         HtmlEscape(OnlineWebAddress(onlineHost)) + "<br><br><br><center><form action=\"" +
         HtmlEscape("http://" + onlineHost + "/version.php") +
         "\" method=\"post\"><input type=\"hidden\" name=\"version\" value=\"200\">"
         "<input type=\"submit\" name=\"submit\" value=\"Check for Updates\"><br>"
         "(<i>requires internet connection</i>)</form></center><br><br>"
         "<div style=\"text-align: justify;\"><b>About</b><br><br>Olvex is a graphical interface "
         "to the Unreal\u00ae Tournament 2003/2004 benchmarking engine. Olvex provides a flexible "
         "user environment and improves on data retrieval, data presentation, and optionally, "
         "data submission to online storage provided by Olvex Online.<br><br>Olvex uses the RSA "
         "Data Security, Inc. MD5 Message-Digest Algorithm to verify data integrity during data "
         "submission, to help prevent cheating.</div><br><br>";
}

const std::array<std::string, 4>& AboutCreditSections() {
  // Built once on the first call and returned by reference, so every About page reuses the same
  // strings.
  static const std::array<std::string, 4> sections = {
      "<b>Author</b><br><br>Olvex is written by the Olvex project: a small window framework "
      "with a Qt 6 host and a display-free test host, the run driver and its stand-in game, "
      "the log reader and results files, the pages with their graphs, and the browser and "
      "About windows. The same project keeps Olvex Online, the results service the "
      "submission form posts to.<br><br><br>",
      "<b>Thanks</b><br><br>To the Qt Project for Qt 6 and Qt WebEngine, to the Chromium "
      "authors whose engine draws these pages, to the GoogleTest authors, and to the Debian "
      "packagers who put all of it one command away.<br><br><br>",
      "<b>Special Thanks</b><br><br>To everyone who still sets up a batch of maps on a "
      "Sunday evening, watches the flybys and sends in the scores: these pages are "
      "yours.<br><br>",
      "<b>Copyrights</b><br><br>Olvex &copy; 2026 the Olvex project. The digests follow the "
      "RSA Data Security, Inc. MD5 Message-Digest Algorithm as published in RFC 1321. "
      "Unreal\u00ae and Unreal Tournament are trademarks or registered trademarks of Epic "
      "Games, Inc. in the United States and elsewhere; Olvex is neither made nor endorsed "
      "by Epic Games. All other trademarks belong to their owners.",
  };
  return sections;
}

std::string AboutPage(const std::string& onlineHost) {
  std::string page = AboutPageHead() + AboutVersionBlock(onlineHost);
  // The sections follow in array order, each ending with its own spacing breaks.
  for (const std::string& section : AboutCreditSections()) page += section;
  return page + AboutPageFoot();
}

std::string SystemInfoText(const platform::SystemInfo& info) {
  // Each fact is escaped on its own, and the labels and units are added around it. An empty field
  // still keeps its label and unit, for example "CPU Speed: MHz".
  return HtmlEscape(info.osVersion) + "<br><br>Processors: " + HtmlEscape(info.processors) +
         "<br>CPU Speed: " + HtmlEscape(info.cpuSpeed) +
         "MHz<br>CPU Name: " + HtmlEscape(info.cpuName) +
         "<br>Video Card: " + HtmlEscape(info.videoCard) +
         "<br>Video Driver: " + HtmlEscape(info.videoDriver) +
         "<br>Memory: " + HtmlEscape(info.physicalMemory) +
         "MB<br>Page File: " + HtmlEscape(info.pagingFile) + "MB";
}

std::string SystemInfoPage(const std::string& systemInfoText) {
  // The text is inserted without escaping, so callers pass what SystemInfoText returns.
  return AboutPageHead() + "<h3 style=\"margin-bottom: -4px;\">System Information</h3>" +
         systemInfoText + AboutPageFoot();
}

}  // namespace report
