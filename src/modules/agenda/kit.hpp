#pragma once
// The calendar bridge of the agenda and the reminders: one reader thread per
// store ("quenlo-agenda", "quenlo-reminders"), commands in and news out. The
// thread opens its own store, reads it at once, every 180 s, whenever the
// store reports a change and after every command, and sends what it finds as
// news over a channel that the module drains without blocking in its `poll`.
// The main thread never waits on the store, which on Linux is Evolution Data
// Server (`platform::calendar`).
//
// Dropping the kit stops its thread and releases its store: the thread is
// woken and joined, waiting at most `sensing::JOIN_WAIT`; a read still busy
// after that is left to end on its own and then drops the store.

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "base/channel.hpp"
#include "modules/access/access.hpp"
#include "modules/sensing/sampler.hpp"
#include "platform/calendar/store.hpp"

namespace quenlo::modules::agenda::kit {

using platform::calendar::Entity;

// How often a kit reads its store when nothing happens.
inline constexpr std::chrono::seconds period{180};

namespace command {
struct Read {};  // read again now
struct Act {     // run the kit's act function on the argument
    std::string argument;
};
}  // namespace command
using Command = std::variant<command::Read, command::Act>;

namespace news {
// A new access state (sent only when it differs from the last one sent).
struct Access {
    access::Access code = access::Access::NotYet;
};
// A fresh list from the read function, sent after every read that gave one.
template <class T>
struct List {
    T list;
};
// The outcome of one act; always before the list read after it.
struct Acted {
    std::expected<void, platform::calendar::Failure> outcome;
};
}  // namespace news
template <class T>
using News = std::variant<news::Access, news::List<T>, news::Acted>;

// What a module holds of its kit.
template <class T>
class Feed {
  public:
    Feed() = default;
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;
    virtual ~Feed() = default;

    // Every news item waiting, oldest first; never blocks.
    virtual std::vector<News<T>> drain() = 0;

    // Sends `Command::Act` with a copy of the argument.
    virtual void act(std::string_view argument) = 0;
};

// Reads the list on the reader thread; none (the store did not answer)
// sends no list and counts that pass as unavailable.
template <class T>
using ReadFn = std::function<std::optional<T>(platform::calendar::Store&)>;
// Acts on the store on the reader thread.
using ActFn = std::function<std::expected<void, platform::calendar::Failure>(
    platform::calendar::Store&, std::string_view)>;

// What a kit is opened with.
template <class T>
struct Plan {
    std::string name;  // "agenda", "reminders": the thread is "quenlo-" and the name
    Entity entity = Entity::Events;
    std::chrono::nanoseconds period = kit::period;
    ReadFn<T> read;
    ActFn act;  // none: an act's argument is dropped
    platform::calendar::Opener store;
    bool may_read = true;  // `has_usage`: false keeps the store unopened for good
};

// Whether the store may be looked at on this run: not in safe boot, nor in
// quiet mode (nothing that could make the desktop ask the user anything,
// such as an online account's password).
bool has_usage(Entity entity);

// The access state a store's status stands for.
access::Access access_of(platform::calendar::Status status);

namespace detail {

// What a reader thread shares with its kit.
struct Shared {
    platform::calendar::Bell bell;
    sensing::Flags flags;  // the stop and the thread's own end
};

// A sending end of the commands that wakes the reader.
struct Commands {
    base::Sender<Command> sender;
    std::shared_ptr<Shared> shared;

    bool send(Command command) const {
        const bool sent = sender.send(std::move(command));
        if (shared)
            shared->bell.ring();
        return sent;
    }
};

// The next command, waiting up to `period` on both the plain and the wall
// clock (so a computer that slept reads at once); a plain `Read` when the
// time runs out; none once the kit stopped the thread.
std::optional<Command> next(base::Receiver<Command>& commands, Shared& shared,
                            platform::calendar::Store* store, std::chrono::nanoseconds period);

// Starts the named thread; none, after the warning "could not start the {}
// reader: {}", when the system refuses.
std::optional<std::jthread> start(std::string_view name, std::function<void()> body);

// Stops the thread and joins it within `sensing::JOIN_WAIT`, else lets it go.
void finish(std::string_view name, Shared& shared, std::optional<std::jthread>& thread);

}  // namespace detail

// The body of the reader thread (see the file's comment). Ends when a send
// finds the module's side gone or the kit stops it; acts still waiting then
// are carried out all the same, so a reminder ticked just before its module
// let the kit go is still marked done.
template <class T>
void run(Plan<T>& plan, base::Receiver<Command>& commands, const detail::Commands& own,
         const base::Sender<News<T>>& news, detail::Shared& shared) {
    using access::Access;
    std::unique_ptr<platform::calendar::Store> store;
    if (plan.may_read && plan.store)
        store = plan.store(plan.entity, [own] { own.send(command::Read{}); });
    // Without a store the state is unavailable for the life of the thread.
    Access code = Access::Unavailable;
    std::optional<Access> sent;
    std::optional<Command> command = command::Read{};
    bool heard = true;  // the module still takes the news
    while (command && heard) {
        for (; command && heard; command = commands.try_recv()) {
            if (auto* act = std::get_if<command::Act>(&*command); act && plan.act) {
                auto outcome = store ? plan.act(*store, act->argument)
                                     : std::unexpected(platform::calendar::Failure{
                                           platform::calendar::Refusal::NoService,
                                           "no calendar service answers"});
                heard = news.send(news::Acted{std::move(outcome)});
            }
        }
        if (!heard)
            break;
        if (store)
            code = access_of(store->status());
        std::optional<T> list;
        if (code == Access::Granted) {
            list = plan.read(*store);
            // A store that answers but cannot give its items (its calendar
            // service went away meanwhile) is not a store with none: the pass
            // counts as unavailable, so the module never shows a free day it
            // could not read.
            if (!list)
                code = Access::Unavailable;
        }
        if (code != sent) {
            if (!news.send(news::Access{code}))
                break;
            sent = code;
        }
        if (list && !news.send(news::List<T>{std::move(*list)}))
            break;
        command = detail::next(commands, shared, store.get(), plan.period);
    }
    if (!store || !plan.act)
        return;
    for (auto left = commands.try_recv(); left; left = commands.try_recv()) {
        if (auto* act = std::get_if<command::Act>(&*left))
            (void)plan.act(*store, act->argument);
    }
}

template <class T>
class Kit final : public Feed<T> {
  public:
    // Starts the reader thread and gives the kit at once. A thread that
    // cannot be started leaves a kit that never has news.
    static std::unique_ptr<Feed<T>> open(Plan<T> plan) {
        auto [command_sender, command_receiver] = base::channel<Command>();
        auto [news_sender, news_receiver] = base::channel<News<T>>();
        auto shared = std::make_shared<detail::Shared>();
        detail::Commands commands{std::move(command_sender), shared};
        std::unique_ptr<Kit> kit(new Kit(plan.name, shared, commands, std::move(news_receiver)));
        // What the thread owns; dropped before it counts itself out.
        struct Reader {
            Plan<T> plan;
            base::Receiver<Command> commands;
            detail::Commands own;
            base::Sender<News<T>> news;
        };
        auto reader = std::make_shared<Reader>(
            Reader{std::move(plan), std::move(command_receiver), commands, std::move(news_sender)});
        kit->thread_ = detail::start(kit->name_, [reader, shared]() mutable {
            auto mine = std::exchange(reader, nullptr);
            run(mine->plan, mine->commands, mine->own, mine->news, *shared);
            mine.reset();
            shared->flags.mark_finished();
        });
        return kit;
    }

    ~Kit() override {
        news_.close();
        detail::finish(name_, *shared_, thread_);
    }

    std::vector<News<T>> drain() override {
        std::vector<News<T>> out;
        news_.drain([&](News<T> item) { out.push_back(std::move(item)); });
        return out;
    }

    void act(std::string_view argument) override {
        commands_.send(command::Act{std::string(argument)});
    }

  private:
    Kit(std::string name, std::shared_ptr<detail::Shared> shared, detail::Commands commands,
        base::Receiver<News<T>> news)
        : name_(std::move(name)),
          shared_(std::move(shared)),
          commands_(std::move(commands)),
          news_(std::move(news)) {}

    std::string name_;
    std::shared_ptr<detail::Shared> shared_;
    detail::Commands commands_;
    base::Receiver<News<T>> news_;
    std::optional<std::jthread> thread_;
};

}  // namespace quenlo::modules::agenda::kit
