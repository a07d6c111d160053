// Opening an address: tests never start a browser, so the opener is always a fake here.
#include "platform/open_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OpenAddressTest, TheFakeGetsTheAddressUnchanged) {
  std::vector<std::string> opened;
  bool answer = true;
  platform::SetAddressOpenerForTesting([&](const std::string& address) {
    opened.push_back(address);
    return answer;
  });
  const std::string address = "http://127.0.0.1:8080/register.php?a=\"1\"&b=|x y";
  EXPECT_TRUE(platform::OpenAddress(address));
  answer = false;
  EXPECT_FALSE(platform::OpenAddress("file:///tmp/OXTMP_HTM"));
  EXPECT_EQ(opened, (std::vector<std::string>{address, "file:///tmp/OXTMP_HTM"}));

  // A second fake replaces the first.
  int calls = 0;
  platform::SetAddressOpenerForTesting([&](const std::string&) { return ++calls > 0; });
  EXPECT_TRUE(platform::OpenAddress("http://example.invalid/"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(opened.size(), 2u);

  // Left in place so that nothing later in this program can reach a real browser.
  platform::SetAddressOpenerForTesting([](const std::string&) { return false; });
}

// Addresses the system's opener refuses before starting anything.
TEST(OpenAddressTest, UnusableAddressesStartNothing) {
  EXPECT_FALSE(platform::OpenAddressWithSystem(""));
  EXPECT_FALSE(platform::OpenAddressWithSystem(std::string("http://a/\0b", 10)));
}

}  // namespace
