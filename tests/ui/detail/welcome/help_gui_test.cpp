// The welcome page's key help as it is drawn on the display: "?" lays a
// veil over the page and dims the text column, also through the layouts
// that follow, and closing it gives the column its contrast back.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "ui/design/views/key_help.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/detail/welcome/page_fixture.hpp"
#include "ui/screen_fixture.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::welcome {
namespace {

namespace ks = test_support;

using layout::Which;

// What the display shows of a widget's box.
QImage drawn(const QWidget& widget, const QRect& box) {
    const QPoint at = widget.mapToGlobal(box.topLeft());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), box.width(), box.height())
        .toImage();
}

// The spread of lightness in a picture: the ink's contrast with its ground.
int contrast(const QImage& image) {
    int lightest = 0;
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int l = QColor(image.pixel(x, y)).lightness();
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
    }
    return lightest - darkest;
}

int mean_lightness(const QImage& image) {
    long sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += QColor(image.pixel(x, y)).lightness();
        }
    }
    const long n = static_cast<long>(image.width()) * image.height();
    return n > 0 ? static_cast<int>(sum / n) : 0;
}

// A widget's box in another's coordinates.
QRect box_in(const QWidget& widget, const QWidget& in) {
    return {widget.mapTo(&in, QPoint(0, 0)), widget.QWidget::size()};
}

TEST(WelcomeHelpGui, TheKeyHelpVeilsThePageAndDimsTheColumn) {
    if (!x11::available()) {
        GTEST_SKIP() << "needs an X display";
    }
    testing::PageFixture f;
    f.host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.host.get()));
    f.render(testing::screen_of(Which::Kind));
    Inner& page = f.inner();
    // Where nothing but the page's ground shows: under the illustration,
    // above the buttons.
    const QRect ground(20, page.root->height() - 120, 120, 40);
    const QRect title = box_in(*page.title, *page.root);
    const auto still = [&](const QRect& part, std::string_view what) {
        return ks::wait_until_still([&] { return drawn(*page.root, part); }, what);
    };
    EXPECT_TRUE(still(title, "the column's slide"));
    const QImage ground_before = drawn(*page.root, ground);
    const QImage title_before = drawn(*page.root, title);

    page.toggle_help();
    ASSERT_NE(page.help, nullptr);
    // The veil's fade ends.
    EXPECT_TRUE(ks::wait_until(
        [&] { return contrast(drawn(*page.root, title)) < contrast(title_before) / 2; },
        "the column to dim"));
    EXPECT_TRUE(still(title, "the column dimming"));
    EXPECT_TRUE(still(ground, "the veil coming over the ground"));
    const QImage ground_open = drawn(*page.root, ground);
    const QImage title_open = drawn(*page.root, title);
    if (std::getenv("QUENLO_SHOTS") != nullptr) {
        drawn(*page.root, page.root->rect()).save("/tmp/welcome_help.png");
    }

    // The veil darkens the page's ground.
    EXPECT_LT(mean_lightness(ground_open), mean_lightness(ground_before) - 6)
        << "the backdrop should veil the page";
    // The title keeps well under half its contrast.
    EXPECT_LT(contrast(title_open), contrast(title_before) / 2)
        << "the column should be dimmed: " << contrast(title_before) << " then "
        << contrast(title_open);
    // A layout while the help is open keeps the column dimmed.
    page.layout();
    EXPECT_TRUE(still(title, "the column after the layout"));
    EXPECT_LT(contrast(drawn(*page.root, title)), contrast(title_before) / 2);

    page.hide_help();
    EXPECT_TRUE(ks::wait_until(
        [&] { return contrast(drawn(*page.root, title)) > contrast(title_before) * 9 / 10; },
        "the column to show whole again"));
}

}  // namespace
}  // namespace quenlo::ui::welcome
