/*
 * Turns parsed JSON into the `File` records, stopping at the first value that does not fit.
 * `read_file` parses the text and hands the root to `file`, which passes sub-nodes down to one
 * reader function per record. Each record reader lets `Fields` match nodes to field indices, then
 * converts them through the small typed readers and the `optional`, `plain`, `list`, `map` and
 * `any` helpers. A mismatch anywhere below throws `Failure`, which `read_file` turns into its
 * error value, so no half-filled `File` is returned.
 */
#include "motion/meta/file.hpp"

#include <fmt/format.h>

#include <initializer_list>

namespace quenlo::motion::meta {

namespace {

using json::Kind;
using json::Node;

// Thrown inside this file only and turned into the reader's error text.
struct Failure {
    std::string text;
};

// Being noreturn, this and `wrong` let callers go straight on with the checked value and end a
// non-void function without a return.
[[noreturn]] void fail(std::string text, json::Position where) {
    throw Failure{std::move(text) + json::at(where)};
}

// Where an error about a value is reported: after a scalar, at the opening
// bracket of a container.
json::Position where(const Node& node) {
    return node.kind == Kind::array || node.kind == Kind::object ? node.start : node.end;
}

[[noreturn]] void wrong(const Node& node, std::string_view expected) {
    fail(fmt::format("invalid type: {}, expected {}", json::describe(node), expected), where(node));
}

// Whole numbers are accepted too, so 30 and 30.0 both pass. `node.number` is read for both kinds,
// and integers beyond 16777216 may be rounded by the conversion to float.
float number(const Node& node) {
    if (node.kind != Kind::integer && node.kind != Kind::floating)
        wrong(node, "f32");
    return static_cast<float>(node.number);
}

std::uint32_t count(const Node& node) {
    if (node.kind == Kind::integer) {
        // The sign and magnitude are stored apart, so -0 is let through as 0 while -1 fails.
        // 4294967295 is the largest value accepted; 4294967296 would lose its high bits in the
        // cast below. A floating value such as 24.0 is not an integer kind and ends in `wrong`.
        if ((node.negative && node.magnitude != 0) || node.magnitude > 4294967295u) {
            fail(fmt::format("invalid value: {}, expected u32", json::describe(node)), node.end);
        }
        return static_cast<std::uint32_t>(node.magnitude);
    }
    wrong(node, "u32");
}

bool flag(const Node& node) {
    if (node.kind != Kind::boolean)
        wrong(node, "a boolean");
    return node.flag;
}

std::string text(const Node& node) {
    if (node.kind != Kind::string)
        wrong(node, "a string");
    return node.text;
}

template <std::size_t N, class T, class Read>
std::array<T, N> fixed(const Node& node, Read read) {
    if (node.kind != Kind::array)
        wrong(node, fmt::format("an array of length {}", N));
    // The length is checked before any element is read, so a list of the wrong size is reported as
    // such even if its elements are bad too.
    if (node.items.size() != N) {
        fail(fmt::format("invalid length {}, expected an array of length {}", node.items.size(), N),
             node.end);
    }
    std::array<T, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = read(node.items[i]);
    return out;
}

FileVec3 vector(const Node& node) {
    return fixed<3, float>(node, number);
}

// The element type follows from what `read` returns, so the same helper serves strings, records
// and fixed arrays. Order is kept, and an empty array gives an empty vector.
template <class Read>
auto list(const Node& node, Read read) {
    if (node.kind != Kind::array)
        wrong(node, "a sequence");
    std::vector<decltype(read(node))> out;
    out.reserve(node.items.size());
    for (const Node& item : node.items)
        out.push_back(read(item));
    return out;
}

// A map keeps the last value of a repeated key.
template <class Read>
auto map(const Node& node, Read read) {
    if (node.kind != Kind::object)
        wrong(node, "a map");
    std::map<std::string, decltype(read(node))> out;
    for (const Node::Member& member : node.members) {
        // For {"a": 1, "a": 2} the result is a = 2, but both values go through `read`, so a bad
        // earlier value still fails. Repeated keys of a record are treated differently: `Fields`
        // rejects them.
        out.insert_or_assign(member.key, read(member.value));
    }
    return out;
}

std::vector<std::string> texts(const Node& node) {
    return list(node, text);
}

// An optional value: absent and null both give none.
template <class Read>
auto optional(const Node* node, Read read) -> std::optional<decltype(read(*node))> {
    // The pointer test has to come first, since an absent field arrives as a null pointer.
    if (node == nullptr || node->kind == Kind::null)
        return std::nullopt;
    return read(*node);
}

// A value that is plain when absent (0, empty).
template <class T, class Read>
T plain(const Node* node, Read read) {
    // Only absence gives the default. An explicit null is passed to `read`, which rejects it with
    // a type error, unlike in `optional`.
    return node == nullptr ? T{} : read(*node);
}

// The fields of one record, found by key in an object or by position in an array.
class Fields {
  public:
    // The order of `keys` is both the array order of the record and the index used with
    // `operator[]`. Only pointers into `node` are kept, so the node must outlive this object.
    // Shape, length and duplicate errors are raised here, before any field value is converted.
    Fields(const Node& node, std::string_view record, std::initializer_list<std::string_view> keys)
        : keys_(keys), found_(keys.size(), nullptr) {
        if (node.kind == Kind::array) {
            if (node.items.size() > keys_.size()) {
                fail(fmt::format("invalid length {}, expected struct {} with {} elements",
                                 node.items.size(), record, keys_.size()),
                     node.end);
            }
            // A shorter array is fine: for the three keys of FileTailSpring, [2.5, 0.4] fills
            // indices 0 and 1 and leaves 2 null, as if absent. Four elements would have failed
            // above.
            for (std::size_t i = 0; i < node.items.size(); ++i)
                found_[i] = &node.items[i];
            return;
        }
        if (node.kind != Kind::object)
            wrong(node, fmt::format("struct {}", record));
        // A member that matches no key falls through the inner loop and is ignored, even when
        // repeated.
        for (const Node::Member& member : node.members) {
            for (std::size_t i = 0; i < keys_.size(); ++i) {
                if (keys_[i] != member.key)
                    continue;
                // The test is on the pointer and not on the value, so a known key given twice
                // fails even if its first value was null.
                if (found_[i] != nullptr) {
                    fail(fmt::format("duplicate field `{}`", member.key), member.key_end);
                }
                found_[i] = &member.value;
            }
        }
    }

    // There is no range check: the index must be below the number of keys given to the
    // constructor. Null means the field was absent.
    const Node* operator[](std::size_t index) const { return found_[index]; }

  private:
    std::vector<std::string_view> keys_;
    std::vector<const Node*> found_;
};

// Returns a copy, because the parsed tree is gone once `read_file` returns while the `File` lives
// on.
Node any(const Node* node) {
    return node == nullptr ? Node{} : *node;
}

FileWalk walk(const Node& node) {
    Fields f(node, "FileWalk", {"speed_m_s"});
    return {optional(f[0], number)};
}

FileClip clip(const Node& node) {
    Fields f(node, "FileClip", {"name", "frames", "loop", "hold_last_frame", "layers", "events"});
    FileClip out;
    out.name = plain<std::string>(f[0], text);
    out.frames = optional(f[1], count);
    out.loop = optional(f[2], flag);
    out.hold_last_frame = optional(f[3], flag);
    out.layers = any(f[4]);
    // Event values are copied unread, so their kinds are not checked here. `events` itself must be
    // an object; null is an error, whereas null for `frames` or `loop` means none.
    if (f[5] != nullptr)
        out.events = map(*f[5], [](const Node& n) { return n; });
    return out;
}

FileBone bone(const Node& node) {
    Fields f(node, "FileBone", {"name", "tail"});
    return {plain<std::string>(f[0], text), optional(f[1], vector)};
}

FileSquash squash(const Node& node) {
    Fields f(node, "FileSquash", {"limits", "hole_counter_fraction", "eye_counter_fraction"});
    auto pair = [](const Node& n) { return fixed<2, float>(n, number); };
    // Braced initialisers run left to right, so when several fields are bad the first in field
    // order is reported, wherever it stands in the text.
    return {optional(f[0], pair), optional(f[1], number), optional(f[2], number)};
}

FileRoll roll(const Node& node) {
    Fields f(node, "FileRoll", {"radius_m"});
    return {optional(f[0], number)};
}

FileFootprint footprint(const Node& node) {
    Fields f(node, "FileFootprint", {"roll_radius"});
    return {optional(f[0], number)};
}

FileTailSpring tail_spring(const Node& node) {
    Fields f(node, "FileTailSpring", {"freq_hz", "damping", "phase_step_rad"});
    return {optional(f[0], number), optional(f[1], number), optional(f[2], number)};
}

// Reads both the `tail` and the `stem` of `File`, so a shape error in either names the record
// FileTail.
FileTail tail(const Node& node) {
    Fields f(node, "FileTail", {"bones", "leaf", "secondary"});
    return {plain<std::vector<std::string>>(f[0], texts), optional(f[1], text),
            optional(f[2], tail_spring)};
}

FileLightLean light_lean(const Node& node) {
    Fields f(node, "FileLightLean", {"across_deg", "up_deg"});
    auto angles = [](const Node& n) { return map(n, number); };
    return {plain<std::map<std::string, float>>(f[0], angles),
            plain<std::map<std::string, float>>(f[1], angles)};
}

FilePose pose(const Node& node) {
    Fields f(node, "FilePose", {"lift", "swing", "roll"});
    return {plain<float>(f[0], number), plain<float>(f[1], number), plain<float>(f[2], number)};
}

FileShare share(const Node& node) {
    Fields f(node, "FileShare", {"petiole"});
    return {optional(f[0], vector)};
}

FileLeaf leaf(const Node& node) {
    Fields f(node, "FileLeaf", {"bones", "lift_axis_gltf", "swing_axis_gltf", "roll_axis_gltf"});
    return {plain<std::vector<std::string>>(f[0], texts), optional(f[1], vector),
            optional(f[2], vector), optional(f[3], vector)};
}

FileLeaves leaves(const Node& node) {
    Fields f(node, "FileLeaves", {"poses", "share", "each"});
    FileLeaves out;
    if (f[0] != nullptr) {
        // Two levels of map: the outer key is the pose name, the inner one the leaf. A repeated
        // pose name replaces the whole inner map and does not merge the two.
        out.poses = map(*f[0], [](const Node& n) { return map(n, pose); });
    }
    out.share = plain<FileShare>(f[1], share);
    if (f[2] != nullptr)
        out.each = map(*f[2], leaf);
    return out;
}

FileBody body(const Node& node) {
    Fields f(node, "FileBody", {"centre_gltf", "radii_gltf"});
    return {optional(f[0], vector), optional(f[1], vector)};
}

FileArms arms(const Node& node) {
    Fields f(node, "FileArms", {"chains", "body"});
    FileArms out;
    if (f[0] != nullptr) {
        // Every chain must hold exactly three strings; the list of chains may have any length,
        // including zero.
        out.chains = list(*f[0], [](const Node& n) { return fixed<3, std::string>(n, text); });
    }
    out.body = optional(f[1], body);
    return out;
}

FileLowered lowered(const Node& node) {
    Fields f(node, "FileLowered", {"rot_deg_world_x", "slide_centre", "forward_m", "down_m"});
    return {plain<float>(f[0], number), optional(f[1], vector), plain<float>(f[2], number),
            plain<float>(f[3], number)};
}

FileGlasses glasses(const Node& node) {
    Fields f(node, "FileGlasses", {"bone", "pivot", "lowered"});
    return {plain<std::string>(f[0], text), optional(f[1], vector), optional(f[2], lowered)};
}

FileBrows brows(const Node& node) {
    Fields f(node, "FileBrows", {"bones", "raise_m"});
    return {plain<std::vector<std::string>>(f[0], texts), plain<float>(f[1], number)};
}

File file(const Node& node) {
    // The indices below follow this key order. A key inserted in the middle shifts every later
    // index and also changes the meaning of a `File` written as an array, so all the `f[n]` uses
    // must move with it.
    Fields f(node, "File",
             {"fps", "clips", "simulation_owned_bones", "simulation_owned", "bones", "walk",
              "squash", "rigid", "roll", "footprint", "gaits", "tail", "stem", "light_lean",
              "leaves", "arms", "glasses", "brows"});
    File out;
    out.fps = optional(f[0], number);
    if (f[1] != nullptr)
        out.clips = list(*f[1], clip);
    out.simulation_owned_bones = optional(f[2], texts);
    out.simulation_owned = optional(f[3], texts);
    if (f[4] != nullptr)
        out.bones = list(*f[4], bone);
    out.walk = optional(f[5], walk);
    out.squash = optional(f[6], squash);
    out.rigid = any(f[7]);
    out.roll = optional(f[8], roll);
    out.footprint = optional(f[9], footprint);
    // Every gait has the same shape as `walk` and shares its reader. Absent gaits leave the map
    // empty.
    if (f[10] != nullptr)
        out.gaits = map(*f[10], walk);
    out.tail = optional(f[11], tail);
    out.stem = optional(f[12], tail);
    out.light_lean = optional(f[13], light_lean);
    out.leaves = optional(f[14], leaves);
    out.arms = optional(f[15], arms);
    out.glasses = optional(f[16], glasses);
    out.brows = optional(f[17], brows);
    return out;
}

}  // namespace

std::expected<File, std::string> read_file(std::string_view text) {
    auto root = json::parse(text);
    if (!root)
        return std::unexpected(root.error());
    try {
        // The root stays alive throughout this call, as the `Fields` pointers need. Only `Failure`
        // is caught here; other exceptions, such as a failed allocation, pass on to the caller.
        return file(*root);
    } catch (const Failure& failure) {
        return std::unexpected(failure.text);
    }
}

}  // namespace quenlo::motion::meta
