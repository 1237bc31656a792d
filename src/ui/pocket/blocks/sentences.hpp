#pragma once
// The sentences block: a stack of sentences (the watches' rules), each a
// rounded slot holding words that flow like text with pill buttons for the
// parts the user can change, optional step buttons beside a pill, an optional
// note below and an optional close button. And the pill every sentence and
// the prompt use.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views {
class View;
namespace button {
class PebbleButton;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::pocket::blocks {

// A small button titled with the label, standing on a tinted surface,
// selected or not, its fitting width by 28.
[[nodiscard]] design::views::button::PebbleButton* pill_button(QWidget* parent,
                                                               const std::string& label,
                                                               bool selected);

class SentenceView {
  public:
    struct Word {
        std::unique_ptr<design::views::label::Label> label;
    };
    struct Choice {
        design::views::button::PebbleButton* pill = nullptr;
        design::views::button::PebbleButton* less = nullptr;
        design::views::button::PebbleButton* add = nullptr;
        std::string label;  // the pill's whole label, cut where the row is too narrow
    };
    using Item = std::variant<Word, Choice>;

    SentenceView(QWidget* parent, const module::ui::Sentence& sentence, std::size_t index);
    ~SentenceView();
    SentenceView(const SentenceView&) = delete;
    SentenceView& operator=(const SentenceView&) = delete;

    // Lays the sentence out at the slot's top, from x, in the width; gives
    // the slot's height.
    double place(double x, double top, double width);
    // The pills' labels, spoken texts and enabled states, the note, the
    // spoken sentence; the words stay those the view was made with.
    void show(const module::ui::Sentence& sentence);
    // The pills, step buttons and close button press their actions.
    void wire(const module::ui::Sentence& sentence, const panel::Context& context);
    void restyle(const design::palette::Palette& palette);

    [[nodiscard]] design::views::View* slot() const { return slot_; }
    [[nodiscard]] const std::vector<Item>& items() const { return items_; }
    [[nodiscard]] design::views::button::PebbleButton* close() const { return close_; }
    [[nodiscard]] const design::views::label::Label* note() const { return note_.get(); }

  private:
    void each_choice(const module::ui::Sentence& sentence,
                     const std::function<void(Choice&, const module::ui::piece::Field&)>& act);

    design::views::View* slot_;
    std::vector<Item> items_;
    std::unique_ptr<design::views::label::Label> note_;
    design::views::button::PebbleButton* close_ = nullptr;
};

class SentencesBlock final : public KindView<module::ui::block::Sentences> {
  public:
    SentencesBlock(QWidget* container, const std::vector<module::ui::Sentence>& sentences);

    double place(double x, double y, double width) override;
    // The bottom of each slot.
    [[nodiscard]] std::vector<double> line_ends() const override;

    [[nodiscard]] const std::vector<std::unique_ptr<SentenceView>>& sentences() const {
        return sentences_;
    }

  protected:
    void show(const module::ui::block::Sentences& block) override;
    void wire(const module::ui::block::Sentences& block, const panel::Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::vector<std::unique_ptr<SentenceView>> sentences_;
    std::vector<double> ends_;
};

}  // namespace quenlo::ui::pocket::blocks
