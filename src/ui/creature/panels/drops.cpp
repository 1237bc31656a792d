#include "ui/creature/panels/drops.hpp"

#include <QMimeData>

#include "platform/volume.hpp"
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

namespace {

// The nearest folder of `path` that exists: the keeping folder may not be
// made yet, and its disk is that of the folder above it.
std::filesystem::path nearest_existing(std::filesystem::path path) {
    std::error_code error;
    while (!path.empty() && !std::filesystem::is_directory(path, error)) {
        if (path == path.parent_path()) {
            return {};
        }
        path = path.parent_path();
    }
    return path;
}

}  // namespace

std::vector<module::carry::Thing> Drops::read(const QMimeData& data) const {
    drag::Room room;
    if (!kept_.empty()) {
        room = [kept = kept_]() -> std::expected<std::uint64_t, std::string> {
            const std::filesystem::path there = nearest_existing(kept);
            if (there.empty()) {
                return std::unexpected(std::string("no folder to measure"));
            }
            auto space = platform::volume::measure(there);
            if (!space) {
                return std::unexpected(std::move(space.error()));
            }
            return space->available;
        };
    }
    return read(data, room);
}

std::vector<module::carry::Thing> Drops::read(const QMimeData& data, const drag::Room& room) const {
    auto things = drag::looked_at(drag::read(data, catching_, pictures_), room);
    if (things.empty()) {
        // It offered what is taken, but its data never came: its program may
        // have closed as its drag returned.
        things.emplace_back(module::carry::Unkept{module::carry::Unkept::Why::Empty, {}});
    }
    return things;
}

}  // namespace quenlo::ui::creature_window
