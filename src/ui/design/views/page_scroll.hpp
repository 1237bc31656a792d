#pragma once
// The page scroller's pieces shared by scrolling pages: the scroll area
// that tells its owner when it scrolled, and the edge fade that shows an
// edge fading only while more content lies beyond it.

#include <QRectF>
#include <QScrollArea>
#include <array>
#include <functional>
#include <memory>

namespace quenlo::ui::layer {
class GradientLayer;
}

namespace quenlo::ui::design::views::page_scroll {

// A scroll area with an optional scroll callback, run (through a shared
// copy, so it may replace itself) whenever the visible part moves.
class PageScroller : public QScrollArea {
  public:
    explicit PageScroller(QWidget* parent = nullptr);
    void set_on_scroll(std::function<void()> callback);

  private:
    void reflect();
    std::shared_ptr<const std::function<void()>> on_scroll_;
};

// Where a page stands: the visible height and width, how far it is
// scrolled from the top and how tall its content is (points).
struct Scrolled {
    double width = 0;
    double height = 0;
    double offset = 0;
    double content = 0;
};
[[nodiscard]] Scrolled scrolled_of(const QScrollArea& scroll);

// The fade mask for a page: black with these alphas at these locations,
// from the top edge to the bottom edge.
struct Fade {
    QRectF frame;
    std::array<double, 4> alphas{};
    std::array<double, 4> locations{};
};
// The top fades while the page is scrolled more than half a point, the
// bottom while more than half a point of content lies below; each fade
// covers at most 45 % of the height.
[[nodiscard]] Fade fade_of(const Scrolled& page, double fade_height);

// Paints the fade into the mask without animation; nothing without a mask.
// The gradient runs from the top edge down in the mask's own orientation.
void paint_fade(const Scrolled& page, layer::GradientLayer* mask, double fade_height);
void paint_fade(const QScrollArea& scroll, layer::GradientLayer* mask, double fade_height);

}  // namespace quenlo::ui::design::views::page_scroll
