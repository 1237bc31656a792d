/*
 * Builds the shared inputs of render tests: a device, small hand-made models, frames, draw
 * settings and a pixel comparison. The disc creature and still frame are built from constants,
 * while the standing frame runs the animator over a given asset. Settings take their scale from
 * the device, so a device has to be obtained first. The device is shared through a function
 * static, and a global test environment holds the process open at the end until released threads
 * finish.
 */
#include "scene_fixture.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <thread>

#include "base/thread.hpp"
#include "motion/animator.hpp"

namespace quenlo::test {

namespace {

// A test binary of the renderer ends only once every thread a stage let go
// (its shader thread, at a reload or a file that is no model) has ended: a
// process that exits while one is still inside the GL driver destroys what
// the thread uses under it, and aborts on a block freed twice.
class LetGoThreadsEnd final : public testing::Environment {
  public:
    void TearDown() override {
        while (base::let_go_running() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

// GoogleTest takes ownership of the environment, so nothing here deletes it. Initialising this
// constant registers it before main runs the tests.
[[maybe_unused]] const testing::Environment* const let_go_threads_end =
    testing::AddGlobalTestEnvironment(new LetGoThreadsEnd);

}  // namespace

std::shared_ptr<render::Device> device(std::string* why) {
    // Made on the first call only. A failure is kept too, so later calls return null with the same
    // error rather than trying again.
    static auto made = render::Device::surfaceless();
    if (!made) {
        if (why)
            *why = made.error();
        return nullptr;
    }
    return *made;
}

bool mesa_installed() {
    void* driver = dlopen("libEGL_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (driver == nullptr)
        return false;
    dlclose(driver);
    return true;
}

creature::asset::Primitive disc(glm::vec3 centre, float radius, std::string_view material,
                                bool reversed) {
    creature::asset::Primitive p;
    p.material = creature::asset::MaterialKind::of(material);
    constexpr int sides = 32;
    p.positions.push_back(centre);
    p.normals.push_back({0, 0, 1});
    p.uv0.push_back({0.5f, 0.5f});
    p.colours.push_back({1, 0.5f, 0.5f, 0.6f});
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * float(i) / sides;
        p.positions.push_back(centre + radius * glm::vec3(std::cos(a), std::sin(a), 0));
        p.normals.push_back({0, 0, 1});
        p.uv0.push_back({0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
        p.colours.push_back({1, 0.5f, 0.5f, 0.9f});
    }
    for (std::uint32_t i = 0; i < sides; ++i) {
        // Vertex 0 is the centre and 1 to 32 are the rim. The modulo closes the fan: at i = 31, a
        // is 32 and b wraps to 1.
        const std::uint32_t a = 1 + i, b = 1 + (i + 1) % sides;
        if (reversed)
            p.indices.insert(p.indices.end(), {0, b, a});
        else
            p.indices.insert(p.indices.end(), {0, a, b});
    }
    return p;
}

creature::asset::CreatureAsset disc_creature() {
    creature::asset::CreatureAsset asset;
    creature::asset::Joint root;
    root.name = "root";
    asset.skeleton = *creature::asset::Skeleton::make(glm::mat4(1.0f), 1, {root});
    // The disc spans y 0.1 to 0.7, and uv1 has its origin at y 0.3 with its second axis pointing
    // down, so the top of the rim gets -0.4.
    auto body = disc({0, 0.4f, 0.0f}, 0.3f, "M_body");
    // A mouth decal space: uv1 in metres from a point low on the face.
    for (const auto& pos : body.positions)
        body.uv1.push_back({pos.x, -(pos.y - 0.3f)});
    asset.primitives.push_back(body);
    // The eyes sit 0.02 in front of the body's plane, so they don't share its depth.
    asset.primitives.push_back(disc({-0.1f, 0.48f, 0.02f}, 0.05f, "M_eye_L"));
    asset.primitives.push_back(disc({0.1f, 0.48f, 0.02f}, 0.05f, "M_eye_R"));
    return asset;
}

render::DrawSettings resting_settings(const render::Device& device) {
    render::DrawSettings s;
    s.palette = render::default_palette();
    s.time = 2.0f;
    s.quality = render::Quality::Battery;
    s.scale = render::scale_for(device);
    return s;
}

creature::frame::CreatureFrame still_frame(bool mirrored) {
    creature::frame::CreatureFrame f;
    const float e = 150.0f;
    // Scaling comes before the shift, so x = 0 lands at 90 either way. A point at x = 0.1 lands at
    // 105, or at 75 when mirrored, and the negative scale also reverses the triangles' winding.
    f.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.6f * e, 0.0f, 0.0f)) *
              glm::scale(glm::mat4(1.0f), glm::vec3(mirrored ? -e : e, e, e));
    f.skin = {glm::mat4(1.0f)};
    f.face.lid_l.shape = 0;
    return f;
}

creature::frame::CreatureFrame standing_frame(const creature::asset::CreatureAsset& asset) {
    auto animator = motion::Animator::make(asset);
    creature::scene::Scene scene;
    scene.state = creature::scene::State::Stand;
    scene.size = 1.0f;
    creature::frame::CreatureFrame frame;
    // Fixed steps, about 1.23 s in total, keep the pose independent of the wall clock.
    for (int i = 0; i < 37; ++i)
        animator.update_into(scene, frame, 1.0f / 30.0f);
    return frame;
}

std::expected<creature::asset::CreatureAsset, std::string> kind_model(
    const creature::kind::Kind& kind) {
    const auto path = kind.asset_path();
    if (!path)
        return std::unexpected("the build makes every kind's model, but not this one");
    return creature::asset::CreatureAsset::load(*path);
}

int largest_difference(const render::Pixels& a, const render::Pixels& b) {
    int most = 0;
    // Compares only the length both images share: differing sizes are not reported, and an empty
    // image gives 0.
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i)
        most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return most;
}

}  // namespace quenlo::test
