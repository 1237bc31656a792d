#pragma once
// What the kernel tells of processors, processes, memory and disks through
// /proc (and a little of /sys): plain readers over a root folder, so that
// tests hand them a fixture tree. Every reader gives none when its file
// cannot be read or does not parse; none of them allocates per process
// beyond its answer.

#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quenlo::platform::procfs {

inline constexpr const char* PROC = "/proc";
inline constexpr const char* BLOCK = "/sys/block";
inline constexpr const char* CPUS = "/sys/devices/system/cpu";

// One processor line of /proc/stat, in clock ticks.
struct Ticks {
    std::uint64_t user = 0;
    std::uint64_t nice = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t iowait = 0;
    std::uint64_t irq = 0;
    std::uint64_t softirq = 0;
    std::uint64_t steal = 0;
    bool operator==(const Ticks&) const = default;
};

struct CpuTicks {
    Ticks total;
    // Each processor's number ("cpu3" is 3) and its ticks, in the file's order.
    std::vector<std::pair<int, Ticks>> each;
};

[[nodiscard]] std::optional<CpuTicks> cpu_ticks(const std::string& root = PROC);
// The same from the text of /proc/stat; none without its total line.
[[nodiscard]] std::optional<CpuTicks> parse_cpu_ticks(std::string_view text);

// The ids of the processes (the numbered folders), in the folder's order.
[[nodiscard]] std::optional<std::vector<int>> pids(const std::string& root = PROC);

// The /proc folder held open, so that reading a process's files walks only
// the path inside it.
class Root {
  public:
    explicit Root(const std::string& path = PROC);
    Root(Root&& other) noexcept;
    Root& operator=(Root&& other) noexcept;
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    ~Root();

    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

// What /proc/<pid>/stat tells of one process, in clock ticks.
struct ProcessStat {
    int parent = 0;
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t start = 0;  // since boot
};

[[nodiscard]] std::optional<ProcessStat> process_stat(int pid, const Root& root);
// The same from the text of /proc/<pid>/stat, whose command name (in
// parentheses) may hold any byte, parentheses and spaces among them.
[[nodiscard]] std::optional<ProcessStat> parse_stat(std::string_view text);

// The stat files of the listed processes, held open between reads so that a
// later read is one pread instead of an open, a read and a close. A file held
// open for a process that has ended answers with an error, never with the
// figures of a process that took its id after it; and `list` closes the
// files of processes no longer listed or whose folder is a new one (its inode
// changed), so that a tree of plain files ages the same way. At most `most`
// files are held; beyond that, and for a process not listed, each read opens
// and closes its file.
class StatFiles {
  public:
    explicit StatFiles(const std::string& root = PROC, std::size_t most = default_most());
    StatFiles(StatFiles&& other) noexcept;
    StatFiles& operator=(StatFiles&& other) noexcept;
    StatFiles(const StatFiles&) = delete;
    StatFiles& operator=(const StatFiles&) = delete;
    ~StatFiles();

    // The ids of the processes now, in the folder's order.
    [[nodiscard]] std::optional<std::vector<int>> list();
    [[nodiscard]] std::optional<ProcessStat> read(int pid);

    const Root& root() const { return root_; }
    // How many files are held open.
    std::size_t held() const { return open_; }

    // A quarter of this process's limit on open files, at most 4096.
    static std::size_t default_most();

  private:
    struct Listed {
        std::uint64_t folder = 0;   // the inode of the process's folder
        std::uint64_t listing = 0;  // the listing that last showed it
        int fd = -1;                // its stat file, when held
    };
    void forget(Listed& process);
    void close_all();

    std::string path_;
    Root root_;
    DIR* folder_ = nullptr;
    std::size_t most_ = 0;
    std::size_t open_ = 0;
    std::uint64_t listing_ = 0;
    std::unordered_map<int, Listed> listed_;
};

// The process's executable (the target of /proc/<pid>/exe); none for another
// user's process, which Linux keeps private.
[[nodiscard]] std::optional<std::string> executable(int pid, const Root& root);

// The process's control group on the unified hierarchy ("/user.slice/...").
[[nodiscard]] std::optional<std::string> control_group(int pid, const Root& root);

struct Memory {
    std::uint64_t total = 0;      // bytes
    std::uint64_t available = 0;  // bytes that could be used without swapping
};

[[nodiscard]] std::optional<Memory> memory(const std::string& root = PROC);

// The share of the last ten seconds in which some, or all, tasks waited on
// memory (/proc/pressure/memory), in percent.
struct Pressure {
    double some = 0;
    double full = 0;
};

[[nodiscard]] std::optional<Pressure> memory_pressure(const std::string& root = PROC);

// Bytes read and written since boot by the machine's disks: the whole disks
// of /proc/diskstats that have a device under `block` (no partitions, loop,
// device-mapper or RAID devices, whose traffic the disks already count).
struct DiskBytes {
    std::uint64_t read = 0;
    std::uint64_t written = 0;
};

[[nodiscard]] std::optional<DiskBytes> disk_bytes(const std::string& root = PROC,
                                                  const std::string& block = BLOCK);

// The highest frequency (kHz) of processor `number`, none when not told.
[[nodiscard]] std::optional<std::uint64_t> max_frequency(int number,
                                                         const std::string& cpus = CPUS);

// Clock ticks per second of the times above.
[[nodiscard]] long ticks_per_second();

}  // namespace quenlo::platform::procfs
