/*
 * Swaps a ManualClock in and forces motion to false before a test, then in teardown clears the
 * forced motion, sets the Day phase and the jelly habitat, and drops the clock. A tick follows
 * both clock changes, so the ticker runs once under the clock just set.
 */
#pragma once
// A hand-stepped clock, the first habitat, the Day phase and motion as the
// desktop gives it, restored after each test.

#include <gtest/gtest.h>

#include <memory>

#include "ui/design/habitat.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/layer/clock.hpp"
#include "ui/layer/ticker.hpp"

namespace quenlo::ui::terrarium::scenery {

class Terrarium : public testing::Test {
  protected:
    void SetUp() override {
        layer::set_clock(clock_);
        layer::ticker::tick();
        design::motion::forced() = false;
    }
    void TearDown() override {
        design::motion::forced().reset();
        design::palette::set_phase(design::sky::SkyPhase::Day);
        design::habitat::set_current(design::habitat::of("jelly"));
        layer::set_clock(nullptr);
        layer::ticker::tick();
    }
    static const design::habitat::Habitat& habitat(std::string_view key) {
        return design::habitat::of(key);
    }
    static design::palette::Palette palette_of(const design::habitat::Habitat& h,
                                               design::sky::SkyPhase phase, bool dark = false) {
        // The palette holds a pointer to h and no copy, so the habitat passed in must outlive the
        // palette handed back.
        design::palette::Palette p;
        p.habitat = &h;
        p.phase = phase;
        p.mode = dark ? design::palette::Mode::Dark : design::palette::Mode::Light;
        return p;
    }

    // Shared with set_clock, and kept here so a test can step the time by hand.
    std::shared_ptr<layer::ManualClock> clock_ = std::make_shared<layer::ManualClock>();
};

}  // namespace quenlo::ui::terrarium::scenery
