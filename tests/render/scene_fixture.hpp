#pragma once
// Small creatures built in code for the renderer's tests, and the EGL device
// they draw with. Without a device a test is skipped on a machine without
// Mesa's EGL driver, and fails where the driver is installed: there the
// missing device is a fault, not a machine that cannot draw.

#include <gtest/gtest.h>

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "creature/asset.hpp"
#include "creature/frame.hpp"
#include "creature/kind.hpp"
#include "render/gl.hpp"
#include "render/offscreen.hpp"

namespace quenlo::test {

// The shared surfaceless device, or none with the reason in `why`.
std::shared_ptr<render::Device> device(std::string* why = nullptr);

// Whether Mesa's EGL driver (libEGL_mesa) can be loaded on this machine.
bool mesa_installed();

// NOLINTBEGIN(bugprone-macro-parentheses): name is the variable it declares.
#define QUENLO_DEVICE_OR_SKIP(name)                                                               \
    std::string name##_why;                                                                       \
    auto name = ::quenlo::test::device(&name##_why);                                              \
    if (!name && ::quenlo::test::mesa_installed())                                                \
        GTEST_FAIL() << "Mesa's EGL is installed but gives no off-screen device: " << name##_why; \
    else if (!name)                                                                               \
    GTEST_SKIP() << "no EGL display for off-screen drawing: " << name##_why
// NOLINTEND(bugprone-macro-parentheses)

// A flat round creature facing the viewer: a body disc of radius 0.3 m
// centred 0.4 m up, two eyes on its face and a film disc, one root joint.
creature::asset::CreatureAsset disc_creature();

// One primitive: a disc of `radius` at `centre`, facing +z.
creature::asset::Primitive disc(glm::vec3 centre, float radius, std::string_view material,
                                bool reversed = false);

// The still frame of a creature of size 1 standing in the middle of its
// window: 150 points per metre, the window 180 x 252 points.
creature::frame::CreatureFrame still_frame(bool mirrored = false);

// A live view's resting frame: Battery quality, at the device's scale.
render::DrawSettings resting_settings(const render::Device& device);

// The frame a model's own animation gives a creature of size 1 standing,
// once its pose has settled (37 steps of a thirtieth of a second).
creature::frame::CreatureFrame standing_frame(const creature::asset::CreatureAsset& asset);

// A kind's own model as the build makes it, or why there is none.
std::expected<creature::asset::CreatureAsset, std::string> kind_model(
    const creature::kind::Kind& kind);

// The largest difference of one channel between two pictures of one size.
int largest_difference(const render::Pixels& a, const render::Pixels& b);

}  // namespace quenlo::test
