/*
 * Runs the brain's file writes, at once or on a worker thread, and hands their results back. `put`
 * leaves a write in its file's slot under the mutex; `work` takes it, runs it unlocked and appends
 * the result to `done`, which `drain` empties. One condition variable serves both directions: it
 * wakes the worker for a new write and `flush` when a write has ended.
 */
#include "modules/brain/saver.hpp"

#include <utility>

#include "base/log.hpp"

namespace quenlo::modules::brain::saver {

Saver::Saver(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Worker) {
        thread_ = base::spawn("brain-save", [state = state_](std::stop_token) { work(state); });
    }
}

Saver::~Saver() {
    if (!thread_.joinable()) {
        return;
    }
    // The thread is joined only after a complete flush, since a join has no time limit and would
    // wait for as long as a stuck write does.
    const bool finished = flush(QUIT_WAIT);
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    if (finished) {
        thread_.join();
        return;
    }
    log::warn("brain: a save did not end within {} s; it is left to finish on its own",
              QUIT_WAIT.count() / 1000);
    state_->leash.release(thread_);
}

void Saver::put(File file, Write write) {
    if (mode_ == Mode::Inline) {
        auto result = write();
        const std::lock_guard lock(state_->mutex);
        state_->done.push_back({file, std::move(result)});
        return;
    }
    {
        const std::lock_guard lock(state_->mutex);
        state_->waiting[static_cast<std::size_t>(file)] = std::move(write);
    }
    state_->changed.notify_all();
}

std::vector<Outcome> Saver::drain() {
    const std::lock_guard lock(state_->mutex);
    return std::exchange(state_->done, {});
}

bool Saver::flush(std::chrono::milliseconds most) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, most, [&] {
        if (state_->busy) {
            return false;
        }
        for (const auto& waiting : state_->waiting) {
            if (waiting) {
                return false;
            }
        }
        return true;
    });
}

void Saver::work(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    while (true) {
        std::optional<std::pair<File, Write>> next;
        for (std::size_t i = 0; i < FILE_COUNT && !next; ++i) {
            if (state->waiting[i]) {
                next.emplace(static_cast<File>(i), std::move(*state->waiting[i]));
                state->waiting[i].reset();
            }
        }
        if (!next) {
            if (state->stopping) {
                break;
            }
            // Whatever the wake-up was for, the loop looks at the slots again; `stopping` ends it
            // only once they are empty.
            state->changed.wait(lock);
            continue;
        }
        state->busy = true;
        // Unlocked for the write, or `put` and `drain` would wait on the disk.
        lock.unlock();
        auto result = next->second();
        lock.lock();
        state->busy = false;
        state->done.push_back({next->first, std::move(result)});
        state->changed.notify_all();
    }
    lock.unlock();
    state->leash.finish();
}

}  // namespace quenlo::modules::brain::saver
