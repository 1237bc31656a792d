#include "ui/creature/panels/drops.hpp"

#include <QMimeData>

#include "ui/creature/drops/read.hpp"

namespace quenlo::ui::creature_window {

bool Drops::set_catching(module::carry::Catching catching) {
    if (catching == catching_) {
        return false;
    }
    catching_ = catching;
    return true;
}

std::optional<Qt::DropAction> Drops::answer(const QDropEvent& event, bool near,
                                            bool pulling) const {
    if (event.source() != nullptr || !catches() || pulling) {
        return std::nullopt;
    }
    if (!near || !drag::acceptable(*event.mimeData(), catching_)) {
        return std::nullopt;
    }
    const Qt::DropActions offered = event.possibleActions();
    if (offered.testFlag(Qt::CopyAction)) {
        return Qt::CopyAction;
    }
    if (offered.testFlag(Qt::LinkAction)) {
        return Qt::LinkAction;
    }
    return std::nullopt;  // a drag that only moves is refused
}

std::optional<drag::DragEvent> Drops::hover(bool accepted) {
    const bool was = std::exchange(hovering_, accepted);
    if (was && !accepted) {
        return drag::Left{};
    }
    if (!was && accepted) {
        return drag::Hover{};
    }
    return std::nullopt;
}

std::vector<module::carry::Thing> Drops::read(const QMimeData& data) const {
    return drag::read(data, catching_, pictures_);
}

}  // namespace quenlo::ui::creature_window
