#pragma once
// How the keep-awake module holds the computer awake, through
// `platform::inhibit` (the session's screen saver and logind). Asking the
// desktop takes a D-Bus call or two, so nothing here blocks: a request is
// queued for a worker thread of its own ("quenlo-awake") and its answer comes
// back as news on a later poll.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/channel.hpp"
#include "modules/sensing/sampler.hpp"
#include "platform/inhibit.hpp"

namespace quenlo::modules::keep_awake::power {

namespace news {
// A hold was taken; `id` names it for `release`. Either half may be missing:
// the display (the screen saver) or the system (logind).
struct Held {
    std::uint32_t id = 0;
    bool display = true;
    bool system = true;
    friend bool operator==(const Held&, const Held&) = default;
};
// The display half of a held hold, taken again after its service came back,
// or lost (with why) when it would not be.
struct Display {
    std::uint32_t id = 0;
    bool held = true;
    std::string why;
    friend bool operator==(const Display&, const Display&) = default;
};
// The desktop would not hold the computer awake.
struct Refused {
    std::string why;
    friend bool operator==(const Refused&, const Refused&) = default;
};
// The hold could not be let go: the computer still stays awake.
struct Unreleased {
    std::uint32_t id = 0;
    std::string why;
    friend bool operator==(const Unreleased&, const Unreleased&) = default;
};
// Whether the system warns that the battery runs low.
struct Battery {
    bool low = false;
    friend bool operator==(const Battery&, const Battery&) = default;
};
}  // namespace news

using News =
    std::variant<news::Held, news::Refused, news::Unreleased, news::Battery, news::Display>;

class Power {
  public:
    Power() = default;
    Power(const Power&) = delete;
    Power& operator=(const Power&) = delete;
    virtual ~Power() = default;

    // Asks for a hold that keeps the computer and its display from sleeping
    // while the user is idle: `Held` or `Refused` follows.
    virtual void hold() = 0;
    // Lets the hold go: nothing follows, or `Unreleased`.
    virtual void release(std::uint32_t id) = 0;
    // Asks about the battery: `Battery` follows.
    virtual void look_at_battery() = 0;
    // What came back since the last call, oldest first; never blocks.
    [[nodiscard]] virtual std::vector<News> news() = 0;
};

// What the desktop's power service does on its worker thread.
struct Services {
    std::function<std::expected<platform::inhibit::Hold, std::string>()> take;
    std::function<std::expected<void, std::string>(platform::inhibit::Hold&)> give_back;
    std::function<bool()> battery_low;
    // Takes a hold's display half again when its service changed (true), or
    // gives false when it still stands; none leaves holds as they are.
    std::function<std::expected<bool, std::string>(platform::inhibit::Hold&)> renew;
    // Calls its argument on the main thread whenever the display's services
    // come or go, while the token it gives is kept; none watches nothing.
    std::function<std::shared_ptr<void>(std::function<void()>)> watch_display;
};

// The session's screen saver or GNOME session, logind and the battery, over
// the real buses.
[[nodiscard]] Services desktop_services();

// Serves the requests on a thread of its own ("quenlo-awake"), started at the
// first request; in safe boot every hold is refused.
class Desktop final : public Power {
  public:
    explicit Desktop(Services services = desktop_services());
    ~Desktop() override;

    void hold() override;
    void release(std::uint32_t id) override;
    void look_at_battery() override;
    std::vector<News> news() override;

  private:
    struct Hold {};
    struct Release {
        std::uint32_t id = 0;
    };
    struct Battery {};
    struct Renew {};
    using Command = std::variant<Hold, Release, Battery, Renew>;

    void send(Command command);

    Services services_;
    std::optional<sensing::Sampler<News>> worker_;
    base::Sender<Command> commands_;  // dropped first, so the worker wakes and ends
    std::vector<News> refused_;       // answers given without a worker
    std::shared_ptr<void> watch_;     // the display's services, followed while the worker runs
};

}  // namespace quenlo::modules::keep_awake::power
