#pragma once
// A folder on a small disk of the test's own (a tmpfs, which only the
// superuser may mount), which the test fills to its last byte and empties
// again, as a user's full disk and the room made on it.

#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace quenlo::test_support {

class SmallDisk {
  public:
    // Mounts the disk over `folder`, which must exist.
    explicit SmallDisk(std::filesystem::path folder) : folder_(std::move(folder)) {
        mounted_ = ::mount("none", folder_.c_str(), "tmpfs", 0, "size=4m,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    // Takes every byte left; false when the filler could not be made.
    [[nodiscard]] bool fill() const {
        std::FILE* filler = std::fopen((folder_ / "filler").c_str(), "wb");
        if (filler == nullptr)
            return false;
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        return true;
    }
    void make_room() const { std::filesystem::remove(folder_ / "filler"); }

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

}  // namespace quenlo::test_support
