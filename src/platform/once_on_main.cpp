/*
 * Moves a shared stage under one lock from Idle to Ran, which keeps the call from running twice.
 * The main thread enters `run` directly, while another thread posts `run` and waits on the
 * condition variable; a `run` that comes second returns at once.
 */
#include "platform/once_on_main.hpp"

#include <utility>

namespace quenlo::platform::once_on_main {

OnceOnMain::OnceOnMain(std::function<void()> call, Post post, std::chrono::milliseconds wait)
    : shared_(std::make_shared<Shared>()), post_(std::move(post)), wait_(wait) {
    shared_->call = std::move(call);
}

void OnceOnMain::run(Shared& shared) {
    std::function<void()> call;
    {
        std::lock_guard held(shared.lock);
        if (shared.stage == Stage::Running || shared.stage == Stage::Ran)
            return;
        shared.stage = Stage::Running;
        call = std::move(shared.call);
    }
    // Unlocked: the call may take its time, and an asker may look meanwhile.
    if (call)
        call();
    {
        std::lock_guard held(shared.lock);
        shared.stage = Stage::Ran;
    }
    shared.done.notify_all();
}

void OnceOnMain::ask(Asker asker) {
    if (asker == Asker::Main) {
        run(*shared_);
        return;
    }
    std::unique_lock held(shared_->lock);
    if (shared_->stage == Stage::Idle) {
        shared_->stage = Stage::Posted;
        // Released before posting, since a `Post` that runs the call on the spot would lock the
        // same mutex in `run`.
        held.unlock();
        if (post_)
            post_([shared = shared_] { run(*shared); });
        held.lock();
    }
    // The predicate keeps a spurious wakeup from ending the wait early.
    shared_->done.wait_for(held, wait_, [&] { return shared_->stage == Stage::Ran; });
}

bool OnceOnMain::ran() const {
    std::lock_guard held(shared_->lock);
    return shared_->stage == Stage::Ran;
}

}  // namespace quenlo::platform::once_on_main
