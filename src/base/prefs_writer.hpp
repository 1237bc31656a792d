#pragma once
// Where the settings file is written: one writer holding what it last knew
// of the file, run on the caller's thread or on a thread of its own.
//
// A save joins the sections' texts memory holds, unless the file changed
// since this writer last read or wrote it (another writer, a hand edit):
// then the file is read again and its sections are kept, the changed ones
// replaced, as memory is told. A file that is gone, or whose content cannot
// be read (set aside first), is written again whole from memory; one that
// cannot be read at all is never replaced.

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/prefs_text.hpp"

namespace quenlo::prefs::writer {

// Which version of the file stands at a path, as far as `stat` tells.
struct Stamp {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t changed_ns = 0;  // st_mtim
    std::int64_t touched_ns = 0;  // st_ctim
    bool operator==(const Stamp&) const = default;
};

// The stamp of what `path` leads to; none when `stat` fails for another
// reason than a missing file.
std::optional<Stamp> stamp_of(const std::filesystem::path& path);

// One save asked for.
struct Job {
    std::uint64_t generation = 0;
    text::Members members;                       // every section, newest
    std::set<std::string, std::less<>> written;  // sections changed since the job before
};

// How a save went.
struct Done {
    std::uint64_t generation = 0;
    // The sections it carried: every one changed since the last save that held.
    std::vector<std::string> sections;
    std::optional<std::string> failure;  // why nothing was written
    // The file had changed: what it holds now, for memory to take (the
    // carried sections as the file had them).
    std::optional<text::Contents> found;
};

// The file and what this writer knows of it. One thread at a time.
class File {
  public:
    // `known`: the stamp of the file memory was read from; none when memory
    // does not stand for the file (it could not be read).
    File(std::filesystem::path path, std::optional<Stamp> known)
        : path_(std::move(path)), known_(known) {}

    Done write(Job job);

  private:
    std::filesystem::path path_;
    std::optional<Stamp> known_;
    std::set<std::string, std::less<>> unsaved_;
    // A file that went or broke under memory, said in the log once the save
    // that replaces it holds.
    std::optional<std::string> renewal_;
};

// The saves asked for and done. Without a thread each save is written as it
// is put; with one, the newest save waits while one is written (older ones
// waiting are dropped: each carries every section).
class Queue {
  public:
    enum class Where : std::uint8_t { Here, Behind };
    // Behind: throws std::system_error when no thread can be started.
    Queue(File file, Where where);
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;
    // Writes what waits, then ends the thread.
    ~Queue();

    void put(Job job);
    // The saves done since the last call, oldest first.
    std::vector<Done> take();
    // Waits until nothing waits and nothing is being written.
    void settle();
    bool behind() const { return thread_.joinable(); }

  private:
    void serve();

    File file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool ending_ = false;
    std::vector<Done> done_;
    std::jthread thread_;
};

}  // namespace quenlo::prefs::writer
