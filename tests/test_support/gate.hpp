#pragma once
// A gate that threads wait at until a test opens it: a fake server's answer
// held back until the test has done what had to come first, however slow
// the machine. It stays open once opened; opening it again does nothing.

#include <condition_variable>
#include <mutex>

namespace quenlo::test_support {

class Gate {
  public:
    void open() {
        {
            const std::lock_guard guard(lock_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void wait() {
        std::unique_lock guard(lock_);
        opened_.wait(guard, [&] { return open_; });
    }

  private:
    std::mutex lock_;
    std::condition_variable opened_;
    bool open_ = false;
};

}  // namespace quenlo::test_support
