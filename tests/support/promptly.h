// For calls that must not block: a FIFO without a writer, a device that never ends.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <utility>

namespace olvex::testing {

// Runs `work` on a thread of its own and returns its result once it is back. A call still
// running after `limit` cannot be stopped from here, so the test program ends at once with
// a message (and fails) rather than hanging the suite.
template <typename Work>
auto Promptly(Work work, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  using Result = decltype(work());
  auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
  std::future<Result> result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(limit) != std::future_status::ready) {
    std::fputs("FATAL: a call that must return at once is still running\n", stderr);
    std::fflush(stderr);
    std::_Exit(124);
  }
  return result.get();
}

}  // namespace olvex::testing
