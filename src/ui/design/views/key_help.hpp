#pragma once
// The small card that lists keys and what they do: a title, then one row per
// key line, each a key chip (a little pebble with the keys in the monospaced
// face, the arrows painted) with the meaning beside it. A click anywhere on the card, or Space or
// Return on it, runs its close action. The pocket shows its own lines; any
// other owner may show its own with the same view and the same fitting.
//
//   auto help = std::make_unique<HelpView>(parent, words.keys_title, words.key_lines, close);
//   help->card()->show();
//   help->fit(width, 0);

#include <QSizeF>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::card_switch {
class CardSwitch;
}

namespace quenlo::ui::design::views::key_help {

class KeysText;

// One line of help: the keys ("Ctrl+N") and what they do.
struct KeyLine {
    std::string keys;
    std::string what;
    friend bool operator==(const KeyLine&, const KeyLine&) = default;
};

// The card's least width and its widest text column, in points.
inline constexpr double LEAST_WIDTH = 340;
inline constexpr double WIDEST_TEXT = 460;

class HelpView {
  public:
    // Made hidden inside `parent`; the owner shows it and fits it.
    HelpView(QWidget* parent, const std::string& title, const std::vector<KeyLine>& lines,
             std::function<void()> close);
    ~HelpView();
    HelpView(const HelpView&) = delete;
    HelpView& operator=(const HelpView&) = delete;

    // Lays everything out at the width (at least 340) and at least the given
    // height, the content centred vertically; gives the size taken.
    QSizeF fit(double width, double least_height);

    struct Row {
        design::views::pebble_view::Pebble* chip;
        KeysText* keys;
        design::views::paragraph::Paragraph* what;
    };
    [[nodiscard]] design::views::pebble_view::Pebble* card() const { return card_; }
    [[nodiscard]] design::views::paragraph::Paragraph* title() const { return title_; }
    [[nodiscard]] const std::vector<Row>& rows() const { return rows_; }
    [[nodiscard]] design::views::card_switch::CardSwitch* catcher() const { return catcher_; }

  private:
    design::views::pebble_view::Pebble* card_;
    design::views::paragraph::Paragraph* title_;
    std::vector<Row> rows_;
    design::views::card_switch::CardSwitch* catcher_;
};

}  // namespace quenlo::ui::design::views::key_help
