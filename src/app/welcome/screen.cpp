#include "app/welcome/screen.hpp"

#include <algorithm>

namespace quenlo::app::welcome {

ui::welcome::screen::Screen screen(const Welcome& welcome, Context context) {
    const plan::Plan& plan = welcome.plan;
    const plan::Step step = plan.current();
    ui::welcome::screen::Screen out;
    out.step = static_cast<std::uint8_t>(step);
    out.name = std::string(plan::name_of(step));
    out.at = plan.at;
    out.count = plan.steps.size();
    out.again = plan.again;
    out.shortcut = std::move(context.shortcut);
    out.modules = std::move(context.modules);
    out.kinds = std::move(context.kinds);
    out.kind_chosen = context.kind_chosen;
    out.kind = std::move(context.kind);
    out.theme = context.theme;
    for (const plan::Offered& card : plan::listed(plan.battery())) {
        const bool picked = std::find(plan.pick.cards.begin(), plan.pick.cards.end(), card.tile) !=
                            plan.pick.cards.end();
        out.cards.push_back({std::string(card.tile), picked});
    }
    out.cards.push_back({"urgent", plan.pick.urgent});
    if (const auto chip = plan.pick.chip_of(plan.battery())) {
        out.chip = std::string(plan::word_of(*chip));
    }
    if (const auto need = plan::need_of(step)) {
        out.access = static_cast<std::uint8_t>(welcome.answer(*need));
        out.module_on = !context.module_on || context.module_on(plan::module_of(*need));
    }
    out.brain_choice = welcome.brain_choice;
    out.has_ollama = welcome.has_ollama;
    out.has_claude = welcome.has_claude;
    out.login_wanted = welcome.login_wanted;
    return out;
}

}  // namespace quenlo::app::welcome
