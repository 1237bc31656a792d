#pragma once
// A page's header in the detail window: one line 28 points high with a
// title on the left (cut at its tail, at most half the width) and an
// optional note at the right edge (cut at its head, 8 points clear of the
// title).

#include <QRectF>
#include <optional>
#include <string>

#include "ui/design/palette.hpp"
#include "ui/design/views/skin.hpp"

class QWidget;

namespace quenlo::ui::design::views {
class View;
}

namespace quenlo::ui::terrarium::header {

inline constexpr double HEIGHT = 28;
inline constexpr double GAP = 8;

// The end of a text that fits the width, "…" first; all of it when it fits.
[[nodiscard]] std::string tail_fitting(const typography::TextStyle& style, const std::string& text,
                                       double width);

class Header {
  public:
    Header(QWidget* parent, const QRectF& frame);
    ~Header();
    Header(const Header&) = delete;
    Header& operator=(const Header&) = delete;

    // Stores the title and the note (none: empty) and paints.
    void show(std::string title, std::optional<std::string> note,
              const design::palette::Palette& palette);
    void paint(const design::palette::Palette& palette);
    void set_frame(const QRectF& frame);

    [[nodiscard]] design::views::View& view() const { return *view_; }
    [[nodiscard]] const design::views::skin::Line& title() const { return title_; }
    [[nodiscard]] const design::views::skin::Line& note() const { return note_; }
    [[nodiscard]] const std::string& title_text() const { return title_text_; }

  private:
    void lay_out();

    design::views::View* view_;
    design::views::skin::Line title_;
    design::views::skin::Line note_;
    std::string title_text_;
    std::string note_text_;
};

}  // namespace quenlo::ui::terrarium::header
