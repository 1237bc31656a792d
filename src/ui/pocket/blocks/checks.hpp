#pragma once
// The checks block: one line per thing to tick off, each with a round tick
// button, its title and up to two short texts. Ticking shows the line done
// at once and sends its key a moment later, so the user sees the tick before
// the module takes the line away.

#include <memory>
#include <optional>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket::blocks {

// Seconds between a tick and its key being sent (the short one under
// reduced motion).
inline constexpr double TICK_DELAY = 0.32;
inline constexpr double TICK_DELAY_REDUCED = 0.05;

class ChecksBlock final : public KindView<module::ui::block::Checks> {
  public:
    struct Line {
        design::views::button::PebbleButton* tick = nullptr;
        design::views::label::Label title;
        design::views::label::Label detail;
        design::views::label::Label extra;
        std::shared_ptr<layer::Layer> separator;
        std::optional<module::ControlKey> key;
        bool ticked = false;
        // The tick's key went to the module.
        bool sent = false;
        Line(design::views::button::PebbleButton* button, layer::Layer& parent);
    };

    ChecksBlock(QWidget* container, const std::vector<module::ui::Check>& checks);

    double place(double x, double y, double width) override;
    // The bottom of each line.
    [[nodiscard]] std::vector<double> line_ends() const override;
    // Shows the line done and sends its key after the tick delay. A line
    // the module still lists open after its key went is shown open again,
    // with the module's texts: the tick did not take.
    void tick(std::size_t index);

    [[nodiscard]] const std::vector<std::unique_ptr<Line>>& lines() const { return lines_; }

  protected:
    void show(const module::ui::block::Checks& block) override;
    // Ticks send through this context.
    void wire(const module::ui::block::Checks& block, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    // Shows a ticked line open again.
    static void untick(Line& line);

    std::vector<std::unique_ptr<Line>> lines_;
    std::vector<double> ends_;
    std::optional<panel::Context> context_;
};

}  // namespace quenlo::ui::pocket::blocks
