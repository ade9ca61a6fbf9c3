// Ends the test program with a message when the object still lives after a number of seconds,
// so that a call that never returns (a hang under test) fails the run instead of holding it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class HangGuard {
 public:
  // what: the call watched, for the message.
  HangGuard(std::string what, int seconds);
  ~HangGuard();  // the call returned: the guard stands down
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable returned_;
  bool done_ = false;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace testing_support
