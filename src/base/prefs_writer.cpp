#include "base/prefs_writer.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/prefs.hpp"
#include "base/thread.hpp"

namespace quenlo::prefs::writer {

namespace fs = std::filesystem;

namespace {

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// A link in the file's place that leads nowhere is replaced by the file the
// save makes: said once, since the user may have meant it to lead somewhere.
void say_dangling_link(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error) || fs::exists(path, error))
        return;
    const fs::path target = fs::read_symlink(path, error);
    log::warn_once(
        "settings: {} was a link to {}, which does not exist; it is replaced by a plain file",
        path.filename().string(), target.string());
}

}  // namespace

std::optional<Stamp> stamp_of(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return Stamp{};
        return std::nullopt;
    }
    return Stamp{true,
                 info.st_dev,
                 info.st_ino,
                 info.st_size,
                 nanoseconds(info.st_mtim),
                 nanoseconds(info.st_ctim)};
}

Done File::write(Job job) {
    unsaved_.insert(job.written.begin(), job.written.end());
    Done done{job.generation, {unsaved_.begin(), unsaved_.end()}, std::nullopt, std::nullopt};
    const auto fail = [&done](std::string why) {
        done.failure = std::move(why);
        return std::move(done);
    };
    const std::optional<Stamp> now = stamp_of(path_);
    const text::Members* members = &job.members;
    text::Contents found;
    if (!known_ || !now || *now != *known_) {
        // The file is not the one memory stands for: a file that parses is
        // the base, so that hand edits and other writers' sections stay.
        // One that is gone or broken is replaced by all that memory holds:
        // writing the changed sections alone would lose every other one.
        const bool stood_for_file = known_ && known_->present;
        Read read = read_file(path_);
        if (auto* file = std::get_if<Read::Found>(&read.outcome)) {
            auto kept = text::members_of(file->object, file->kept);
            if (!kept)
                return fail(kept.error());
            found =
                text::Contents{std::move(file->object), std::move(file->flawed), std::move(*kept)};
            for (const std::string& key : unsaved_) {
                if (const auto member = job.members.find(key); member != job.members.end())
                    found.members.insert_or_assign(key, member->second);
                found.flawed.erase(key);
            }
            members = &found.members;
            done.found.emplace();
        } else if (auto* broken = std::get_if<Read::Broken>(&read.outcome)) {
            // A file we could not read may be perfectly good: never replace it.
            if (broken->fault == Read::Broken::Fault::Access)
                return fail("the file cannot be read: " + broken->text);
            auto aside = base::set_aside(path_);
            if (!aside)
                return fail(aside.error());
            known_ = Stamp{};
            log::warn("settings: {} could not be read ({}), so it was set aside as {}",
                      path_.filename().string(), broken->text, aside->string());
            if (stood_for_file)
                renewal_ = "it is written again from the settings in use";
        } else if (stood_for_file) {
            renewal_ = "it had gone, so it is written again from the settings in use";
        }
    }
    say_dangling_link(path_);
    if (auto saved = save(path_, text::assemble(*members)); !saved)
        return fail(saved.error());
    known_ = stamp_of(path_);
    unsaved_.clear();
    if (done.found)
        *done.found = std::move(found);
    if (renewal_)
        log::warn("settings: {}: {}", path_.filename().string(), *std::exchange(renewal_, {}));
    return done;
}

Queue::Queue(File file, Where where) : file_(std::move(file)) {
    if (where == Where::Behind)
        thread_ = base::spawn("settings", [this](std::stop_token) { serve(); });
}

Queue::~Queue() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void Queue::put(Job job) {
    if (!thread_.joinable()) {
        Done done = file_.write(std::move(job));
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(done));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (waiting_) {
            // The newer save carries every section: only what each changed adds up.
            job.written.insert(waiting_->written.begin(), waiting_->written.end());
        }
        waiting_ = std::move(job);
    }
    changed_.notify_all();
}

std::vector<Done> Queue::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

void Queue::settle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

void Queue::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        if (!waiting_)
            return;  // ending, with nothing left to write
        Job job = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        Done done = file_.write(std::move(job));
        lock.lock();
        done_.push_back(std::move(done));
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace quenlo::prefs::writer
