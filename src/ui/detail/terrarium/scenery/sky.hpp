#pragma once
// The terrarium's sky: the whole case filled with the sky colour and two
// banks, coloured by the local time of day in four phases. The sky tells the
// palette which phase is current, so every phased colour follows it.

#include <QRectF>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/design/palette.hpp"
#include "ui/design/sky.hpp"
#include "ui/detail/terrarium/scenery/layer_view.hpp"

namespace quenlo::ui::terrarium::scenery {

using design::sky::SkyPhase;

// Seconds since 1970 on the wall clock; none when it cannot be read.
using WallClock = std::function<std::optional<std::int64_t>()>;
[[nodiscard]] std::optional<std::int64_t> system_seconds();

// The phase of a local hour (taken modulo 24).
[[nodiscard]] SkyPhase phase_of_hour(int hour);
// The phase at a wall-clock time in the local time zone; Day when the time
// is missing or cannot be broken into local time. Times before 1970 count
// as 1970.
[[nodiscard]] SkyPhase phase_at(std::optional<std::int64_t> seconds);

// Seconds a phase change fades over, by reduced motion.
inline constexpr double PHASE_FADE = 2;
inline constexpr double PHASE_FADE_REDUCED = 0.12;
// The banks' tops below the case's top edge.
inline constexpr double FAR_BANK_CUT = 44;
inline constexpr double NEAR_BANK_CUT = 78;

class Sky {
  public:
    // Starts in the clock's phase and tells the palette; not painted until
    // the owner restyles.
    explicit Sky(QRectF frame, const design::habitat::Habitat& habitat = design::habitat::current(),
                 WallClock clock = system_seconds);

    // The root to add to the case, backmost.
    [[nodiscard]] const LayerPtr& view() const { return view_; }
    [[nodiscard]] SkyPhase phase() const { return phase_; }

    // Places the view and shapes the sky and its banks for its size.
    void layout(QRectF frame);
    // Another habitat's banks (the owner restyles afterwards).
    void set_habitat(const design::habitat::Habitat& habitat);
    // The three colours of a phase: sky, far bank, near bank.
    void paint(const std::array<design::color::Rgb, 3>& colours);
    // Paints the palette's sky colours for the sky's phase.
    void restyle(const design::palette::Palette& palette);

    // Every minute: when the clock's phase differs, fades to it (2 s, 0.12 s
    // under reduced motion), tells the palette and returns true.
    bool follow_clock(const design::palette::Palette& palette);
    // The same at once, without a fade (each time the window is shown).
    bool catch_up(const design::palette::Palette& palette);

    // Holds one phase whatever the clock says (none lets the clock lead
    // again): pictures of the scenery at a chosen hour.
    void freeze(std::optional<SkyPhase> phase, const design::palette::Palette& palette);

    [[nodiscard]] const ShapePtr& sky_layer() const { return sky_; }
    [[nodiscard]] const ShapePtr& far_bank() const { return far_; }
    [[nodiscard]] const ShapePtr& near_bank() const { return near_; }

  private:
    bool change(SkyPhase phase, const design::palette::Palette& palette, bool fade);
    void shape();

    LayerPtr view_;
    ShapePtr sky_;
    ShapePtr far_;
    ShapePtr near_;
    const design::habitat::Habitat* habitat_;
    WallClock clock_;
    SkyPhase phase_;
    bool frozen_ = false;
};

}  // namespace quenlo::ui::terrarium::scenery
