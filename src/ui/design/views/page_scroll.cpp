/*
 * Runs a scroll area over a tall document and paints fading strips where content goes on past an
 * edge. A scrollbar's move calls the scroller's callback, which repaints the strips and then tells
 * the owner; a resize or a palette change goes through `tell`, which waits while the page is
 * hidden. Strips, `fade` and the gradient mask all take their numbers from `scrolled_of` and
 * `fade_of`, so they agree on when an edge fades. The order for an owner is `make`, fill the
 * document, then `finish`, whose height and palette later resizes and shows rely on.
 */
#include "ui/design/views/page_scroll.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "ui/layer/gradient_layer.hpp"
#include "ui/layer/transaction.hpp"

namespace quenlo::ui::design::views::page_scroll {

namespace {

// One edge's strip of the fade, over the content: the backdrop's colour
// from `edge` opacity at the edge to none `reach` points in. It takes no
// pointer, no keyboard and no part in what assistive technologies read.
class FadeStrip final : public QWidget {
  public:
    // Starts hidden, so nothing is painted before the first `follow` has given it a place and a
    // colour.
    FadeStrip(QWidget* parent, bool top) : QWidget(parent), top_(top) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    // Stands over the viewport's edge for a fade of `reach` points whose
    // opacity at the edge is `edge` (0 hides it); repaints only on a change.
    void follow(const QSize& viewport, double reach, double edge, const QColor& colour) {
        // Written as negations so that a NaN opacity or reach hides the strip too.
        if (!(edge > 0) || !(reach > 0)) {
            hide();
            return;
        }
        // Widgets stand on whole pixels but the reach may be fractional, so the strip is rounded
        // outward. With a 600 high viewport and a reach of 24.5, the bottom fade begins at 575.5:
        // the strip stands at 575, is 25 high, and `start_` keeps the 0.5 left over for the
        // gradient.
        const int h = viewport.height();
        const double from = top_ ? 0 : h - reach;
        const int y = top_ ? 0 : static_cast<int>(std::floor(from));
        const int bottom = top_ ? static_cast<int>(std::ceil(reach)) : h;
        const QRect place(0, y, viewport.width(), std::max(bottom - y, 1));
        // Must be worked out before the fields below are overwritten, as it compares the new
        // values with those of the last paint.
        const bool same = place == geometry() && reach == reach_ && edge == edge_ &&
                          colour == colour_ && from - y == start_;
        reach_ = reach;
        edge_ = edge;
        colour_ = colour;
        start_ = from - y;
        setGeometry(place);
        // A move or resize alone would not repaint for a new colour or opacity, hence the explicit
        // update.
        if (!same) {
            update();
        }
        show();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        QColor edge = colour_;
        // Multiplied by the colour's own alpha, so a translucent backdrop never paints stronger
        // than it is.
        edge.setAlphaF(static_cast<float>(edge_ * colour_.alphaF()));
        QColor clear = colour_;
        clear.setAlpha(0);
        // From the edge inward: the top strip's edge is its top, the bottom's its bottom.
        QLinearGradient ramp(0, top_ ? 0 : start_ + reach_, 0, top_ ? reach_ : start_);
        ramp.setColorAt(0, edge);
        ramp.setColorAt(1, clear);
        painter.fillRect(event->rect(), ramp);
    }

  private:
    bool top_;
    double reach_ = 0;
    double edge_ = 0;
    double start_ = 0;
    QColor colour_;
};

}  // namespace

PageScroller::PageScroller(QWidget* parent) : QScrollArea(parent) {
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        // The callback runs at once, within the scroll, while the hover waits for the event loop,
        // when the content has taken its new place.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            reflect();
            hover_again_later();
        });
    }
}

void PageScroller::hover_again_later() {
    // Several scroll steps before the event loop turns share one queued hover update.
    if (hover_queued_) {
        return;
    }
    hover_queued_ = true;
    // With `this` as the context, the call is dropped if the scroller is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the call, so a scroll caused by the hover itself can queue another round.
        hover_queued_ = false;
        hover_again();
    });
}

void PageScroller::hover_again() {
    // Qt moves the hover only when the pointer moves: after the content
    // moved under a still pointer, the window is told of a move where the
    // pointer stands, so the row now under it is the one hovered. A held
    // button keeps its press where it began.
    QWindow* shown = window() != nullptr ? window()->windowHandle() : nullptr;
    // There is no window handle until the native window exists, and then there is nothing to send
    // the move to.
    if (shown == nullptr || !isVisible() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        return;
    }
    const QPoint global = QCursor::pos();
    // A pointer outside the visible part hovers nothing that scrolled.
    if (!viewport()->rect().contains(viewport()->mapFromGlobal(global))) {
        return;
    }
    const QPointF local = shown->mapFromGlobal(QPointF(global));
    QMouseEvent move(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton, Qt::NoButton,
                     QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(shown, &move);
}

void PageScroller::set_on_scroll(std::function<void()> callback) {
    // An empty function is stored as null, so `reflect` has a single test to make.
    on_scroll_ =
        callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr;
}

void PageScroller::reflect() {
    // The local copy keeps the running function alive if it calls `set_on_scroll`.
    if (const auto held = on_scroll_) {
        (*held)();
    }
}

Scrolled scrolled_of(const QScrollArea& scroll) {
    const QWidget* viewport = scroll.viewport();
    const QWidget* document = scroll.widget();
    // A scroll area without a widget counts as having no content, so nothing lies below.
    return {static_cast<double>(viewport->width()), static_cast<double>(viewport->height()),
            static_cast<double>(scroll.verticalScrollBar()->value()),
            document ? static_cast<double>(document->height()) : 0.0};
}

Fade fade_of(const Scrolled& page, double fade_height) {
    // At least 1, so a page not yet laid out does not divide by zero.
    const double h = std::max(page.height, 1.0);
    double f = fade_height / h;
    // A fade of 24 on a height of 600 gives 0.04, so the stops are 0, 0.04, 0.96 and 1. On a
    // height of 40 it would be 0.6 and is cut to 0.45, which keeps the two inner stops in order.
    // NaN is tested first because `std::min` would let it through.
    f = std::isnan(f) ? 0.45 : std::min(f, 0.45);
    Fade fade;
    fade.frame = {0, 0, page.width, h};
    // With a height of 600 and content of 1000, offset 0 gives 1, 1, 1, 0 (the bottom fades) and
    // offset 400 gives 0, 1, 1, 1 (the top fades).
    fade.alphas = {page.offset > 0.5 ? 0.0 : 1.0, 1, 1,
                   page.content - page.offset - h > 0.5 ? 0.0 : 1.0};
    fade.locations = {0, f, 1 - f, 1};
    return fade;
}

void paint_fade(const Scrolled& page, layer::GradientLayer* mask, double fade_height) {
    if (!mask) {
        return;
    }
    const Fade fade = fade_of(page, fade_height);
    layer::quietly([&] {
        mask->set_frame(fade.frame);
        layer::Colors colours;
        for (double a : fade.alphas) {
            QColor black(Qt::black);
            black.setAlphaF(static_cast<float>(a));
            colours.push_back(black);
        }
        mask->set_colors(std::move(colours));
        mask->set_locations({fade.locations.begin(), fade.locations.end()});
        // Unit y 1 is the top in a y-up space and the bottom in a y-down one.
        const bool y_up = mask->parent() == nullptr || mask->parent_y_up();
        mask->set_points(y_up ? QPointF(0.5, 1) : QPointF(0.5, 0),
                         y_up ? QPointF(0.5, 0) : QPointF(0.5, 1));
    });
}

void paint_fade(const QScrollArea& scroll, layer::GradientLayer* mask, double fade_height) {
    paint_fade(scrolled_of(scroll), mask, fade_height);
}

PageScroll::PageScroll(QWidget* parent) : QWidget(parent) {}

PageScroll* PageScroll::make(QWidget* parent, const QRectF& frame) {
    auto* page = new PageScroll(parent);
    page->setGeometry(frame.toAlignedRect());
    // Keeps the unrounded size: a frame 480.5 wide at x 0 becomes a widget 481 wide, and the first
    // resize event, only 0.5 away, asks for no rebuild.
    page->size_ = frame.size();
    page->scroller_ = new PageScroller(page);
    page->scroller_->setGeometry(page->rect());
    page->scroller_->setFrameShape(QFrame::NoFrame);
    page->scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page->scroller_->setWidgetResizable(false);
    page->scroller_->viewport()->setAutoFillBackground(false);
    page->scroller_->setAutoFillBackground(false);
    page->document_ = new QWidget;
    page->document_->resize(page->scroller_->viewport()->width(), 0);
    // The scroll area takes ownership of the document and turns its background filling on, so
    // turning that off has to come afterwards.
    page->scroller_->setWidget(page->document_);
    // The scroll area paints its widget's background; the page shows what
    // lies behind it.
    page->document_->setAutoFillBackground(false);
    // Installed once the document exists, as the filter resizes it.
    page->scroller_->viewport()->installEventFilter(page);
    // The strips are painted before the owner is told, so its callback finds them matching the new
    // position.
    page->scroller_->set_on_scroll([weak = QPointer<PageScroll>(page)] {
        if (!weak) {
            return;
        }
        weak->paint();
        if (const auto keep = weak->scrolled_) {
            (*keep)();
        }
    });
    style_scroller(*page->scroller_->verticalScrollBar(), palette::for_view(page));
    // Handle colour and strips follow the palette even while hidden; only the owner's rebuild is
    // put off by `tell`.
    palette::watch(page, [page] {
        style_scroller(*page->scroller_->verticalScrollBar(), palette::for_view(page));
        page->paint();
        page->tell();
    });
    return page;
}

void PageScroll::set_changed(std::function<void()> changed) {
    changed_ =
        changed ? std::make_shared<const std::function<void()>>(std::move(changed)) : nullptr;
}

void PageScroll::set_scrolled(std::function<void()> scrolled) {
    scrolled_ =
        scrolled ? std::make_shared<const std::function<void()>>(std::move(scrolled)) : nullptr;
}

void PageScroll::tell() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    // Cleared before the callback, so a request put off during the rebuild is not lost.
    stale_ = false;
    if (const auto keep = changed_) {
        (*keep)();
    }
}

void PageScroll::finish(double content_height) {
    // Remembered for `showEvent`, which compares it with the palette in force when the page is
    // shown again.
    built_with_ = palette::for_view(this);
    content_height_ = content_height;
    fit_document();
    paint();
}

void PageScroll::fit_document() {
    const QWidget* viewport = scroller_->viewport();
    // In a viewport 600 high, content of 250 gives a document of 600, and content of 900.2 gives
    // 901: rounding up keeps the last fraction reachable.
    document_->resize(viewport->width(),
                      static_cast<int>(std::ceil(
                          std::max(content_height_, static_cast<double>(viewport->height())))));
}

bool PageScroll::more_below() const {
    const Scrolled s = scrolled_of(*scroller_);
    return s.content - s.offset - s.height > 0.5;
}

void PageScroll::set_edge_fade(double height, palette::Token backdrop) {
    fade_height_ = height;
    backdrop_ = backdrop;
    if (height <= 0) {
        for (QPointer<QWidget>& strip : strips_) {
            // Deleted at once rather than later, so `fade` reports none as soon as this returns.
            delete strip.data();
            strip.clear();
        }
        return;
    }
    if (!strips_[0]) {
        // Children of the viewport, not of the document, so they stay at the edges while the
        // document moves beneath them and `clear` leaves them alone.
        strips_ = {new FadeStrip(scroller_->viewport(), true),
                   new FadeStrip(scroller_->viewport(), false)};
    }
    paint();
}

std::optional<Fade> PageScroll::fade() const {
    if (fade_height_ <= 0 || !strips_[0]) {
        return std::nullopt;
    }
    return fade_of(scrolled_of(*scroller_), fade_height_);
}

void PageScroll::paint() {
    const auto f = fade();
    if (!f) {
        return;
    }
    // The mask's opacity at an edge is the content's there: the strip
    // covers the rest with the backdrop.
    const QSize viewport = scroller_->viewport()->size();
    // Turns the relative stop back into points, so the 45 % limit holds for the strips too: 0.04
    // of 600 is 24 again.
    const double reach = f->locations[1] * f->frame.height();
    const QColor colour = palette::for_view(this).color(backdrop_);
    // Above the document; raised only when they are not (a raise repaints).
    const QObjectList& order = scroller_->viewport()->children();
    // Qt paints later children over earlier ones, so a strip listed before the document would lie
    // beneath it.
    for (const QPointer<QWidget>& strip : strips_) {
        if (order.indexOf(strip.data()) < order.indexOf(document_)) {
            strip->raise();
        }
    }
    // The strip's opacity is the complement of the mask's: an alpha of 0 at the edge means a fully
    // opaque strip, and 1 hides it.
    static_cast<FadeStrip*>(strips_[0].data())->follow(viewport, reach, 1 - f->alphas[0], colour);
    static_cast<FadeStrip*>(strips_[1].data())->follow(viewport, reach, 1 - f->alphas[3], colour);
}

void PageScroll::clear() {
    // Direct children are enough, since each takes its own descendants along.
    for (QWidget* child : document_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Hidden now because the deletion waits for the event loop; that wait lets a child clear
        // the page from its own handler.
        child->hide();
        child->deleteLater();
    }
}

bool PageScroll::eventFilter(QObject* watched, QEvent* event) {
    // The document follows the visible width (a scroller coming or going
    // changes it) and, as a short content fills it, the visible height: a
    // page that shrank shows no scroller for what is only empty room.
    if (watched == scroller_->viewport() && event->type() == QEvent::Resize) {
        fit_document();
        paint();
    }
    return QWidget::eventFilter(watched, event);
}

void PageScroll::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scroller is resized before `tell`, so a rebuild lays out for the new width.
    scroller_->setGeometry(rect());
    const QSizeF now = event->size();
    const bool moved =
        std::abs(now.width() - size_.width()) >= 1 || std::abs(now.height() - size_.height()) >= 1;
    size_ = now;
    if (moved) {
        tell();
    }
}

void PageScroll::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Before the first `finish` there is no palette to compare, so only a request put off while
    // hidden counts.
    if (stale_ || (built_with_ && !same(*built_with_, palette::for_view(this)))) {
        tell();
    }
}

void style_scroller(QScrollBar& bar, const palette::Palette& palette, int end_margin) {
    const QColor handle = palette.color(palette::Token::InkSoft, 0.35);
    // `%1` is the handle's colour, named with its alpha so the translucency survives in the style
    // sheet; `%2` is used twice, for the top and bottom margins, and is never negative.
    bar.setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 8px; background: transparent; "
                                     "margin: %2px 1px %2px 1px; }"
                                     "QScrollBar::handle:vertical { background: %1; "
                                     "border-radius: 3px; min-height: 24px; }"
                                     "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                                     "QScrollBar::add-page, QScrollBar::sub-page { background: "
                                     "transparent; }")
                          .arg(handle.name(QColor::HexArgb))
                          .arg(std::max(end_margin, 0)));
}

bool same(const palette::Palette& a, const palette::Palette& b) {
    // Both habitats must be set, as they are compared by content through their pointers; themes
    // are compared by name alone.
    return *a.habitat == *b.habitat && a.theme_tokens().name == b.theme_tokens().name &&
           a.phase == b.phase && a.mode == b.mode;
}

}  // namespace quenlo::ui::design::views::page_scroll
