#include "motion/animator.hpp"

#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_inverse.hpp>
#include <system_error>

#include "base/log.hpp"
#include "motion/maths.hpp"

namespace quenlo::motion {

namespace {

using creature::asset::Skeleton;
using creature::asset::Socket;

glm::vec3 antenna_tip_of(const Skeleton& skeleton, const std::vector<glm::mat4>& rest_world,
                         const meta::Meta& meta) {
    const glm::vec3 fallback{0, 0.104f, 0};
    auto loop = rig::find_joint(skeleton, "antenna_loop");
    if (!loop || *loop >= rest_world.size())
        return fallback;
    const glm::mat4& bone = rest_world[*loop];
    auto tail = meta.bone_tails.find("antenna_loop");
    glm::vec3 point =
        tail != meta.bone_tails.end() ? tail->second : glm::vec3(bone[3]) + glm::vec3(0, 0.104f, 0);
    glm::vec3 tip = glm::vec3(glm::inverse(bone) * glm::vec4(point, 1));
    // The floor support reaches to the tip: one far out, from a damaged
    // file, would lift the whole creature off the screen.
    constexpr float longest = 2.0f;
    if (!finite(tip) || !(glm::length(tip) > 0.0001f) || !(glm::length(tip) <= longest))
        return fallback;
    return tip;
}

// Reaction mask 1: the controls, the head and everything under it, and the
// parts that move with the face; mask 2: the controls alone.
void mask_weights(const Skeleton& skeleton, std::optional<JointIndex> head, rig::Rig& rig) {
    const auto& joints = skeleton.joints;
    rig.mask_1.assign(joints.size(), 0);
    rig.mask_2.assign(joints.size(), 0);
    auto under_head = [&](std::size_t j) {
        std::optional<JointIndex> at = static_cast<JointIndex>(j);
        for (std::size_t steps = 0; at && steps <= joints.size(); ++steps) {
            if (at == head)
                return true;
            at = *at < joints.size() ? joints[*at].parent : std::nullopt;
        }
        return false;
    };
    for (std::size_t j = 0; j < joints.size(); ++j) {
        const std::string& name = joints[j].name;
        bool control = name.starts_with("ctrl_");
        bool face = (!head && name.starts_with("eye_")) || name == "geode" ||
                    name.starts_with("crystal_") || name.starts_with("arm_") ||
                    name.starts_with("hand_");
        rig.mask_1[j] = control || (head && under_head(j)) || face ? 1.0f : 0.0f;
        rig.mask_2[j] = control ? 1.0f : 0.0f;
    }
    if (auto cog = rig::find_joint(skeleton, "cog"))
        rig.mask_1[*cog] = 0.25f;
}

GlassesPose glasses_of(const Skeleton& skeleton, const rig::Rig& rig, const meta::Shades& shades) {
    GlassesPose pose;
    auto joint = rig::find_joint(skeleton, shades.glasses_bone);
    if (!joint)
        return pose;
    const creature::asset::Joint& glasses = skeleton.joints[*joint];
    glm::quat parent{1, 0, 0, 0};
    if (glasses.parent && *glasses.parent < rig.rest_rotation.size()) {
        parent = rig.rest_rotation[*glasses.parent];
    }
    glm::quat turn = glm::angleAxis(shades.lowered_angle, glm::vec3(1, 0, 0));
    glm::quat inverse = glm::conjugate(parent);
    pose.known = true;
    pose.joint = *joint;
    pose.lowered = glasses.rest;
    pose.lowered.rotation = glm::normalize(inverse * turn * parent * glasses.rest.rotation);
    pose.lowered.translation = glasses.rest.translation + inverse * shades.lowered_offset;
    return pose;
}

std::optional<Socket> socket_named(const creature::asset::CreatureAsset& asset,
                                   std::string_view name) {
    for (const Socket& socket : asset.sockets) {
        if (socket.name != name)
            continue;
        if (socket.bone < asset.skeleton.joints.size())
            return socket;
        return std::nullopt;
    }
    return std::nullopt;
}

glm::vec3 socket_at(const std::vector<glm::mat4>& world, const Socket& socket) {
    return creature::pose::socket_position(world, socket);
}

using RoleField = std::optional<JointIndex> Roles::*;
constexpr std::pair<RoleField, std::string_view> named_roles[] = {
    {&Roles::root, "root"},
    {&Roles::body, "cog"},
    {&Roles::belly, "belly_bar"},
    {&Roles::cheek_l, "cheek_L"},
    {&Roles::cheek_r, "cheek_R"},
    {&Roles::eye_l, "eye_L"},
    {&Roles::eye_r, "eye_R"},
    {&Roles::hole, "hole"},
    {&Roles::film_centre, "film_center"},
    {&Roles::leg_l, "leg_L"},
    {&Roles::leg_r, "leg_R"},
    {&Roles::foot_l, "foot_L"},
    {&Roles::foot_r, "foot_R"},
    {&Roles::arm_l, "arm_L_01"},
    {&Roles::arm_r, "arm_R_01"},
    {&Roles::hand_l, "hand_L"},
    {&Roles::hand_r, "hand_R"},
    {&Roles::tail_control, "ctrl_tail"},
    {&Roles::ear_l, "ear_L"},
    {&Roles::ear_r, "ear_R"},
    {&Roles::spine, "spine"},
    {&Roles::stretch_upper, "stretch_upper"},
    {&Roles::stretch_lower, "stretch_lower"},
};

using SocketField = std::optional<Socket> Sockets::*;
constexpr std::pair<SocketField, std::string_view> named_sockets[] = {
    {&Sockets::mouth, "socket_mouth"},         {&Sockets::hand_l, "socket_hand_L"},
    {&Sockets::hand_r, "socket_hand_R"},       {&Sockets::bubble, "socket_bubble"},
    {&Sockets::chat, "socket_chat"},           {&Sockets::grab, "socket_grab"},
    {&Sockets::cling_top, "socket_cling_top"}, {&Sockets::tail_tip, "socket_tail_tip"},
    {&Sockets::glasses, "socket_glasses"},
};

}  // namespace

glm::vec3 hang_hook(const std::vector<glm::mat4>& world, const std::optional<Socket>& first,
                    const std::optional<Socket>& second, glm::vec3 start) {
    glm::vec3 best = start;
    for (const auto* socket : {&first, &second}) {
        if (!*socket)
            continue;
        glm::vec3 at = socket_at(world, **socket) - glm::vec3(0, 0.03f, 0);
        if (at.y >= best.y)
            best = at;
    }
    return best;
}

glm::vec3 antenna_point(glm::vec3 p, float k, glm::vec3 pivot, glm::quat q, glm::vec3 base) {
    return base + q * glm::vec3(k * p.x - pivot.x, p.y - pivot.y, p.z - pivot.z);
}

Animator Animator::make(const creature::asset::CreatureAsset& asset) {
    meta::Meta meta = meta::Meta::defaults();
    if (auto path = asset.stem_sidecar(".meta.json")) {
        std::error_code error;
        if (std::filesystem::is_regular_file(*path, error)) {
            auto loaded = meta::Meta::load(*path);
            if (loaded) {
                meta = std::move(*loaded);
            } else {
                log::warn("motion: {}", loaded.error());
            }
        }
    }
    return with_meta(asset, std::move(meta));
}

Animator Animator::with_meta(const creature::asset::CreatureAsset& asset, meta::Meta meta) {
    Animator a;
    const Skeleton& skeleton = asset.skeleton;
    std::size_t count = skeleton.joints.size();

    // Rest pose.
    a.skeleton = skeleton;
    a.rest_local = creature::pose::Pose::rest(skeleton).joints;
    rig::world_into(a.rest_local, skeleton, a.rig.rest_world);
    for (const glm::mat4& m : a.rig.rest_world)
        a.rig.rest_rotation.push_back(rig::rest_rot_of(m));

    // Antennas and head.
    for (std::size_t i = 0; i < 4; ++i) {
        a.roles.antenna[i] = rig::find_joint(skeleton, fmt::format("antenna_0{}", i + 1));
    }
    a.roles.antenna_loop = rig::find_joint(skeleton, "antenna_loop");
    a.antenna_tip = antenna_tip_of(skeleton, a.rig.rest_world, meta);
    a.roles.head = rig::find_joint(skeleton, "crown");

    // Joint weights of the reaction masks.
    mask_weights(skeleton, a.roles.head, a.rig);

    // Brows and glasses.
    if (meta.shades) {
        const auto& brows = meta.shades->brow_bones;
        if (!brows.empty())
            a.roles.brow_1 = rig::find_joint(skeleton, brows[0]);
        if (brows.size() > 1)
            a.roles.brow_2 = rig::find_joint(skeleton, brows[1]);
        a.glasses = glasses_of(skeleton, a.rig, *meta.shades);
        if (a.glasses.known)
            a.roles.glasses = a.glasses.joint;
    }

    // Simulated bones.
    a.rig.simulated.assign(count, false);
    for (std::size_t j = 0; j < count; ++j) {
        a.rig.simulated[j] = std::ranges::find(meta.simulation_owned, skeleton.joints[j].name) !=
                             meta.simulation_owned.end();
    }

    // The other roles.
    Roles& r = a.roles;
    for (auto [role, name] : named_roles)
        r.*role = rig::find_joint(skeleton, name);

    // Face rig and clip library.
    a.face_rig = creature::face::FaceRig::make(skeleton);
    a.library = mixer::Library::make(asset, meta, a.face_rig, a.rig.rest_world);

    // Sockets.
    Sockets& s = a.sockets;
    for (auto [socket, name] : named_sockets)
        s.*socket = socket_named(asset, name);

    // Outline.
    std::vector<std::uint8_t> simulated(a.rig.simulated.begin(), a.rig.simulated.end());
    a.outline = outline::Outline::measure(asset, a.library, simulated, a.rest_local, meta.rigid);

    // Hang point.
    if (s.cling_top)
        a.hang_point = socket_at(a.rig.rest_world, *s.cling_top);
    if (!r.antenna[0] && a.library.has(clips::hang_top_loop)) {
        std::vector<Transform> hanging;
        a.library.sample(15, 0, a.rest_local, hanging);
        std::vector<glm::mat4> world;
        rig::world_into(hanging, skeleton, world);
        std::optional<glm::vec3> best;
        auto consider = [&](glm::vec3 at) {
            if (!best || !(at.y < best->y))
                best = at;
        };
        if (s.cling_top)
            consider(socket_at(world, *s.cling_top));
        for (const auto* hand : {&s.hand_l, &s.hand_r}) {
            if (*hand)
                consider(socket_at(world, **hand) - glm::vec3(0, 0.03f, 0));
        }
        if (best)
            a.hang_point = best;
    }

    // Tail, else stem.
    const std::optional<meta::Tail>& chain = meta.tail ? meta.tail : meta.stem;
    if (chain) {
        for (const std::string& name : chain->bones) {
            if (auto joint = rig::find_joint(skeleton, name))
                a.tail.joints.push_back(*joint);
        }
        if (!a.tail.joints.empty()) {
            a.tail.exists = true;
            a.tail.control = r.tail_control;
            a.tail.frequency_hz = chain->frequency_hz;
            a.tail.damping = chain->damping;
            a.tail.phase_step = chain->phase_step;
            a.tail.from_stem = !meta.tail;
            a.tail.shape = a.tail.from_stem ? std::array{0.85f, 0.8f} : std::array{1.9f, 0.72f};
        }
    }

    // Ears, from the first frame of the ear twitch.
    if (a.library.has(clips::ear_twitch)) {
        a.ears.present = true;
        a.ears.left = r.ear_l;
        a.ears.right = r.ear_r;
        a.library.sample(89, 0, a.rest_local, a.ears.pose);
        if (r.ear_l && *r.ear_l < a.ears.pose.size())
            a.ears.left_rotation = a.ears.pose[*r.ear_l].rotation;
        if (r.ear_r && *r.ear_r < a.ears.pose.size())
            a.ears.right_rotation = a.ears.pose[*r.ear_r].rotation;
    }

    // Light lean.
    a.light = light::Light::make(skeleton, meta);

    // The rest world pose for the first frame, and every usable socket.
    a.local = a.rest_local;
    a.world = a.rig.rest_world;
    a.world_b = a.rig.rest_world;
    for (const Socket& socket : asset.sockets) {
        if (socket.bone < count)
            a.all_sockets.push_back(socket);
    }

    // Starting state.
    a.director.random = {0x97A5ABE6E125C1B7ULL, 0xCB1FEC0722CAB493ULL, 0x4B39FDAC0C605F23ULL,
                         0xBE13B6F36B47944DULL, 0xBF706871E0C0B15FULL};
    a.mixer.rest_a = a.rest_local;
    a.mixer.rest_b = a.rest_local;
    a.fx.no_ripples = meta.rigid;
    // Room for the most tracks and a busy update's events, so updates never grow them.
    a.mixer.base.reserve(5);
    a.mixer.reactions.reserve(5);
    a.events.reserve(64);
    a.meta = std::move(meta);
    return a;
}

}  // namespace quenlo::motion
