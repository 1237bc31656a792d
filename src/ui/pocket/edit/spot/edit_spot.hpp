#pragma once
// The one view of every mark of the in-place editor: the frame around each
// card, the free places, the remove, tag and resize buttons, the sunken place
// of a lifted card, placeholder cards, the bar's pocket pills and the card
// picker's rows. What it draws and how it answers comes from its `SpotKind`;
// it knows nothing of cards or grids. A click is a press and a release
// inside without the drag callback taking over; a held Space or Return
// presses once, on key up. A mark takes the keyboard focus only from the
// keyboard (Tab, or its owner's `setFocus`), never from a click. Marks that
// are not pressable let the pointer through to what lies beneath them, while
// the marks inside a Plain container still get theirs.
//
//   auto* pill = EditSpot::make(bar, {Kind::Pill, chosen, false});
//   pill->set_label("Work");
//   pill->set_action([weak] { ... });
//   pill->set_frame({x, y, pill->pill_width(), 26});

#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/design/views/view.hpp"
#include "ui/pocket/edit/spot/spot_kind.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer

namespace quenlo::ui::design::views::text_lines {
class Text;
}

namespace quenlo::ui::pocket::edit::spot {

class EditSpot : public design::views::View {
  public:
    // The drag callback: the phase, the pointer in the window's coordinates
    // (top-left points) and the event's time in seconds; answers whether the
    // drag has taken the press over (only the Moved answer counts).
    using Drag = std::function<bool(Press, QPointF, double)>;

    static EditSpot* make(QWidget* parent, SpotKind kind);
    ~EditSpot() override;

    // Each setter restyles only when the value changes.
    void set_kind(SpotKind kind);
    // Overrides the habitat's outline of Outline, Ghost and Hollow marks.
    void set_radii(const design::pebble::Radii& radii);
    // The editor's keyboard focus rests here.
    void set_current(bool current);
    void set_label(std::string label);
    void set_row(SpotRow row);
    void set_action(std::function<void()> action);
    // Only the bar's pills have one: run on the press of a double click.
    void set_double(std::function<void()> action);
    void set_drag(Drag drag);
    // Puts the layer on top of the mark's own drawing (dropped at the next restyle).
    void add_glyph(std::shared_ptr<layer::Layer> glyph);
    // Runs the press callback through a second reference (it may replace itself).
    void fire();
    // The width a Pill needs for its label, at most PILL_MOST: a longer
    // label is shown cut with "…", and the bar (and the editor around it)
    // never grows with a name.
    [[nodiscard]] double pill_width() const;
    static constexpr double PILL_MOST = 200;
    void restyle();
    // Shows hover, press and focus without the pointer or the keys
    // (pictures of each state).
    void show_as(design::views::skin::Flags flags);

    [[nodiscard]] SpotKind kind() const { return kind_; }
    [[nodiscard]] bool pressable() const { return spot::pressable(kind_); }
    [[nodiscard]] const std::string& label() const { return label_; }
    [[nodiscard]] const SpotRow& row() const { return row_; }
    [[nodiscard]] bool current() const { return current_; }
    [[nodiscard]] design::views::skin::Flags state() const;
    [[nodiscard]] bool dragging() const { return dragging_; }
    [[nodiscard]] int restyles() const { return restyles_; }
    [[nodiscard]] const layer::ShapeLayer& fill() const { return *fill_; }
    [[nodiscard]] const layer::ShapeLayer& rim() const { return *rim_; }
    [[nodiscard]] const layer::ShapeLayer& shadow() const { return *shadow_; }
    [[nodiscard]] const layer::ShapeLayer& face() const { return *face_; }
    [[nodiscard]] const layer::Layer* glyph() const { return glyph_.get(); }

  protected:
    EditSpot(QWidget* parent, SpotKind kind);
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void frame_changed() override { restyle(); }
    [[nodiscard]] QAccessibleInterface* make_accessible() override;

  private:
    struct RowParts;
    void set_hover(bool on);
    void set_pressed(bool on);
    void set_focused(bool on);
    void take_kind();
    void draw_plus(double w, double h);
    void draw_outline(double w, double h);
    void draw_round(double w, double h);
    void draw_pill(double w, double h);
    void draw_entry(double w, double h);
    void draw_ghost(double w, double h);
    void draw_grip(double w, double h);
    void draw_hollow(double w, double h);
    // A press on a mark that takes none goes to what lies beneath.
    bool pass_through(QEvent* event);

    std::shared_ptr<layer::ShapeLayer> fill_;
    std::shared_ptr<layer::ShapeLayer> rim_;
    std::shared_ptr<layer::ShapeLayer> shadow_;
    std::shared_ptr<layer::ShapeLayer> face_;
    std::unique_ptr<design::views::skin::Line> label_line_;
    std::unique_ptr<RowParts> parts_;
    std::shared_ptr<layer::Layer> glyph_;
    std::string label_;
    using Action = std::shared_ptr<const std::function<void()>>;
    Action action_;
    Action double_;
    std::shared_ptr<const Drag> drag_;
    std::optional<design::pebble::Radii> radii_;
    SpotRow row_;
    SpotKind kind_;
    bool hover_ = false;
    bool pressed_ = false;
    bool focused_ = false;
    bool current_ = false;
    bool dragging_ = false;
    // The press under way came from the keys.
    bool key_press_ = false;
    // The keyboard was here when the window last went inactive.
    bool keyboard_here_ = false;
    int restyles_ = 0;
    QPointer<QWidget> passed_to_;
};

}  // namespace quenlo::ui::pocket::edit::spot
