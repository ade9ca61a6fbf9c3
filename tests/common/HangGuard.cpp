#include "common/HangGuard.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

HangGuard::HangGuard(std::string what, int seconds) {
  thread_ = std::thread([this, what = std::move(what), seconds] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (returned_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; }))
      return;
    // The watched call holds the test's thread: no test code can report this any more.
    std::fprintf(stderr, "FAILED: %s did not return within %d s\n", what.c_str(), seconds);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  });
}

HangGuard::~HangGuard() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  returned_.notify_one();
  thread_.join();
}

}  // namespace testing_support
