// Painting a tree of 200 layers (plain, shapes, shadows, text) into a
// 400 x 600 image at two pixels per point.
#include <benchmark/benchmark.h>

#include "offscreen_app.hpp"
#include "ui/layer/render.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/text_layer.hpp"

namespace {

using namespace quenlo::ui::layer;

// Builds one root, 20 cards and nine children in each card, 201 layers in all; of the nine, three
// are text and six are shapes.
std::shared_ptr<Layer> tree() {
    auto root = Layer::make();
    root->set_anchor({0, 0});
    root->set_bounds({0, 0, 400, 600});
    for (int card = 0; card < 20; ++card) {
        auto c = Layer::make();
        // The remainder picks the column and integer division the row: card 7 lands at x 205, y 10
        // + 3 * 58 = 184. The last row ends at 584 and the right column at 390, inside the root.
        c->set_frame({10.0 + (card % 2) * 195, 10.0 + (card / 2) * 58, 185, 52});
        c->set_background(QColor(240, 235, 250));
        c->set_corner_radius(14);
        // Cards 0, 4, 8, 12 and 16 cast a shadow. The outline repeats the card's size and corner
        // radius, so change them together.
        if (card % 4 == 0) {
            Layer::Shadow shadow;
            shadow.opacity = 0.3;
            QPainterPath outline;
            outline.addRoundedRect(0, 0, 185, 52, 14, 14);
            shadow.path = outline;
            c->set_shadow(shadow);
        }
        for (int i = 0; i < 9; ++i) {
            if (i % 3 == 0) {
                auto t = TextLayer::make();
                // For i of 0, 3 and 6 the tops are 30, 24 and 18, so the texts overlap.
                t->set_frame({8, 30.0 - i * 2, 160, 18});
                t->set_text(QStringLiteral("Battery 84 %"));
                c->add(t);
            } else {
                auto s = ShapeLayer::make();
                s->set_frame({8.0 + i * 18, 6, 14, 14});
                QPainterPath dot;
                dot.addEllipse(0, 0, 14, 14);
                s->set_path(dot);
                s->set_fill(QColor(46, 51, 209));
                s->set_stroke(QColor(20, 20, 30));
                c->add(s);
            }
        }
        root->add(c);
    }
    return root;
}

void BM_Paint200Layers(benchmark::State& state) {
    quenlo::bench::offscreen_app();
    // Built once outside the loop, so that building the tree is not timed.
    const auto root = tree();
    // Warm the font and outline caches once, as a running program has them.
    benchmark::DoNotOptimize(render_image(*root, QSize(400, 600), 2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(render_image(*root, QSize(400, 600), 2));
    }
}
BENCHMARK(BM_Paint200Layers)->Unit(benchmark::kMillisecond);

}  // namespace
