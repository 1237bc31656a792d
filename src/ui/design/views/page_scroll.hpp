#pragma once
// The scrolling page and its pieces: the scroll area that tells its owner
// when it scrolled, and the edge fade that shows an edge fading only while
// more content lies beyond it.

#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "ui/design/palette.hpp"

namespace quenlo::ui::layer {
class GradientLayer;
}

class QScrollBar;

namespace quenlo::ui::design::views::page_scroll {

// A scroll area with an optional scroll callback, run (through a shared
// copy, so it may replace itself) whenever the visible part moves.
class PageScroller : public QScrollArea {
  public:
    explicit PageScroller(QWidget* parent = nullptr);
    void set_on_scroll(std::function<void()> callback);

  private:
    void reflect();
    // The hover follows the content that moved under the pointer, once
    // the scroll's events have run.
    void hover_again_later();
    void hover_again();
    std::shared_ptr<const std::function<void()>> on_scroll_;
    bool hover_queued_ = false;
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

// The scrolling page of the larger views (settings, conversation, welcome,
// side navigation, sheets, popovers). Its owner fills `document()` with
// widgets laid out from the top for the page's width, then calls `finish`
// with the content's height. The page fades its top and bottom edges where
// content goes on beyond them, tells its owner when it must be rebuilt (a
// size change of a point or more, a palette or appearance change; while
// hidden, once when shown again) and, when asked, each time it scrolls.
//
// The fade is painted over the content, not through it: a strip at each
// fading edge paints the backdrop's colour, opaque at the edge and clear a
// fade's height in. Over the plain backdrop a page stands on, that is the
// picture of the content faded out toward it, and a change of the content
// repaints only itself (an opacity mask over the viewport would draw the
// whole viewport again for each change, a breathing portrait's or a mote's
// beside it).
//
//   auto* page = PageScroll::make(window, {0, 0, 480, 600});
//   page->set_changed([weak = QPointer(pane)] { if (weak) weak->rebuild(); });
//   page->set_edge_fade(24);
//   ... children of page->document() ... page->finish(content_height);
class PageScroll : public QWidget {
  public:
    static PageScroll* make(QWidget* parent, const QRectF& frame);

    // Run (through a second reference) when the page must be rebuilt.
    void set_changed(std::function<void()> changed);
    // Run after each scroll.
    void set_scrolled(std::function<void()> scrolled);
    // The document becomes as high as the content, at least the visible height.
    void finish(double content_height);
    // More than half a point of content lies below the visible part.
    [[nodiscard]] bool more_below() const;
    // Fades the edges over this height (points) toward the backdrop the
    // page stands on; 0 or less fades nothing.
    void set_edge_fade(double height, palette::Token backdrop = palette::Token::Paper);
    // Removes everything the owner put in the document.
    void clear();

    [[nodiscard]] PageScroller* scroller() const { return scroller_; }
    [[nodiscard]] QWidget* document() const { return document_; }
    // The opacity mask of the edge fade, none without one.
    [[nodiscard]] std::optional<Fade> fade() const;
    // The strips painting the fade over the top and bottom edges (hidden
    // while that edge does not fade), null without a fade.
    [[nodiscard]] QWidget* top_strip() const { return strips_[0]; }
    [[nodiscard]] QWidget* bottom_strip() const { return strips_[1]; }

  protected:
    explicit PageScroll(QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void tell();
    void paint();
    void fit_document();

    PageScroller* scroller_ = nullptr;
    QWidget* document_ = nullptr;
    QSizeF size_;
    std::shared_ptr<const std::function<void()>> changed_;
    std::shared_ptr<const std::function<void()>> scrolled_;
    std::optional<palette::Palette> built_with_;
    bool stale_ = false;
    double fade_height_ = 0;
    // What the owner last finished with: the document never stands taller
    // than it or the visible height.
    double content_height_ = 0;
    palette::Token backdrop_ = palette::Token::Paper;
    std::array<QPointer<QWidget>, 2> strips_;
};

// A slim scroller that stays out of the way: a rounded handle in soft ink
// on no track, without arrows; `end_margin` (pixels) keeps it clear of its
// page's ends (a rounded corner's curve).
void style_scroller(QScrollBar& bar, const palette::Palette& palette, int end_margin = 2);

// Two palettes paint alike: habitats equal by content, the same theme, sky
// phase and appearance.
[[nodiscard]] bool same(const palette::Palette& a, const palette::Palette& b);

}  // namespace quenlo::ui::design::views::page_scroll
