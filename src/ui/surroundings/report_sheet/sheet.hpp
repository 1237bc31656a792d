#pragma once
// The problem-report sheet behind the core's interface: a floating key
// panel holding one pebble card with the title, a word on what the report
// holds and does not, the report in a scrolling box, and its buttons: copy
// the report, save it (when the build names no address to send it to),
// show the log in the file manager, close. Escape closes it too. Points;
// the card's layout is computed from the top.

#include <QPointer>
#include <expected>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/report_sheet.hpp"

namespace quenlo::ui::key_panel {
class KeyPanel;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}
namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::design::views::page_scroll {
class PageScroll;
}

namespace quenlo::ui::report_sheet {

// Points.
inline constexpr double CARD_WIDTH = 560;
inline constexpr double TEXT_WIDTH = 512;
inline constexpr double MARGIN = 16;  // around the card, for its cast
inline constexpr double INSET = 24;   // inside the card
inline constexpr double BOX_MIN = 120;
inline constexpr double BOX_MAX = 300;
// The box's height when the screen has no more room: two lines of the report.
inline constexpr double BOX_LEAST = 56;

// The heights the card is laid out from: title, intro, report, the note
// on what it holds, the address line; the buttons' widths, in their order,
// and row height.
struct Measured {
    double title = 0;
    double intro = 0;
    double report = 0;
    double none = 0;
    double to = 0;
    std::vector<double> buttons;
    double button_height = 0;
};
// Where everything stands, as distances from the card's top.
struct Layout {
    double intro = 0;  // S
    double box = 0;    // U
    double box_height = 0;
    double none = 0;  // V
    double to = 0;
    double buttons = 0;      // W
    bool one_row = true;     // else one row per button
    double card_height = 0;  // H
};
// The card within `most` points of height where its report box can make
// the room (the box shrinks to no less than BOX_LEAST).
[[nodiscard]] Layout lay_out(const Measured& m,
                             double most = std::numeric_limits<double>::infinity());

// Shows the file selected in the file manager (its folder when it has gone
// away); why nothing showed it. Blocks: never on the main thread.
[[nodiscard]] std::expected<void, std::string> reveal(const std::filesystem::path& path);
using Revealer = std::function<std::expected<void, std::string>(const std::filesystem::path&)>;
// Saves the report's text where the user can find it; the file, or why not.
// Blocks: never on the main thread.
using Saver = std::function<std::expected<std::filesystem::path, std::string>(const std::string&)>;

class Sheet final : public ReportSheet {
  public:
    Sheet(Words words, std::string text, std::optional<std::filesystem::path> log);
    ~Sheet() override;

    [[nodiscard]] double width() const override;
    [[nodiscard]] double height() const override;
    void fit(double most_height) override;
    void place(double x, double y) override;
    void show() override;
    void on_close(std::function<void()> closed) override;

    [[nodiscard]] key_panel::KeyPanel& panel() const { return *panel_; }
    [[nodiscard]] const Layout& layout() const { return layout_; }
    [[nodiscard]] design::views::button::PebbleButton& copy_button() const { return *copy_; }
    [[nodiscard]] design::views::button::PebbleButton& log_button() const { return *log_; }
    [[nodiscard]] design::views::button::PebbleButton& close_button() const { return *close_; }
    // None when the sheet names an address to send the report to.
    [[nodiscard]] design::views::button::PebbleButton* save_button() const { return save_; }
    [[nodiscard]] design::views::paragraph::Paragraph& title() const { return *title_; }
    // Replaces how the log is shown (`reveal`), for a test; before a press.
    void set_revealer(Revealer revealer) { *revealer_ = std::move(revealer); }
    // Replaces where the report is saved, for a test; before a press.
    void set_saver(Saver saver) { *saver_ = std::move(saver); }

  private:
    // What the layout moves: the card and what it holds besides the title.
    struct Views {
        design::views::pebble_view::Pebble* card = nullptr;
        design::views::paragraph::Paragraph* intro = nullptr;
        design::views::paragraph::Paragraph* none = nullptr;
        design::views::paragraph::Paragraph* to = nullptr;
        design::views::pebble_view::Pebble* box = nullptr;
        design::views::page_scroll::PageScroll* page = nullptr;
        design::views::paragraph::Paragraph* report = nullptr;
        std::vector<design::views::button::PebbleButton*> buttons;
    };
    // Puts the views where `layout_` says and sizes the panel to the card.
    void arrange();

    // Shared with the pool thread a press starts.
    std::shared_ptr<Revealer> revealer_ = std::make_shared<Revealer>(reveal);
    std::shared_ptr<Saver> saver_;
    // Shared with the close action, which outlives nothing but the panel.
    std::shared_ptr<std::function<void()>> closed_ = std::make_shared<std::function<void()>>();
    std::unique_ptr<key_panel::KeyPanel> panel_;
    Measured measured_;
    Views views_;
    Layout layout_;
    design::views::button::PebbleButton* copy_ = nullptr;
    design::views::button::PebbleButton* log_ = nullptr;
    design::views::button::PebbleButton* close_ = nullptr;
    design::views::button::PebbleButton* save_ = nullptr;
    design::views::paragraph::Paragraph* title_ = nullptr;
};

}  // namespace quenlo::ui::report_sheet
