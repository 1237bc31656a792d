// The terrarium's scenery alone, as the detail window's case shows it: each
// habitat in each sky phase (the light or dark set as the gallery runs).

#include <QWidget>
#include <memory>

#include "gallery.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/detail/terrarium/scenery/scenery.hpp"
#include "ui/layer/layer_host.hpp"

namespace quenlo::gallery {
namespace {

namespace design = ui::design;
using design::sky::SkyPhase;
using ui::terrarium::scenery::Scenery;

constexpr QSize CASE{640, 420};

// A flipped case holding the scenery as long as the page; gives the sky
// phase back to the day when it goes.
class Case : public ui::layer::LayerHost {
  public:
    Case(QWidget* parent, const design::habitat::Habitat& habitat, SkyPhase phase)
        : LayerHost(parent, Orientation::flipped),
          scenery(QSizeF(CASE), habitat, [] { return std::optional<std::int64_t>(); }) {
        resize(CASE);
        design::palette::Palette p = design::palette::current();
        p.habitat = &habitat;
        scenery.sky.freeze(phase, p);
        p.phase = phase;
        scenery.add_to(root());
        scenery.layout(QSizeF(CASE));
        scenery.restyle(p);
        scenery.animate();
    }
    ~Case() override { design::palette::set_phase(SkyPhase::Day); }

    Scenery scenery;
};

std::vector<State> states() {
    constexpr std::pair<SkyPhase, const char*> PHASES[] = {{SkyPhase::Night, "night"},
                                                           {SkyPhase::Dawn, "dawn"},
                                                           {SkyPhase::Day, "day"},
                                                           {SkyPhase::Dusk, "dusk"}};
    std::vector<State> out;
    for (const design::habitat::Habitat* h : design::habitat::all()) {
        for (const auto& [phase, name] : PHASES) {
            out.push_back(
                {std::string(h->key) + "-" + name, CASE, [h, phase = phase](QWidget* stage) {
                     auto* c = new Case(stage, *h, phase);
                     c->show();
                 }});
        }
    }
    return out;
}

const Registration registration{"terrarium", states()};

}  // namespace
}  // namespace quenlo::gallery
