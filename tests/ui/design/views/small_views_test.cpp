/*
 * Checks the small helpers around a scrolling page: the fade at its edges, the scroller that
 * reports its movement, the filter that keeps web links, and a view placed by its frame. The fade
 * is tested first as plain numbers, from page measures to stops, and then as painted on a gradient
 * mask.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "ui/design/views/links.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/top_down_view.hpp"
#include "ui/layer/gradient_layer.hpp"

namespace quenlo::ui::design::views {
namespace {

using page_scroll::Fade;
using page_scroll::Scrolled;

TEST(EdgeFade, AnEdgeFadesOnlyWhileContentLiesBeyondIt) {
    struct Case {
        const char* name;
        // In order: width, height, offset and content height.
        Scrolled page;
        double fade;
        // Top to bottom, 0 is faded out and 1 is opaque. The outer two depend on the page; the
        // inner two stay 1.
        std::array<double, 4> alphas;
        // The fade as a share of the view's height: 20 / 100 = 0.2. It stops at 0.45, so that 500
        // / 100 leaves the two fades apart, and a height of 0 counts as 1.
        double f;
    };
    // Up to half a point beyond an edge counts as nothing: 100.5 - 100 leaves the bottom opaque,
    // 100.6 - 100 fades it.
    const Case cases[] = {
        {"at the top of a long page", {200, 100, 0, 300}, 20, {1, 1, 1, 0}, 0.2},
        {"scrolled half a point", {200, 100, 0.5, 300}, 20, {1, 1, 1, 0}, 0.2},
        {"scrolled into the middle", {200, 100, 40, 300}, 20, {0, 1, 1, 0}, 0.2},
        {"at the bottom", {200, 100, 200, 300}, 20, {0, 1, 1, 1}, 0.2},
        {"content half a point longer", {200, 100, 0, 100.5}, 20, {1, 1, 1, 1}, 0.2},
        {"content 0.6 point longer", {200, 100, 0, 100.6}, 20, {1, 1, 1, 0}, 0.2},
        {"a fade taller than the view", {200, 100, 10, 300}, 500, {0, 1, 1, 0}, 0.45},
        {"a view of no height", {200, 0, 0, 10}, 0.2, {1, 1, 1, 0}, 0.2},
        {"no fade asked", {200, 100, 10, 300}, 0, {0, 1, 1, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fade fade = page_scroll::fade_of(c.page, c.fade);
        EXPECT_EQ(fade.alphas, c.alphas);
        EXPECT_NEAR(fade.locations[1], c.f, 1e-12);
        EXPECT_NEAR(fade.locations[2], 1 - c.f, 1e-12);
        EXPECT_EQ(fade.locations[0], 0);
        EXPECT_EQ(fade.locations[3], 1);
        EXPECT_EQ(fade.frame.height(), std::max(c.page.height, 1.0));
    }
}

TEST(EdgeFade, PaintsTheMaskTopDownInItsOwnOrientation) {
    page_scroll::paint_fade(Scrolled{}, nullptr, 10);  // no mask: nothing
    auto parent = layer::Layer::make();
    auto mask = layer::GradientLayer::make();
    parent->add(mask);
    page_scroll::paint_fade({120, 80, 5, 400}, mask.get(), 16);
    const auto& m = mask->model();
    EXPECT_EQ(m.frame(), QRectF(0, 0, 120, 80));
    ASSERT_EQ(m.colors.size(), 4u);
    EXPECT_EQ(m.colors[0].alpha(), 0);
    EXPECT_EQ(m.colors[1], QColor(Qt::black));
    EXPECT_EQ(m.colors[3].alpha(), 0);
    // 16 / 80 = 0.2 from either end.
    EXPECT_EQ(m.locations, (layer::Numbers{0, 0.2, 0.8, 1}));
    EXPECT_EQ(m.start_point, QPointF(0.5, 1));
    EXPECT_EQ(m.end_point, QPointF(0.5, 0));
    // Only the parent's flip changes, and the next painting swaps the gradient's ends to match, so
    // the first stop stays at the top.
    parent->set_geometry_flipped(true);
    page_scroll::paint_fade({120, 80, 5, 400}, mask.get(), 16);
    EXPECT_EQ(mask->model().start_point, QPointF(0.5, 0));
    EXPECT_EQ(mask->model().end_point, QPointF(0.5, 1));
}

TEST(EdgeFade, TheScrollerReportsScrollsAndItsPage) {
    page_scroll::PageScroller scroller;
    scroller.resize(200, 100);
    auto* page = new QLabel;
    page->setFixedSize(180, 400);
    // The scroller takes ownership of the page, so the test does not delete it.
    scroller.setWidget(page);
    scroller.show();
    int told = 0;
    scroller.set_on_scroll([&] {
        ++told;
        // A callback may drop itself while it runs.
        scroller.set_on_scroll(nullptr);
    });
    scroller.ensureVisible(0, 300);
    // One call, however many scrolls follow, since the callback removed itself during the first.
    EXPECT_EQ(told, 1);
    const Scrolled s = page_scroll::scrolled_of(scroller);
    EXPECT_GT(s.offset, 0);
    EXPECT_EQ(s.content, 400);
    // Compared with the viewport, not with 100, because a frame or a scroll bar may take some of
    // the height.
    EXPECT_EQ(s.height, scroller.viewport()->height());
}

// The scheme counts in either case, but must start the address and be followed by "://".
TEST(LinkFilter, KeepsOnlyWebPages) {
    struct Case {
        const char* address;
        bool kept;
    };
    const Case cases[] = {
        {"https://example.org/a", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"HtTp://x", true},
        {"mailto:someone@example.org", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"https:example.org", false},
        {"javascript:alert(1)", false},
        {" https://example.org", false},
        {"", false},
    };
    std::vector<links::Link> given;
    std::vector<links::Link> want;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const links::Link link{i, i + 3, cases[i].address};
        EXPECT_EQ(links::is_web(link.address), cases[i].kept) << cases[i].address;
        given.push_back(link);
        if (cases[i].kept) {
            want.push_back(link);
        }
    }
    // The kept links must come back in their order with their positions unchanged.
    EXPECT_EQ(links::web_only(given), want);
}

TEST(TopDownView, TakesItsFrame) {
    QWidget parent;
    // The parent owns the view and deletes it at the end of the test.
    auto* view = design::views::top_down::TopDownView::make(&parent, {4, 6, 100, 50});
    EXPECT_EQ(view->geometry(), QRect(4, 6, 100, 50));
    EXPECT_EQ(view->parentWidget(), &parent);
}

}  // namespace
}  // namespace quenlo::ui::design::views
