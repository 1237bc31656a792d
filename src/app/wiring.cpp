// The program's wiring: the real modules, settings, screens, clock and
// frame driver, the creature's stage and panels, and the windows.

#include <QDBusConnection>
#include <chrono>
#include <filesystem>

#include "app/parts.hpp"
#include "base/i18n/core.hpp"
#include "base/paths.hpp"
#include "modules/all.hpp"
#include "modules/shelf/item.hpp"
#include "platform/global_shortcuts.hpp"
#include "platform/idle.hpp"
#include "ui/creature/bubble/speech_bubble.hpp"
#include "ui/creature/menu/menu.hpp"
#include "ui/creature/panels/creature_panel.hpp"
#include "ui/creature/panels/prop_panel.hpp"
#include "ui/creature/stage/stage.hpp"
#include "ui/detail/shell.hpp"
#include "ui/frame_link/swap_link.hpp"
#include "ui/pocket/shell/shell.hpp"
#include "ui/surroundings/hotkey/grabs.hpp"
#include "ui/surroundings/hotkey/portal.hpp"
#include "ui/surroundings/main_menu/shortcuts.hpp"
#include "ui/surroundings/report_sheet/sheet.hpp"
#include "ui/surroundings/status_item/tray.hpp"
#include "ui/window/power.hpp"

namespace quenlo::app::core {

Parts Parts::real() {
    Parts parts;
    parts.modules = [] { return modules::all(); };
    parts.prefs = [] { return prefs::Prefs::open(); };
    parts.displays = [] { return ui::displays::current(); };
    parts.clock = [] { return std::chrono::steady_clock::now(); };
    parts.timers = ticker::schedule;
    parts.links = ui::frame_link::swap_link;
    parts.power = [] {
        ui::power::watch();  // once per process; reads at once
        return ticker::Power{ui::power::THERMAL.load(std::memory_order_relaxed),
                             ui::power::LOW_POWER.load(std::memory_order_relaxed)};
    };
    // The user's idle time, asked only while a reply waits in the bubble.
    auto idle = std::make_shared<platform::idle::IdleTime>();
    parts.idle = [idle]() -> std::optional<double> {
        auto seconds = idle->seconds();
        return seconds ? std::optional<double>(*seconds) : std::nullopt;
    };
    // The detail window: settings, conversation and welcome.
    parts.detail = [](const i18n::Tr& tr, ui::detail::Handlers handlers) {
        return std::static_pointer_cast<ui::detail::DetailWindow>(
            std::make_shared<ui::detail::Shell>(tr, std::move(handlers)));
    };
    // A fresh start shows the welcome on the detail window's welcome page.
    parts.welcome_at_start = true;

    // The pocket of cards beside the creature.
    parts.pocket = [](const i18n::Tr& tr, ui::pocket::Handlers handlers) {
        return std::static_pointer_cast<ui::pocket::PocketWindow>(
            std::make_shared<ui::pocket::Shell>(tr, std::move(handlers)));
    };

    // The creature's own menu.
    parts.menu = [](std::function<void()> on_focus_moved) {
        return std::make_shared<ui::creature_menu::Menu>(std::move(on_focus_moved));
    };
    // The problem report, for the user to read and copy.
    parts.report_sheet = [](ui::report_sheet::Words words, std::string text,
                            std::optional<std::filesystem::path> log)
        -> std::unique_ptr<ui::report_sheet::ReportSheet> {
        return std::make_unique<ui::report_sheet::Sheet>(std::move(words), std::move(text),
                                                         std::move(log));
    };
    // The tray icon, and the main menu's key equivalents.
    parts.status_item = []() -> std::unique_ptr<ui::status_item::StatusItem> {
        return std::make_unique<ui::status_item::Tray>();
    };
    parts.tray_shown = ui::status_item::tray_available;
    parts.main_menu = ui::main_menu::install;
    // The global shortcuts: through the desktop portal in a Wayland session
    // that offers them (the X display there hears keys only while an X11
    // program has the focus), else grabbed on the X display.
    if (platform::idle::wayland_session() &&
        platform::global_shortcuts::offered(QDBusConnection::sessionBus())) {
        const i18n::Tr tr(i18n::system_lang(), {i18n::core::STRINGS});
        parts.hotkeys = std::make_shared<ui::hotkey::portal::PortalHotkeys>(
            QDBusConnection::sessionBus(), std::string(tr.get("core.bar.pocket")));
    } else {
        parts.hotkeys = std::make_shared<ui::hotkey::Grabs>();
    }
    // The speech bubble beside the creature's head.
    parts.bubble = [](std::function<void()> hush) -> std::unique_ptr<ui::speech::SpeechBubble> {
        return std::make_unique<ui::speech::Bubble>(std::move(hush));
    };

    // The creature's stage, drawn with the GL renderer, and its real
    // windows, which read the stage each tick; dropped pictures are kept as
    // files in the support folder.
    auto drawn = std::make_shared<ui::creature_view::Stage*>(nullptr);
    parts.stage = [drawn]() -> std::unique_ptr<ui::creature_view::CreatureStage> {
        auto stage = std::make_unique<ui::creature_view::Stage>();
        *drawn = stage.get();
        return stage;
    };
    parts.window = [drawn](ui::creature_window::Role role,
                           const creature::footprint::Footprint& footprint,
                           ui::creature_window::Handlers handlers)
        -> std::unique_ptr<ui::creature_window::CreatureWindow> {
        if (ui::creature_window::shows_creature(role)) {
            std::filesystem::path pictures;
            std::filesystem::path kept;
            if (auto support = paths::support_dir()) {
                pictures = *support / modules::shelf::dropped_name;
                kept = *support / modules::shelf::folder_name;
            }
            auto panel = std::make_unique<ui::creature_window::CreaturePanel>(
                role, footprint, std::move(handlers), pictures, kept);
            panel->set_reader(
                [drawn](const creature::scene::Scene& scene, ui::creature_view::Overhead overhead) {
                    ui::creature_view::Stage* stage = *drawn;
                    if (stage == nullptr) {
                        ui::creature_view::Shown shown;
                        shown.scene = scene;
                        shown.overhead = overhead;
                        return std::make_pair(std::move(shown), ui::creature_window::StageView{});
                    }
                    return std::make_pair(stage->shown(scene, overhead, nullptr), stage->view());
                });
            return panel;
        }
        // The prop panels draw their toy alone with the stage's renderer.
        auto panel =
            std::make_unique<ui::creature_window::PropPanel>(role, footprint, std::move(handlers));
        panel->set_stage([drawn] {
            ui::creature_view::Stage* stage = *drawn;
            return stage != nullptr ? stage->view() : ui::creature_window::StageView{};
        });
        return panel;
    };
    return parts;
}

}  // namespace quenlo::app::core
