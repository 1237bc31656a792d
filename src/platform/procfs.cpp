/*
 * Turns the text files under a /proc-like root into numbers, in two ways. Machine-wide readers
 * take the root as a string and read their file afresh on each call, while per-process readers
 * resolve "<pid>/<leaf>" against the descriptor held by a Root. StatFiles adds a cache on top:
 * `list` records which processes exist, and `read` opens their stat files on demand and keeps them
 * for the next round. The two therefore belong together, `list` before the reads of each round,
 * since only `list` adds and drops entries. Parsing rests on small helpers that consume a
 * string_view from the front, so the order of their calls has to match the order of the fields.
 */
#include "platform/procfs.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/sysfs.hpp"

namespace quenlo::platform::procfs {

namespace {

// Reads one unsigned number at the front of `text`, after spaces; moves past it.
bool take_number(std::string_view& text, std::uint64_t& out) {
    // std::from_chars does not skip white space itself, so the spaces between fields have to go
    // first.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // On failure from_chars leaves `out` as it was, so a caller's default of 0 survives a missing
    // field.
    if (error != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Unlike the integer overload this skips no spaces: the number has to start right at the front, as
// it does after "avg10=".
bool take_number(std::string_view& text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Skips `count` space-separated fields.
void skip_fields(std::string_view& text, int count) {
    // Stops at the space before the next field, which take_number then skips: " S 1 7" with a
    // count of 1 becomes " 1 7". When the fields run out the text ends up empty, and the next
    // take_number fails.
    for (int i = 0; i < count; ++i) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        const auto space = text.find(' ');
        text.remove_prefix(space == std::string_view::npos ? text.size() : space);
    }
}

// Needs the first four numbers; the later ones are optional and read in order up to the first that
// fails.
std::optional<Ticks> ticks_of(std::string_view fields) {
    Ticks t;
    if (!take_number(fields, t.user) || !take_number(fields, t.nice) ||
        !take_number(fields, t.system) || !take_number(fields, t.idle)) {
        return std::nullopt;
    }
    // Older kernels stop after idle; the rest stays 0.
    take_number(fields, t.iowait) && take_number(fields, t.irq) && take_number(fields, t.softirq) &&
        take_number(fields, t.steal);
    return t;
}

// Hands over each line without its newline. A last line lacking one is still passed on, and a
// newline at the very end gives no extra empty line.
template <class F>
void each_line(std::string_view text, F&& take) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        take(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// "<pid>/<leaf>" into `out`.
const char* process_path(char (&out)[64], int pid, const char* leaf) {
    std::snprintf(out, sizeof out, "%d/%s", pid, leaf);
    return out;
}

// Reads a process's file into `buffer` with one open, read and close.
std::optional<std::string_view> read_process_file(const Root& root, int pid, const char* leaf,
                                                  std::span<char> buffer) {
    char path[64];
    const int fd = ::openat(root.fd(), process_path(path, pid, leaf), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::size_t got = 0;
    // Goes on until the buffer is full or a read gives nothing more, because one read may return
    // only part of the file. Text beyond the buffer is left out, so callers size the buffer for
    // the fields they need.
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // An empty file counts as unreadable. Otherwise the view points into the caller's buffer and
    // lives no longer than it.
    if (got == 0)
        return std::nullopt;
    return std::string_view(buffer.data(), got);
}

}  // namespace

std::optional<CpuTicks> cpu_ticks(const std::string& root) {
    const auto text = sysfs::slurp(root + "/stat", 1u << 18);
    if (!text)
        return std::nullopt;
    return parse_cpu_ticks(*text);
}

std::optional<CpuTicks> parse_cpu_ticks(std::string_view text) {
    CpuTicks out;
    bool total = false;
    each_line(text, [&](std::string_view line) {
        if (!line.starts_with("cpu"))
            return;
        line.remove_prefix(3);
        // "cpu  10 0 5 90" is the total, with a space right after the prefix; "cpu3 10 0 5 90"
        // carries a processor number there instead.
        if (line.starts_with(' ')) {
            if (auto ticks = ticks_of(line)) {
                out.total = *ticks;
                total = true;
            }
            return;
        }
        int number = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number);
        // A word that merely begins with "cpu" has no number here and is passed over.
        if (error != std::errc())
            return;
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
        if (auto ticks = ticks_of(line))
            out.each.emplace_back(number, *ticks);
    });
    // A malformed processor line is just left out of `each`, but without a total there is no
    // answer.
    if (!total)
        return std::nullopt;
    return out;
}

std::optional<std::vector<int>> pids(const std::string& root) {
    DIR* folder = ::opendir(root.c_str());
    if (folder == nullptr)
        return std::nullopt;
    std::vector<int> out;
    out.reserve(512);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name(entry->d_name);
        int pid = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
        // The whole name has to be the number: "12ab" stops before its end and is refused, and
        // "-5" parses but is not above 0.
        if (error == std::errc() && end == name.data() + name.size() && pid > 0)
            out.push_back(pid);
    }
    ::closedir(folder);
    return out;
}

// A failed open leaves fd_ at -1. Relative openat calls on it then fail too, so the per-process
// readers give none and need no check of their own.
Root::Root(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
// The source is left with -1, so that only one of the two objects closes the descriptor.
Root::Root(Root&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
Root& Root::operator=(Root&& other) noexcept {
    // Without this test a self-move would close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}
Root::~Root() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<ProcessStat> process_stat(int pid, const Root& root) {
    char buffer[1024];
    const auto text = read_process_file(root, pid, "stat", buffer);
    if (!text)
        return std::nullopt;
    return parse_stat(*text);
}

std::optional<ProcessStat> parse_stat(std::string_view text) {
    // The command name is in parentheses and may hold anything: the fields
    // start after its last ")".
    const auto close = text.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string_view fields = text.substr(close + 1);
    // state(3) ppid(4) ... utime(14) stime(15) ... starttime(22)
    skip_fields(fields, 1);
    // Read as unsigned, like the other numbers taken here. Fields that can be negative lie among
    // the skipped ones, which are passed over as plain text.
    std::uint64_t parent = 0;
    ProcessStat stat;
    if (!take_number(fields, parent))
        return std::nullopt;
    // Passes fields 5 to 13, so that the next two numbers are 14 and 15.
    skip_fields(fields, 9);
    if (!take_number(fields, stat.user) || !take_number(fields, stat.system))
        return std::nullopt;
    // Passes fields 16 to 21 and stops before 22, the start time.
    skip_fields(fields, 6);
    if (!take_number(fields, stat.start))
        return std::nullopt;
    stat.parent = static_cast<int>(parent);
    return stat;
}

// The path is kept beside the open root because `list` needs a directory stream of its own, opened
// at its first call.
StatFiles::StatFiles(const std::string& root, std::size_t most)
    : path_(root), root_(root), most_(most) {}

StatFiles::StatFiles(StatFiles&& other) noexcept
    : path_(std::move(other.path_)),
      root_(std::move(other.root_)),
      folder_(std::exchange(other.folder_, nullptr)),
      most_(other.most_),
      open_(std::exchange(other.open_, 0)),
      listing_(other.listing_),
      listed_(std::move(other.listed_)) {
    // A moved-from map may still hold entries. Left there, their descriptors would be closed by
    // the source's destructor while this object uses them.
    other.listed_.clear();
}

StatFiles& StatFiles::operator=(StatFiles&& other) noexcept {
    if (this != &other) {
        // Closes what this object holds before the members are overwritten, or those descriptors
        // would leak.
        close_all();
        path_ = std::move(other.path_);
        root_ = std::move(other.root_);
        folder_ = std::exchange(other.folder_, nullptr);
        most_ = other.most_;
        open_ = std::exchange(other.open_, 0);
        listing_ = other.listing_;
        listed_ = std::move(other.listed_);
        other.listed_.clear();
    }
    return *this;
}

StatFiles::~StatFiles() {
    close_all();
}

// A soft limit of 1024 gives 256, and one of 65536 is capped at 4096. If the limit cannot be read
// the answer is 0: nothing is held and each read opens its file anew.
std::size_t StatFiles::default_most() {
    constexpr std::size_t MOST = 4096;
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY)
        return MOST;
    return std::min<std::size_t>(MOST, static_cast<std::size_t>(limit.rlim_cur / 4));
}

// Closes the file but keeps the map entry. Held files are to be closed through here, so that open_
// stays equal to the number of entries with a descriptor; a second call does nothing.
void StatFiles::forget(Listed& process) {
    if (process.fd >= 0) {
        ::close(process.fd);
        process.fd = -1;
        --open_;
    }
}

void StatFiles::close_all() {
    for (auto& [pid, process] : listed_)
        forget(process);
    listed_.clear();
    if (folder_ != nullptr)
        ::closedir(folder_);
    folder_ = nullptr;
}

// Rewinding makes the stream show the folder's present entries. If the folder cannot be opened,
// the entries of the last listing stay as they are and the next call tries again.
std::optional<std::vector<int>> StatFiles::list() {
    if (folder_ == nullptr)
        folder_ = ::opendir(path_.c_str());
    else
        ::rewinddir(folder_);
    if (folder_ == nullptr)
        return std::nullopt;
    // Entries seen in this pass get the new number; the sweep below drops the rest. In listing 5,
    // a process last stamped 4 has gone, so its file is closed and its entry erased.
    ++listing_;
    std::vector<int> out;
    out.reserve(listed_.size() + 64);
    while (const dirent* entry = ::readdir(folder_)) {
        const std::string_view name(entry->d_name);
        int pid = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
        if (error != std::errc() || end != name.data() + name.size() || pid <= 0)
            continue;
        out.push_back(pid);
        const auto [at, fresh] = listed_.try_emplace(pid);
        Listed& process = at->second;
        // The same id in a new folder: another process took it.
        if (!fresh && process.folder != entry->d_ino)
            forget(process);
        process.folder = entry->d_ino;
        process.listing = listing_;
    }
    for (auto at = listed_.begin(); at != listed_.end();) {
        if (at->second.listing == listing_) {
            ++at;
        } else {
            forget(at->second);
            // erase gives the next valid iterator, as the erased one may no longer be advanced.
            at = listed_.erase(at);
        }
    }
    return out;
}

std::optional<ProcessStat> StatFiles::read(int pid) {
    const auto found = listed_.find(pid);
    // An unlisted id is not added here, since its entry would have no folder inode to compare. At
    // the limit only new files are turned away: those already held are still read through their
    // descriptor.
    if (found == listed_.end() || (found->second.fd < 0 && open_ >= most_))
        return process_stat(pid, root_);
    Listed& process = found->second;
    if (process.fd < 0) {
        char path[64];
        process.fd = ::openat(root_.fd(), process_path(path, pid, "stat"), O_RDONLY | O_CLOEXEC);
        // Nothing was opened, so open_ is not raised; the entry stays with -1 and a later read
        // tries again.
        if (process.fd < 0)
            return std::nullopt;
        ++open_;
    }
    char buffer[1024];
    ssize_t got = 0;
    do {
        // Reading at offset 0 leaves the file position alone, so each call gets the text from its
        // beginning without a seek.
        got = ::pread(process.fd, buffer, sizeof buffer, 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        // The process ended; a later read opens the id's file anew.
        forget(process);
        return std::nullopt;
    }
    return parse_stat(std::string_view(buffer, static_cast<std::size_t>(got)));
}

std::optional<std::string> executable(int pid, const Root& root) {
    char path[64];
    char target[4096];
    const ssize_t n =
        ::readlinkat(root.fd(), process_path(path, pid, "exe"), target, sizeof target);
    // readlinkat adds no terminator and cuts a long target silently. A result that fills the
    // buffer may be cut, so it is refused.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target)
        return std::nullopt;
    std::string_view link(target, static_cast<std::size_t>(n));
    // A replaced executable still runs, under its old name.
    if (link.ends_with(" (deleted)"))
        link.remove_suffix(10);
    return std::string(link);
}

std::optional<std::string> control_group(int pid, const Root& root) {
    char buffer[2048];
    const auto text = read_process_file(root, pid, "cgroup", buffer);
    if (!text)
        return std::nullopt;
    std::optional<std::string> out;
    // Lines read "id:controllers:path", and the unified hierarchy has id 0 and no controllers:
    // "0::/user.slice/a" gives "/user.slice/a". Without such a line the answer is none.
    each_line(*text, [&](std::string_view line) {
        if (line.starts_with("0::"))
            out = std::string(line.substr(3));
    });
    return out;
}

std::optional<Memory> memory(const std::string& root) {
    char buffer[8192];
    const auto text = sysfs::read_into((root + "/meminfo").c_str(), buffer);
    if (!text)
        return std::nullopt;
    std::optional<std::uint64_t> total;
    std::optional<std::uint64_t> available;
    each_line(*text, [&](std::string_view line) {
        auto take = [&](std::string_view key, std::optional<std::uint64_t>& out) {
            if (!line.starts_with(key))
                return;
            std::string_view rest = line.substr(key.size());
            std::uint64_t kib = 0;
            // The unit after the number is ignored and the value taken as KiB: "16384 kB" becomes
            // 16777216 bytes.
            if (take_number(rest, kib))
                out = kib * 1024;
        };
        take("MemTotal:", total);
        take("MemAvailable:", available);
    });
    if (!total || !available)
        return std::nullopt;
    // Capped so that available never exceeds total, and total minus available cannot wrap below
    // zero.
    return Memory{*total, std::min(*available, *total)};
}

std::optional<Pressure> memory_pressure(const std::string& root) {
    char buffer[512];
    const auto text = sysfs::read_into((root + "/pressure/memory").c_str(), buffer);
    if (!text)
        return std::nullopt;
    std::optional<double> some;
    std::optional<double> full;
    each_line(*text, [&](std::string_view line) {
        const auto at = line.find("avg10=");
        if (at == std::string_view::npos)
            return;
        // 6 is the length of "avg10=": "some avg10=1.25 avg60=0.80" gives 1.25, as parsing stops
        // at the space.
        std::string_view rest = line.substr(at + 6);
        double value = 0;
        if (!take_number(rest, value))
            return;
        if (line.starts_with("some"))
            some = value;
        else if (line.starts_with("full"))
            full = value;
    });
    if (!some)
        return std::nullopt;
    // The "some" line is required; a missing "full" line counts as 0.
    return Pressure{*some, full.value_or(0)};
}

std::optional<DiskBytes> disk_bytes(const std::string& root, const std::string& block) {
    const auto text = sysfs::slurp(root + "/diskstats", 1u << 18);
    if (!text)
        return std::nullopt;
    DiskBytes out;
    bool any = false;
    each_line(*text, [&](std::string_view line) {
        // major minor name reads merged sectors ms writes merged sectors ...
        std::string_view fields = line;
        skip_fields(fields, 2);
        while (!fields.empty() && fields.front() == ' ')
            fields.remove_prefix(1);
        const std::string_view name = fields.substr(0, fields.find(' '));
        fields.remove_prefix(name.size());
        // The name becomes a single step of the path below, so one with a slash is not looked up.
        if (name.empty() || name.find('/') != std::string_view::npos)
            return;
        char device[4096];
        const int length = std::snprintf(device, sizeof device, "%s/%.*s/device", block.c_str(),
                                         static_cast<int>(name.size()), name.data());
        // A path that did not fit is refused before access could test a shortened one. Lines
        // without a device entry are skipped here, which keeps partitions from being added on top
        // of their disk.
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof device ||
            ::access(device, F_OK) != 0)
            return;
        std::uint64_t read_sectors = 0;
        std::uint64_t written_sectors = 0;
        // With "8 0 sda 100 5 2048 30 50 2 4096", this passes 100 and 5 and takes 2048 sectors
        // read; the next skip passes 30, 50 and 2 and takes 4096 written. That adds 1048576 and
        // 2097152 bytes. The sums change only after both numbers parsed, so a broken line adds
        // nothing.
        skip_fields(fields, 2);
        if (!take_number(fields, read_sectors))
            return;
        skip_fields(fields, 3);
        if (!take_number(fields, written_sectors))
            return;
        // Sectors of /proc/diskstats are always 512 bytes.
        out.read += read_sectors * 512;
        out.written += written_sectors * 512;
        // Tells disks with no traffic yet, which give zeros, from no disk found, which gives none.
        any = true;
    });
    if (!any)
        return std::nullopt;
    return out;
}

std::optional<std::uint64_t> max_frequency(int number, const std::string& cpus) {
    const auto value =
        sysfs::number(cpus + "/cpu" + std::to_string(number) + "/cpufreq/cpuinfo_max_freq");
    // Checked before the cast, which would turn a negative value into a huge frequency.
    if (!value || *value <= 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(*value);
}

long ticks_per_second() {
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // sysconf gives -1 on failure; the fallback keeps the result above zero, so callers can divide
    // by it.
    return ticks > 0 ? ticks : 100;
}

}  // namespace quenlo::platform::procfs
