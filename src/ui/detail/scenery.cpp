/*
 * Puts the terrarium's own scenery object behind the `Scenery` interface: size, palette and motion
 * calls go to the object, and the clock calls go straight to its sky.
 */
#include "ui/detail/scenery.hpp"

#include "ui/design/habitat.hpp"
#include "ui/detail/terrarium/scenery/scenery.hpp"

namespace quenlo::ui::detail::scenery {

namespace {

class Terrarium final : public Scenery {
  public:
    // Starts at the largest case's size, so the scenery has a valid size before the first
    // `layout`.
    explicit Terrarium(layer::Layer& case_layer) : scenery_(QSizeF(860, 620)) {
        scenery_.add_to(case_layer);
    }
    // The ground line is not used here; the scenery is given the size alone.
    void layout(double width, double height, double) override { scenery_.layout({width, height}); }
    void paint(const design::palette::Palette& palette) override { scenery_.restyle(palette); }
    design::sky::SkyPhase phase() const override { return scenery_.sky.phase(); }
    bool catch_up(const design::palette::Palette& palette) override {
        return scenery_.sky.catch_up(palette);
    }
    bool follow_clock(const design::palette::Palette& palette) override {
        return scenery_.sky.follow_clock(palette);
    }
    // Reads the current habitat at the moment of the call, so the habitat must have been switched
    // before this runs.
    void take_habitat() override { scenery_.take_habitat(design::habitat::current()); }
    void animate() override { scenery_.animate(); }
    void stop() override { scenery_.stop(); }
    void freeze(std::optional<design::sky::SkyPhase> phase,
                const design::palette::Palette& palette) override {
        scenery_.sky.freeze(phase, palette);
    }

  private:
    terrarium::scenery::Scenery scenery_;
};

}  // namespace

std::unique_ptr<Scenery> terrarium(layer::Layer& case_layer) {
    return std::make_unique<Terrarium>(case_layer);
}

}  // namespace quenlo::ui::detail::scenery
