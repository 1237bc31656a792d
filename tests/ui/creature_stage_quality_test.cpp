// The quality the creature is drawn at: what the user chose, or the battery
// quality on a software renderer when the user chose none.
#include <gtest/gtest.h>

#include "ui/creature_view.hpp"

namespace quenlo::ui::creature_view {
namespace {

// A stage that loads and draws nothing; the renderer kind is set by the test, so the quality rule
// inherited from CreatureStage can be checked without a real renderer.
class FakeStage final : public CreatureStage {
  public:
    explicit FakeStage(bool software) : software_(software) {}
    void load_path(const std::filesystem::path&, const creature::palette::Palette&) override {}
    void set_palette(const creature::palette::Palette&) override {}
    void update(const creature::scene::Scene&, double) override {}
    std::uint64_t generation() const override { return 0; }
    bool software() const override { return software_; }

  private:
    bool software_;
};

TEST(CreatureStageQuality, ASoftwareRendererDrawsAtBatteryUnlessTheUserChose) {
    struct Case {
        bool software;
        bool chosen;
        render::Quality setting;
        render::Quality shown;
    };
    using render::Quality;
    // Only the third row changes the setting: software with nothing chosen turns Balanced into
    // Battery. The last row has the same setting on the same renderer but keeps Balanced, so the
    // flag decides and not the value, and a user may choose the default on purpose.
    const Case cases[] = {
        {false, false, Quality::Balanced, Quality::Balanced},
        {false, true, Quality::Effects, Quality::Effects},
        {true, false, Quality::Balanced, Quality::Battery},
        {true, true, Quality::Effects, Quality::Effects},
        {true, true, Quality::Balanced, Quality::Balanced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "software " << c.software << " chosen " << c.chosen);
        FakeStage stage(c.software);
        stage.quality = c.setting;
        stage.quality_chosen = c.chosen;
        EXPECT_EQ(stage.shown_quality(), c.shown);
    }
}

}  // namespace
}  // namespace quenlo::ui::creature_view
