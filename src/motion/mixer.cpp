/*
 * Advances playing clips and mixes their poses into one pose per layer. Library::make binds clips
 * and arm chains once; afterwards Track::advance moves a track's time and weight, and Layer::blend
 * samples the weighted tracks through the library and folds them together one by one. Joints are
 * first blended separately, then blend_arms overwrites the arm joints with a blend made in chain
 * space, for which it needs the arm poses saved before the joint blend. Components that hold whole
 * numbers are stepped in sampling, and for pinned channels they are also reported from the
 * heaviest track, unblended.
 */
#include "motion/mixer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "base/clamp.hpp"
#include "motion/body.hpp"

namespace quenlo::motion::mixer {

namespace {

using creature::asset::Channel;

// The face-rig controls whose one axis carries a whole number, with that axis.
struct SteppedControl {
    std::optional<creature::asset::JointIndex> joint;
    std::uint8_t axis;
};

// The order has to match PinnedChannels and PinnedValues, which use the same indices. Layer::blend
// also relies on the mouth being entry 2, the only one read from x instead of z.
std::array<SteppedControl, 6> stepped_controls(const creature::face::FaceRig& rig) {
    return {{{rig.lid_l, 2},
             {rig.lid_r, 2},
             {rig.mouth, 0},
             {rig.film, 2},
             {rig.geode, 2},
             {rig.tail, 2}}};
}

Transform blend_joint(const Transform& a, const Transform& b, float u) {
    return {arms::slerp_shorter(a.rotation, b.rotation, u),
            a.translation * (1 - u) + b.translation * u, a.scale * (1 - u) + b.scale * u};
}

// The key a stepped component holds at `time`: the last key at or before
// time + 0.0001, the first key before them all.
std::size_t held_key(const std::vector<float>& times, float time) {
    // Needs ascending times. With keys at 0, 0.5 and 1, a time of 0.49995 already holds the key at
    // 0.5, so rounding just short of a key does not show the previous value. An empty list returns
    // 0, which is no valid index, so sample checks for that first.
    auto after = std::upper_bound(times.begin(), times.end(), time + 0.0001f);
    if (after == times.begin())
        return 0;
    return static_cast<std::size_t>(after - times.begin()) - 1;
}

}  // namespace

PinnedChannels pinned_of(const creature::face::FaceRig& rig) {
    PinnedChannels out;
    auto controls = stepped_controls(rig);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (controls[i].joint)
            out[i] = {true, *controls[i].joint};
    }
    return out;
}

// A fresh track only gives up its flag: time, age, delay and weight all stay, and the equal pair
// spans no time. Later calls move the time first and the weight after it, and the two do not
// depend on each other.
std::pair<float, float> Track::advance(const Library& library, float dt) {
    float duration = library.duration(clip);
    if (fresh) {
        fresh = false;
        return {time, time};
    }
    float before = time;
    age += dt;
    float h = dt * std::fabs(speed);
    float after = time + h;
    switch (mode) {
        case PlayMode::Loop:
            // With a duration of 2, a time of 1.9 and a step of 0.3, after is 2.2: loops grows by
            // one and time becomes 0.2, while the returned pair stays 1.9 and 2.2 and so shows the
            // crossing.
            if (duration > 0 && after >= duration) {
                // Capped before the cast: a loop far shorter than the step
                // wraps more times than an integer holds.
                loops +=
                    static_cast<std::uint32_t>(std::min(std::floor(after / duration), 65536.0f));
                time = std::fmod(after, duration);
                if (time < 0)
                    time += duration;
            } else {
                time = after;
            }
            break;
        case PlayMode::Once:
            after = std::min(after, duration);
            time = after;
            break;
        // Counts down from the current time, so whoever starts the track must set time to the
        // clip's end. The second returned value is then at or below the first.
        case PlayMode::Reverse:
            after = std::max(before - h, 0.0f);
            time = after;
            break;
    }
    if (!std::isfinite(time))
        time = 0;
    // A held step freezes the delay as well as the weight, but time and age have already moved.
    if (hold) {
        hold = false;
    } else {
        // The part of dt left after the delay still fades. With delay 0.1, dt 0.25 and fade_rate
        // 2, 0.1 is spent waiting and the weight moves by 2 * 0.15 = 0.3, stopping at the target.
        float spent = std::min(std::max(delay, 0.0f), dt);
        delay -= spent;
        if (fade_rate > 0) {
            float move = fade_rate * (dt - spent);
            weight =
                weight < target ? std::min(weight + move, target) : std::max(weight - move, target);
        } else {
            weight = target;
        }
    }
    return {before, after};
}

Library Library::make(const creature::asset::CreatureAsset& asset, const meta::Meta& meta,
                      const creature::face::FaceRig& face_rig,
                      std::span<const glm::mat4> rest_world) {
    Library library;
    library.info_ = meta.clips;
    library.fps_ = meta.fps;
    auto controls = stepped_controls(face_rig);
    for (std::size_t id = 0; id < meta::clip_count; ++id) {
        std::string_view name = meta.clip_name(static_cast<ClipId>(id));
        auto found =
            std::ranges::find_if(asset.clips, [&](const auto& c) { return c.name == name; });
        if (found == asset.clips.end())
            continue;
        // A clip without a finite, positive duration stays unbound: has is false for it, duration
        // falls back to the metadata and sample gives the rest pose. Bound clips can therefore be
        // divided by their duration.
        if (!std::isfinite(found->duration) || !(found->duration > 0))
            continue;
        library.clips_[id] = *found;
        for (std::size_t c = 0; c < found->channels.size(); ++c) {
            const Channel& channel = found->channels[c];
            if (!std::holds_alternative<creature::asset::Translations>(channel.keys))
                continue;
            // Channels with step interpolation already hold their keys, so they need no second
            // pass in sample.
            if (channel.interpolation == creature::asset::step)
                continue;
            for (const SteppedControl& control : controls) {
                // A control missing from the rig is an empty optional, which equals no joint
                // index. The stored channel number stays valid because the clip was copied whole.
                if (control.joint == channel.joint) {
                    library.stepped_[id].push_back({static_cast<std::uint32_t>(c), control.axis});
                }
            }
        }
    }
    if (meta.arms) {
        std::optional<std::pair<glm::vec3, glm::vec3>> body;
        if (meta.arms->has_body)
            body = std::pair{meta.arms->body_centre, meta.arms->body_radii};
        for (const auto& names : meta.arms->chains) {
            // A chain that cannot be built is left out and later ones move up, so an index into
            // arm_chains_ need not match the metadata's index.
            if (auto chain = arms::ArmChain::make(asset.skeleton, rest_world, names, body)) {
                library.arm_chains_.push_back(*chain);
            }
        }
    }
    return library;
}

float Library::duration(ClipId id) const {
    if (has(id))
        return clips_[id]->duration;
    float frames = id < info_.size() ? static_cast<float>(info_[id].frames) : 0.0f;
    return std::max(frames / fps_, 1.0f / fps_);
}

// Starting from the rest pose keeps joints without a channel at rest, whatever out held before.
void Library::sample(ClipId id, float time, std::span<const Transform> rest,
                     std::vector<Transform>& out) const {
    out.assign(rest.begin(), rest.end());
    if (!has(id))
        return;
    const creature::asset::Clip& clip = *clips_[id];
    for (const Channel& channel : clip.channels) {
        if (channel.joint < out.size())
            channel.apply(out[channel.joint], time);
    }
    // Runs after all channels, because it replaces one axis of what they interpolated. If a shape
    // number goes from 1 to 3, a time between the keys could read 2, a different shape; here it
    // stays 1 until the next key. Working on a copy keeps the other axes interpolated.
    for (const SteppedComponent& component : stepped_[id]) {
        const Channel& channel = clip.channels[component.channel];
        if (channel.joint >= out.size() || channel.times.empty())
            continue;
        Transform copy = out[channel.joint];
        channel.apply(copy, channel.times[held_key(channel.times, time)]);
        out[channel.joint].translation[component.axis] = copy.translation[component.axis];
    }
}

// Expects out to hold the plain joint blend already: a chain that was not saved, or whose joints
// do not fit the poses, is skipped and keeps that blend.
void Library::blend_arms(std::span<const std::optional<std::array<Transform, 3>>> saved,
                         std::span<const Transform> next, std::vector<Transform>& out,
                         float u) const {
    std::size_t chains = std::min({arm_chains_.size(), saved.size(), std::size_t{2}});
    for (std::size_t i = 0; i < chains; ++i) {
        const arms::ArmChain& chain = arm_chains_[i];
        if (!saved[i] || !chain.inside(next.size()) || !chain.inside(out.size()))
            continue;
        const arms::ChainPose& was = *saved[i];
        arms::ChainPose now = chain.of(next);
        std::array<creature::asset::JointIndex, 3> joints{chain.upper, chain.fore, chain.hand};
        // At the ends the joints are copied exactly, without a round trip through chain space.
        if (u <= 0 || u >= 1) {
            for (std::size_t k = 0; k < 3; ++k)
                out[joints[k]] = u <= 0 ? was[k] : now[k];
            continue;
        }
        glm::vec3 bend_was = chain.bend(was);
        glm::vec3 bend_now = chain.bend(now);
        glm::vec3 body_dir =
            chain.body ? arms::normalise(bend_now - chain.body->centre) : arms::normalise(bend_now);
        float length = chain.upper_length;
        // A short bend vector gives an unreliable direction, so it is pushed towards the other
        // pose's bend and body_dir. The push is full at length zero and gone at 15% of the upper
        // length: for an upper length of 0.2, a bend of 0.015 gets near_line 1 - 0.015 / 0.03 =
        // 0.5.
        auto hint = [&](glm::vec3 own, glm::vec3 other) {
            float near_line = base::clamp(1 - glm::length(own) / (0.15f * length), 0.0f, 1.0f);
            return own + (arms::normalise(other) + body_dir / 2.0f) * 0.06f * length * near_line;
        };
        arms::ArmPose a = chain.read(was, hint(bend_was, bend_now));
        arms::ArmPose b = chain.read(now, hint(bend_now, bend_was));
        if (!a.valid || !b.valid) {
            for (std::size_t k = 0; k < 3; ++k)
                out[joints[k]] = blend_joint(was[k], now[k], u);
            continue;
        }
        arms::ArmMix mixed = chain.mix(a, b, u);
        // When the two reaches point nearly opposite ways, a direct mix could carry the arm
        // through the body, so a middle pose c is built to lead it round. The detour starts at a
        // dot product of -0.26 (about 105 degrees) and is full at -0.57 (about 125 degrees).
        if (chain.body && chain.parent_rest) {
            glm::vec3 da = arms::normalise(a.reach);
            glm::vec3 db = arms::normalise(b.reach);
            float around =
                body::smoothstep(base::clamp((glm::dot(da, db) + 0.26f) / -0.31f, 0.0f, 1.0f));
            if (around > 0) {
                glm::vec3 n = chain.front;
                auto across = [&](glm::vec3 v) { return v - n * glm::dot(v, n); };
                glm::vec3 outward =
                    arms::normalise(across(arms::normalise(across(body_dir)) +
                                           1.4f * arms::normalise(across(chain.side))));
                // The limit of 0.9 keeps an outward share of at least sqrt(1 - 0.81), about 0.44,
                // in the middle direction. A lean of 0.6 gives 0.8 outward.
                float lean = base::clamp(0.5f * (glm::dot(da, n) + glm::dot(db, n)), -0.9f, 0.9f);
                glm::vec3 mid = n * lean + outward * std::sqrt(1 - lean * lean);
                glm::vec3 dir = arms::slerp_dir(arms::slerp_dir(da, db, 0.5f), mid, around);
                glm::vec3 pole =
                    arms::normalise(arms::pole_at(a, b, dir, 0.5f) - n * (0.5f * around));
                // If no outward direction or pole can be found, the direct mix from above stays.
                if (glm::dot(outward, outward) > 0 && glm::dot(pole, pole) > 0) {
                    arms::ArmPose c;
                    c.valid = true;
                    c.hand = arms::slerp_shorter(a.hand, b.hand, 0.5f);
                    c.upper_twist = arms::twist_mix(a.upper_twist, b.upper_twist, 0.5f);
                    c.fore_twist = arms::twist_mix(a.fore_twist, b.fore_twist, 0.5f);
                    c.shoulder = (a.shoulder + b.shoulder) * 0.5f;
                    // The middle reach is up to 20% shorter than the average: lengths 0.5 and 0.3
                    // at full detour give 0.4 * 0.8 = 0.32.
                    c.reach = dir * ((glm::length(a.reach) + glm::length(b.reach)) * 0.5f *
                                     (1 - 0.2f * around));
                    c.pole = pole;
                    // Each half of u runs over a full mix: 0.25 is halfway from a to c, 0.75
                    // halfway from c to b. Both halves meet at c when u is 0.5, so the motion has
                    // no jump there.
                    mixed = u < 0.5f ? chain.mix(a, c, 2 * u) : chain.mix(c, b, 2 * u - 1);
                }
            }
        }
        for (std::size_t k = 0; k < 3; ++k) {
            Transform& joint = out[joints[k]];
            joint.rotation = mixed.joints[k].rotation;
            joint.translation = k == 0 ? mixed.joints[0].translation
                                       : was[k].translation * (1 - u) + now[k].translation * u;
            joint.scale = was[k].scale * (1 - u) + now[k].scale * u;
        }
    }
}

bool Layer::blend(std::span<const Track> tracks, const Library& library,
                  std::span<const Transform> rest, std::vector<Transform>& scratch,
                  std::vector<Transform>& out, const PinnedChannels& pinned, PinnedValues& values) {
    values = {};
    float sum = 0;
    float top = 0;
    const auto& chains = library.arm_chains();
    for (const Track& track : tracks) {
        float w = body::smoothstep(track.weight);
        if (!(w > 0))
            continue;
        library.sample(track.clip, track.time, rest, scratch);
        sum += w;
        // True for the first weighted track, which replaces whatever out held. Later ones blend by
        // their share of the running sum: weights 1, 1 and 2 use 1/2 and then 2/4, ending at
        // shares of 1/4, 1/4 and 1/2.
        if (w >= sum) {
            out = scratch;
        } else {
            float u = w / sum;
            // Has to come before the joint loop, which overwrites the arm joints that blend_arms
            // needs as its starting pose.
            std::array<std::optional<arms::ChainPose>, 2> saved;
            for (std::size_t i = 0; i < std::min(chains.size(), saved.size()); ++i) {
                if (chains[i].inside(out.size()))
                    saved[i] = chains[i].of(out);
            }
            std::size_t shared = std::min(out.size(), scratch.size());
            for (std::size_t j = 0; j < shared; ++j)
                out[j] = blend_joint(out[j], scratch[j], u);
            library.blend_arms(saved, scratch, out, u);
        }
        // On equal weights the earlier track keeps its values. They are read from scratch, not
        // out, so a whole number is never averaged between clips.
        if (w > top) {
            top = w;
            for (std::size_t i = 0; i < pinned.size(); ++i) {
                bool usable = pinned[i].enabled && pinned[i].joint < scratch.size();
                values[i] =
                    usable ? PinnedValue{true, scratch[pinned[i].joint].translation[i == 2 ? 0 : 2]}
                           : PinnedValue{};
            }
        }
    }
    return sum > 0;
}

}  // namespace quenlo::motion::mixer
