#include "app/standins/attach.hpp"

namespace quenlo::app::standins {

void attach(core::Parts& parts, Log log, std::shared_ptr<Made> made) {
    // The makers write to the record without checking, so a caller that gives none still gets one.
    if (!made) {
        made = std::make_shared<Made>();
    }
    // Must come before `installer()` below, which copies the log into the function it returns.
    made->main_menu.log = log;
    made->hotkeys = std::make_shared<Hotkeys>(log);
    parts.stage = [log, made] {
        auto stage = std::make_unique<Stage>(log);
        made->stage = stage.get();
        return stage;
    };
    parts.window = [log, made](ui::creature_window::Role role,
                               const creature::footprint::Footprint& footprint,
                               ui::creature_window::Handlers handlers) {
        auto window = std::make_unique<Window>(log, role, std::move(handlers));
        window->resize(footprint);
        made->panels[static_cast<std::size_t>(role)] = window.get();
        return window;
    };
    parts.menu = [log, made](std::function<void()>) {
        made->menu = std::make_shared<Menu>(log);
        return made->menu;
    };
    parts.detail = [log, made](const i18n::Tr&, ui::detail::Handlers handlers) {
        made->detail = std::make_shared<Detail>(log, std::move(handlers));
        return made->detail;
    };
    parts.pocket = [log, made](const i18n::Tr&, ui::pocket::Handlers handlers) {
        made->pocket = std::make_shared<Pocket>(log, std::move(handlers));
        return made->pocket;
    };
    parts.bubble = [log, made](std::function<void()>) {
        auto bubble = std::make_unique<Bubble>(log);
        made->bubble = bubble.get();
        return bubble;
    };
    parts.status_item = [log, made] {
        auto status = std::make_unique<Status>(log);
        made->status = status.get();
        return status;
    };
    parts.main_menu = made->main_menu.installer();
    parts.hotkeys = made->hotkeys;
}

}  // namespace quenlo::app::standins
