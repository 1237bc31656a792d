#pragma once
// The pebble button: the one push button of every window. Its body is a
// pebble of the habitat's outline holding an optional leading icon, a
// one-line title, an optional trailing icon and an optional count badge. It
// rises and tilts a little under the pointer, squashes while pressed, draws
// its own focus ring, takes focus only from the keyboard, fires on a click,
// on Space or Return and on the accessibility press, and restyles with the
// palette. Everything that differs between kinds comes from `metrics_of`.
//
//   auto* ok = PebbleButton::make(parent, ButtonKind::Primary, {.title = "Done"});
//   ok->set_action([weak = QPointer(owner)] { if (weak) weak->finish(); });
//   ok->set_frame({x, y, ok->fitting_width(), ok->size().height()});

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/design/icons.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/badge.hpp"
#include "ui/design/views/focusable.hpp"
#include "ui/design/views/skin.hpp"

namespace quenlo::ui::design::views::button {

enum class ButtonKind : std::uint8_t {
    Large = 0,
    Primary = 1,
    SmallAccent = 2,
    Round = 3,
    Secondary = 4,
    Small = 5,
};

// A kind's measures in points and its title style.
struct KindMetrics {
    double body_height;
    double view_height;
    double leading;
    double trailing;
    double icon_size;
    double gap;
    double icon_only_width;
    // The row of the habitat's pebble table; none for the round kind (a circle).
    std::optional<std::size_t> pebble_row;
    // Large buttons start their content at the leading padding; the others centre it.
    bool left_aligned;
};
[[nodiscard]] const KindMetrics& metrics_of(ButtonKind kind);
[[nodiscard]] typography::TextStyle title_style(ButtonKind kind);
// The width a button of the kind needs for a title alone, before any button
// exists: paddings plus the title's width, rounded up, at least the kind's
// minimum (its body height).
[[nodiscard]] double fitting_width_of(ButtonKind kind, std::string_view title);

// What a button shows; compared as a whole.
struct ButtonContent {
    std::string title;
    std::optional<std::uint32_t> badge;
    std::optional<icons::Icon> icon;
    bool operator==(const ButtonContent&) const = default;
};

class PebbleButton : public focusable::Focusable {
  public:
    // A button of the kind sized to its content.
    static PebbleButton* make(QWidget* parent, ButtonKind kind, ButtonContent content);
    // A small button; the spoken text is its accessible name and, when the
    // title is empty or says something else, its tooltip.
    static PebbleButton* small(QWidget* parent, std::string title, std::optional<icons::Icon> icon,
                               std::string spoken);
    // A small button showing its icon alone (30 wide).
    static PebbleButton* icon_only(QWidget* parent, icons::Icon icon, std::string spoken);

    // Nothing when equal; otherwise rebuilds (the size stays the owner's).
    void set_content(ButtonContent content);
    // Nothing when unchanged; otherwise rebuilds and takes the new kind's size.
    void set_kind(ButtonKind kind);
    void set_enabled(bool enabled);
    void set_spoken(std::optional<std::string> spoken);
    // The accessible role (radio buttons and tabs of a choice).
    void set_role(QAccessible::Role role) { role_ = role; }

    // The width for a title of that width (owners lay rows out with it).
    [[nodiscard]] double width_with(double label_width) const;
    [[nodiscard]] double fitting_width() const;
    // Lays the skin and content out in the bounds.
    void layout_skin();
    // Remakes the icon and badge layers from the content, then restyles.
    void rebuild();
    // Repaints from the palette and lays out again.
    void restyle();

    [[nodiscard]] ButtonKind kind() const { return kind_; }
    [[nodiscard]] const ButtonContent& button_content() const { return content_; }
    [[nodiscard]] const skin::Skin& skin() const { return skin_; }
    [[nodiscard]] const skin::Line& title() const { return title_; }
    [[nodiscard]] const layer::Layer* icon_layer() const { return icon_layer_.get(); }
    [[nodiscard]] const layer::Layer* trailing_layer() const { return trailing_layer_.get(); }
    [[nodiscard]] const badge::BadgeLayers* badge() const { return badge_.get(); }
    // The token restyle painted the fill with.
    [[nodiscard]] palette::Token fill_token() const;

    [[nodiscard]] focusable::Spoken spoken() const override;

    // What owners set directly, then call rebuild (trailing_icon,
    // icon_only_content), restyle (selected, on_surface, clear_when_selected)
    // or layout_skin (shape, tilt).
    // Only the sign counts: the side the body turns toward under the pointer.
    double tilt = 1;
    bool icon_only_content = false;
    // The button stands on a Surface ground (round, secondary and small
    // buttons then fill with Paper).
    bool on_surface = false;
    // 0 to 2: the column of the habitat's pebble table, so that neighbours
    // get differently shaped pebbles.
    int shape = 0;
    bool selected = false;
    // A selected button shows neither fill nor cast (a choice's marker shows
    // through).
    bool clear_when_selected = false;
    std::optional<icons::Icon> trailing_icon;

  protected:
    PebbleButton(QWidget* parent, ButtonKind kind, ButtonContent content);
    void show_state() override;
    void frame_changed() override { layout_skin(); }

  private:
    [[nodiscard]] skin::Cast cast() const;
    [[nodiscard]] skin::Rim rim() const;
    void show_skin(bool animated);

    ButtonKind kind_;
    ButtonContent content_;
    std::optional<std::string> spoken_;
    QAccessible::Role role_ = QAccessible::Button;
    skin::Skin skin_;
    skin::Line title_;
    std::shared_ptr<layer::Layer> icon_layer_;
    std::shared_ptr<layer::Layer> trailing_layer_;
    std::unique_ptr<badge::BadgeLayers> badge_;
};

}  // namespace quenlo::ui::design::views::button
