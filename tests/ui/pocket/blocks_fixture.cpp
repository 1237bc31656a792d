/*
 * Builds a painted column for block views, records what those views send and measures what they
 * draw. SetUp() makes the column and a context whose send function appends to sent_; make() and
 * update() hand that context to the views. shot() draws the column into an image, in which inked()
 * and near() count pixels, using the coordinates that in_column() gives. TearDown() deletes the
 * column with its views before the base class tears down.
 */
#include "ui/pocket/blocks_fixture.hpp"

#include <QApplication>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "ui/design/palette.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::test_support {

void BlocksTest::SetUp() {
    ControlsTest::SetUp();
    window()->resize(640, 900);
    column_ = new QWidget(window());
    column_->setGeometry(0, 0, 640, 900);
    QPalette colours = column_->palette();
    colours.setColor(QPalette::Window,
                     ui::design::palette::current().color(ui::design::palette::Token::Paper));
    column_->setPalette(colours);
    column_->setAutoFillBackground(true);
    column_->show();
    context_.module = "test";
    // The name arrives as a view of characters held elsewhere, so it is copied into a string
    // before it is kept.
    context_.send = std::make_shared<const std::function<void(std::string_view, module::Input)>>(
        [this](std::string_view module, module::Input input) {
            sent_.emplace_back(std::string(module), std::move(input));
        });
}

void BlocksTest::TearDown() {
    delete column_;
    column_ = nullptr;
    ControlsTest::TearDown();
}

ui::pocket::blocks::BlockView* BlocksTest::make(const module::ui::Block& block, double width) {
    auto* view = ui::pocket::blocks::make(column_, block, context_);
    if (view != nullptr) {
        view->show();
        view->place(20, 20, width);
        settle();
    }
    return view;
}

void BlocksTest::update(ui::pocket::blocks::BlockView* view, const module::ui::Block& block) {
    view->update(block, context_);
    // Taken after the update. Only the corner and the width are given back, so the height is free
    // to change.
    const QRectF f = view->frame();
    view->place(f.x(), f.y(), f.width());
}

QImage BlocksTest::shot() const {
    QImage image(column_->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    column_->render(&painter);
    return image;
}

int BlocksTest::inked(const QImage& image, const QRectF& region) {
    const QColor paper = ui::design::palette::current().color(ui::design::palette::Token::Paper);
    // Clipping to the image keeps pixelColor() within bounds; a region wholly outside becomes
    // empty and counts 0.
    const QRect r = region.toAlignedRect().intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Differences add up over the three channels: 10 off in each makes 30 and does not
            // count, 31 does.
            if (std::abs(c.red() - paper.red()) + std::abs(c.green() - paper.green()) +
                    std::abs(c.blue() - paper.blue()) >
                30) {
                ++count;
            }
        }
    }
    return count;
}

int BlocksTest::near(const QImage& image, const QRectF& region, QColor colour, int tolerance) {
    const QRect r = region.toAlignedRect().intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                tolerance) {
                ++count;
            }
        }
    }
    return count;
}

int BlocksTest::paints() const {
    int total = 0;
    for (const auto* host : column_->findChildren<ui::layer::LayerHost*>()) {
        total += host->paint_count();
    }
    return total;
}

QRectF BlocksTest::in_column(const QWidget* view) const {
    const auto* v = dynamic_cast<const ui::design::views::View*>(view);
    const QRectF frame = v != nullptr ? v->frame() : QRectF(view->geometry());
    // mapTo() needs column_ to be the parent or above it, so the column itself cannot be asked
    // for.
    const QPoint origin = view->parentWidget()->mapTo(column_, QPoint(0, 0));
    return frame.translated(origin);
}

}  // namespace quenlo::test_support
