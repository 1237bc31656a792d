#include "app/standins/attach.hpp"

namespace quenlo::app::standins {

// The return type is taken from the field of core::Parts, so a changed signature there fails to
// compile here.
decltype(core::Parts::stage) stage_maker(Log log, Shared made) {
    return [log, made]() -> std::unique_ptr<ui::creature_view::CreatureStage> {
        auto stage = std::make_unique<Stage>(log);
        made->stage = stage.get();
        return stage;
    };
}

decltype(core::Parts::window) window_maker(Log log, Shared made) {
    return
        [log, made](ui::creature_window::Role role, const creature::footprint::Footprint& footprint,
                    ui::creature_window::Handlers handlers)
            -> std::unique_ptr<ui::creature_window::CreatureWindow> {
            auto window = std::make_unique<Window>(log, role, std::move(handlers));
            window->resize(footprint);
            // One place for each role: a second window of the same role takes the place of the
            // first in Made.
            made->panels[static_cast<std::size_t>(role)] = window.get();
            return window;
        };
}

decltype(core::Parts::menu) menu_maker(Log log, Shared made) {
    return [log, made](std::function<void()>) -> std::shared_ptr<ui::creature_menu::CreatureMenu> {
        made->menu = std::make_shared<Menu>(log);
        return made->menu;
    };
}

decltype(core::Parts::detail) detail_maker(Log log, Shared made, Log page_log) {
    // Settled before the closure is made, so the welcome page has a log of its own just when the
    // caller gave one.
    if (!page_log) {
        page_log = log;
    }
    return [log, made, page_log](
               const i18n::Tr&,
               ui::detail::Handlers handlers) -> std::shared_ptr<ui::detail::DetailWindow> {
        made->detail = std::make_shared<Detail>(log, std::move(handlers), page_log);
        // Points into the detail window, which the shared pointer in Made keeps alive until
        // another detail window is made.
        made->welcome = &made->detail->welcome;
        return made->detail;
    };
}

decltype(core::Parts::gate) gate_maker(Log log, Shared made) {
    return [log, made]() -> std::unique_ptr<modules::access::Gate> {
        // Gates made by repeated calls share one set of answers, so a test can set them in Made in
        // one place.
        return std::make_unique<Gate>(log, made->access);
    };
}

decltype(core::Parts::pocket) pocket_maker(Log log, Shared made) {
    return [log, made](const i18n::Tr&,
                       ui::pocket::Handlers handlers) -> std::shared_ptr<ui::pocket::PocketWindow> {
        made->pocket = std::make_shared<Pocket>(log, std::move(handlers));
        return made->pocket;
    };
}

decltype(core::Parts::bubble) bubble_maker(Log log, Shared made) {
    return [log, made](std::function<void()>) -> std::unique_ptr<ui::speech::SpeechBubble> {
        auto bubble = std::make_unique<Bubble>(log);
        made->bubble = bubble.get();
        return bubble;
    };
}

decltype(core::Parts::status_item) status_maker(Log log, Shared made) {
    return [log, made]() -> std::unique_ptr<ui::status_item::StatusItem> {
        auto status = std::make_unique<Status>(log);
        made->status = status.get();
        return status;
    };
}

ui::report_sheet::Maker report_sheet_maker(Log log, Shared made) {
    return [log, made](ui::report_sheet::Words words, std::string text,
                       std::optional<std::filesystem::path> file)
               -> std::unique_ptr<ui::report_sheet::ReportSheet> {
        auto sheet =
            std::make_unique<Sheet>(log, std::move(words), std::move(text), std::move(file));
        // Each new sheet overwrites this, and the pointer is good only while the receiver keeps
        // the sheet.
        made->sheet = sheet.get();
        return sheet;
    };
}

ui::main_menu::Install main_menu(Log log, Shared made) {
    // The log has to be in place before the installer is asked for. Made is used right here, so it
    // must not be null.
    made->main_menu.log = std::move(log);
    return made->main_menu.installer();
}

std::shared_ptr<ui::hotkey::Hotkeys> hotkeys(Log log, Shared made) {
    made->hotkeys = std::make_shared<Hotkeys>(std::move(log));
    return made->hotkeys;
}

void attach(core::Parts& parts, Log log, Shared made) {
    // The makers use Made without checking it, so a caller who does not care what was made still
    // needs one; the closures then keep it alive.
    if (!made) {
        made = std::make_shared<Made>();
    }
    parts.stage = stage_maker(log, made);
    parts.window = window_maker(log, made);
    parts.menu = menu_maker(log, made);
    parts.detail = detail_maker(log, made);
    parts.gate = gate_maker(log, made);
    parts.pocket = pocket_maker(log, made);
    parts.bubble = bubble_maker(log, made);
    parts.status_item = status_maker(log, made);
    parts.report_sheet = report_sheet_maker(log, made);
    parts.main_menu = main_menu(log, made);
    parts.hotkeys = hotkeys(log, made);
}

}  // namespace quenlo::app::standins
