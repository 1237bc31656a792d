/*
 * Runs a whole app core on a simulated clock and one fixed screen, so that time passes only when
 * step is called. The constructor fills the core's parts with controlled replacements, starts it
 * and steps it until start-up has settled; stand then brings the creature to rest. Callbacks given
 * to the core refer to this object, so it must stay in place while the core lives.
 */
#include "app/steady/steady_core.hpp"

#include <chrono>
#include <thread>

#include "app/standins/attach.hpp"
#include "app/state.hpp"
#include "modules/all.hpp"
#include "modules/music/music.hpp"
#include "modules/sensing/sampler.hpp"
#include "modules/shelf/shelf.hpp"

namespace quenlo::app::testing {

using namespace std::chrono_literals;

namespace {

// The shelf reads its list on its own thread; ticks on until it has (at
// once when it has no folder, and so reads none).
void wait_for_shelf(SteadyCore& steady) {
    const modules::shelf::Shelf* shelf = nullptr;
    for (const host::Slot& slot : core::records(*steady.core).modules.slots) {
        shelf = dynamic_cast<const modules::shelf::Shelf*>(slot.module.get());
        if (shelf != nullptr)
            break;
    }
    // Leaves at once if no slot holds a shelf.
    if (shelf == nullptr || !shelf->folder())
        return;
    // On a loaded machine its thread answers late; a minute is far beyond that.
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    // The deadline uses real time, while each pass moves the simulated clock by 16 ms. If it
    // expires, the function returns with the list still unread.
    while (!shelf->loaded() && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(1ms);
        steady.step();
    }
}

}  // namespace

SteadyCore::SteadyCore() : now(ticker::Instant{} + 1h) {
    screen.frame = {0, 0, 1920, 1080};
    screen.visible = {0, 0, 1920, 1040};
    screen.fps = 60;
    const env::Environment environment = env::fixed({{"QUENLO_SAFE_BOOT", "1"}});
    core::Parts parts;
    parts.modules = [environment, tries = listener_tries] {
        auto all = modules::all(environment);
        for (auto& module : all) {
            if (module->id() != "music")
                continue;
            // Swaps in a music module whose listener starter counts each attempt before running
            // the usual one.
            module = std::make_unique<modules::music::Music>(
                [tries, start = modules::music::listener_starter()] {
                    ++*tries;
                    return start();
                },
                modules::sensing::now_secs);
        }
        return all;
    };
    parts.prefs = [] { return prefs::Prefs::open(std::nullopt); };
    parts.environment = environment;
    parts.displays = [this] { return std::vector<ui::displays::Display>{screen}; };
    parts.clock = [this] { return now; };
    // The callback is dropped, so no delayed action runs through these timers.
    parts.timers = [](double, std::function<void()>) { return std::make_unique<ticker::Timer>(); };
    // Counts the request and returns null; frames come from step instead.
    parts.links = [this](const ui::displays::Display&, double, ui::frame_link::Callback) {
        ++links_asked;
        return std::unique_ptr<ui::frame_link::FrameLink>();
    };
    parts.fire = [](bool, double) {};
    parts.design = false;
    auto journal = std::make_shared<standins::Journal>();
    // Otherwise long runs would keep adding lines.
    journal->keep = false;
    standins::attach(parts, journal);
    core = core::Core::start(std::move(parts));
    // 120 steps of 16 ms make 1.92 simulated seconds.
    for (int i = 0; i < 120; ++i)
        step();
    wait_for_shelf(*this);
}

SteadyCore::~SteadyCore() {
    core->quit();
}

// The clock moves first, so the tick already sees the new time.
void SteadyCore::step() {
    now += 16ms;
    core->tick(false, 0.0);
}

// Rewrites the creature's state before each step, since the step may change it again, and stops
// once it stays idle without props or after 100 tries.
void SteadyCore::stand() {
    behavior::Creature& c = *core::records(*core).figure.creature;
    for (int i = 0; i < 100; ++i) {
        c.doing = behavior::Idle{1e9};
        c.toy = std::monostate{};
        c.foam = {};
        step();
        if (c.is<behavior::Idle>() && c.props().empty())
            break;
    }
}

}  // namespace quenlo::app::testing
