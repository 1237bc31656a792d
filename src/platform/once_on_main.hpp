#pragma once
// A call that must run once on the main thread, asked for from whichever
// thread comes (an exit handler runs on the thread that called exit). On
// the main thread it runs at once. From another thread it is posted to the
// main thread's loop and the asker waits for it, at most `wait`: a main
// thread that is stuck or gone costs no more than that. Should the main
// thread ask while another thread waits (both are ending the process), it
// runs the call itself, so that neither waits on the other.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace quenlo::platform::once_on_main {

// Where the main thread's loop is handed a call; from any thread.
using Post = std::function<void(std::function<void()>)>;

enum class Asker : bool { Main, Other };

class OnceOnMain {
  public:
    OnceOnMain(std::function<void()> call, Post post, std::chrono::milliseconds wait);
    OnceOnMain(const OnceOnMain&) = delete;
    OnceOnMain& operator=(const OnceOnMain&) = delete;

    // Runs the call (the main thread) or hands it over and waits (another);
    // returns once it has run or the wait is over. The call runs at most once.
    void ask(Asker asker);
    // Whether the call has run to its end.
    [[nodiscard]] bool ran() const;

  private:
    enum class Stage { Idle, Posted, Running, Ran };
    // The state the posted call shares: it may run after the asker gave up.
    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        Stage stage = Stage::Idle;
        std::function<void()> call;
    };
    // On the main thread: runs the call unless it ran or runs.
    static void run(Shared& shared);

    std::shared_ptr<Shared> shared_;
    Post post_;
    std::chrono::milliseconds wait_;
};

}  // namespace quenlo::platform::once_on_main
