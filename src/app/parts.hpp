#pragma once
// What the app core is built from: the modules, the settings, the outside
// world and the makers of its windows.

#include <functional>
#include <memory>
#include <vector>

#include "app/ticker.hpp"
#include "base/env.hpp"
#include "base/i18n.hpp"
#include "base/prefs.hpp"
#include "creature/footprint.hpp"
#include "module/module.hpp"
#include "modules/access/access.hpp"
#include "ui/creature/bubble/bubble.hpp"
#include "ui/creature_menu.hpp"
#include "ui/creature_view.hpp"
#include "ui/creature_window.hpp"
#include "ui/detail/window.hpp"
#include "ui/displays.hpp"
#include "ui/frame_link.hpp"
#include "ui/hotkey.hpp"
#include "ui/main_menu.hpp"
#include "ui/pocket/window.hpp"
#include "ui/report_sheet.hpp"
#include "ui/status_item.hpp"

namespace quenlo::app::core {

// `real` is the program's; tests hand in their own.
struct Parts {
    std::function<std::vector<std::unique_ptr<module::Module>>()> modules;
    std::function<prefs::Prefs()> prefs;
    env::Environment environment = env::process();
    std::function<std::vector<ui::displays::Display>()> displays;
    ticker::Clock clock;
    ticker::TimerMaker timers;
    ui::frame_link::Maker links;
    std::function<void(bool from_link, double link_time)> fire;
    std::function<ticker::Power()> power;
    // Seconds since the user's last input anywhere; none when it cannot be told.
    std::function<std::optional<double>()> idle;
    // Start the appearance watcher and register the fonts.
    bool design = true;
    // A start begins or resumes the welcome; off while the program has no
    // welcome page to show it in, and in tests of other things.
    bool welcome_at_start = true;
    // The permission gate each welcome asks; none: this desktop's.
    std::function<std::unique_ptr<modules::access::Gate>()> gate;

    std::function<std::unique_ptr<ui::creature_view::CreatureStage>()> stage;
    std::function<std::unique_ptr<ui::creature_window::CreatureWindow>(
        ui::creature_window::Role, const creature::footprint::Footprint&,
        ui::creature_window::Handlers)>
        window;
    std::function<std::shared_ptr<ui::creature_menu::CreatureMenu>(std::function<void()>)> menu;
    std::function<std::shared_ptr<ui::detail::DetailWindow>(const i18n::Tr&, ui::detail::Handlers)>
        detail;
    std::function<std::shared_ptr<ui::pocket::PocketWindow>(const i18n::Tr&, ui::pocket::Handlers)>
        pocket;
    std::function<std::unique_ptr<ui::speech::SpeechBubble>(std::function<void()> hush)> bubble;
    std::function<std::unique_ptr<ui::status_item::StatusItem>()> status_item;
    // Whether the desktop shows tray icons; none: it does.
    std::function<bool()> tray_shown;
    ui::report_sheet::Maker report_sheet;
    ui::main_menu::Install main_menu;
    std::shared_ptr<ui::hotkey::Hotkeys> hotkeys;

    // The program's: the registry, the support folder's settings, the Qt
    // screens and timer, and the windows as they stand today.
    static Parts real();
};

}  // namespace quenlo::app::core
