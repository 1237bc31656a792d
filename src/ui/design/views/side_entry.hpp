#pragma once
// An entry of the detail window's side navigation: a title that wraps into
// up to three balanced lines, an optional small value at the end of its
// first line, an optional icon, a waiting dot, and, when selected, a pebble
// highlight and a small mark drawn in the habitat's manner (a paw, a melon,
// a sprout, a gem). It presses like a button, stands still (no lift), and
// the up and down arrows step through the navigation.
//
//   auto* entry = SideEntry::make(nav, "Battery", std::nullopt, 220);
//   entry->set_icon(Icon::Battery);
//   entry->set_action([weak = QPointer(nav), page] { if (weak) weak->show_page(page); });
//   entry->set_step([weak = QPointer(nav)](int by) { if (weak) weak->step(by); });

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ui/design/icons.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/typography/typography.hpp"

namespace quenlo::ui::layer {
class ShapeLayer;
}

namespace quenlo::ui::design::views::side_entry {

// The width of a text in a style, whole points rounded up.
[[nodiscard]] double measure(const typography::TextStyle& style, std::string_view text);
// The text on one line when it fits `first_width`, else split at a space
// into a first line within `first_width` and a second within `width`,
// choosing the most even split that leaves no widow.
[[nodiscard]] std::pair<std::string, std::optional<std::string>> split_even(
    std::string_view text, const typography::TextStyle& style, double first_width, double width);

struct Split {
    std::string first;
    std::optional<std::string> second;
    std::optional<std::string> third;
};

class SideEntry : public focusable::Focusable {
  public:
    static SideEntry* make(QWidget* parent, std::string title, std::optional<std::string> value,
                           double width);

    void set_action(std::function<void()> action) { LayerHost::set_action(std::move(action)); }
    // Told +1 for the down arrow and -1 for the up arrow.
    void set_step(std::function<void(int)> step);
    void set_icon(std::optional<icons::Icon> icon);
    void set_waiting(bool waiting, std::string note);
    // Lays the title out for the width; gives the height.
    double fit(double width);
    [[nodiscard]] Split split(double width) const;
    void restyle();
    void layout_entry();

    [[nodiscard]] const skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const skin::Line& line(std::size_t i) const { return *lines_.at(i); }
    [[nodiscard]] const skin::Line& value_line() const { return value_line_; }
    [[nodiscard]] const layer::ShapeLayer& highlight() const { return *highlight_; }
    [[nodiscard]] const layer::ShapeLayer& mark() const { return *mark_; }
    [[nodiscard]] const layer::ShapeLayer& waiting_dot() const { return *dot_; }
    [[nodiscard]] const layer::Layer* icon_layer() const { return icon_layer_.get(); }

    [[nodiscard]] focusable::Spoken spoken() const override;

    // What the owner sets, then restyles or lays out.
    bool selected = false;
    // Which of the habitat's three size-1 outlines the entry takes.
    int shape = 0;
    // 30 points high for one line instead of 36.
    bool compact = false;
    // Shown heavier, as the section holding the selected entry is.
    bool marked = false;
    // The indent before icon and title (28 for nested entries).
    double lead = 0;

  protected:
    SideEntry(QWidget* parent, std::string title, std::optional<std::string> value);
    void show_state() override { restyle(); }
    [[nodiscard]] bool hand() const override { return true; }
    bool other_key(QKeyEvent& event) override;
    void focus_taken() override { scroll_into_view(); }
    void frame_changed() override { layout_entry(); }

  private:
    [[nodiscard]] typography::TextStyle title_style(bool heavy) const;
    // The split for the width in the plain or the heavier title, beside a
    // mark taking `mark` points, the lines given `more` points beyond
    // their usual room.
    [[nodiscard]] Split split_as(double width, bool heavy, double mark, double more) const;
    // The points of the end inset the title's lines may take: a title drawn
    // heavier and beside the mark keeps the lines it has plain when it
    // fits them so.
    [[nodiscard]] double borrowed(double width) const;
    void draw_mark(double e);

    std::string title_;
    std::optional<std::string> value_;
    std::string note_;
    bool waiting_ = false;
    std::shared_ptr<const std::function<void(int)>> step_;
    skin::Skin skin_;
    std::array<std::unique_ptr<skin::Line>, 3> lines_;
    skin::Line value_line_;
    std::shared_ptr<layer::ShapeLayer> highlight_;
    std::shared_ptr<layer::ShapeLayer> mark_;
    std::shared_ptr<layer::ShapeLayer> dot_;
    std::optional<icons::Icon> icon_;
    std::shared_ptr<layer::Layer> icon_layer_;
};

}  // namespace quenlo::ui::design::views::side_entry
