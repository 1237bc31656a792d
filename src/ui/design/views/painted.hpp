#pragma once
// Two small building blocks of the pocket's views. `Painted` is a view whose
// look comes from a paint routine given the current palette; it paints again
// whenever the palette or the appearance changes, so an owner drawing with
// layers never follows light and dark itself. Every block view stands on one.
// `TextLink` is a one-line pressable text with an underline that strengthens
// under the pointer or keyboard focus.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/design/palette.hpp"
#include "ui/design/views/label.hpp"
#include "ui/design/views/view.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
class Layer;
}

namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}

namespace quenlo::ui::design::views::painted {

using Paint = std::function<void(const design::palette::Palette&)>;

class Painted : public design::views::View {
  public:
    static Painted* make(QWidget* parent);

    // Replaces the routine and paints once with it.
    void set_paint(Paint paint);
    // Paints with the view's palette, implicit animation off: the routine,
    // then `paint` of a subclass.
    void restyle();

  protected:
    explicit Painted(QWidget* parent);
    // What a subclass draws from the palette (after the routine).
    virtual void paint(const design::palette::Palette& /*palette*/) {}

  private:
    Paint paint_;
};

// A line's colour: the token at alpha 0.9 when strong, else 0.45.
void paint_line(layer::Layer& line, design::palette::Token token, bool strong,
                const design::palette::Palette& palette);

// The text, its underline and the switch over both, drawn in (and pressed
// through) the owner view. The owner restyles it with its own palette.
class TextLink {
  public:
    TextLink(design::views::View& owner, std::string_view text, typography::TextStyle style,
             design::palette::Token ink);
    ~TextLink();
    TextLink(const TextLink&) = delete;
    TextLink& operator=(const TextLink&) = delete;

    void set_text(std::string_view text);
    // Pressing runs the action; the underline follows hover and focus.
    void set_action(std::function<void()> action);
    // Lays the link out at its text's natural width from its left x and its
    // top (the owner's y-up coordinates); gives the height it takes: the
    // text's height plus 3 points.
    double place(double x, double top, double owner_height);
    void restyle(const design::palette::Palette& palette);

    [[nodiscard]] design::views::label::Label& label() { return label_; }
    [[nodiscard]] const design::views::label::Label& label() const { return label_; }
    [[nodiscard]] const std::shared_ptr<layer::Layer>& underline() const { return underline_; }
    [[nodiscard]] design::views::card_switch::CardSwitch* press_surface() const { return switch_; }
    [[nodiscard]] bool strong() const { return strong_; }

  private:
    design::views::View& owner_;
    design::views::label::Label label_;
    std::shared_ptr<layer::Layer> underline_;
    design::views::card_switch::CardSwitch* switch_;
    design::palette::Token ink_;
    bool strong_ = false;
};

}  // namespace quenlo::ui::design::views::painted
