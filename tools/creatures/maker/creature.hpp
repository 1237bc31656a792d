#pragma once
// A creature as the maker builds it: bones at rest (every bone's frame lines
// up with the model's axes, so a bone's rest rotation is the identity and its
// local translation is its head less its parent's), sockets on bones, skinned
// meshes and clips drafted as keyed offsets from the rest pose.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maker/geometry.hpp"

namespace quenlo::maker {

struct Bone {
    std::string name;
    int parent = -1;
    vec3 head{0.0f};           // rest position, model space
    std::optional<vec3> tail;  // for the meta file's bone tails
    // The rest scale. A bone shrunk to nearly nothing at rest hides what is
    // bound to it until a clip scales it up; its inverse bind matrix is that
    // of the unscaled bone, so a scale of 1 shows the part at its full size.
    float scale = 1.0f;
};

struct Socket {
    std::string name;  // with its "socket_" prefix
    int bone = 0;
    vec3 position{0.0f};  // rest position, model space
};

// What a key drives: a turn about one axis (degrees), a move along one axis
// (metres), a volume-keeping squash along y, a uniform scale, or the x scale
// alone (the gaze control's pupil). Keys of one channel add up.
enum class Channel : std::uint8_t {
    TurnX,
    TurnY,
    TurnZ,
    MoveX,
    MoveY,
    MoveZ,
    Squash,
    Grow,
    ScaleX
};

struct Key {
    float frame = 0.0f;
    float value = 0.0f;
};

struct Track {
    std::string bone;
    Channel channel = Channel::TurnX;
    std::vector<Key> keys;  // by frame; eased from one key to the next
};

struct ClipDraft {
    std::string name;
    std::uint32_t frames = 30;
    bool loops = false;
    std::vector<Track> tracks;
};

struct Creature {
    std::vector<Bone> bones;
    std::vector<Socket> sockets;
    std::vector<Mesh> meshes;
    std::vector<ClipDraft> clips;
    std::vector<std::string> simulated;  // bones no clip may drive
    // The body's squash (height factor) the animator allows: clips are held
    // inside it, so that a peak never sits flat against the animator's clamp.
    std::array<float, 2> squash_limits{0.72f, 1.35f};

    // Adds a bone under `parent` (by name, empty for a top bone); returns its index.
    int add_bone(std::string name, std::string_view parent, vec3 head,
                 std::optional<vec3> tail = std::nullopt);
    void add_socket(std::string name, std::string_view bone, vec3 position);
    // The index of a bone, or -1.
    int bone(std::string_view name) const;
    std::uint16_t joint(std::string_view name) const;  // the bone, which must exist
    vec3 head(std::string_view name) const;
};

// Evaluates one channel at a frame: the sum of its tracks (each eased between
// its keys and held beyond them).
float evaluate(const std::vector<const Track*>& tracks, float frame);

}  // namespace quenlo::maker
