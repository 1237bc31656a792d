/*
 * Builds creature assets in memory, so the motion tests need no model file. Short joint
 * descriptions and key lists are turned into skeletons, channels and clips, and creature_model
 * joins these into a whole asset with sockets and inverse bind matrices. Parts refer to each other
 * by joint index, which is the place of the joint in the list handed to skeleton, so that list has
 * to be settled before channels and sockets are written. Clips are found by name. library_of takes
 * a finished asset, works out its rest pose and face rig, and passes them to the mixer library.
 */
#include "model_fixture.hpp"

#include <stdexcept>

#include "creature/face.hpp"
#include "creature/pose.hpp"

namespace quenlo::motion::test {

// Copies each description into a joint in the order given, so a parent index means a position in
// this same list. A bad list ends in an exception, which fails the calling test at the point of
// the mistake.
creature::asset::Skeleton skeleton(std::initializer_list<JointDesc> joints) {
    std::vector<creature::asset::Joint> list;
    for (const JointDesc& desc : joints) {
        creature::asset::Joint joint;
        joint.name = desc.name;
        joint.parent = desc.parent;
        joint.rest.translation = desc.translation;
        joint.rest.rotation = desc.rotation;
        list.push_back(joint);
    }
    // The count covers the whole list, which makes every joint a skin joint.
    auto made = creature::asset::Skeleton::make(glm::mat4(1.0f),
                                                static_cast<std::uint32_t>(list.size()), list);
    // The result has to be checked before it is dereferenced; the error text travels on in the
    // exception.
    if (!made)
        throw std::runtime_error(made.error());
    return *made;
}

// The value at position i belongs to the time at position i. The lengths are not compared here, so
// the caller has to pass equally many of both.
creature::asset::Channel translation_channel(creature::asset::JointIndex joint,
                                             std::vector<float> times,
                                             std::vector<glm::vec3> values,
                                             std::uint8_t interpolation) {
    creature::asset::Channel channel;
    // The wrapper type is what marks the keys as translations; rotation_channel differs from this
    // function mainly in using Rotations instead.
    channel.keys = creature::asset::Translations{std::move(values)};
    channel.times = std::move(times);
    channel.joint = joint;
    channel.interpolation = interpolation;
    return channel;
}

// Takes no interpolation argument, so the channel keeps whatever a fresh Channel starts with.
creature::asset::Channel rotation_channel(creature::asset::JointIndex joint,
                                          std::vector<float> times, std::vector<glm::quat> values) {
    creature::asset::Channel channel;
    channel.keys = creature::asset::Rotations{std::move(values)};
    channel.times = std::move(times);
    channel.joint = joint;
    return channel;
}

creature::asset::Clip clip(std::string name, float duration,
                           std::vector<creature::asset::Channel> channels) {
    // Fills the clip by position: name, channels, duration. That differs from the parameter order
    // above, so reordering the fields of Clip would break this line.
    return {std::move(name), std::move(channels), duration};
}

// Each id indexes BUILTIN_CLIPS directly, so it must be a valid position in that table. Clips are
// added in the order of the ids, and an id given twice adds its clip twice.
creature::asset::CreatureAsset carrying(std::initializer_list<meta::ClipId> ids) {
    creature::asset::CreatureAsset asset;
    for (meta::ClipId id : ids) {
        asset.clips.push_back(clip(std::string(meta::BUILTIN_CLIPS[id].name), 1.0f));
    }
    return asset;
}

// The face rig and the rest world matrices come from the same skeleton as the asset, so their
// joint indices agree.
mixer::Library library_of(const creature::asset::CreatureAsset& asset, const meta::Meta& meta) {
    auto rest = creature::pose::Pose::rest(asset.skeleton).world(asset.skeleton);
    return mixer::Library::make(asset, meta, creature::face::FaceRig::make(asset.skeleton), rest);
}

}  // namespace quenlo::motion::test

namespace quenlo::motion::test {

namespace {

// Sets just the translation of the offset; its other parts keep their defaults.
creature::asset::Socket socket_on(std::string name, creature::asset::JointIndex bone,
                                  glm::vec3 at) {
    creature::asset::Socket s;
    s.name = std::move(name);
    s.bone = bone;
    s.offset.translation = at;
    return s;
}

// The angle is in radians, and a positive one turns the x axis towards the y axis.
glm::quat about_z(float a) {
    return glm::angleAxis(a, glm::vec3(0, 0, 1));
}

}  // namespace

// The sockets and channels below use bare joint numbers from the index table. Insert a joint in
// the middle and later numbers shift, so parents, sockets and channels all have to be renumbered;
// adding at the end leaves them valid.
creature::asset::CreatureAsset creature_model() {
    creature::asset::CreatureAsset asset;
    // Indices:  0 root, 1 cog, 2 crown, 3 hole, 4 eye_L, 5 eye_R, 6 leg_L, 7 foot_L, 8 leg_R,
    // 9 foot_R, 10 arm_L_01, 11 arm_L_02, 12 hand_L, 13 arm_R_01, 14 arm_R_02, 15 hand_R,
    // 16-19 antenna_01..04, 20 antenna_loop, 21 ctrl_gaze, 22 ctrl_lid_L, 23 ctrl_lid_R,
    // 24 ctrl_mouth, 25 ctrl_fx, 26 ctrl_film, 27 belly_bar, 28 cheek_L, 29 cheek_R.
    asset.skeleton = skeleton({{"root", std::nullopt, {0, 0, 0}},
                               {"cog", 0, {0, 0.25f, 0}},
                               {"crown", 1, {0, 0.2f, 0}},
                               {"hole", 1, {0, 0.06f, 0.1f}},
                               {"eye_L", 2, {0.08f, 0.1f, 0.15f}},
                               {"eye_R", 2, {-0.08f, 0.1f, 0.15f}},
                               {"leg_L", 1, {0.1f, -0.15f, 0}},
                               {"foot_L", 6, {0, -0.1f, 0.02f}},
                               {"leg_R", 1, {-0.1f, -0.15f, 0}},
                               {"foot_R", 8, {0, -0.1f, 0.02f}},
                               {"arm_L_01", 1, {0.2f, 0.05f, 0}},
                               {"arm_L_02", 10, {0.1f, 0, 0}},
                               {"hand_L", 11, {0.08f, 0, 0}},
                               {"arm_R_01", 1, {-0.2f, 0.05f, 0}},
                               {"arm_R_02", 13, {-0.1f, 0, 0}},
                               {"hand_R", 14, {-0.08f, 0, 0}},
                               {"antenna_01", 2, {0, 0.15f, 0}},
                               {"antenna_02", 16, {0, 0.06f, 0}},
                               {"antenna_03", 17, {0, 0.06f, 0}},
                               {"antenna_04", 18, {0, 0.06f, 0}},
                               {"antenna_loop", 19, {0, 0.05f, 0}},
                               {"ctrl_gaze", std::nullopt, {0, 0, 0}},
                               {"ctrl_lid_L", std::nullopt, {0, 0, 0}},
                               {"ctrl_lid_R", std::nullopt, {0, 0, 0}},
                               {"ctrl_mouth", std::nullopt, {0, 0, 0}},
                               {"ctrl_fx", std::nullopt, {0, 0, 0}},
                               {"ctrl_film", std::nullopt, {0, 0, 0}},
                               {"belly_bar", 1, {0, -0.05f, 0.1f}},
                               {"cheek_L", 2, {0.1f, 0.02f, 0.1f}},
                               {"cheek_R", 2, {-0.1f, 0.02f, 0.1f}}});
    // Bind at rest: the inverse of each rest world matrix.
    auto rest_world = creature::pose::Pose::rest(asset.skeleton).world(asset.skeleton);
    // With these matrices, world times inverse bind is the identity at rest, so skinning leaves an
    // unposed mesh where it is. For example cog rests at y 0.25 and its inverse bind moves by
    // -0.25.
    for (std::size_t j = 0; j < asset.skeleton.joints.size(); ++j)
        asset.skeleton.joints[j].inverse_bind = glm::inverse(rest_world[j]);

    // The second argument is a joint index: 2 is the crown, 12 and 15 are the hands, 3 is the hole
    // and 20 is the end of the antenna.
    asset.sockets = {socket_on("socket_mouth", 2, {0, 0.02f, 0.16f}),
                     socket_on("socket_hand_L", 12, {0.02f, 0, 0}),
                     socket_on("socket_hand_R", 15, {-0.02f, 0, 0}),
                     socket_on("socket_bubble", 3, {0, 0, 0}),
                     socket_on("socket_cling_top", 20, {0, 0.05f, 0})};

    const float sway = 0.2f;
    // First and last keys match, so the loop closes without a jump. The cog peaks at 0.05 radians
    // halfway, while the antenna base swings to 0.2 at one second and to -0.2 at two.
    asset.clips.push_back(
        clip("idle_breathe", 3,
             {rotation_channel(1, {0, 1.5f, 3}, {about_z(0), about_z(0.05f), about_z(0)}),
              rotation_channel(16, {0, 1, 2, 3},
                               {about_z(0), about_z(sway), about_z(-sway), about_z(0)})}));
    // The feet step half a cycle apart: joint 7 rises from -0.1 to -0.07 at 0.2 s and joint 9 does
    // the same at 0.6 s. At the other keys both stay at -0.1, their rest height under the leg.
    asset.clips.push_back(clip(
        "walk_waddle", 0.8f,
        {translation_channel(7, {0, 0.2f, 0.4f, 0.6f, 0.8f},
                             {{0, -0.1f, 0.05f},
                              {0, -0.07f, 0},
                              {0, -0.1f, -0.05f},
                              {0, -0.1f, 0},
                              {0, -0.1f, 0.05f}}),
         translation_channel(9, {0, 0.2f, 0.4f, 0.6f, 0.8f},
                             {{0, -0.1f, -0.05f},
                              {0, -0.1f, 0},
                              {0, -0.1f, 0.05f},
                              {0, -0.07f, 0},
                              {0, -0.1f, -0.05f}}),
         rotation_channel(10, {0, 0.4f, 0.8f}, {about_z(-0.3f), about_z(0.3f), about_z(-0.3f)})}));
    // Moves joint 7 alone, with a higher lift than the walk: 0.05 at the middle key against 0.03.
    asset.clips.push_back(
        clip("jog", 0.5f,
             {translation_channel(7, {0, 0.25f, 0.5f},
                                  {{0, -0.1f, 0.06f}, {0, -0.05f, -0.06f}, {0, -0.1f, 0.06f}})}));
    // Step keys hold until the next one, so the mouth control stays at zero up to 1 s and then
    // jumps to (5, 0.5, 0). Linear keys would pass through 2.5 at half a second.
    asset.clips.push_back(
        clip("eat_berry", 2.5f,
             {translation_channel(24, {0, 1, 2.5f}, {{0, 0, 0}, {5, 0.5f, 0}, {0, 0, 0}},
                                  creature::asset::step)}));
    asset.clips.push_back(
        clip("dance_loop", 2,
             {rotation_channel(1, {0, 1, 2}, {about_z(-0.1f), about_z(0.1f), about_z(-0.1f)})}));
    asset.clips.push_back(
        clip("think_loop", 2,
             {translation_channel(21, {0, 1, 2}, {{0.2f, 0, 0}, {-0.2f, 0.1f, 0}, {0.2f, 0, 0}})}));
    // These clips share one motion, a crown turn of 0.2 radians that peaks at 0.75 s and returns,
    // so a test can tell them apart by name but not by pose.
    for (std::string name :
         {"idle_lookaround", "sad_droop", "surprised_pop", "nudge_knock", "sleep_enter",
          "sleep_loop", "fall_tumble", "land_bounce", "grabbed_dangle", "roll_loop", "idle_hop"})
        asset.clips.push_back(
            clip(name, 1.5f,
                 {rotation_channel(2, {0, 0.75f, 1.5f}, {about_z(0), about_z(0.2f), about_z(0)})}));
    // The last two clips have no channels: they supply a name and a duration but move no joint.
    asset.clips.push_back(clip("play_marble", 3.6f));
    asset.clips.push_back(clip("dare_touch", 2));
    return asset;
}

}  // namespace quenlo::motion::test
