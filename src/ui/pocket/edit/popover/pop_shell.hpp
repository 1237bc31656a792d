#pragma once
// The frame that the card settings bubble and the grid popover share: a
// pebble with a top-down content view over it, a one-line title, a kicker
// (the line under the title, hidden while empty) and a Close button. The
// popover's owner puts its body under the header (`head` gives where it
// begins), sizes the backdrop and places `root()` over the editor.
//
// The shell owns its views. Dropping it takes them off the screen at once
// and deletes them once control is back in the event loop, so a popover may
// be dropped from inside one of its own handlers (its Close button's, a row
// that sends an edit).
//
//   popover::PopShell shell(over, words.close, close);
//   shell.title()->set_text("The grid");
//   const double top = shell.head(width);
//   ... body from `top` in shell.content() ...
//   shell.set_size({width, top + body + 12});

#include <QPointer>
#include <QSizeF>
#include <functional>
#include <string>

#include "ui/design/views/pebble_view.hpp"
#include "ui/typography/typography.hpp"

class QWidget;

namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::design::views::top_down {
class TopDownView;
}

namespace quenlo::ui::pocket::edit::popover {

// The kicker's style: the monospaced face at 10.5 / 14, tracking 0.4, the
// habitat's kicker weight. The grid popover's headings use it too.
[[nodiscard]] typography::TextStyle kicker_style();
// The title's: the display face at 18 / 23, optical size 24, weight 500.
[[nodiscard]] typography::TextStyle title_style();

class PopShell {
  public:
    // Made inside `parent` (the editor's view over the grid), 320 x 100 at
    // first. `close_label` is the Close button's spoken label and tooltip.
    PopShell(QWidget* parent, std::string close_label, std::function<void()> close);
    ~PopShell();
    PopShell(const PopShell&) = delete;
    PopShell& operator=(const PopShell&) = delete;

    // Lays out the title, kicker and Close button for the width and gives
    // the height at which the body begins.
    double head(double width);
    // The backdrop and the content view take the size.
    void set_size(QSizeF size);

    // What the owner places over the editor (the backdrop).
    [[nodiscard]] QWidget* root() const;
    [[nodiscard]] design::views::pebble_view::Pebble* backdrop() const { return backdrop_; }
    // Top-down, over the backdrop's bounds: the body's views go here.
    [[nodiscard]] design::views::top_down::TopDownView* content() const { return content_; }
    [[nodiscard]] design::views::paragraph::Paragraph* title() const { return title_; }
    [[nodiscard]] design::views::paragraph::Paragraph* kicker() const { return kicker_; }
    [[nodiscard]] design::views::button::PebbleButton* close() const { return close_; }

  private:
    QPointer<design::views::pebble_view::Pebble> backdrop_;
    design::views::top_down::TopDownView* content_;
    design::views::paragraph::Paragraph* title_;
    design::views::paragraph::Paragraph* kicker_;
    design::views::button::PebbleButton* close_;
};

}  // namespace quenlo::ui::pocket::edit::popover
