#include "modules/games/screen.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "base/safe_boot.hpp"
#include "platform/front_window.hpp"
#include "platform/holds.hpp"
#include "platform/procfs.hpp"

namespace quenlo::modules::games::screen {

namespace {

using namespace std::chrono_literals;

// How often the thread reads while asked, and how long it reads on after a question.
constexpr auto EVERY = 2s;
constexpr std::int64_t ASKED_FOR_MS = 10'000;
// How long it rests when nobody asks (a question wakes it at once).
constexpr auto REST = 60s;

std::int64_t steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool main_thread() {
    return ::getpid() == static_cast<pid_t>(::syscall(SYS_gettid));
}

}  // namespace

Desktop::Desktop(Reader read) : read_(std::move(read)) {}

Desktop::Reader Desktop::real_reader() {
    return [](bool film) {
        Holds holds;
        holds.games = platform::holds::gamemode();
        if (film) {
            std::vector<platform::holds::Inhibitor> all;
            bool told = false;
            for (auto list : {platform::holds::logind(), platform::holds::session()}) {
                if (!list)
                    continue;
                told = true;
                all.insert(all.end(), list->begin(), list->end());
            }
            if (told) {
                std::vector<film::Held> held;
                for (const auto& inhibitor : all) {
                    if (!inhibitor.idle)
                        continue;
                    film::Held h;
                    h.kind = std::string(film::KEEPS_DISPLAY);
                    h.pid = inhibitor.pid.value_or(0);
                    h.on = inhibitor.blocks;
                    if (!inhibitor.app.empty())
                        h.app = inhibitor.app;
                    h.window = inhibitor.window;
                    held.push_back(std::move(h));
                }
                holds.held = std::move(held);
            }
        }
        return holds;
    };
}

void Desktop::ask(bool film) {
    const std::int64_t now = steady_ms();
    const bool resting = now - shared_->asked.load() >= ASKED_FOR_MS;
    const bool film_resting = now - shared_->film_asked.load() >= ASKED_FOR_MS;
    shared_->asked.store(now);
    if (film)
        shared_->film_asked.store(now);
    if (!started_) {
        started_ = true;
        sampler_ = sensing::Sampler<Holds>::spawn("games", 0s, [read = read_, shared = shared_]() {
            const std::int64_t at = steady_ms();
            if (at - shared->asked.load() >= ASKED_FOR_MS)
                return std::pair<std::optional<Holds>, sensing::Duration>(std::nullopt, REST);
            return std::pair<std::optional<Holds>, sensing::Duration>(
                read(at - shared->film_asked.load() < ASKED_FOR_MS), EVERY);
        });
    } else if (sampler_ && (resting || (film && film_resting))) {
        sampler_->wake();
    }
    if (sampler_) {
        while (auto news = sampler_->try_recv())
            latest_ = std::move(news->value);
    }
}

std::vector<film::Display> displays() {
    const auto root = platform::front_window::root();
    if (!root)
        return {};
    return {film::Display{root->x, root->y, root->width, root->height, 0}};
}

bool within(int front_pid, int pid) {
    const platform::procfs::Root proc;
    for (int at = pid, steps = 0; at > 1 && steps < 64; ++steps) {
        if (at == front_pid)
            return true;
        const auto stat = platform::procfs::process_stat(at, proc);
        if (!stat)
            return false;
        at = stat->parent;
    }
    return false;
}

front::Source source(std::shared_ptr<Desktop> desktop) {
    if (safe_boot::enabled())
        return [] { return std::optional<front::Front>(); };
    return [desktop = std::move(desktop)]() {
        auto front = front::read();
        desktop->ask(false);
        if (front && !front->why && front->pid > 0) {
            if (const auto& games = desktop->latest().games;
                games && std::find(games->begin(), games->end(), front->pid) != games->end())
                front->why = front::Why::Says;
        }
        return front;
    };
}

film::Check check(std::shared_ptr<Desktop> desktop) {
    return [desktop = std::move(desktop)](
               const front::Front& front) -> std::pair<bool, std::optional<bool>> {
        if (safe_boot::enabled() || !main_thread() || front.pid <= 0)
            return {false, std::nullopt};
        const auto screens = displays();
        if (screens.empty())
            return {false, std::nullopt};
        bool full = false;
        for (const auto& [window, frame] : platform::front_window::windows_of(front.pid)) {
            if (window.full_screen ||
                film::full_screen(film::Area{frame.x, frame.y, frame.width, frame.height}, screens,
                                  {})) {
                full = true;
                break;
            }
        }
        if (!full)
            return {false, std::nullopt};
        desktop->ask(true);
        const auto& held = desktop->latest().held;
        if (!held)
            return {true, std::nullopt};
        // The windows the session manager names are turned into their
        // processes here, where the X connection lives.
        std::vector<film::Held> resolved = *held;
        for (film::Held& h : resolved) {
            if (h.window && !h.on_behalf)
                h.on_behalf = platform::front_window::pid_of(*h.window);
        }
        return {true, film::keeps_display_for(resolved, front, ::getpid(), within)};
    };
}

}  // namespace quenlo::modules::games::screen
