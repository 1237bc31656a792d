#pragma once
// The prompt block: a dashed slot holding one line of text with a blinking
// caret after it, and a row of pill buttons under it.

#include <memory>
#include <string>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::pocket::blocks {

class DashView;

class PromptBlock final : public KindView<module::ui::block::Prompt> {
  public:
    PromptBlock(QWidget* container, const module::ui::block::Prompt& prompt);

    double place(double x, double y, double width) override;

    [[nodiscard]] DashView* slot() const { return slot_; }
    [[nodiscard]] const design::views::label::Label& text() const { return text_; }
    [[nodiscard]] layer::Layer& caret() const { return *caret_; }
    [[nodiscard]] const std::vector<design::views::button::PebbleButton*>& buttons() const {
        return buttons_;
    }

  protected:
    void show(const module::ui::block::Prompt& prompt) override;
    void wire(const module::ui::block::Prompt& prompt, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    DashView* slot_;
    design::views::label::Label text_;
    std::shared_ptr<layer::Layer> caret_;
    std::vector<design::views::button::PebbleButton*> buttons_;
    // The buttons' whole labels, cut where a row is too narrow.
    std::vector<std::string> labels_;
};

}  // namespace quenlo::ui::pocket::blocks
