// The results service's host and its override.
#include "report/online.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using olvex::testing::ScopedEnv;

TEST(OnlineHostTest, TheEnvironmentOverridesTheServicesHostWhenSet) {
  {
    // With the variable unset, and then set to the empty string, OnlineHost falls back to its
    // built-in host. The braces end each setting before the next case starts.
    ScopedEnv unset("OLVEX_ONLINE_HOST", std::nullopt);
    EXPECT_EQ(report::OnlineHost(), "online.olvex.org");
  }
  {
    ScopedEnv empty("OLVEX_ONLINE_HOST", "");
    EXPECT_EQ(report::OnlineHost(), "online.olvex.org");
  }
  // A value that is set and not empty is returned as it stands, port included.
  ScopedEnv local("OLVEX_ONLINE_HOST", "127.0.0.1:8123");
  EXPECT_EQ(report::OnlineHost(), "127.0.0.1:8123");
}

}  // namespace
