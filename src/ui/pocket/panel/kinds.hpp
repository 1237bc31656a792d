#pragma once
// The block kinds a panel draws with views of its own: the text box, rows,
// facts, a heading, a body text, a hint, a figure, a row of action buttons,
// a choice and a switch row. Each follows the block view protocol of
// blocks::BlockView: made from its block, placed in a column (top-down
// coordinates), updated in place from a block of the same shape, its
// controls sending through the panel's context.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "module/ui/block.hpp"
#include "ui/design/views/label.hpp"
#include "ui/pocket/blocks/block_view.hpp"

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::design::views::choice {
class Choice;
}
namespace quenlo::ui::design::views::toggle {
class Toggle;
}
namespace quenlo::ui::design::views::text_box {
class TextBox;
enum class Capped : std::uint8_t;
}  // namespace quenlo::ui::design::views::text_box
namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}

namespace quenlo::ui::pocket::panel {

using design::views::button::PebbleButton;
using design::views::pebble_view::Pebble;

// Points between rows, buttons and wrapped lines of buttons.
inline constexpr double ROW_GAP = 6;

// The panel's text styles.
namespace text_styles {
[[nodiscard]] typography::TextStyle line();
[[nodiscard]] typography::TextStyle strong_line();
[[nodiscard]] typography::TextStyle small();
[[nodiscard]] typography::TextStyle heading();
[[nodiscard]] typography::TextStyle figure();
}  // namespace text_styles

// A text box of a panel. The box saves when an edit ends with a new text;
// the panel learns of saves and edits through the hooks.
class TextBoxBlock final : public blocks::KindView<module::ui::block::TextBox> {
  public:
    TextBoxBlock(QWidget* container, const module::ui::block::TextBox& block);

    // Lines x 21 + 20 points high (36 for one line), plus the extra height.
    double place(double x, double y, double width) override;
    // The free height the panel gives the box.
    void set_extra(double extra) { extra_ = extra; }

    // Told the text handed to the module on each save, and after each change
    // of the typed text.
    std::function<void(const std::string&)> on_save;
    std::function<void()> on_edited;
    // Told when the block grew or shrank (its cut note came or went).
    std::function<void()> on_resized;

    [[nodiscard]] design::views::text_box::TextBox& box() const { return *box_; }
    // Says that a paste was cut to the limit, or that typing met it, under
    // the box; hidden while neither happened since the last edit.
    [[nodiscard]] design::views::paragraph::Paragraph& cut_note() const { return *cut_; }

  protected:
    void show(const module::ui::block::TextBox& block) override;
    void wire(const module::ui::block::TextBox& block, const Context& context) override;

  private:
    void say_capped(design::views::text_box::Capped capped);
    [[nodiscard]] std::string capped_words() const;

    design::views::text_box::TextBox* box_;
    design::views::paragraph::Paragraph* cut_;
    std::string cut_words_;
    std::string full_words_;
    design::views::text_box::Capped capped_{};
    unsigned lines_;
    double extra_ = 0;
};

// One row: a pebble with its title, an optional detail and up to two buttons.
struct RowView {
    Pebble* pebble;
    std::unique_ptr<design::views::label::Label> title;
    std::unique_ptr<design::views::label::Label> detail;
    std::vector<PebbleButton*> buttons;
};

class RowsBlock final : public blocks::KindView<module::ui::block::Rows> {
  public:
    RowsBlock(QWidget* container, const module::ui::block::Rows& block);
    double place(double x, double y, double width) override;
    // Each row's bottom.
    [[nodiscard]] std::vector<double> line_ends() const override;
    [[nodiscard]] const std::vector<RowView>& rows() const { return rows_; }

  protected:
    void show(const module::ui::block::Rows& block) override;
    void wire(const module::ui::block::Rows& block, const Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    std::vector<RowView> rows_;
};

// Labels and their values in one pebble: side by side where both fit, else
// the value under its label.
class FactsBlock final : public blocks::KindView<module::ui::block::Facts> {
  public:
    FactsBlock(QWidget* container, const module::ui::block::Facts& block);
    double place(double x, double y, double width) override;
    [[nodiscard]] Pebble& pebble() const { return *pebble_; }
    struct Pair {
        std::unique_ptr<design::views::label::Label> label;
        std::unique_ptr<design::views::label::Label> value;
    };
    [[nodiscard]] const std::vector<Pair>& pairs() const { return pairs_; }

  protected:
    void show(const module::ui::block::Facts& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    Pebble* pebble_;
    std::vector<Pair> pairs_;
};

// A heading, a body text or a hint: one wrapping paragraph.
template <typename Payload>
class WordsBlock final : public blocks::KindView<Payload> {
  public:
    WordsBlock(QWidget* container, const Payload& block);
    double place(double x, double y, double width) override;
    [[nodiscard]] const design::views::label::Label& label() const { return label_; }

  protected:
    void show(const Payload& block) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    design::views::label::Label label_;
};
using HeadingBlock = WordsBlock<module::ui::block::Heading>;
using TextBlock = WordsBlock<module::ui::block::Text>;
using HintBlock = WordsBlock<module::ui::block::Hint>;

// A large value with its caption, two buttons beside it and one below. A new
// value rolls in when one of its buttons was pressed just before.
class FigureBlock final : public blocks::KindView<module::ui::block::Figure> {
  public:
    FigureBlock(QWidget* container, const module::ui::block::Figure& block);
    double place(double x, double y, double width) override;

    [[nodiscard]] const design::views::label::Label& value() const { return value_; }
    [[nodiscard]] const design::views::label::Label& old_value() const { return old_; }
    [[nodiscard]] const design::views::label::Label& caption() const { return caption_; }
    // First side, second side, lower; null where the action is absent.
    [[nodiscard]] const std::array<PebbleButton*, 3>& buttons() const { return buttons_; }

  protected:
    void show(const module::ui::block::Figure& block) override;
    void wire(const module::ui::block::Figure& block, const Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    design::views::label::Label value_;
    design::views::label::Label old_;
    design::views::label::Label caption_;
    std::array<PebbleButton*, 3> buttons_{};
    RollCue cue_;
    bool shown_once_ = false;
};

// How long the roll of a new figure lasts: the spring's settling from 7
// points, at least 0.09 s.
[[nodiscard]] double roll_duration();
// Rolls a label's new text in (and its old text out through `old`) when the
// cue holds a press less than 0.4 s old and motion is not reduced; else it
// just changes. The cue is emptied either way.
void roll(design::views::label::Label& value, design::views::label::Label& old,
          const std::string& text, const RollCue& cue);

// Action buttons flowing into centred rows.
class ActionsBlock final : public blocks::KindView<module::ui::block::Actions> {
  public:
    ActionsBlock(QWidget* container, const module::ui::block::Actions& block);
    double place(double x, double y, double width) override;
    [[nodiscard]] const std::vector<PebbleButton*>& buttons() const { return buttons_; }

  protected:
    void show(const module::ui::block::Actions& block) override;
    void wire(const module::ui::block::Actions& block, const Context& context) override;

  private:
    std::vector<PebbleButton*> buttons_;
};

// A single choice among options, centred.
class ChoiceBlock final : public blocks::KindView<module::ui::block::Choice> {
  public:
    ChoiceBlock(QWidget* container, const module::ui::block::Choice& block);
    double place(double x, double y, double width) override;
    [[nodiscard]] design::views::choice::Choice& choice() const { return *choice_; }

  protected:
    void show(const module::ui::block::Choice& block) override;
    void wire(const module::ui::block::Choice& block, const Context& context) override;

  private:
    design::views::choice::Choice* choice_;
};

// A switch with its label and detail in a pebble; a click anywhere on the
// row flips it.
class ToggleBlock final : public blocks::KindView<module::ui::block::Toggle> {
  public:
    ToggleBlock(QWidget* container, const module::ui::block::Toggle& block);
    double place(double x, double y, double width) override;
    [[nodiscard]] design::views::toggle::Toggle& toggle() const { return *toggle_; }
    [[nodiscard]] design::views::card_switch::CardSwitch& click() const { return *click_; }
    [[nodiscard]] Pebble& pebble() const { return *pebble_; }

  protected:
    void show(const module::ui::block::Toggle& block) override;
    void wire(const module::ui::block::Toggle& block, const Context& context) override;
    void paint(const design::palette::Palette& palette) override;

  private:
    Pebble* pebble_;
    design::views::label::Label label_;
    std::unique_ptr<design::views::label::Label> detail_;
    design::views::card_switch::CardSwitch* click_;
    design::views::toggle::Toggle* toggle_;
};

}  // namespace quenlo::ui::pocket::panel
