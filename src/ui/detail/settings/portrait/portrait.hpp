#pragma once
// The creature kind's choice: a list of the kinds beside (or, when narrow,
// above) a stage, a pebble on which the chosen kind's portrait stands and
// breathes while it is shown. A change of kind or of theme squashes the
// stage once. Portraits come from the renderer's cache; a missing one is
// asked for and shows as soon as it arrives.
//
// The portrait stands on a widget of its own that paints the pebble's
// fill beneath it, opaque within the pebble's outline: its breath repaints
// that widget alone, none of the views it stands on (the pebble, the card,
// the page, the plate, the case and the window would otherwise each take
// a paint event five times a second).
//
//   KindsView kinds(pane, "Kind", chosen_key);
//   kinds.list().set_options(options);
//   kinds.list().set_action([sender](std::size_t i) { ... });
//   const double height = kinds.fit(pane_width);
//   kinds.stage()->set_kind(now);

#include <memory>
#include <optional>
#include <string>

#include "ui/design/palette.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"
#include "ui/detail/settings/touches.hpp"

namespace quenlo::ui::layer {
class ImageLayer;
class LayerHost;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::settings_page::portrait {

// Points.
inline constexpr double STAGE_WIDTH = 120;
inline constexpr double STAGE_HEIGHT = 148;
// From this width on the stage stands left of the list.
inline constexpr double WIDE = 340;
inline constexpr double LIST_X = 136;
inline constexpr double LIST_Y = 164;

class KindStage : public design::views::View {
  public:
    static KindStage* make(QWidget* parent, std::string kind);

    // Squashes once when the kind changed; shows its portrait when drawn.
    void set_kind(std::string kind);
    [[nodiscard]] const std::string& kind() const { return kind_; }
    void lay_out();
    void restyle();

    [[nodiscard]] bool breathing() const { return breathing_.has_value(); }
    [[nodiscard]] const layer::Layer& stage() const { return *stage_; }
    [[nodiscard]] const layer::ImageLayer& portrait() const { return *portrait_; }
    [[nodiscard]] const design::views::skin::Skin& skin() const { return skin_; }
    // The widget the portrait is painted on.
    [[nodiscard]] const layer::LayerHost& portrait_view() const { return *portrait_view_; }

  protected:
    void frame_changed() override { lay_out(); }
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    KindStage(QWidget* parent, std::string kind);
    void show_portrait();
    void sync_breath();
    QPointF place_portrait_view();

    design::views::skin::Skin skin_;
    std::shared_ptr<layer::Layer> stage_;
    layer::LayerHost* portrait_view_ = nullptr;
    std::shared_ptr<layer::ImageLayer> portrait_;
    std::string kind_;
    std::optional<std::string> theme_name_;
    std::optional<touches::Looping> breathing_;
};

// The height the kinds view takes at a width, and where its parts stand
// (top-left points): wide, the stage at the left and the list beside it;
// narrow, the list under the stage.
struct KindsLayout {
    QRectF stage;
    QRectF list;
    double height = 0;
    friend bool operator==(const KindsLayout&, const KindsLayout&) = default;
};
// `list_height` gives the list's height at a width.
[[nodiscard]] KindsLayout kinds_layout(double width,
                                       const std::function<double(double)>& list_height);

class KindsView {
  public:
    KindsView(QWidget* parent, std::string label, std::string kind);
    KindsView(const KindsView&) = delete;
    KindsView& operator=(const KindsView&) = delete;

    // Lays the view out at the width; gives its height.
    double fit(double width);

    [[nodiscard]] design::views::View* root() const { return root_; }
    [[nodiscard]] KindStage* stage() const { return stage_; }
    [[nodiscard]] design::views::option_list::OptionList& list() { return *list_; }

  private:
    design::views::View* root_;
    KindStage* stage_;
    std::unique_ptr<design::views::option_list::OptionList> list_;
};

}  // namespace quenlo::ui::settings_page::portrait
