#pragma once
// The bubble's window and drawing: a transparent, frameless window whose
// layers draw the paper (cast, the dark appearance's rim, the body with its
// tail toward the tip), the words, the typing hint and its three hopping
// dots, and which holds the answer buttons. A press on the words runs the
// press action; with buttons only they take presses. Points, y up; the body
// stands 8 points in from the sides and the top, 16 above the bottom.

#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/creature/bubble/bubble.hpp"
#include "ui/creature/bubble/layout.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::ui::layer {
class Layer;
class ShapeLayer;
}  // namespace quenlo::ui::layer
namespace quenlo::ui::design::views::text_lines {
class Text;
}
namespace quenlo::ui::design::views::button {
class PebbleButton;
}

namespace quenlo::ui::speech {

// The old shape a new one grows from: the body and the tip, in the view.
struct Grow {
    QRectF body;
    QPointF tip;
};

// The body's outline and the rim's one point outside it, tails toward the tip.
struct Shapes {
    QPainterPath body;
    QPainterPath rim;
};
[[nodiscard]] Shapes shapes(const QRectF& body, QPointF tip);

class SpeechView final : public layer::LayerHost {
  public:
    explicit SpeechView(std::function<void()> press);
    ~SpeechView() override;

    // Words or a question (typing none) or the typing indicator (its hint lines).
    void set_state(Layout layout, std::optional<std::vector<QString>> typing);
    [[nodiscard]] const std::optional<Layout>& layout() const { return layout_; }
    [[nodiscard]] const std::optional<std::vector<QString>>& typing() const { return typing_; }
    void set_tip(QPointF tip) { tip_ = tip; }
    [[nodiscard]] QPointF tip() const { return tip_; }
    // The body in the view: (8, 16, layout width, layout height).
    [[nodiscard]] QRectF body() const;

    // Draws the state; grows out of the old shape when given.
    void dress(std::optional<Grow> grow);
    // Removes the answer buttons; whether there were any.
    bool remove_buttons();
    // One pebble button per answer in a row along the bottom; widens and
    // heightens the layout to hold them.
    void add_buttons(std::vector<speech::Button> answers);
    // The same labels with new actions: the buttons stay as they are.
    void set_actions(std::vector<speech::Button> answers);
    [[nodiscard]] std::vector<std::string> labels() const;
    [[nodiscard]] const std::vector<design::views::button::PebbleButton*>& buttons() const {
        return views_;
    }
    // Fades each button in (after a grow).
    void fade_buttons_in();
    // Stops the dots (a hidden bubble runs no animation).
    void still_dots();
    // Where the window takes the pointer: the buttons, else the body;
    // nothing while clicks pass through.
    void set_ignores_mouse(bool ignore);
    [[nodiscard]] bool ignores_mouse() const { return ignores_; }

    // What the come-out and hide animate: everything the view draws.
    [[nodiscard]] layer::Layer& content() const { return *content_; }
    [[nodiscard]] layer::ShapeLayer& cast() const { return *cast_; }
    [[nodiscard]] layer::ShapeLayer& rim() const { return *rim_; }
    [[nodiscard]] layer::ShapeLayer& paper() const { return *body_; }
    [[nodiscard]] const design::views::text_lines::Text& words() const { return *words_; }
    [[nodiscard]] const design::views::text_lines::Text& hint() const { return *hint_; }
    [[nodiscard]] layer::Layer& dot(std::size_t i) const { return *dots_[i]; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Shown {
        std::string label;
        design::views::button::PebbleButton* view;
        std::function<void()> action;
        double x = 0;  // the frame's left and width in the view
        double width = 0;
    };
    void make_paper();
    void follow_pointer();
    void restyle();

    std::function<void()> press_;
    std::optional<Layout> layout_;
    std::optional<std::vector<QString>> typing_;
    QPointF tip_;
    std::shared_ptr<layer::Layer> content_;
    std::shared_ptr<layer::ShapeLayer> cast_;
    std::shared_ptr<layer::ShapeLayer> rim_;
    std::shared_ptr<layer::ShapeLayer> body_;
    std::unique_ptr<design::views::text_lines::Text> words_;
    std::unique_ptr<design::views::text_lines::Text> hint_;
    std::vector<std::shared_ptr<layer::Layer>> dots_;
    std::vector<Shown> buttons_;
    std::vector<design::views::button::PebbleButton*> views_;
    bool made_ = false;
    bool ignores_ = true;
};

}  // namespace quenlo::ui::speech
