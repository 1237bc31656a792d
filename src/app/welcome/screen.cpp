#include "app/welcome/screen.hpp"

namespace quenlo::app::welcome {

ui::welcome::screen::Screen screen(const Welcome& welcome, Context context) {
    const plan::Plan& plan = welcome.plan;
    ui::welcome::screen::Screen out;
    out.step = std::string(plan::name_of(plan.current()));
    out.at = plan.at;
    out.of = plan.steps.size();
    out.kind = std::move(context.kind);
    out.theme = context.theme;
    return out;
}

}  // namespace quenlo::app::welcome
