#pragma once
// One running copy per support folder, and what a later start asks of it.
//
// With a session bus the running copy owns the bus name of its support
// folder (platform/application_bus.hpp); a later start finds the name taken,
// asks the owner over org.freedesktop.Application and ends. Beside the name,
// and alone without a session bus (or where the bus refuses the name), a lock
// file in the support folder keeps a second copy out and a socket named
// after that file carries the requests (instance.hpp, remote.hpp): so a start
// on another bus or on none, from a shell with another $XDG_RUNTIME_DIR or
// none (ssh, su, cron), still finds the running copy. Where no lock can be
// had (a read-only support folder without a lock file, or one this user
// cannot open), the socket's name, which one process alone can hold, is
// the guard.
//
// Settled before the log starts: a later start leaves the running copy's
// log, crash record and files alone.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/instance.hpp"
#include "app/remote.hpp"
#include "base/env.hpp"
#include "platform/application_bus.hpp"

namespace quenlo::app::single_copy {

using Request = platform::application_bus::Request;

// The lock file: quenlo.lock in the support folder; without one
// $XDG_RUNTIME_DIR/quenlo/NAME.lock when XDG_RUNTIME_DIR is an absolute path;
// none without either. The socket's address follows from the file.
[[nodiscard]] std::optional<std::filesystem::path> lock_of(
    const std::string& name, const env::Environment& environment,
    const std::optional<std::filesystem::path>& support);

// What this copy holds as the running one.
class Held {
  public:
    Held() = default;
    Held(Held&&) noexcept = default;
    Held& operator=(Held&&) = delete;  // the lock cannot be handed over
    ~Held();

    // Hears the requests of later starts from now on; needs the Qt
    // application (the socket's notifier). `heard` runs on the main thread.
    void serve(std::function<void(Request)> heard);

    // Stops hearing; the name or lock goes with the object.
    void stop();

    // Why this copy runs without the one-copy guard, for the log.
    std::optional<std::string> trouble;
    // How the copy is kept alone where it is not the usual way, for the log.
    std::optional<std::string> aside;
    // The lock's file, while this copy holds the lock.
    std::filesystem::path lock_file;

    std::unique_ptr<platform::application_bus::Owner> owner;
    std::optional<instance::Lock> lock;
    // Where later starts reach this copy, bound from the start; why not
    // where it could not be.
    std::optional<remote::Bound> socket;
    std::optional<std::string> unreachable;

  private:
    std::unique_ptr<remote::Listener> listener_;
};

// A copy ran already and was asked: this start ends with `status` after
// printing `said` (when not empty) on standard error.
struct Passed {
    int status = 0;
    std::string said;
};

using Outcome = std::variant<Held, Passed>;

// What the session offers to settle the copy with.
struct Session {
    bool bus = false;                              // a session bus was found
    std::optional<std::filesystem::path> support;  // the support folder, if any
    bool own_folder = false;                       // QUENLO_SUPPORT_DIR chose it
    env::Environment environment = env::process();
};

// Becomes the running copy, or asks the one that runs to carry `request` out.
[[nodiscard]] Outcome settle(Request request, const Session& session);

}  // namespace quenlo::app::single_copy
