#pragma once
// The strip across the top of the detail window, over the sky: the
// creature's name on the left and a small close button on the right. Its
// text takes whichever ink reads best over the sky of the hour.

#include <QRectF>
#include <functional>
#include <string>

#include "ui/design/color.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/sky.hpp"
#include "ui/design/views/skin.hpp"

class QWidget;

namespace quenlo::ui::design::views {
class View;
namespace button {
class PebbleButton;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::terrarium::band {

// The band's ink over a backdrop: the soft ink when it reads (a contrast of
// at least 4.5), else whichever of the ink and the paper reads better, the
// ink on a tie.
[[nodiscard]] design::palette::Token ink_over(const design::palette::Palette& palette,
                                              design::Rgb backdrop);

// The width the close button takes: what its title needs, at least 32.
inline constexpr double LEAST_BUTTON = 32;
inline constexpr double HEIGHT = 28;

class Band {
  public:
    Band(QWidget* parent, const QRectF& frame, std::function<void()> close);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    // Stored; the next paint shows it.
    void set_name(std::string name);
    // Sets the label's text and ink for the sky's phase, then lays out.
    void paint(const design::palette::Palette& palette, design::sky::SkyPhase phase);
    // The button at the right edge, the name left of it with a 10 point gap.
    void layout();
    void set_frame(const QRectF& frame);
    // What the close button says (and shows as its tooltip).
    void set_spoken(std::string spoken);

    [[nodiscard]] design::views::View& view() const { return *view_; }
    [[nodiscard]] design::views::button::PebbleButton& button() const { return *button_; }
    [[nodiscard]] const design::views::skin::Line& label() const { return label_; }
    [[nodiscard]] const std::string& name() const { return name_; }

  private:
    design::views::View* view_;
    design::views::skin::Line label_;
    design::views::button::PebbleButton* button_;
    std::string name_;
};

}  // namespace quenlo::ui::terrarium::band
