#pragma once
// The shelf's worker thread ("quenlo-shelf"): everything the shelf does to
// the disk, in the order asked, so the main thread never waits on a copy, a
// folder listing or the Trash. Jobs go in over one channel and results come
// back over another, which the shelf drains in `poll`. Thumbnails of
// pictures are made here too, after a load or a take, and cached in the
// folder's ".thumbnails" by the thing's number.
//
// Dropping the worker stops it: a copy under way ends at its next megabyte
// (its half copy removed), the jobs asked before still run (so the list is
// still saved) and the thread is joined; one still busy after `quit_wait` (a
// read that hangs) is left behind with a warning. A copy
// that runs longer than `told_after` tells how far it has come, and the
// user can stop it (`cancel`), which leaves nothing of it behind.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "base/channel.hpp"
#include "base/thread.hpp"
#include "module/carry.hpp"
#include "modules/shelf/hands.hpp"
#include "modules/shelf/item.hpp"
#include "modules/shelf/take.hpp"

namespace quenlo::modules::shelf::work {

// How long dropping the worker waits for its thread.
inline constexpr std::chrono::milliseconds quit_wait{3000};

// A copy tells its progress once it has run this long, then this often.
inline constexpr std::chrono::milliseconds told_after{1000};
inline constexpr std::chrono::milliseconds told_every{250};

// The longest side of a thumbnail, pixels.
inline constexpr int thumb_size = 256;

// Jobs.
struct Load {};  // read the list and make it agree with the folder
struct Take {    // put one dropped thing into the folder
    std::uint32_t batch = 0;
    std::uint16_t number = 0;
    module::carry::Thing thing;
};
struct Adopt {  // a promised file arrived in the incoming folder
    std::uint32_t batch = 0;
    std::filesystem::path path;
};
struct Save {
    std::vector<Item> items;
};
struct Trash {  // move these things' copies to the Trash
    std::vector<Item> items;
};
struct Reveal {
    Paths paths;
};
struct Check {  // which of these things' copies are no longer in the folder
    std::vector<Item> items;
};
struct Quit {};
using Job = std::variant<Load, Take, Adopt, Save, Trash, Reveal, Check, Quit>;

// Results.
struct Loaded {
    std::vector<Item> items;
    std::optional<std::string> trouble;  // why the list could not be used
};
struct Taken {
    std::uint32_t batch = 0;
    std::uint16_t number = 0;  // 0 for a promised file, which the shelf numbers
    std::string what;          // the dropped thing's name, for the words on a failure
    Taking item;
};
struct Copying {  // how far a long copy has come
    std::uint16_t number = 0;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};
struct Thumbed {
    std::uint16_t number = 0;
    std::filesystem::path thumb;
};
struct Trashed {
    std::vector<std::uint16_t> numbers;                     // moved to the Trash
    std::vector<std::pair<std::string, std::string>> kept;  // name and why, not moved
};
struct Trouble {
    std::string what;  // "save", "reveal"
    std::string why;
};
struct Checked {
    std::vector<std::uint16_t> numbers;  // the things checked
    std::vector<std::uint16_t> gone;     // those whose copy is gone
};
using Result = std::variant<Loaded, Taken, Copying, Thumbed, Trashed, Trouble, Checked>;

// The thumbnail file of a thing.
std::filesystem::path thumb_path(const std::filesystem::path& folder, std::uint16_t number);

class Worker {
  public:
    // Starts the thread over the shelf folder and the list file.
    Worker(std::filesystem::path folder, std::filesystem::path list, Hands hands);
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker();

    void post(Job job);
    // Stops the copy of the thing `number` if it runs now (only a copy that
    // told its progress is offered a stop); it ends as a `Taken` whose miss
    // is `Miss::Cancelled`. A copy already over is kept.
    void cancel(std::uint16_t number);

    // The copies the user asked to stop, shared with the thread.
    struct Cancels;

    // Calls `take` with every waiting result, oldest first.
    template <class F>
    std::size_t drain(F&& take) {
        return results_.drain(std::forward<F>(take));
    }

  private:
    base::Sender<Job> jobs_;
    base::Receiver<Result> results_;
    std::shared_ptr<base::Leash> leash_ = std::make_shared<base::Leash>();
    std::shared_ptr<Cancels> cancels_;
    std::jthread thread_;
};

}  // namespace quenlo::modules::shelf::work
