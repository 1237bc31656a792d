#pragma once
// One running copy per support folder where there is no session bus to own
// a name on (single_copy.hpp): a lock on a file in the support folder (in
// the runtime folder without one), held for the life of the process.

#include <expected>
#include <filesystem>
#include <string>

namespace quenlo::app::instance {

// The held lock; dropping it releases the lock.
class Lock {
  public:
    explicit Lock(int fd) : fd_(fd) {}
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&&) = delete;
    Lock(const Lock&) = delete;
    ~Lock();

    // Whether the lock file is a regular file. A pipe planted in its place
    // locks all the same, but is said once in the log.
    [[nodiscard]] bool regular() const;

  private:
    int fd_ = -1;
};

// What taking the lock found.
enum class Refusal { Running, Failed };

struct Refused {
    Refusal why = Refusal::Failed;
    std::string text;  // for Failed: what went wrong
};

// Takes the lock file at `path` (its folder made 0700 when missing). A lock
// file that cannot be written (in a read-only folder, or left by a run as
// another user that lets this one read it) is locked through a read-only
// descriptor. Another holder gives Running; an error, or a file that can be
// neither made nor opened, gives Failed with its reason.
[[nodiscard]] std::expected<Lock, Refused> take(const std::filesystem::path& path);

}  // namespace quenlo::app::instance
