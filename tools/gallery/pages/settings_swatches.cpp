// The theme swatches of each habitat, the second theme chosen and the
// third focused from the keyboard.

#include <QObject>

#include "gallery.hpp"
#include "ui/design/habitat.hpp"
#include "ui/detail/settings/swatches/swatches.hpp"

namespace quenlo::gallery {
namespace {

namespace habitat = ui::design::habitat;
using ui::design::views::skin::Flags;
using ui::settings_page::swatches::ThemeSwatches;

// The view reads the current habitat whenever it restyles, so each picture
// keeps its habitat until the stage goes.
void row_in(QWidget* stage, std::string_view key) {
    const habitat::Habitat* before = &habitat::current();
    habitat::set_current(habitat::of(key));
    QObject::connect(stage, &QObject::destroyed, [before] { habitat::set_current(*before); });
    auto* row = ThemeSwatches::make(stage, "Theme", 1);
    row->set_frame({20, 20, row->size().width(), row->size().height()});
    if (row->items().size() > 2) {
        row->items()[2]->show_as(Flags{.focused = 1});
    }
}

State state_of(const char* key) {
    return {key, {200, 68}, [key](QWidget* stage) { row_in(stage, key); }};
}

const Registration registration{"settings-swatches",
                                {state_of("jelly"), state_of("verazuv"), state_of("vuvev"),
                                 state_of("zerov"), state_of("zuvur")}};

}  // namespace
}  // namespace quenlo::gallery
