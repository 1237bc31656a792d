#pragma once
// Writes the brain's two files (the memory and the conversation history) off
// the main thread, so that a slow or stuck disk never freezes the windows.
// Each file has at most one write waiting: a newer one replaces it, since
// every write holds the whole file. What each write gave comes back to the
// main thread through `drain`.
//
// An inline saver (the default) runs each write at once on the calling
// thread; the program's saver runs them on the thread "quenlo-brain-save".

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/thread.hpp"

namespace quenlo::modules::brain::saver {

enum class File : std::uint8_t { Memory = 0, History = 1 };
inline constexpr std::size_t FILE_COUNT = 2;

using Write = std::function<std::expected<void, std::string>()>;

// What one write gave.
struct Outcome {
    File file = File::Memory;
    std::expected<void, std::string> result;
};

class Saver {
  public:
    enum class Mode : std::uint8_t { Inline, Worker };

    explicit Saver(Mode mode = Mode::Inline);
    // Waits for the write under way at most `QUIT_WAIT`, then lets the
    // thread go with a warning: a stuck disk never holds the quit.
    ~Saver();
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    // Whether the writes run on a thread of their own.
    [[nodiscard]] bool threaded() const { return mode_ == Mode::Worker; }
    // Queues the file's write in place of any still waiting.
    void put(File file, Write write);
    // What the writes done since the last drain gave, oldest first.
    [[nodiscard]] std::vector<Outcome> drain();
    // Waits until nothing waits or runs, at most `most`; false when time ran out.
    bool flush(std::chrono::milliseconds most);

    static constexpr std::chrono::milliseconds QUIT_WAIT{3000};

  private:
    // Shared with the worker, which may outlive the saver when let go.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<Write> waiting[FILE_COUNT];
        bool busy = false;
        bool stopping = false;
        std::vector<Outcome> done;
        base::Leash leash;
    };
    static void work(const std::shared_ptr<State>& state);

    Mode mode_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::jthread thread_;
};

}  // namespace quenlo::modules::brain::saver
