#pragma once
// The pieces the pocket pane's cards are made of: a card of settings rows
// (`Block`), each piece a row or a choice (a row whose control is a button
// that opens a choice sheet).

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ui/design/views/card.hpp"
#include "ui/design/views/option_list.hpp"

namespace quenlo::ui::design::views {
namespace button {
class PebbleButton;
}
namespace settings_row {
class SettingsRow;
}
}  // namespace quenlo::ui::design::views

namespace quenlo::ui::pocket_editor {

using Picked = std::shared_ptr<const std::function<void(std::size_t)>>;

// A settings row whose control opens a choice sheet.
struct Choice {
    std::string title;
    QPointer<design::views::settings_row::SettingsRow> row;
    QPointer<design::views::button::PebbleButton> button;
    Picked picked;
    std::vector<design::views::option_list::Opt> options;
    std::optional<std::size_t> chosen;

    // A row of the title and a small button (28 high, the More below icon
    // after its title) in `parent`; no options yet.
    static std::shared_ptr<Choice> make(QWidget* parent, std::string title,
                                        std::function<void(std::size_t)> picked);
    // The button reads the chosen option's title ("" out of range) and says
    // "{title}, {option}".
    void set(std::vector<design::views::option_list::Opt> next, std::optional<std::size_t> choice);
};

using Piece =
    std::variant<QPointer<design::views::settings_row::SettingsRow>, std::shared_ptr<Choice>>;

// One card of rows.
class Block {
  public:
    Block(QWidget* parent, int seed);
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // Where the piece's views go.
    [[nodiscard]] QWidget* content() const { return card_.content; }
    [[nodiscard]] design::views::pebble_view::Pebble* card() const { return card_.pebble; }
    // The piece's index.
    std::size_t add(Piece piece);
    void set_shown(std::size_t index, bool shown);
    // Every piece taken out; their views live until the next clear.
    void clear();
    // Lays the pieces out in a card as wide as `width`, its top left at
    // `origin` of the parent widget; gives its height.
    double fit(double width, QPointF origin = {});
    void set_visible(bool visible);

    [[nodiscard]] std::size_t size() const { return pieces_.size(); }

  private:
    design::views::card::Card card_;
    std::vector<std::pair<Piece, bool>> pieces_;
    std::vector<QPointer<QWidget>> retired_;
};

}  // namespace quenlo::ui::pocket_editor
