#pragma once
// Following changes to files under a few folders with Linux's inotify, so a
// reader looks again only at the files that changed instead of listing whole
// folders. Every folder below a watched one is watched too, those made later
// included. Reading the changes never blocks. One owner thread.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace quenlo::platform::inotify {

// What changed since the last look.
struct Changes {
    std::set<std::filesystem::path> files;    // written, made, moved in or removed
    std::set<std::filesystem::path> folders;  // folders newly watched (made or moved in)
    // Events were lost (the kernel's queue overflowed, or a watch could not be
    // added): the caller should look at everything again.
    bool lost = false;
};

class Watch {
  public:
    [[nodiscard]] static std::expected<Watch, std::string> open();

    Watch(Watch&& other) noexcept;
    Watch& operator=(Watch&& other) noexcept;
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch();

    // Watches `folder` and every folder below it; false when the folder could
    // not be watched (missing, or the user's watch limit reached).
    bool add_tree(const std::filesystem::path& folder);

    // The changes waiting, without blocking. A folder made under a watched
    // one is watched at once, and the files already in it are reported.
    [[nodiscard]] Changes take();

    // The number of folders watched.
    std::size_t watched() const { return folders_.size(); }

  private:
    explicit Watch(int fd) : fd_(fd) {}
    bool add_one(const std::filesystem::path& folder);
    void close();

    int fd_ = -1;
    std::map<int, std::filesystem::path> folders_;  // watch descriptor -> folder
};

}  // namespace quenlo::platform::inotify
