/*
 * Builds an Animator from a loaded creature: make picks the metadata, from the sidecar file or the
 * defaults, and with_meta fills the model record step by step, then the starting pose and memory.
 * The steps lean on one another. The rest matrices come first, because the antenna tip, the
 * glasses, the clip library and the hang point are worked out from them, and the library must
 * exist before the outline, the hang point and the ears use it. A lookup by name gives an empty
 * optional for a part the model lacks, and later steps test for that instead of failing.
 */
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

// Gives the tip in the loop bone's own space, so that one fixed vector follows the bone in any
// pose. The metadata's point, or else one 0.104 above the joint, is taken in the model's rest
// space and brought over by the inverse of the bone's rest matrix.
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
    // The comparisons are negated so that a NaN length would fail them too. A tip at the joint
    // itself is refused as well, because the antenna layer could read no direction for the loop
    // from it.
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
    // Climbs the parents starting at j itself, so the head counts as being under the head. The
    // number of steps is bounded by the number of joints, which ends the climb even when damaged
    // parent links form a ring.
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
        // Eye joints count by name only on a model without a head joint; with one, they get their
        // weight by hanging below it.
        bool face = (!head && name.starts_with("eye_")) || name == "geode" ||
                    name.starts_with("crystal_") || name.starts_with("arm_") ||
                    name.starts_with("hand_");
        rig.mask_1[j] = control || (head && under_head(j)) || face ? 1.0f : 0.0f;
        rig.mask_2[j] = control ? 1.0f : 0.0f;
    }
    // Set after the loop, so that it replaces the weight the loop gave: the cog takes a quarter of
    // a reaction under mask 1.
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
    // Without a usable parent the identity stays, and the joint's local axes are then taken as the
    // model's.
    if (glasses.parent && *glasses.parent < rig.rest_rotation.size()) {
        parent = rig.rest_rotation[*glasses.parent];
    }
    glm::quat turn = glm::angleAxis(shades.lowered_angle, glm::vec3(1, 0, 0));
    glm::quat inverse = glm::conjugate(parent);
    pose.known = true;
    pose.joint = *joint;
    pose.lowered = glasses.rest;
    // The turn is about the model's x axis, but a joint's rotation is stored relative to its
    // parent. Read from the right, the rest rotation is taken into model space, turned there and
    // brought back by the parent's inverse. The conjugate is that inverse only while the rest
    // rotation has unit length. The offset below is brought into the parent's space the same way.
    pose.lowered.rotation = glm::normalize(inverse * turn * parent * glasses.rest.rotation);
    pose.lowered.translation = glasses.rest.translation + inverse * shades.lowered_offset;
    return pose;
}

std::optional<Socket> socket_named(const creature::asset::CreatureAsset& asset,
                                   std::string_view name) {
    // The first socket with the name decides: if its bone is out of range the answer is none, even
    // when a later socket has the same name. A socket returned from here therefore has a bone that
    // can index the joint matrices.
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
// Each row ties a field of Roles to a joint name, and one loop in with_meta fills them all. The
// head, antenna, brow and glasses roles are not in the table; with_meta sets them earlier, because
// the masks and the glasses pose are made along with them.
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

Animator Animator::make(const creature::asset::CreatureAsset& asset) {
    meta::Meta meta = meta::Meta::defaults();
    if (auto path = asset.stem_sidecar(".meta.json")) {
        std::error_code error;
        // The error_code overload reports a failed query as "not a regular file" instead of
        // throwing. An absent sidecar thus leaves the defaults silently, while one that is there
        // but does not load leaves them with a warning.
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
    a.model_.skeleton = skeleton;
    a.model_.rest_local = creature::pose::Pose::rest(skeleton).joints;
    rig::world_into(a.model_.rest_local, skeleton, a.model_.rig.rest_world);
    // One rotation is added per matrix, in joint order, so the list can be indexed by joint;
    // glasses_of looks up the parent's rotation that way.
    for (const glm::mat4& m : a.model_.rig.rest_world)
        a.model_.rig.rest_rotation.push_back(rig::rest_rot_of(m));

    // Antennas and head.
    for (std::size_t i = 0; i < 4; ++i) {
        a.model_.roles.antenna[i] = rig::find_joint(skeleton, fmt::format("antenna_0{}", i + 1));
    }
    a.model_.roles.antenna_loop = rig::find_joint(skeleton, "antenna_loop");
    a.model_.antenna_tip = antenna_tip_of(skeleton, a.model_.rig.rest_world, meta);
    a.model_.roles.head = rig::find_joint(skeleton, "crown");

    // Joint weights of the reaction masks.
    mask_weights(skeleton, a.model_.roles.head, a.model_.rig);

    // Brows and glasses.
    if (meta.shades) {
        // Only the first two names are used, and a shorter list leaves the remaining brow role
        // empty.
        const auto& brows = meta.shades->brow_bones;
        if (!brows.empty())
            a.model_.roles.brow_1 = rig::find_joint(skeleton, brows[0]);
        if (brows.size() > 1)
            a.model_.roles.brow_2 = rig::find_joint(skeleton, brows[1]);
        a.model_.glasses = glasses_of(skeleton, a.model_.rig, *meta.shades);
        if (a.model_.glasses.known)
            a.model_.roles.glasses = a.model_.glasses.joint;
    }

    // Simulated bones.
    a.model_.rig.simulated.assign(count, false);
    for (std::size_t j = 0; j < count; ++j) {
        a.model_.rig.simulated[j] =
            std::ranges::find(meta.simulation_owned, skeleton.joints[j].name) !=
            meta.simulation_owned.end();
    }

    // The other roles.
    Roles& r = a.model_.roles;
    for (auto [role, name] : named_roles)
        r.*role = rig::find_joint(skeleton, name);

    // Face rig and clip library.
    a.model_.face_rig = creature::face::FaceRig::make(skeleton);
    a.model_.library =
        mixer::Library::make(asset, meta, a.model_.face_rig, a.model_.rig.rest_world);

    // Sockets.
    Sockets& s = a.model_.sockets;
    for (auto [socket, name] : named_sockets)
        s.*socket = socket_named(asset, name);

    // Outline.
    std::vector<std::uint8_t> simulated(a.model_.rig.simulated.begin(),
                                        a.model_.rig.simulated.end());
    a.model_.outline = outline::Outline::measure(asset, a.model_.library, simulated,
                                                 a.model_.rest_local, meta.rigid);

    // Hang point.
    if (s.cling_top)
        a.model_.hang_point = socket_at(a.model_.rig.rest_world, *s.cling_top);
    // On a model without the first antenna joint the point is worked out again from the clip's
    // first frame, where the pose is already a hanging one. If no socket offers a candidate, the
    // value set above stands.
    if (!r.antenna[0] && a.model_.library.has(clips::hang_top_loop)) {
        std::vector<Transform> hanging;
        a.model_.library.sample(clips::hang_top_loop, 0, a.model_.rest_local, hanging);
        std::vector<glm::mat4> world;
        rig::world_into(hanging, skeleton, world);
        std::optional<glm::vec3> best;
        // Keeps the highest candidate, and the later one on a tie. With the cling socket at 0.50
        // and a hand socket at 0.52, the hand counts as 0.49 once its 0.03 is taken off, so the
        // cling socket wins.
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
            a.model_.hang_point = best;
    }

    // Tail, else stem.
    const std::optional<meta::Tail>& chain = meta.tail ? meta.tail : meta.stem;
    if (chain) {
        // Names the model lacks are skipped, so the chain can be shorter than the metadata's list;
        // with none found, the tail is left as absent.
        for (const std::string& name : chain->bones) {
            if (auto joint = rig::find_joint(skeleton, name))
                a.model_.tail.joints.push_back(*joint);
        }
        if (!a.model_.tail.joints.empty()) {
            a.model_.tail.exists = true;
            a.model_.tail.control = r.tail_control;
            a.model_.tail.frequency_hz = chain->frequency_hz;
            a.model_.tail.damping = chain->damping;
            a.model_.tail.phase_step = chain->phase_step;
            a.model_.tail.from_stem = !meta.tail;
            a.model_.tail.shape =
                a.model_.tail.from_stem ? std::array{0.85f, 0.8f} : std::array{1.9f, 0.72f};
        }
    }

    // Ears, from the first frame of the ear twitch.
    if (a.model_.library.has(clips::ear_twitch)) {
        a.model_.ears.present = true;
        a.model_.ears.left = r.ear_l;
        a.model_.ears.right = r.ear_r;
        // The whole sampled frame is kept, and an ear's rotation is copied out of it only when its
        // joint index lies inside that frame.
        a.model_.library.sample(clips::ear_twitch, 0, a.model_.rest_local, a.model_.ears.pose);
        if (r.ear_l && *r.ear_l < a.model_.ears.pose.size())
            a.model_.ears.left_rotation = a.model_.ears.pose[*r.ear_l].rotation;
        if (r.ear_r && *r.ear_r < a.model_.ears.pose.size())
            a.model_.ears.right_rotation = a.model_.ears.pose[*r.ear_r].rotation;
    }

    // Light lean.
    a.model_.light = light::Light::make(skeleton, meta);

    // The rest world pose for the first frame, and every usable socket.
    a.pose_.local = a.model_.rest_local;
    a.pose_.world = a.model_.rig.rest_world;
    a.pose_.world_b = a.model_.rig.rest_world;
    for (const Socket& socket : asset.sockets) {
        if (socket.bone < count)
            a.model_.all_sockets.push_back(socket);
    }

    // Starting state.
    a.memory_.director.random = {0x97A5ABE6E125C1B7ULL, 0xCB1FEC0722CAB493ULL,
                                 0x4B39FDAC0C605F23ULL, 0xBE13B6F36B47944DULL,
                                 0xBF706871E0C0B15FULL};
    a.memory_.mixer.rest_a = a.model_.rest_local;
    a.memory_.mixer.rest_b = a.model_.rest_local;
    a.memory_.fx.no_ripples = meta.rigid;
    // Room for the most tracks and a busy update's events, so updates never grow them.
    a.memory_.mixer.base.reserve(5);
    a.memory_.mixer.reactions.reserve(5);
    a.pose_.events.reserve(64);
    // Moved from only here, after its last reader: a step that uses meta has to come before this
    // line.
    a.model_.meta = std::move(meta);
    return a;
}

}  // namespace quenlo::motion
