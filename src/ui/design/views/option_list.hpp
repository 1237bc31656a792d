#pragma once
// A vertical list of mutually exclusive options: rows that can carry a note,
// a right-aligned text, a creature portrait or a small schematic picture.
// Choosing a row only tells the list's action; the owner acts, then shows
// the result with `set_chosen` (or new options).
//
//   OptionList layouts(panel, "Layout", Token::Surface);
//   layouts.set_options({{.title = "Grid"}, {.title = "List", .note = "One column"}});
//   layouts.set_action([sender](std::size_t i) { sender.send(...); });
//   layouts.set_chosen(current);
//   const double height = layouts.fit(280);

#include <QPointer>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/design/palette.hpp"
#include "ui/design/schematic.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"

namespace quenlo::ui::layer {
class ImageLayer;
class ShapeLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::design::views::option_list {

namespace design = ui::design;

struct Opt {
    std::string title;
    std::optional<std::string> note;
    // A short text right-aligned on the row's middle line.
    std::optional<std::string> trailing;
    // A creature kind's key: the row shows that kind's portrait (44 x 44).
    std::optional<std::string> portrait;
    // A disabled option shows in secondary colours and cannot be chosen.
    bool enabled = true;
    // A schematic picture (30 x 20): the marks that draw it.
    std::optional<std::vector<design::schematic::Mark>> glyph;
    bool operator==(const Opt&) const = default;
};

// Draws marks as new sublayers of the layer (y up, a 20-point-high box) in
// the mark token's colour.
void draw_marks(layer::Layer& layer, const std::vector<design::schematic::Mark>& marks,
                const design::palette::Palette& palette, design::palette::Token mark);

class OptionRow : public design::views::focusable::Focusable {
  public:
    static OptionRow* make(QWidget* parent, Opt opt, design::palette::Token surface);

    [[nodiscard]] const Opt& opt() const { return opt_; }
    // Nothing for an equal option.
    void set_opt(Opt opt);
    void restyle();
    void layout_row();
    void draw_glyph(design::palette::Token mark);

    [[nodiscard]] bool chosen() const { return chosen_; }
    void set_chosen(bool chosen);

    [[nodiscard]] const design::views::skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const layer::ShapeLayer& highlight() const { return *highlight_; }
    [[nodiscard]] const layer::ImageLayer& glyph_layer() const { return *glyph_layer_; }
    [[nodiscard]] const design::views::skin::Line& title() const { return title_; }
    [[nodiscard]] const design::views::skin::Line& note() const { return note_; }
    [[nodiscard]] const design::views::skin::Line& trailing() const { return trailing_; }

    [[nodiscard]] design::views::focusable::Spoken spoken() const override;
    // Assistive technologies may press even a disabled option (nothing runs).
    bool press_for_assistive() override;

    // Points kept free at the right end (colour swatches stand there).
    double right_reserve = 0;
    // Which of the habitat's three size-1 outlines the row takes.
    int shape = 0;

  protected:
    OptionRow(QWidget* parent, Opt opt, design::palette::Token surface);
    void show_state() override { restyle(); }
    [[nodiscard]] design::views::skin::Flags allowed(
        design::views::skin::Flags flags) const override;
    void focus_taken() override { scroll_into_view(); }
    void frame_changed() override { layout_row(); }

  private:
    std::shared_ptr<layer::ShapeLayer> highlight_;
    std::shared_ptr<layer::ImageLayer> glyph_layer_;
    Opt opt_;
    design::views::skin::Skin skin_;
    design::views::skin::Line title_;
    design::views::skin::Line note_;
    design::views::skin::Line trailing_;
    bool chosen_ = false;
    design::palette::Token surface_;
};

class OptionList {
  public:
    // `surface`: the ground the list stands on, Paper or Surface.
    OptionList(QWidget* parent, std::string label, design::palette::Token surface);
    OptionList(const OptionList&) = delete;
    OptionList& operator=(const OptionList&) = delete;

    // The same number of options updates the rows in place; another number
    // makes new rows (the old ones live on until the next rebuild, so a row
    // may rebuild its list from inside its own action).
    void set_options(std::vector<Opt> options);
    // Told the index of the row chosen by the user.
    void set_action(std::function<void(std::size_t)> action);
    void set_chosen(std::optional<std::size_t> choice);
    // Stacks the rows from the top, 2 points apart; gives the list's height.
    double fit(double width);

    [[nodiscard]] design::views::View* view() const { return view_; }
    [[nodiscard]] const std::vector<OptionRow*>& rows() const { return rows_; }

  private:
    using Action = std::shared_ptr<const std::function<void(std::size_t)>>;
    std::vector<OptionRow*> rows_;
    std::vector<QPointer<OptionRow>> retired_;
    QPointer<design::views::View> view_;
    std::shared_ptr<Action> action_ = std::make_shared<Action>();
    design::palette::Token surface_;
};

}  // namespace quenlo::ui::design::views::option_list
