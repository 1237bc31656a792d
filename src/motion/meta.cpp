/*
 * Builds a model's clip metadata by laying the contents of its JSON file over built-in defaults.
 * Loading reads the file and checks its encoding, parsing turns the text into a plain record, and
 * a final conversion starts from the defaults and copies over the values that pass their checks.
 * Errors arise only while reading or parsing: once there is a record, an unusable number is passed
 * over, or drops the optional part it belongs to, and the rest still applies. Clip numbers are
 * positions in the built-in table, followed by slots for clips that the model names itself.
 */
#include "motion/meta.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "base/clamp.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
#include "motion/maths.hpp"
#include "motion/meta/file.hpp"

namespace quenlo::motion::meta {

namespace {

// The position of a name is its Event code, since the lookups cast between the two, so this list
// must keep the order of the enum. A name ending in a digit or underscore could not be found,
// because event_from_name strips those first.
constexpr std::array<std::string_view, event_count> event_names = {
    "impact",
    "push_off",
    "land",
    "snap",
    "launch",
    "through_hoop",
    "film_formed",
    "branch",
    "berry_grab",
    "berry_toss",
    "berry_in_mouth",
    "swallow",
    "film_flash",
    "burp_bubble",
    "hiccup",
    "foam_drop",
    "bubble_grow",
    "proud_bubble_spawn",
    "drip",
    "knock",
    "film_pop",
    "jump",
    "beat",
    "wipe_start",
    "shake",
    "bat",
    "through_hole",
    "on_loop",
    "drop",
    "chase",
    "sneeze",
    "tada",
    "dust_puff",
    "sparkle",
    "crystal_flash",
    "tap",
    "pat",
    "clunk",
    "sneeze_dust",
    "squeak",
    "roar",
    "pounce",
    "pebble_drop",
    "lick",
    "snore",
    "chomp",
    "finger_snap",
    "ting",
    "glasses_push",
    "sip",
    "strum",
    "pew",
    "high_five",
    "bloom_pop",
    "pollen",
    "crumbs",
    "drops",
    "pour",
    "blow",
    "stretch",
};

// A meta file larger than this is not a meta file.
constexpr std::size_t max_meta_bytes = 16u << 20;

// The built-in ground speeds, metres per second.
constexpr std::pair<ClipId, float> builtin_speeds[] = {
    {77, 0.075f}, {80, 0.1875f}, {81, 0.105f}, {82, 0.9f}, {100, 0.9f}, {101, 0.3f}, {111, 1.0f},
};

// Positions in the built-in table: sad_droop, fall_brace, lean_to_light and droop. Moving rows
// there changes which clips these numbers, and those of the speeds above, refer to.
constexpr ClipId holding_clips[] = {23, 66, 140, 142};

glm::vec3 vec(const FileVec3& v) {
    return {v[0], v[1], v[2]};
}

// Authoring axes (z up) to glTF axes (y up).
glm::vec3 gltf_of_authoring(const FileVec3& v) {
    // Up, (0, 0, 1), becomes (0, 1, 0), and (0, 1, 0) becomes (0, 0, -1). The minus sign keeps the
    // axes right-handed.
    return {v[0], v[2], -v[1]};
}

// Orders floats as their total order does (-0 before +0, NaNs at the ends).
bool total_less(float a, float b) {
    auto key = [](float f) {
        auto bits = std::bit_cast<std::int32_t>(f);
        // For a negative float the shifted sign gives a mask of 31 ones, which flips every bit but
        // the sign, so larger magnitudes get smaller keys and -2 sorts before -1. For a positive
        // float the mask is 0 and the bits already sort correctly as an integer.
        return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
    };
    return key(a) < key(b);
}

// A string or an array replaces the current layers, and an array is the union of its strings, so
// an empty array clears them all. Any other kind of node leaves the current layers as they are.
Layers layers_of(const json::Node& node, Layers current) {
    if (node.kind == json::Kind::string)
        return Layers::parse(node.text);
    if (node.kind != json::Kind::array)
        return current;
    Layers joined;
    for (const json::Node& item : node.items) {
        if (item.kind == json::Kind::string)
            joined.bits |= Layers::parse(item.text).bits;
    }
    return joined;
}

// Applies one clip entry to its row. Entries for a built-in name build on one another when
// repeated, while a model's own name counts only the first time.
void apply_clip(Meta& meta, const FileClip& entry) {
    std::optional<ClipId> id = builtin_id(entry.name);
    if (!id) {
        if (entry.name.empty())
            return;
        if (std::ranges::find(meta.own_clips, entry.name) != meta.own_clips.end())
            return;
        // With every own slot taken, the entry is dropped whole, and clip_named will later give 0
        // for its name.
        if (meta.own_clips.size() >= own_clip_slots)
            return;
        // The number is worked out before the name is added, so the size is still the index of the
        // new entry: the first own clip gets first_own_clip itself. Own clips are thus numbered in
        // file order.
        id = static_cast<ClipId>(first_own_clip + meta.own_clips.size());
        meta.own_clips.push_back(entry.name);
    }
    // A new own clip starts from its placeholder row in the built-in table, so fields the entry
    // leaves out keep that row's 30 frames and its layers.
    ClipInfo& clip = meta.clips[*id];
    if (entry.frames)
        clip.frames = *entry.frames;
    if (entry.loop)
        clip.loops = *entry.loop;
    if (entry.hold_last_frame)
        clip.hold_last_frame = *entry.hold_last_frame;
    clip.layers = layers_of(entry.layers, clip.layers);
    // No events in the entry means the present ones stay. Otherwise the list is replaced, not
    // merged, and it ends up empty if no entry has both a known name and a numeric value.
    if (entry.events.empty())
        return;
    clip.events.clear();
    for (const auto& [name, value] : entry.events) {
        bool number = value.kind == json::Kind::integer || value.kind == json::Kind::floating;
        std::optional<Event> event = event_from_name(name);
        if (number && event)
            clip.events.emplace_back(*event, static_cast<float>(value.number));
    }
    // The total order keeps the sort well defined even if a frame is not a number, which a plain
    // less-than would not. Being stable, the sort leaves events on the same frame in the order
    // they were added.
    std::ranges::stable_sort(
        clip.events, [](const auto& a, const auto& b) { return total_less(a.second, b.second); });
}

// Reads either a tail or a stem; the caller supplies the frequency and damping to use where the
// file gives none that are usable. Without bones there is no chain at all.
std::optional<Tail> tail_of(const std::optional<FileTail>& file, float frequency, float damping) {
    if (!file || file->bones.empty())
        return std::nullopt;
    Tail tail;
    tail.bones = file->bones;
    // The leaf bone must go last, because the list is in chain order.
    if (file->leaf)
        tail.bones.push_back(*file->leaf);
    FileTailSpring spring = file->secondary.value_or(FileTailSpring{});
    // Missing, non-finite, zero and negative values all fall back to the caller's number. The
    // phase step further down needs only to be finite, so zero and negative steps are kept.
    auto positive = [](std::optional<float> v) { return v && finite(*v) && *v > 0; };
    tail.frequency_hz = positive(spring.freq_hz) ? *spring.freq_hz : frequency;
    // Damping is capped after the fallback is chosen: a file value of 1.7 becomes 1.
    tail.damping = std::min(positive(spring.damping) ? *spring.damping : damping, 1.0f);
    tail.phase_step =
        spring.phase_step_rad && finite(*spring.phase_step_rad) ? *spring.phase_step_rad : 0.9f;
    return tail;
}

// The chains alone are enough for a result. The body ellipsoid is optional and is taken only when
// its centre and radii are finite and the smallest radius is above 0.01; otherwise has_body stays
// false and the arms are still returned.
std::optional<Arms> arms_of(const std::optional<FileArms>& file) {
    if (!file || file->chains.empty())
        return std::nullopt;
    Arms arms;
    arms.chains = file->chains;
    if (file->body && file->body->centre_gltf && file->body->radii_gltf) {
        glm::vec3 centre = vec(*file->body->centre_gltf);
        glm::vec3 radii = vec(*file->body->radii_gltf);
        float smallest = std::min({radii.x, radii.y, radii.z});
        if (finite(centre) && finite(radii) && smallest > 0.01f) {
            arms.has_body = true;
            arms.body_centre = centre;
            arms.body_radii = radii;
        }
    }
    return arms;
}

bool usable_angle(float degrees) {
    return finite(degrees) && std::fabs(degrees) < 90;
}

// Accepts a roughly unit vector and rescales it: (0, 0, 2) becomes (0, 0, 1), while (0.3, 0, 0) is
// refused as too short to give a trustworthy direction.
std::optional<glm::vec3> unit_axis(const std::optional<FileVec3>& axis) {
    if (!axis)
        return std::nullopt;
    glm::vec3 v = vec(*axis);
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negated comparison so that a length that is not a number is refused as well.
    if (!finite(v) || !(length > 0.5f))
        return std::nullopt;
    return v / length;
}

// Combines two records of the file, the lean angles and the leaves. Without the lean record there
// is no result; without leaves, the result still holds the bones that lean across.
std::optional<LightLean> light_lean_of(const File& file) {
    if (!file.light_lean)
        return std::nullopt;
    LightLean lean;
    for (const auto& [bone, degrees] : file.light_lean->across_deg) {
        if (usable_angle(degrees))
            lean.across.push_back({bone, degrees});
    }
    const FileLeaves leaves = file.leaves.value_or(FileLeaves{});
    if (leaves.share.petiole) {
        glm::vec3 share = vec(*leaves.share.petiole);
        // One non-finite component leaves all three shares at their default of 0.5. Otherwise each
        // is clamped by itself, so (1.4, 0.5, -0.2) becomes (1, 0.5, 0).
        if (finite(share)) {
            lean.petiole = {base::clamp(share.x, 0.0f, 1.0f), base::clamp(share.y, 0.0f, 1.0f),
                            base::clamp(share.z, 0.0f, 1.0f)};
        }
    }
    auto droop_pose = leaves.poses.find("droop");
    for (const auto& [name, entry] : leaves.each) {
        auto lift = unit_axis(entry.lift_axis_gltf);
        auto swing = unit_axis(entry.swing_axis_gltf);
        auto roll = unit_axis(entry.roll_axis_gltf);
        // A leaf needs two bones and three usable axes, or it is skipped whole. That also skips
        // its upward lean below, which borrows the leaf's lift axis.
        if (entry.bones.size() < 2 || !lift || !swing || !roll)
            continue;
        Leaf leaf{entry.bones[0], entry.bones[1], *lift, *swing, *roll};
        // Upward angles are keyed by the leaf's first bone, whereas the droop pose below is keyed
        // by the leaf's name.
        auto up = file.light_lean->up_deg.find(entry.bones[0]);
        if (up != file.light_lean->up_deg.end() && usable_angle(up->second)) {
            lean.up.push_back({entry.bones[0], up->second, *lift});
        }
        // Without a droop pose for this leaf its three droop angles stay 0.
        if (droop_pose != leaves.poses.end()) {
            auto pose = droop_pose->second.find(name);
            if (pose != droop_pose->second.end()) {
                leaf.droop_lift = pose->second.lift;
                leaf.droop_roll = pose->second.roll;
                leaf.droop_swing = pose->second.swing;
            }
        }
        lean.leaves.push_back(std::move(leaf));
    }
    return lean;
}

// Works out how far the glasses' bone must turn and move to sit lowered. The file describes a turn
// about the slide centre, but the result is a turn plus an offset for the bone's own pivot.
std::optional<Shades> shades_of(const File& file) {
    if (!file.glasses || file.glasses->bone.empty() || !file.glasses->pivot ||
        !file.glasses->lowered || !file.glasses->lowered->slide_centre) {
        return std::nullopt;
    }
    const FileLowered& lowered = *file.glasses->lowered;
    glm::vec3 pivot = vec(*file.glasses->pivot);
    glm::vec3 centre = vec(*lowered.slide_centre);
    float angle = lowered.rot_deg_world_x * std::numbers::pi_v<float> / 180.0f;
    float dy = pivot.y - centre.y;
    float dz = pivot.z - centre.z;
    // The pivot's offset from the centre is turned about the x axis and its old value subtracted,
    // which leaves how far the pivot itself travels. At angle 0 both shifts are 0; at 90 degrees,
    // with dy 0 and dz 0.1, both are -0.1.
    float shift_y = dy * std::cos(angle) - dz * std::sin(angle) - dy;
    float shift_z = dy * std::sin(angle) + dz * std::cos(angle) - dz;
    Shades shades;
    shades.glasses_bone = file.glasses->bone;
    if (file.brows)
        shades.brow_bones = file.brows->bones;
    shades.lowered_angle = angle;
    // Changes axes in the same way as gltf_of_authoring: height goes to the second component, and
    // the authoring y, here shift_y minus the forward distance, goes to the third with its sign
    // turned.
    shades.lowered_offset = {0, shift_z - lowered.down_m, lowered.forward_m - shift_y};
    // A negative raise becomes 0. With the raise as the first argument, a value that is not a
    // number passes through std::max and is caught by the check below; swapping the arguments
    // would hide it as 0.
    float raise = file.brows ? std::max(file.brows->raise_m, 0.0f) : 0.0f;
    shades.brow_raise = raise;
    shades.brow_lowered = raise * -0.85f;
    // Testing the finished offset also covers the pivot, centre, down and forward values that went
    // into it, so a single bad number drops the whole record.
    if (!finite(angle) || !finite(shades.lowered_offset) || !finite(raise))
        return std::nullopt;
    return shades;
}

// Starts from the defaults and overwrites a field only where the file has a usable value, so the
// parts may be missing in any combination.
Meta meta_of(const File& file) {
    Meta meta = Meta::defaults();
    if (file.fps && finite(*file.fps) && *file.fps > 0)
        meta.fps = *file.fps;
    for (const FileClip& entry : file.clips)
        apply_clip(meta, entry);
    // The first key wins when both are present. Either list replaces the default bones instead of
    // adding to them.
    if (file.simulation_owned_bones) {
        meta.simulation_owned = *file.simulation_owned_bones;
    } else if (file.simulation_owned) {
        meta.simulation_owned = *file.simulation_owned;
    }
    for (const FileBone& bone : file.bones) {
        // A bone listed twice keeps its last tail.
        if (bone.tail)
            meta.bone_tails.insert_or_assign(bone.name, gltf_of_authoring(*bone.tail));
    }
    if (file.walk && file.walk->speed_m_s && finite(*file.walk->speed_m_s) &&
        *file.walk->speed_m_s > 0) {
        meta.walk_speed = *file.walk->speed_m_s;
    }
    if (file.squash) {
        if (file.squash->limits) {
            auto [low, high] = *file.squash->limits;
            // The two limits are accepted or refused as a pair: 0.8 and 1.2 are taken, but 0.8 and
            // 0.9 leave both defaults in place.
            if (finite(low) && low > 0 && low < 1 && finite(high) && high > 1) {
                meta.squash_limits = {low, high};
            }
        }
        if (file.squash->hole_counter_fraction) {
            meta.hole_counter_fraction =
                base::clamp(*file.squash->hole_counter_fraction, 0.0f, 1.0f);
        }
        if (file.squash->eye_counter_fraction) {
            meta.eye_counter_fraction = base::clamp(*file.squash->eye_counter_fraction, 0.0f, 1.0f);
        }
    }
    meta.rigid = file.rigid.kind != json::Kind::null;
    // The roll record's radius wins even when it is refused as out of range.
    std::optional<float> radius = file.roll ? file.roll->radius_m : std::nullopt;
    if (!radius && file.footprint)
        radius = file.footprint->roll_radius;
    // The bounds are exclusive, and a refused radius leaves the default of 0.33.
    if (radius && finite(*radius) && *radius > 0.05f && *radius < 2)
        meta.roll_radius = *radius;
    for (const auto& [name, gait] : file.gaits) {
        std::optional<ClipId> id = builtin_id(name);
        // Clip 2 is walk_waddle, whose speed is kept in walk_speed instead. Only built-in names
        // are looked up here, so a gait given for a model's own clip is passed over.
        if (!id || *id == 2 || !gait.speed_m_s)
            continue;
        if (finite(*gait.speed_m_s) && *gait.speed_m_s > 0)
            meta.clips[*id].speed = gait.speed_m_s;
    }
    meta.tail = tail_of(file.tail, 2.6f, 0.32f);
    meta.stem = tail_of(file.stem, 3.4f, 0.3f);
    meta.arms = arms_of(file.arms);
    meta.light_lean = light_lean_of(file);
    meta.shades = shades_of(file);
    return meta;
}

}  // namespace

// Gathers the layer letters of a text into bits. In "L(slow) B" the word in parentheses is
// skipped, which leaves L and B, or 0x11.
Layers Layers::parse(std::string_view text) {
    static constexpr std::string_view letters = "LSQFBMPR";
    Layers layers;
    int depth = 0;
    // Only ASCII bytes can be letters or parentheses; the bytes of other
    // characters are passed over like the characters themselves.
    for (char c : text) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth <= 0) {
            // The position of a letter is its bit number, so the string of letters must keep the
            // order of the constants in Layers: L is position 0 and gives 0x01, R is position 7
            // and gives 0x80.
            auto at = letters.find(c);
            if (at != std::string_view::npos)
                layers.bits |= static_cast<std::uint8_t>(1u << at);
        }
    }
    return layers;
}

std::optional<Event> event_from_name(std::string_view name) {
    // Only the end is stripped, so "finger_snap_12" becomes "finger_snap" while "push_off" keeps
    // its inner underscore. This lets a clip have several events of one kind under distinct names.
    // A text of digits and underscores alone ends up empty and names nothing.
    while (!name.empty() && (name.back() == '_' || (name.back() >= '0' && name.back() <= '9'))) {
        name.remove_suffix(1);
    }
    if (name.empty())
        return std::nullopt;
    for (std::size_t code = 0; code < event_names.size(); ++code) {
        if (event_names[code] == name)
            return static_cast<Event>(code);
    }
    return std::nullopt;
}

std::string_view event_name(Event event) {
    auto code = static_cast<std::size_t>(event);
    return code < event_names.size() ? event_names[code] : std::string_view{};
}

// Copies the built-in rows first, then sets the speeds and held last frames, which the table does
// not carry. Events are not sorted here: the rows already list them in frame order, and a new row
// has to do the same.
Meta Meta::defaults() {
    Meta meta;
    for (std::size_t id = 0; id < clip_count; ++id) {
        const ClipRow& row = BUILTIN_CLIPS[id];
        ClipInfo& clip = meta.clips[id];
        for (const ClipEvent& event : row.events) {
            // An event name without a code is left out silently, so a misspelling in the table
            // shows only as a missing event.
            if (auto code = event_from_name(event.name))
                clip.events.emplace_back(*code, event.frame);
        }
        clip.frames = row.frames;
        clip.loops = row.loops;
        clip.layers = Layers::parse(row.layers);
    }
    for (auto [id, speed] : builtin_speeds)
        meta.clips[id].speed = speed;
    for (ClipId id : holding_clips)
        meta.clips[id].hold_last_frame = true;
    meta.simulation_owned = {"antenna_02", "antenna_03", "antenna_04", "antenna_loop",
                             "cheek_L",    "cheek_R",    "film_center"};
    return meta;
}

// Only text that cannot be read gives an error; meta_of has no way to fail.
std::expected<Meta, std::string> Meta::parse(std::string_view text) {
    auto file = read_file(text);
    if (!file)
        return std::unexpected("bad meta JSON: " + file.error());
    return meta_of(*file);
}

std::expected<Meta, std::string> Meta::load(const std::filesystem::path& path) {
    auto text = base::read_file(path, max_meta_bytes);
    if (!text)
        return std::unexpected(path.string() + ": " + text.error().reason);
    // The encoding is checked here and not in parse, so a caller that passes text straight to
    // parse does without this check.
    if (!base::valid_utf8(*text))
        return std::unexpected(path.string() + ": not valid UTF-8");
    auto meta = parse(*text);
    if (!meta)
        return std::unexpected(path.string() + ": " + meta.error());
    return meta;
}

// Built-in names are tried first, and apply_clip never stores one as an own clip, so a name cannot
// mean two clips. An unknown name gives 0, which the caller cannot tell apart from a request for
// idle_breathe.
ClipId Meta::clip_named(std::string_view name) const {
    if (auto id = builtin_id(name))
        return *id;
    auto own = std::ranges::find(own_clips, name);
    if (own != own_clips.end())
        return static_cast<ClipId>(first_own_clip + (own - own_clips.begin()));
    return 0;
}

// For an own clip the view points into own_clips, so it lasts only as long as this Meta and its
// list stay unchanged. Numbers beyond the named slots give an empty view.
std::string_view Meta::clip_name(ClipId id) const {
    if (id < first_own_clip)
        return BUILTIN_CLIPS[id].name;
    std::size_t own = id - first_own_clip;
    return own < own_clips.size() ? std::string_view(own_clips[own]) : std::string_view{};
}

}  // namespace quenlo::motion::meta
