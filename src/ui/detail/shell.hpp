#pragma once
// The detail window: one large frameless window that takes the keyboard,
// dressed as the current kind's habitat. A rounded case holds the scenery,
// a band with the creature's name and a close button, and a plate with the
// side navigation, a page header and the pages (settings, conversation,
// welcome). It grows out of a point above the creature and shrinks back into
// it; outside the case clicks go through to what lies below.
//
// Qt's text widgets cannot be scaled by a parent, so while the opening or
// closing frames play the window shows a picture of its content, scaled on
// a layer by the layer substrate's keyframes, and the live widgets come back
// when the frames end. Under reduced motion the picture fades in or out over
// 0.12 s instead; a habitat change fades the old look's picture away over the
// new one. The frames are computed ahead (design/opening) and the window is
// made large enough to hold the case through its overshoot and lean.
//
// On X11 it is a key panel (window/key_panel) at _NET_WM_STATE_ABOVE; while a
// welcome lets another program take the focus it drops that state and
// stacks as a normal window. Its input shape is the case's rectangle, and
// nothing while it closes; the server's implicit grab keeps a drag that began
// in the case until release. Losing the keyboard is WindowDeactivate
// (window/window_watch). The sky follows the clock on a coarse 60 s timer
// that the show makes and the closing deletes, so a hidden window holds none.
//
// The class is split by job: shell.cpp builds, shows, hides and places the
// window; shell_layout.cpp lays it out, restyles it and fills the
// navigation.

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The window's interface first: the pocket's headers it holds must come
// before Qt's keywords.
#include "ui/detail/window.hpp"
// clang-format off
#include "ui/detail/pages.hpp"
#include "ui/detail/geometry.hpp"
#include "ui/detail/scenery.hpp"
// clang-format on
#include <QImage>
#include <QPainterPath>
#include <QPointer>

#include "ui/design/opening.hpp"
#include "ui/window/x11.hpp"

class QTimer;
class QWidget;

namespace quenlo::ui::layer {
class LayerHost;
class ImageLayer;
class ShapeLayer;
}  // namespace quenlo::ui::layer
namespace quenlo::ui::key_panel {
class KeyPanel;
}
namespace quenlo::ui::design::views::pebble_view {
class Pebble;
}
namespace quenlo::ui::terrarium {
namespace band {
class Band;
}
namespace header {
class Header;
}
}  // namespace quenlo::ui::terrarium
namespace quenlo::ui::first_frame {
class FirstFrame;
}

namespace quenlo::ui::detail {

class Shell final : public DetailWindow {
  public:
    Shell(const i18n::Tr& tr, Handlers handlers);
    ~Shell() override;

    // The window (shell.cpp).
    bool visible() const override;
    bool closing() const override { return closing_; }
    bool is_key() const override;
    Place place() const override { return current_; }
    std::optional<module::ui::Page> current_page() const override;
    displays::Rect content_on_screen() const override;
    std::optional<displays::Rect> case_on_screen() const override;
    void show(Place place, double x, double y) override;
    void hide() override;
    bool escape() override;
    void follow_pointer() override;
    void set_places(std::span<const Place> places, const i18n::Tr& tr) override;
    void take_habitat(bool animate) override;
    void restring(const i18n::Tr& tr) override;
    bool lowered() const override { return lowered_; }
    void set_lowered(bool lowered) override;

    // The pages.
    bool is_editing() const override;
    bool pocket_pane_open() const override;
    void select_module(std::string_view id) override;
    bool is_listening() const override;
    void stop_listening() override;
    void render_settings(std::vector<Given> givens, InputPoster poster) override;
    void commit_typing() override;
    void render_pocket_editor(ui::pocket::edit::EditorData data,
                              ui::pocket::edit::EditorHooks hooks) override;
    void render_talk(const module::talk::Conversation& talk, const i18n::Tr& tr) override;
    void start_afresh() override;
    void mark_waiting(module::ui::Page page) override;
    ui::welcome::WelcomePage& welcome_page() override { return *welcome_; }

    // Shows a place without moving the window (shell_layout.cpp).
    void show_place(Place place);
    void layout();
    void restyle();
    void refresh_nav();
    void order_tabs();
    // Places the case over the anchor (a, b) on the visible frame.
    void place_over(const displays::Rect& visible, double a, double b);

    // What tests and the gallery look at.
    [[nodiscard]] key_panel::KeyPanel& panel() const { return *panel_; }
    [[nodiscard]] QWidget& stage() const { return *stage_; }
    [[nodiscard]] QWidget& case_view() const;
    [[nodiscard]] QWidget& plate() const;
    [[nodiscard]] terrarium::nav::Nav& nav() const { return *nav_; }
    [[nodiscard]] terrarium::band::Band& band() const { return *band_; }
    [[nodiscard]] terrarium::header::Header& header() const { return *header_; }
    [[nodiscard]] pages::Settings& settings() const { return *settings_; }
    [[nodiscard]] pages::Talk& talk() const { return *talk_; }
    [[nodiscard]] scenery::Scenery& scenery() const { return *scenery_; }
    [[nodiscard]] const std::vector<Place>& places() const { return places_; }
    [[nodiscard]] design::opening::Point anchor() const { return anchor_; }
    [[nodiscard]] const geometry::Box& case_box() const { return case_box_; }
    [[nodiscard]] const geometry::Insides& insides() const { return insides_; }
    [[nodiscard]] std::uint64_t generation() const { return generation_; }
    [[nodiscard]] bool has_clock() const { return clock_ != nullptr; }
    // The picture the frames play on, while they play.
    [[nodiscard]] bool playing() const;
    [[nodiscard]] layer::ImageLayer& picture() const { return *picture_; }
    [[nodiscard]] std::size_t layouts() const { return layouts_; }
    [[nodiscard]] const std::vector<x11::Box>& input_region() const { return input_; }
    // A picture of the live content, as the frames play it.
    [[nodiscard]] QImage content_picture() const;

  private:
    // Plays frames about the anchor on the content's picture; `done` runs
    // when they end, unless a later show or hide came.
    void play(const design::opening::Frames& frames, std::function<void()> done);
    // The reduced-motion road: the picture fades to the opacity.
    void fade(double to, std::function<void()> done);
    // The picture goes and the live content comes back.
    void go_live();
    // The picture's pixels go once nothing plays on it.
    void release_picture();
    void shape_case();
    // The plate's outline in its own points, top down.
    [[nodiscard]] QPainterPath plate_outline() const;
    // Tells the case where the plate's paper hides it.
    void cover_case();
    void apply_input();
    void start_clock();
    void follow_clock();
    [[nodiscard]] bool held(Place place) const;

    Handlers handlers_;
    std::unique_ptr<key_panel::KeyPanel> panel_;
    QWidget* stage_ = nullptr;            // the live content
    layer::LayerHost* shadow_ = nullptr;  // the case's shadow and rim
    std::shared_ptr<layer::ShapeLayer> outline_;
    std::shared_ptr<layer::ShapeLayer> shadow_shape_;
    layer::LayerHost* case_ = nullptr;
    std::unique_ptr<scenery::Scenery> scenery_;
    design::views::pebble_view::Pebble* plate_ = nullptr;
    QWidget* inner_ = nullptr;
    QWidget* separator_ = nullptr;
    std::shared_ptr<terrarium::nav::Nav> nav_;
    std::unique_ptr<terrarium::header::Header> header_;
    QWidget* pages_view_ = nullptr;
    std::unique_ptr<pages::Settings> settings_;
    std::unique_ptr<pages::Talk> talk_;
    std::unique_ptr<pages::Welcome> welcome_;
    std::unique_ptr<terrarium::band::Band> band_;
    layer::LayerHost* lift_ = nullptr;  // the picture while the frames play
    std::shared_ptr<layer::ImageLayer> picture_;
    std::unique_ptr<first_frame::FirstFrame> first_frame_;

    std::vector<Place> places_{Place::Settings};
    std::string talk_title_;
    std::string band_name_;
    design::opening::Point anchor_{430, -10};
    geometry::Box case_box_;  // in the window, y up
    geometry::Insides insides_;
    std::uint64_t generation_ = 0;
    QTimer* clock_ = nullptr;
    bool lowered_ = false;
    Place current_ = Place::Settings;
    bool closing_ = false;
    // The byte of the place the last opening asked for: its page takes the
    // keyboard once the live content is back.
    std::optional<Place> focus_after_;
    bool header_shown_ = false;
    bool nav_shown_ = false;
    std::size_t layouts_ = 0;
    std::vector<x11::Box> input_;
    // The Tab stops as last put in order.
    std::vector<QPointer<QWidget>> tab_stops_;
};

}  // namespace quenlo::ui::detail
