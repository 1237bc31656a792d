// The toggle off and on, in each state, and half way through a slide.

#include "ui/design/views/toggle.hpp"

#include "gallery.hpp"
#include "sheet.hpp"

namespace quenlo::gallery {
namespace {

using ui::design::views::skin::Flags;
using ui::design::views::toggle::Toggle;

void states(QWidget* stage) {
    auto* sheet = new Sheet(stage);
    const std::pair<Flags, const char*> all[] = {
        {{}, "rest"},
        {{.hovered = 1}, "hovered"},
        {{.hovered = 1, .pressed = 1}, "pressed"},
        {{.focused = 1}, "focused"},
        {{.disabled = 1}, "disabled"},
    };
    double x = 20;
    for (const auto& [flags, name] : all) {
        for (const bool on : {false, true}) {
            auto* t = Toggle::make(stage, name, on);
            t->set_frame({x, on ? 60.0 : 20.0, 38, 28});
            if (flags.disabled != 0) {
                t->set_enabled(false);
            } else {
                t->show_as(flags);
            }
        }
        sheet->label(QString::fromUtf8(name), x, 106);
        x += 80;
    }
}

const Registration registration{"toggle", {{"states", {420, 124}, states}}};

}  // namespace
}  // namespace quenlo::gallery
