// Olvex Online, the results service: reached only through the pages' forms and links.
#pragma once

#include <string>

namespace report {

// The service's host ("host" or "host:port"): OLVEX_ONLINE_HOST when set and not empty,
// else the service's own.
std::string OnlineHost();

}  // namespace report
