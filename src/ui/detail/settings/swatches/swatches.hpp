#pragma once
// The row of theme swatches: one small pebble per theme of the current
// habitat, each painted in its own theme's accent, the chosen one carrying a
// check mark. A click, Space or Return on the focused swatch, or the
// accessibility press picks it; the left and right arrows pick the previous
// or next swatch and focus it (nothing past either end). Picking the chosen
// swatch again does nothing.
//
//   auto* row = ThemeSwatches::make(pane, "Theme", chosen);
//   row->set_action([sender](std::size_t i) { sender.send(key, Choose{i}); });
//   row->set_chosen(now);     // a change made elsewhere: tells no one

#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/design/palette.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"

namespace quenlo::ui::settings_page::swatches {

// Points.
inline constexpr double SWATCH_WIDTH = 34;
inline constexpr double SWATCH_HEIGHT = 28;
inline constexpr double SWATCH_GAP = 8;

// The row's width for n swatches (0 for none).
[[nodiscard]] double row_width(std::size_t n);
// The palette a swatch paints with: the view's, on its own theme (the
// habitat's last one past the end).
[[nodiscard]] design::palette::Palette swatch_palette(design::palette::Palette view,
                                                      std::size_t index);

class Swatch : public design::views::focusable::Focusable {
  public:
    static Swatch* make(QWidget* parent, std::size_t index);

    void restyle();
    // Repaints only on a change.
    void set_chosen(bool chosen);
    [[nodiscard]] bool chosen() const { return chosen_; }
    [[nodiscard]] std::size_t index() const { return index_; }
    [[nodiscard]] const design::views::skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const layer::Layer& check() const { return *check_; }

    [[nodiscard]] design::views::focusable::Spoken spoken() const override;

  protected:
    void show_state() override;
    // Space and Return pick at once, without a pressed look.
    void key_down(bool repeat) override;
    bool key_up() override { return false; }
    void frame_changed() override { restyle(); }

  private:
    Swatch(QWidget* parent, std::size_t index);

    design::views::skin::Skin skin_;
    std::shared_ptr<layer::Layer> check_;
    std::size_t index_;
    bool chosen_ = false;
};

class ThemeSwatches : public design::views::View {
  public:
    static ThemeSwatches* make(QWidget* parent, const std::string& label, std::size_t chosen);

    // Nothing for the chosen index; otherwise moves the check mark and tells
    // the action.
    void pick(std::size_t index);
    // Moves the check mark; tells no one (the setting changed elsewhere).
    void set_chosen(std::size_t index);
    void set_action(std::function<void(std::size_t)> action);
    // The arrows: true when the key was an arrow (taken even at either end).
    bool key_down(int key);

    [[nodiscard]] std::size_t chosen() const { return chosen_; }
    [[nodiscard]] const std::vector<Swatch*>& items() const { return swatches_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    explicit ThemeSwatches(QWidget* parent);
    void mark(std::size_t index);

    std::vector<Swatch*> swatches_;
    std::size_t chosen_ = 0;
    std::shared_ptr<const std::function<void(std::size_t)>> action_;
};

}  // namespace quenlo::ui::settings_page::swatches
