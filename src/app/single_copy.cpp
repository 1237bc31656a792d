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

// Asks the copy that holds the lock at `lock` to carry out `request`.
Passed pass_to_holder(Request request, const fs::path& lock) {
    const auto address = remote::address_of_lock(lock);
    const auto sent = address ? remote::send(*address, request)
                              : std::expected<void, std::string>(std::unexpect, address.error());
    if (!sent)
        return Passed{
            1, "a copy runs for this support folder but did not take the request: " + sent.error()};
    return Passed{0, passed_words(request)};
}

// The lock taken by `held`, with the address later starts send to.
void hold_lock(Held& held, instance::Lock lock, const fs::path& file) {
    held.lock.emplace(std::move(lock));
    held.lock_file = file;
    if (auto address = remote::address_of_lock(file))
        held.socket = std::move(*address);
}

// A copy holding its bus name takes the lock too, so that a later start
// that reaches another bus, or none, still finds this copy instead of running
// a second one on the same files. When the lock is held already, the copy
// holding it runs without this bus: the request goes to it and the name is
// let go.
Outcome lock_beside_name(Request request, const std::optional<fs::path>& lock, Held held) {
    if (!lock)
        return held;
    auto taken = instance::take(*lock);
    if (taken) {
        hold_lock(held, std::move(*taken), *lock);
        return held;
    }
    if (taken.error().why == instance::Refusal::Failed)
        return held;
    held.stop();
    return pass_to_holder(request, *lock);
}

Outcome settle_by_lock(Request request, const fs::path& lock, std::optional<std::string> trouble) {
    auto taken = instance::take(lock);
    if (taken) {
        Held held;
        hold_lock(held, std::move(*taken), lock);
        held.trouble = std::move(trouble);
        return held;
    }
    if (taken.error().why == instance::Refusal::Failed) {
        Held held;
        held.trouble = "this copy cannot make sure it is the only one: " + taken.error().text;
        return held;
    }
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
    if (!lock)
        return;
    if (!socket) {
        log::warn("later starts cannot reach this copy: {} cannot be read", lock_file.string());
        return;
    }
    auto listening = remote::Listener::listen(*socket, std::move(heard));
    if (listening) {
        listener_ = std::move(*listening);
    } else {
        log::warn("later starts cannot reach this copy: {}", listening.error());
    }
}

void Held::stop() {
    listener_.reset();
    owner.reset();
}

Outcome settle(Request request, const Session& session) {
    const std::string name =
        bus::bus_name(session.own_folder ? session.support : std::optional<fs::path>{});
    std::optional<std::string> trouble;
    const auto lock = lock_of(name, session.environment, session.support);
    if (session.bus) {
        if (auto settled = settle_on_bus(request, name, trouble)) {
            if (auto* held = std::get_if<Held>(&*settled))
                return lock_beside_name(request, lock, std::move(*held));
            return std::move(*settled);
        }
    }
    if (!lock) {
        Held held;
        held.trouble = "no runtime folder and no support folder: nothing keeps a second copy out";
        return held;
    }
    return settle_by_lock(request, *lock, std::move(trouble));
}

}  // namespace quenlo::app::single_copy
