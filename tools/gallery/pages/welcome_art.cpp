// The welcome's illustration: each kind's egg whole, cracking and bursting,
// and the figure it hatches into (the light or dark set as the gallery runs).

#include <QWidget>

#include "gallery.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/detail/welcome/art/art.hpp"
#include "ui/detail/welcome/art/hatching.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::gallery {
namespace {

namespace design = ui::design;
namespace art = ui::welcome::art;
namespace hatch = ui::welcome::hatch;

// The canvas of 160 x 150 units at two points a unit.
constexpr double SCALE = 2;
constexpr QSize CANVAS{320, 300};

class Stage : public ui::layer::LayerHost {
  public:
    Stage(QWidget* parent, const design::habitat::Habitat& habitat, double t) : LayerHost(parent) {
        resize(CANVAS);
        const art::Figure figure = art::figure_of(habitat.key);
        design::palette::Palette p = design::palette::for_view(this);
        p.habitat = &habitat;
        hatching.shape(figure, SCALE);
        hatching.paint(art::theme_for(habitat.key, 0), p.rgb(design::palette::token(0)));
        hatching.apply(hatch::pose(t));
        root().add(hatching.root());
    }

    art::Hatching hatching;
};

// The whole illustration staged for a step, for the current habitat.
void staged(QWidget* stage, const art::Scene& scene, std::size_t columns) {
    // Owned by the stage: it goes with the page.
    auto* holder = new QWidget(stage);
    holder->resize(CANVAS);
    auto* a = new art::Art(holder);
    QObject::connect(holder, &QObject::destroyed, [a] { delete a; });
    a->set_columns(columns);
    a->scene = scene;
    a->set_frame(QRectF(QPointF(), QSizeF(CANVAS)));
    a->place(scene, false);
    a->finish_hatch();
    a->view()->show();
    holder->show();
}

std::vector<State> states() {
    constexpr std::pair<double, const char*> MOMENTS[] = {{0.6, "egg"},
                                                          {1.4, "cracking"},
                                                          {1.85, "burst"},
                                                          {2.1, "popping"},
                                                          {hatch::DURATION, "hatched"}};
    std::vector<State> out;
    for (const design::habitat::Habitat* h : design::habitat::all()) {
        for (const auto& [t, name] : MOMENTS) {
            out.push_back({std::string(h->key) + "-" + name, CANVAS, [h, t = t](QWidget* stage) {
                               auto* s = new Stage(stage, *h, t);
                               s->show();
                           }});
        }
    }
    out.push_back(
        {"pocket-six", CANVAS, [](QWidget* stage) { staged(stage, art::Scene::pocket(6), 3); }});
    out.push_back({"pocket-twenty", CANVAS,
                   [](QWidget* stage) { staged(stage, art::Scene::pocket(20), 5); }});
    out.push_back(
        {"badge-chat", CANVAS, [](QWidget* stage) { staged(stage, art::Scene::badge(8, 0), 2); }});
    out.push_back(
        {"badge-done", CANVAS, [](QWidget* stage) { staged(stage, art::Scene::badge(2, 1), 2); }});
    out.push_back(
        {"figure", CANVAS, [](QWidget* stage) { staged(stage, art::Scene::figure(), 2); }});
    return out;
}

const Registration page{"welcome-art", states()};

}  // namespace
}  // namespace quenlo::gallery
