// The renderer's headers name members `slots`, which Qt's keywords would
// take: they come before any Qt header here.
#include "kind_portraits.hpp"

#include "render/portraits.hpp"
#include "ui/design/portraits.hpp"

namespace quenlo::gallery {

void draw_kind_portraits() {
    for (const creature::kind::Kind* kind : creature::kind::KINDS) {
        if (ui::portraits::get(kind->key)) {
            continue;
        }
        if (const auto drawn = render::portraits::draw(*kind, ui::portraits::theme_of(kind->key));
            drawn && *drawn) {
            const auto& still = **drawn;
            ui::portraits::store_rgba(std::string(kind->key), still.width, still.height,
                                      still.rgba);
        }
    }
}

}  // namespace quenlo::gallery
