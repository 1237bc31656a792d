/*
 * Turns requests from the main thread into commands for one worker thread and brings the answers
 * back as news. Each request goes through send(), which starts the worker when there is none and
 * queues the command; the worker takes one command a turn, calls the matching service and gives at
 * most one piece of news, which news() drains. The worker's closure keeps the holds by id, so the
 * main thread knows a hold only by its number. Without a worker, answers wait in refused_ and come
 * out of the same news().
 */
#include "modules/keep_awake/power.hpp"

#include <map>

#include "modules/battery/probe.hpp"
#include "platform/inhibit_watch.hpp"

namespace quenlo::modules::keep_awake::power {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view APP = "Quenlo";
constexpr std::string_view WHY = "Keeping the computer awake, as asked";

}  // namespace

Services desktop_services() {
    return Services{
        [] { return platform::inhibit::take(APP, WHY); },
        [](platform::inhibit::Hold& hold) { return platform::inhibit::give_back(hold); },
        [] {
            // With no reading the answer is false, so a failed look does not count as a low
            // battery.
            const auto power = battery::probe::system_source()();
            return power && battery::probe::running_low(*power);
        },
        [](platform::inhibit::Hold& hold) { return platform::inhibit::renew(hold, APP, WHY); },
        [](std::function<void()> changed) -> std::shared_ptr<void> {
            return std::make_shared<platform::inhibit::DisplayWatch>(std::move(changed));
        },
    };
}

Desktop::Desktop(Services services) : services_(std::move(services)) {}

Desktop::~Desktop() {
    // The watch goes first: its callback captures this and would otherwise still send while the
    // worker is being shut down.
    watch_.reset();
    commands_ = {};
    worker_.reset();
}

void Desktop::send(Command command) {
    if (!worker_) {
        auto [sender, receiver] = base::channel<Command>();
        auto inbox = std::make_shared<base::Receiver<Command>>(std::move(receiver));
        auto holds = std::make_shared<std::map<std::uint32_t, platform::inhibit::Hold>>();
        auto next_id = std::make_shared<std::uint32_t>(0);
        worker_ = sensing::Sampler<News>::spawn(
            "awake", 0s, [inbox, holds, next_id, services = services_] {
                using Turn = std::pair<std::optional<News>, sensing::Duration>;
                // The second half of a Turn is the pause before the next one. Once the channel is
                // closed there is nothing left to wait for, so a pause of 0s would spin; MAX_PARK
                // keeps the thread idle instead.
                auto command = inbox->recv_for(sensing::MAX_PARK);
                if (!command)
                    return Turn{std::nullopt, inbox->disconnected() ? sensing::MAX_PARK : 0s};
                if (std::holds_alternative<Hold>(*command)) {
                    auto hold = services.take();
                    if (!hold)
                        return Turn{News{news::Refused{hold.error()}}, 0s};
                    // Ids count up from 1. The two halves are read before the hold is moved into
                    // the map.
                    const std::uint32_t id = ++*next_id;
                    const news::Held held{id, hold->display(), hold->system()};
                    holds->emplace(id, std::move(*hold));
                    return Turn{News{held}, 0s};
                }
                if (std::holds_alternative<Renew>(*command)) {
                    // The display's service came or went: what it held for
                    // us went with it, so each hold takes its display again.
                    std::optional<News> told;
                    for (auto& [id, hold] : *holds) {
                        if (!services.renew)
                            break;
                        // Read first, as renew may change the hold. If the display stood and renew
                        // gives false, nothing is new and nothing is told; if it did not stand,
                        // false still tells that it does now.
                        const bool had = hold.display();
                        auto renewed = services.renew(hold);
                        if (!renewed)
                            told = news::Display{id, false, renewed.error()};
                        else if (*renewed || !had)
                            told = news::Display{id, true, {}};
                    }
                    return Turn{told, 0s};
                }
                if (const auto* release = std::get_if<Release>(&*command)) {
                    const auto found = holds->find(release->id);
                    if (found == holds->end())
                        return Turn{std::nullopt, 0s};
                    auto given = services.give_back(found->second);
                    // After a failure the hold stays in the map, so another Release with the same
                    // id tries again; only success erases it.
                    if (!given)
                        return Turn{News{news::Unreleased{release->id, given.error()}}, 0s};
                    holds->erase(found);
                    return Turn{std::nullopt, 0s};
                }
                return Turn{News{news::Battery{services.battery_low()}}, 0s};
            });
        // Either way worker_ ends up empty, so the next command tries to start one again.
        if (worker_ && !worker_->running())
            worker_.reset();  // the thread could not start (already warned)
        if (worker_) {
            // The sender must be in place before the watch, whose callback sends through it.
            commands_ = std::move(sender);
            if (services_.watch_display)
                watch_ = services_.watch_display([this] { send(Renew{}); });
        }
    }
    if (!worker_) {
        // Safe boot, or no thread: nothing is held, and the battery is left alone.
        if (std::holds_alternative<Hold>(command))
            refused_.push_back(
                news::Refused{"nothing may keep it awake in safe boot or without "
                              "a worker thread"});
        else if (std::holds_alternative<Battery>(command))
            refused_.push_back(news::Battery{false});
        // A renewal without a worker has no hold to renew.
        return;
    }
    commands_.send(std::move(command));
}

void Desktop::hold() {
    send(Hold{});
}

void Desktop::release(std::uint32_t id) {
    send(Release{id});
}

void Desktop::look_at_battery() {
    send(Battery{});
}

std::vector<News> Desktop::news() {
    std::vector<News> out = std::move(refused_);
    refused_.clear();
    if (worker_)
        worker_->drain(
            [&](sensing::Stamped<News> stamped) { out.push_back(std::move(stamped.value)); });
    return out;
}

}  // namespace quenlo::modules::keep_awake::power
