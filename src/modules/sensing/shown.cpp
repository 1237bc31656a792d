#include "modules/sensing/shown.hpp"

namespace quenlo::modules::sensing {

Views views_of(const module::Module& module, const i18n::Tr& tr) {
    return Views{module.cards(tr), module.panel(tr), module.settings(tr), module.glance(tr)};
}

void Shown::refresh(const module::Module& module, module::Host& host) {
    Views views = views_of(module, host.tr());
    if (views.cards != views_.cards || views.panel != views_.panel) {
        views_.cards = std::move(views.cards);
        views_.panel = std::move(views.panel);
        host.changed(module::Part::Cards);
    }
    if (views.settings != views_.settings) {
        views_.settings = std::move(views.settings);
        host.changed(module::Part::Settings);
    }
    if (views.glance != views_.glance) {
        views_.glance = std::move(views.glance);
        host.changed(module::Part::Glance);
    }
}

}  // namespace quenlo::modules::sensing
