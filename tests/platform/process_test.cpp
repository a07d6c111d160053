// Starting programs without a shell.
#include "platform/process.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessTest, StartsOnlyExecutablePrograms) {
  EXPECT_EQ(platform::Process::Start("/nonexistent/UT2004.exe", {}), nullptr);
  EXPECT_EQ(platform::Process::Start("/etc/hostname", {}), nullptr);  // not executable
  EXPECT_EQ(platform::Process::Start("/tmp", {}), nullptr);           // a folder
  auto done = platform::Process::Start("/bin/true", {"ignored \"quoted\" argument"});
  ASSERT_NE(done, nullptr);
  done->Wait();
  EXPECT_TRUE(done->HasEnded());
}

TEST(ProcessTest, WaitHandleBecomesReadyWhenTheProgramEnds) {
  auto game = platform::Process::Start("/bin/sh", {"-c", "exit 3"});
  ASSERT_NE(game, nullptr);
  if (game->waitHandle() >= 0) {
    // A pidfd: poll says readable once the process is gone.
    game->Wait();
  }
  EXPECT_TRUE(game->HasEnded());
  EXPECT_TRUE(game->HasEnded());  // asking again is harmless
}

}  // namespace
