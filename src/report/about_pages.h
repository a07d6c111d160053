// The About window's two pages as pure functions: the About page (version, update check,
// what Olvex is, the credits) and the System Info page. UTF-8, written in text mode.
#pragma once

#include <array>
#include <string>

#include "platform/system_info.h"

namespace report {

inline constexpr const char* kHelpPageName = "OXHLP_HTM";
// The mods web site "Unreal &Mods" opens.
inline constexpr const char* kModsAddress = "https://www.moddb.com/games/unreal-tournament-2004";

// The results service's addresses on `onlineHost` (see report::OnlineHost).
std::string OnlineWebAddress(const std::string& onlineHost);    // http://HOST/
std::string OnlineLoginAddress(const std::string& onlineHost);  // http://HOST/login.php

// The page's head up to the opening of the body cell, and its end from the cell's closing
// to the end of the document (with the About footer line).
std::string AboutPageHead();
std::string AboutPageFoot();

// The version block with the update check's form (posting version=200 to version.php on
// the service's host) and the paragraph on what Olvex is.
std::string AboutVersionBlock(const std::string& onlineHost);
// Author, Thanks, Special Thanks and Copyrights, each beginning with its heading.
const std::array<std::string, 4>& AboutCreditSections();

// The whole About page.
std::string AboutPage(const std::string& onlineHost);

// The System Info text: the eight facts with their labels, each HTML-escaped.
std::string SystemInfoText(const platform::SystemInfo& info);
// The whole System Info page around that text.
std::string SystemInfoPage(const std::string& systemInfoText);

}  // namespace report
