#pragma once
// The day block: a timeline of the day's hours with the events laid on it as
// small pebbles and a pulsing marker at the current time.

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}

namespace quenlo::ui::pocket::blocks {

class DayBlock final : public KindView<module::ui::block::Day> {
  public:
    struct Hour {
        design::views::label::Label label;
        std::shared_ptr<layer::Layer> line;
        explicit Hour(layer::Layer& parent);
    };
    struct Event {
        design::views::pebble_view::Pebble* pebble = nullptr;
        std::shared_ptr<layer::Layer> bar;
        std::array<std::shared_ptr<layer::Layer>, 2> now;
        design::views::label::Label title;
        design::views::label::Label detail;
        std::optional<std::array<std::uint8_t, 3>> colour;
        explicit Event(design::views::pebble_view::Pebble* p);
    };

    DayBlock(QWidget* container, const module::ui::Day& day);

    double place(double x, double y, double width) override;

    [[nodiscard]] const std::vector<std::unique_ptr<Hour>>& hours() const { return hours_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Event>>& events() const { return events_; }
    // The events gathered where more overlap than lanes fit: one pebble
    // each, "+n", made as the placing needs them (the later ones hidden).
    [[nodiscard]] const std::vector<std::unique_ptr<Event>>& folds() const { return folds_; }
    [[nodiscard]] layer::Layer& now_line() const { return *now_line_; }
    [[nodiscard]] layer::Layer& now_dot() const { return *now_dot_; }
    [[nodiscard]] const design::views::label::Label& title() const { return title_; }

  protected:
    void show(const module::ui::block::Day& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    // Lays one event's pebble, bar and texts at `frame` (top-down, block
    // coordinates); `order` staggers its entrance.
    void lay(Event& e, const QRectF& frame, std::size_t order, bool entering);
    // The pebble for the `index`th fold, made when there is none yet.
    Event& fold_view(std::size_t index);
    // Cuts the now line around the texts of a pebble it crosses.
    void cut_now_line(Event& e, double yn) const;

    design::views::label::Label title_;
    design::views::label::Label second_;
    std::vector<std::unique_ptr<Hour>> hours_;
    std::shared_ptr<layer::Layer> now_line_;
    std::vector<std::unique_ptr<Event>> events_;
    std::vector<std::unique_ptr<Event>> folds_;
    std::shared_ptr<layer::Layer> now_dot_;
    module::ui::Day day_;
    bool placed_ = false;
};

}  // namespace quenlo::ui::pocket::blocks
