#pragma once
// The records of a creature's `<stem>.meta.json` exactly as the motion reader
// takes them: strict value kinds, every key optional, unknown keys skipped,
// a record written either as an object or as an array of its values in field
// order. `Meta::parse` turns a `File` into the animator's `Meta`.

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motion/meta/json.hpp"

namespace quenlo::motion::meta {

using FileVec3 = std::array<float, 3>;

struct FileWalk {
    std::optional<float> speed_m_s;
};

struct FileClip {
    std::string name;
    std::optional<std::uint32_t> frames;
    std::optional<bool> loop;
    std::optional<bool> hold_last_frame;
    json::Node layers;                         // any value; null when absent
    std::map<std::string, json::Node> events;  // event name -> any value
};

struct FileBone {
    std::string name;
    std::optional<FileVec3> tail;  // authoring axes (z up)
};

struct FileSquash {
    std::optional<std::array<float, 2>> limits;
    std::optional<float> hole_counter_fraction;
    std::optional<float> eye_counter_fraction;
};

struct FileRoll {
    std::optional<float> radius_m;
};

struct FileFootprint {
    std::optional<float> roll_radius;
};

struct FileTailSpring {
    std::optional<float> freq_hz;
    std::optional<float> damping;
    std::optional<float> phase_step_rad;
};

struct FileTail {
    std::vector<std::string> bones;
    std::optional<std::string> leaf;
    std::optional<FileTailSpring> secondary;
};

struct FileLightLean {
    std::map<std::string, float> across_deg;
    std::map<std::string, float> up_deg;
};

struct FilePose {
    float lift = 0;
    float swing = 0;
    float roll = 0;
};

struct FileShare {
    std::optional<FileVec3> petiole;
};

struct FileLeaf {
    std::vector<std::string> bones;
    std::optional<FileVec3> lift_axis_gltf;
    std::optional<FileVec3> swing_axis_gltf;
    std::optional<FileVec3> roll_axis_gltf;
};

struct FileLeaves {
    std::map<std::string, std::map<std::string, FilePose>> poses;  // pose name -> leaf -> pose
    FileShare share;
    std::map<std::string, FileLeaf> each;
};

struct FileBody {
    std::optional<FileVec3> centre_gltf;
    std::optional<FileVec3> radii_gltf;
};

struct FileArms {
    std::vector<std::array<std::string, 3>> chains;
    std::optional<FileBody> body;
};

struct FileLowered {
    float rot_deg_world_x = 0;
    std::optional<FileVec3> slide_centre;  // authoring axes
    float forward_m = 0;
    float down_m = 0;
};

struct FileGlasses {
    std::string bone;
    std::optional<FileVec3> pivot;  // authoring axes
    std::optional<FileLowered> lowered;
};

struct FileBrows {
    std::vector<std::string> bones;
    float raise_m = 0;
};

struct File {
    std::optional<float> fps;
    std::vector<FileClip> clips;
    std::optional<std::vector<std::string>> simulation_owned_bones;
    std::optional<std::vector<std::string>> simulation_owned;
    std::vector<FileBone> bones;
    std::optional<FileWalk> walk;
    std::optional<FileSquash> squash;
    json::Node rigid;  // any value; null when absent
    std::optional<FileRoll> roll;
    std::optional<FileFootprint> footprint;
    std::map<std::string, FileWalk> gaits;
    std::optional<FileTail> tail;
    std::optional<FileTail> stem;
    std::optional<FileLightLean> light_lean;
    std::optional<FileLeaves> leaves;
    std::optional<FileArms> arms;
    std::optional<FileGlasses> glasses;
    std::optional<FileBrows> brows;
};

// Reads the whole text as a `File`; the error is the reader's message, ending
// with the line and column where it stopped.
[[nodiscard]] std::expected<File, std::string> read_file(std::string_view text);

}  // namespace quenlo::motion::meta
