#include "app/single_copy.hpp"

#include <fmt/format.h>

#include <utility>

#include "base/log.hpp"

namespace quenlo::app::single_copy {

namespace {

namespace fs = std::filesystem;
namespace bus = platform::application_bus;

// What a later start that was heard says.
std::string passed_words(Request request) {
    if (request == Request::Activate)
        return "a copy already runs for this support folder; it was asked to show itself";
    return {};
}

// The bus name held, or the copy that holds it asked; none when the bus
// cannot be used for it.
std::optional<Outcome> settle_on_bus(Request request, const std::string& name,
                                     std::optional<std::string>& trouble) {
    // Twice: the copy asked may end between the refused claim and the ask.
    std::string why;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto claimed = bus::Owner::claim(name);
        if (claimed) {
            Held held;
            held.owner = std::move(*claimed);
            return Outcome(std::move(held));
        }
        if (claimed.error().why == bus::Refusal::Failed) {
            trouble = "the bus name cannot be had (" + claimed.error().text + ")";
            return std::nullopt;
        }
        auto asked = bus::ask(name, request);
        if (asked)
            return Outcome(Passed{0, passed_words(request)});
        why = asked.error();
    }
    return Outcome(Passed{1, "a copy runs for this support folder but " + why});
}

// What a later start says when the running copy did not take its request.
Passed not_taken(const std::string& why) {
    return Passed{1, "a copy runs for this support folder but did not take the request: " + why};
}

// Asks the copy listening at `address` to carry out `request`.
std::expected<Passed, remote::NotSent> pass_to(Request request, const remote::Address& address) {
    if (auto sent = remote::send(address, request); !sent)
        return std::unexpected(sent.error());
    return Passed{0, passed_words(request)};
}

// Asks the copy that holds the lock at `lock` to carry out `request`.
Passed pass_to_holder(Request request, const fs::path& lock) {
    const auto address = remote::address_of_lock(lock);
    if (!address)
        return not_taken(address.error());
    const auto passed = pass_to(request, *address);
    return passed ? *passed : not_taken(passed.error().text);
}

// The request passed to a copy of this user's that listens at `address`;
// none where nothing does, or only another user's process.
std::optional<Passed> pass_to_listener(Request request, const remote::Address& address) {
    const auto passed = pass_to(request, address);
    if (passed)
        return *passed;
    if (passed.error().why == remote::Unsent::Untaken)
        return not_taken(passed.error().text);
    return std::nullopt;
}

// The lock taken by `held`, with the socket later starts reach it at. A
// copy that could take no lock (it started while the file could be neither
// made nor opened) may hold the socket's name of the lock's place or of the
// file: that copy is the running one, and the request goes to it.
Outcome hold_lock(Request request, Held held, instance::Lock lock, const fs::path& file) {
    if (const auto place = remote::address_of_place(file)) {
        if (auto passed = pass_to_listener(request, *place))
            return *std::move(passed);
    }
    const auto address = remote::address_of_lock(file);
    if (!address) {
        held.unreachable = fmt::format("{} cannot be read ({})", file.string(), address.error());
    } else if (auto bound = remote::bind(*address)) {
        held.socket.emplace(std::move(*bound));
    } else if (!bound.error().taken) {
        held.unreachable = bound.error().text;
    } else if (auto passed = pass_to_listener(request, *address)) {
        return *std::move(passed);
    } else {
        held.unreachable = bound.error().text;
    }
    held.lock.emplace(std::move(lock));
    held.lock_file = file;
    return held;
}

// Where no lock can be had (`why`): the socket's name, which one process
// alone holds, keeps a second copy out. Named after the lock file where
// there is one, else after its place, as every start finds it.
Outcome hold_name(Request request, Held held, const fs::path& lock, const std::string& why) {
    auto address = remote::address_of_lock(lock);
    if (!address)
        address = remote::address_of_place(lock);
    std::string unguarded = why;
    // Twice: the copy holding the name may end between the refused name
    // and the request.
    for (int attempt = 0; address && attempt < 2; ++attempt) {
        auto bound = remote::bind(*address);
        if (bound) {
            held.socket.emplace(std::move(*bound));
            held.aside = fmt::format(
                "{} cannot be taken ({}): this copy's socket name keeps a second one out",
                lock.string(), why);
            return held;
        }
        if (!bound.error().taken) {
            unguarded += "; nor can its socket name be held: " + bound.error().text;
            break;
        }
        const auto passed = pass_to(request, *address);
        if (passed)
            return *passed;
        if (passed.error().why == remote::Unsent::Untaken)
            return not_taken(passed.error().text);
        if (passed.error().why == remote::Unsent::Stranger) {
            unguarded += "; another user's process holds its socket name";
            break;
        }
    }
    // With the bus name, a start on this bus still finds this copy.
    if (!held.owner)
        held.trouble = "this copy cannot make sure it is the only one: " + unguarded;
    return held;
}

// Settles the copy by the lock at `lock`, beside the bus name `held` may
// own. When another copy holds the lock, it runs without this bus: the
// request goes to it and the name is let go.
Outcome settle_by_lock(Request request, const fs::path& lock, Held held) {
    auto taken = instance::take(lock);
    if (taken)
        return hold_lock(request, std::move(held), std::move(*taken), lock);
    if (taken.error().why == instance::Refusal::Failed)
        return hold_name(request, std::move(held), lock, taken.error().text);
    held.stop();
    return pass_to_holder(request, lock);
}

}  // namespace

std::optional<fs::path> lock_of(const std::string& name, const env::Environment& environment,
                                const std::optional<fs::path>& support) {
    // The support folder's own: a lock beside a shell's runtime folder would
    // let a start from another shell run a second copy on the same files.
    if (support)
        return *support / "quenlo.lock";
    if (const auto runtime = environment("XDG_RUNTIME_DIR");
        runtime && fs::path(*runtime).is_absolute())
        return fs::path(*runtime) / "quenlo" / (name + ".lock");
    return std::nullopt;
}

Held::~Held() {
    stop();
}

void Held::serve(std::function<void(Request)> heard) {
    if (owner)
        owner->serve(heard);
    if (socket) {
        listener_ = remote::Listener::serve(std::move(*socket), std::move(heard));
        socket.reset();
    } else if (unreachable) {
        log::warn("later starts cannot reach this copy: {}", *unreachable);
    }
}

void Held::stop() {
    listener_.reset();
    socket.reset();
    owner.reset();
}

Outcome settle(Request request, const Session& session) {
    const std::string name =
        bus::bus_name(session.own_folder ? session.support : std::optional<fs::path>{});
    std::optional<std::string> trouble;
    const auto lock = lock_of(name, session.environment, session.support);
    std::optional<Outcome> on_bus =
        session.bus ? settle_on_bus(request, name, trouble) : std::nullopt;
    if (on_bus && std::holds_alternative<Passed>(*on_bus))
        return std::move(*on_bus);
    Held held = on_bus ? std::get<Held>(std::move(*on_bus)) : Held();
    if (!lock) {
        if (!held.owner)
            held.trouble =
                "no runtime folder and no support folder: nothing keeps a second copy out";
        return held;
    }
    // A copy holding its bus name takes the lock too, so that a later start
    // that reaches another bus, or none, still finds this copy instead of
    // running a second one on the same files.
    auto settled = settle_by_lock(request, *lock, std::move(held));
    if (auto* kept = std::get_if<Held>(&settled); kept && !kept->trouble)
        kept->trouble = std::move(trouble);
    return settled;
}

}  // namespace quenlo::app::single_copy
