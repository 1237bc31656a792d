#pragma once
// What the creature's own panel takes from drags over it: the drops the
// catching module takes, whether an accepted drag hovers, and reading a
// drop into the things it holds. The panel hands the core what they give.

#include <QDropEvent>
#include <filesystem>
#include <optional>
#include <vector>

#include "module/carry.hpp"
#include "ui/creature/drops/read.hpp"
#include "ui/drag.hpp"

namespace quenlo::ui::creature_window {

class Drops {
  public:
    // `pictures`: where dropped pictures are written as files; `kept`: where
    // the catching module keeps what is dropped, whose disk must have room
    // for it (none: the room is not measured).
    explicit Drops(std::filesystem::path pictures, std::filesystem::path kept = {})
        : pictures_(std::move(pictures)), kept_(std::move(kept)) {}

    // Which drops are taken; true when that changed.
    bool set_catching(module::carry::Catching catching);
    [[nodiscard]] module::carry::Catching catching() const { return catching_; }
    [[nodiscard]] bool catches() const { return catching_ != module::carry::Catching::Nothing; }
    // An accepted drag hovers over the creature.
    [[nodiscard]] bool hovering() const { return hovering_; }

    // The action a drag is accepted with, or none: drags from this program
    // (the creature's own pull too) are refused, and so is everything while
    // nothing is caught, while the creature's own pull runs, away from the
    // creature (`near`: on it or 12 points from it), or when the drag holds
    // nothing taken or only offers a move.
    [[nodiscard]] std::optional<Qt::DropAction> answer(const QDropEvent& event, bool near,
                                                       bool pulling) const;
    // A drag over the creature that was accepted or not: the news for the
    // core when it starts or stops hovering.
    [[nodiscard]] std::optional<drag::DragEvent> hover(bool accepted);
    // The drag left, or was refused: the news when it hovered.
    [[nodiscard]] std::optional<drag::DragEvent> leave() { return hover(false); }
    // A drop was taken: no drag hovers any more.
    void took() { hovering_ = false; }
    // The things a drop holds, read and looked at before it is answered:
    // what cannot be kept is `Unkept` saying why, and a drop of which
    // nothing could be read gives one `Unkept` (never nothing).
    [[nodiscard]] std::vector<module::carry::Thing> read(const QMimeData& data) const;
    // The same with the room of the keeping disk given (tests give their own).
    [[nodiscard]] std::vector<module::carry::Thing> read(const QMimeData& data,
                                                         const drag::Room& room) const;

  private:
    std::filesystem::path pictures_;
    std::filesystem::path kept_;
    module::carry::Catching catching_ = module::carry::Catching::Nothing;
    bool hovering_ = false;
};

}  // namespace quenlo::ui::creature_window
