#include "report/online.h"

#include <cstdlib>

namespace report {

namespace {

constexpr const char* kOnlineHost = "online.olvex.org";

}  // namespace

std::string OnlineHost() {
  // A test points the pages' forms at a stand-in service on 127.0.0.1.
  const char* host = std::getenv("OLVEX_ONLINE_HOST");
  return host && *host ? host : kOnlineHost;
}

}  // namespace report
