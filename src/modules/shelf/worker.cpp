/*
 * Does the shelf's disk work on one thread, one job after another. `post` puts a job in a channel,
 * the thread's loop gives it to `run`, which picks the function by the job's type, and outcomes go
 * back through a second channel that the owner empties with `drain`. The `Bench` belongs to the
 * thread; `Cancels` is shared under its lock, so that `cancel` can reach the copy in progress past
 * the queue. Once a stop is asked, waiting takes and adoptions end at once, while saves and moves
 * to the Trash still run.
 */
#include "modules/shelf/worker.hpp"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <stop_token>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/thread.hpp"
#include "modules/shelf/take.hpp"

namespace quenlo::modules::shelf::work {

// `stop` points into the `OwnStop` on the worker's stack, so it may be used only under `lock`,
// which also guards its clearing. One slot is enough because jobs run one at a time.
struct Worker::Cancels {
    std::mutex lock;
    std::uint16_t running = 0;  // the thing being copied now, 0 for none
    std::stop_source* stop = nullptr;
};

namespace {

namespace fs = std::filesystem;
using Cancels = Worker::Cancels;
using Clock = std::chrono::steady_clock;

// What one job run needs; owned by the thread.
struct Bench {
    fs::path folder;
    fs::path list;
    Hands hands;
    base::Sender<Job> jobs;  // for the promises' callbacks
    base::Sender<Result> results;
    std::shared_ptr<Cancels> cancels;
    // The list file is there but could not be read: it is never replaced.
    mutable bool locked = false;
};

// `load` finds out whether the list is locked, so a `Load` has to come before the first `Save`.
void save(const Bench& b, const std::vector<Item>& items) {
    if (b.locked) {
        b.results.send(Trouble{"save", std::string(list_name) + " cannot be read"});
        return;
    }
    if (auto saved = write_list(b.list, items); !saved)
        b.results.send(Trouble{"save", saved.error()});
}

// A missing thumbnail is not fresh; equal times are. When the source's time cannot be read, the
// comparison would still hold, as the failed call gives the earliest time, so `!error` has to be
// tested after it.
bool fresh(const fs::path& thumb, const fs::path& source) {
    std::error_code error;
    const auto made = fs::last_write_time(thumb, error);
    if (error)
        return false;
    return made >= fs::last_write_time(source, error) && !error;
}

// The item's number must be set already, as it names the file. A thumbnail still fresh is
// announced too, which is how cached ones become known after a load; a failed one is only logged.
void make_thumb(const Bench& b, const Item& item) {
    if (item.kind != Kind::Image || !b.hands.thumbnail)
        return;
    const fs::path source = b.folder / item.name;
    const fs::path thumb = thumb_path(b.folder, item.number);
    if (!fresh(thumb, source)) {
        if (auto made = b.hands.thumbnail(source, thumb, thumb_size); !made) {
            log::warn("shelf: no thumbnail of a picture: {}", made.error());
            return;
        }
    }
    b.results.send(Thumbed{item.number, thumb});
}

void load(const Bench& b, std::stop_token stop) {
    Listed listed = read_list(b.list);
    b.locked = listed.locked;
    // Kept for comparing after the move: the list is written again only if reconciling changed it
    // or reading it gave trouble.
    const std::vector<Item> read = listed.items;
    std::vector<Item> items = reconciled(std::move(listed.items), b.folder, b.hands.now());
    if (items != read || listed.trouble)
        save(b, items);
    // Thumbnails of things no longer on the shelf are dropped.
    std::error_code error;
    // Whatever does not match an item's path goes: with an item 7 on the shelf, "7.png" stays.
    // `fresh` compares only times, so a leftover could pass for the picture of a later thing with
    // the same number.
    for (fs::directory_iterator it(b.folder / thumbs_name, error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        const bool kept = std::any_of(items.begin(), items.end(), [&](const Item& item) {
            return it->path() == thumb_path(b.folder, item.number);
        });
        if (!kept) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
    // Sent before the thumbnails are made, so the list does not wait for them; a stop during the
    // loop below costs only thumbnails.
    b.results.send(Loaded{items, std::move(listed.trouble)});
    for (const Item& item : items) {
        if (stop.stop_requested())
            return;
        make_thumb(b, item);
    }
}

// The stop of one thing's copy: the worker's own, or the user's for it.
class OwnStop {
  public:
    OwnStop(Cancels& cancels, std::uint16_t number, std::stop_token worker)
        : cancels_(cancels), relay_(worker, [this] { own_.request_stop(); }) {
        const std::lock_guard guard(cancels_.lock);
        cancels_.running = number;
        cancels_.stop = &own_;
    }
    // Clearing under the lock means `cancel` either finishes with `own_` before it is destroyed or
    // no longer finds it.
    ~OwnStop() {
        const std::lock_guard guard(cancels_.lock);
        cancels_.running = 0;
        cancels_.stop = nullptr;
    }
    OwnStop(const OwnStop&) = delete;
    OwnStop& operator=(const OwnStop&) = delete;
    std::stop_token token() const { return own_.get_token(); }
    // True for a stop by the user and for the worker's own, since both end in `own_`; `take` tells
    // them apart by the worker's token.
    bool cancelled() const { return own_.stop_requested(); }

  private:
    Cancels& cancels_;
    std::stop_source own_;
    // Has to stay declared after `own_`. If the worker is already stopping, the callback runs
    // during construction and needs `own_` to exist; at the end this member goes first, so no
    // callback can reach a destroyed source.
    std::stop_callback<std::function<void()>> relay_;
};

// Sends a long copy's progress, after `told_after` and then every `told_every`.
Progress teller(const Bench& b, std::uint16_t number) {
    const auto clock = b.hands.steady ? b.hands.steady : [] { return Clock::now(); };
    // Holds `b` by reference, so it must not outlive the bench. The time runs from here, so
    // measuring a folder before its copy counts too.
    return [&b, number, clock, started = clock(), last = std::optional<Clock::time_point>()](
               std::uint64_t done, std::uint64_t total) mutable {
        const auto now = clock();
        // With 1000 and 250 ms, a report at 400 ms is dropped, one at 1000 is sent, one at 1200 is
        // dropped and one at 1250 is sent. The last bytes may go untold; the end of a copy is
        // known by its `Taken`.
        if (now - started < told_after || (last && now - *last < told_every))
            return;
        last = now;
        b.results.send(Copying{number, done, total});
    };
}

void take(const Bench& b, Take job, std::stop_token worker_stop) {
    // Takes still waiting when the worker stops end here without a `Taken`.
    if (worker_stop.stop_requested())
        return;
    const OwnStop own(*b.cancels, job.number, worker_stop);
    const std::stop_token stop = own.token();
    const Progress progress = teller(b, job.number);
    // Starts out as a miss, so a kind without a branch below goes back as one. The name is read
    // now, before a promise is moved away.
    Taken taken{job.batch, job.number, what_of(job.thing), std::unexpected(Missed{})};
    const FreeSpace& free = b.hands.free_space;
    if (auto* file = std::get_if<module::carry::File>(&job.thing)) {
        const fs::path source(file->path);
        // Without this case `unique_name` would find the name in use, and the shelf would keep a
        // second copy as "notes 2.txt".
        if (source.parent_path() == b.folder) {
            // Dragged from the shelf back onto the creature: already here.
            auto adopted = adopt(source);
            taken.item = adopted ? Taking(std::move(*adopted))
                                 : std::unexpected(Missed{Miss::Gone, std::move(adopted.error())});
            b.results.send(std::move(taken));
            return;
        }
        // A picture the creature window wrote for the drop moves in.
        taken.item = source.parent_path() == b.folder.parent_path() / dropped_name
                         ? take_own(source, b.folder, free, stop, progress)
                         : take_path(source, b.folder, free, stop, progress);
        // Only a failed copy is renamed to a cancel; one that finished before the stop took hold
        // is kept. The worker's own stop also sets `own`, hence the last test.
        if (!taken.item && own.cancelled() && !worker_stop.stop_requested())
            taken.item = std::unexpected(Missed{Miss::Cancelled, "stopped by the user"});
    } else if (const auto* text = std::get_if<module::carry::Text>(&job.thing)) {
        taken.item = take_text(text->text, b.folder, free);
    } else if (const auto* link = std::get_if<module::carry::Link>(&job.thing)) {
        taken.item = take_link(link->url, link->title);
    } else if (auto* promised = std::get_if<module::carry::Promised>(&job.thing)) {
        // Promised files arrive later, one `Adopt` each, in a folder of their own.
        const fs::path incoming = b.folder / incoming_name / std::to_string(job.batch);
        if (auto made = base::make_folders(incoming, base::Access::Private); !made) {
            taken.item = std::unexpected(Missed{Miss::Other, std::move(made.error())});
        } else {
            // The callback may run after `job` is gone, so it holds the batch and both senders by
            // value. An arrived file returns as an `Adopt` job, so its copy is made on this thread
            // in its turn.
            const std::uint32_t batch = job.batch;
            module::carry::receive(
                std::move(promised->promise), incoming.string(),
                [jobs = b.jobs, results = b.results,
                 batch](std::expected<std::string, std::string> got) {
                    if (got)
                        jobs.send(Adopt{batch, fs::path(*got)});
                    else
                        results.send(
                            Taken{batch, 0, {}, std::unexpected(Missed{Miss::Gone, got.error()})});
                });
            // Nothing is sent for the promise itself; its files bring their own results.
            return;
        }
    }
    // Noted before `taken` is moved away. The `Taken` goes out before the `Thumbed`, so the
    // receiver hears of the item before its picture.
    const bool made = taken.item.has_value();
    Item item = made ? *taken.item : Item{};
    b.results.send(std::move(taken));
    if (made) {
        item.number = job.number;
        make_thumb(b, item);
    }
}

// The number 0 is one `cancel` refuses, and no `OwnStop` is set up, so only the worker's stop ends
// this copy early. The arrived file is removed after the copy was tried.
void adopt_promised(const Bench& b, const Adopt& job, std::stop_token stop) {
    if (stop.stop_requested())
        return;
    Taken taken{job.batch, 0, name_for(job.path),
                take_path(job.path, b.folder, b.hands.free_space, stop)};
    std::error_code ignored;
    fs::remove_all(job.path, ignored);
    b.results.send(std::move(taken));
}

// One failure does not hold up the rest: that item is listed in `kept` with the reason, and its
// thumbnail stays. Items without a file count as done.
void trash(const Bench& b, const Trash& job) {
    Trashed trashed;
    for (const Item& item : job.items) {
        if (item.has_file()) {
            if (auto moved = b.hands.trash(b.folder / item.name); !moved) {
                trashed.kept.emplace_back(item.name, moved.error());
                continue;
            }
            std::error_code ignored;
            fs::remove(thumb_path(b.folder, item.number), ignored);
        }
        trashed.numbers.push_back(item.number);
    }
    b.results.send(std::move(trashed));
}

void check(const Bench& b, const Check& job) {
    Checked checked;
    for (const Item& item : job.items) {
        checked.numbers.push_back(item.number);
        std::error_code error;
        // A copy counts as gone only when the look itself worked; a folder that cannot be read
        // reports nothing missing.
        if (item.has_file() && !fs::exists(b.folder / item.name, error) && !error)
            checked.gone.push_back(item.number);
    }
    b.results.send(std::move(checked));
}

// Runs one job; false for the job that ends the thread.
bool run(const Bench& b, Job job, std::stop_token stop) {
    if (std::holds_alternative<Quit>(job))
        return false;
    if (std::holds_alternative<Load>(job)) {
        load(b, stop);
    } else if (auto* t = std::get_if<Take>(&job)) {
        // Moved, as the thing may hold a promise that `take` hands on.
        take(b, std::move(*t), stop);
    } else if (const auto* a = std::get_if<Adopt>(&job)) {
        adopt_promised(b, *a, stop);
    } else if (const auto* s = std::get_if<Save>(&job)) {
        save(b, s->items);
    } else if (const auto* trash_job = std::get_if<Trash>(&job)) {
        trash(b, *trash_job);
    } else if (const auto* r = std::get_if<Reveal>(&job)) {
        if (auto shown = b.hands.reveal(r->paths); !shown)
            b.results.send(Trouble{"reveal", shown.error()});
    } else if (const auto* c = std::get_if<Check>(&job)) {
        check(b, *c);
    }
    return true;
}

}  // namespace

fs::path thumb_path(const fs::path& folder, std::uint16_t number) {
    return folder / thumbs_name / (std::to_string(number) + ".png");
}

Worker::Worker(fs::path folder, fs::path list, Hands hands) {
    auto [job_sender, job_receiver] = base::channel<Job>();
    auto [result_sender, result_receiver] = base::channel<Result>();
    // A copy, since the sender itself moves into the bench below, where promise callbacks need it
    // to post jobs.
    jobs_ = job_sender;
    results_ = std::move(result_receiver);
    // The thread owns what it uses (base::spawn copies its body, so it is shared).
    struct Owned {
        Bench bench;
        base::Receiver<Job> jobs;
    };
    // Must be set before the thread starts, which takes its own share of it.
    cancels_ = std::make_shared<Cancels>();
    auto owned = std::make_shared<Owned>(
        Owned{Bench{std::move(folder), std::move(list), std::move(hands), std::move(job_sender),
                    std::move(result_sender), cancels_},
              std::move(job_receiver)});
    // Jobs run in order until `Quit`, also once a stop is asked: a copy then
    // ends early, but the list is still saved.
    thread_ =
        base::spawn("shelf", [owned = std::move(owned), leash = leash_](std::stop_token stop) {
            for (;;) {
                // An hour without a job just starts the next wait. The stop token does not end
                // this loop; only `Quit` does.
                auto job = owned->jobs.recv_for(std::chrono::hours(1));
                if (job && !run(owned->bench, std::move(*job), stop))
                    break;
            }
            // The thread holds its own share of the leash, which therefore still exists if the
            // worker was left behind.
            leash->finish();
        });
}

// The stop comes first, so that a running copy ends early; `Quit` then queues behind the jobs
// already posted, which is why a waiting save is still done.
Worker::~Worker() {
    thread_.request_stop();
    jobs_.send(Quit{});
    if (!leash_->join_within(thread_, quit_wait)) {
        log::warn("shelf: the worker did not stop within {} ms at quit; it is left behind",
                  quit_wait.count());
    }
}

void Worker::post(Job job) {
    jobs_.send(std::move(job));
}

void Worker::cancel(std::uint16_t number) {
    // 0 stands for "nothing running" in `Cancels` and must not match.
    if (number == 0)
        return;
    const std::lock_guard guard(cancels_->lock);
    // Comparing the number keeps a late cancel from stopping the copy that came next.
    if (cancels_->running == number && cancels_->stop)
        cancels_->stop->request_stop();
}

}  // namespace quenlo::modules::shelf::work
