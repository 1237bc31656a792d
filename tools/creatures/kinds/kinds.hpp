#pragma once
// The five creature kinds and their props, each made whole in memory: the
// model, the meta file, the playbook, the masks image and the props' models,
// as named files of one folder under "creatures".

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "maker/creature.hpp"
#include "maker/glb.hpp"
#include "maker/moves.hpp"
#include "maker/png.hpp"

namespace quenlo::maker {

struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct Folder {
    std::string name;  // the kind's folder under "creatures"
    std::vector<File> files;
};

// Everything the maker writes, folder by folder, in a fixed order.
std::vector<Folder> all_folders();

// One kind as made, before it is turned into files.
// A clip of the kind's own that the built-in table does not name (the animator
// gives such clips its own slots, at most 16): played by the kind's playbook.
struct OwnClip {
    std::string name;
    std::uint32_t frames = 0;
    bool loops = false;
    std::string layers;
    std::vector<std::pair<std::string, float>> events;  // name, frame
};

struct Kind {
    std::string key;
    Creature creature;
    MaterialColours colours;
    nlohmann::json meta;  // the kind's own keys; clips, bones and sockets are added
    nlohmann::json play;
    Image masks{4, 4};
    std::vector<std::size_t> rows;  // the built-in clips the model carries
    std::vector<OwnClip> own;       // and its own clips, after them
};

Kind make_jelly();
Kind make_verazuv();
Kind make_vuvev();
Kind make_zerov();
Kind make_zuvur();

// Gives a kind the shared core rows, its own group of rows (first to last)
// and any further ones, and drafts their clips.
void carry_clips(Kind& kind, std::size_t first, std::size_t last, const Body& body,
                 const Recipes& recipes, std::vector<std::size_t> extra = {});

// Gives a kind a clip of its own, drafted by `draft`.
void add_own_clip(Kind& kind, const Body& body, OwnClip clip, const Recipe& draft);

// The trunk every kind starts from: root, cog, belly_bar and crown.
void add_trunk(Creature& creature, float cog_y, vec3 belly, float crown_y, float crown_tip);

// The props of one kind folder, as (file name, prop).
std::vector<std::pair<std::string, Prop>> props_of(std::string_view key);

// The files of one kind: "<key>.glb", "<key>.meta.json", "<key>.play.json", "<key>_masks.png".
std::vector<File> files_of(const Kind& kind);

// The meta file: the kind's own keys, then "fps", "clips" (frames, loop,
// layers and events of each carried row), "bones" (tails) and "sockets".
nlohmann::json meta_of(const Kind& kind);

// The face controls every kind has, and the optional ones it names, as bones
// under the root (no vertex is bound to them).
void add_controls(Creature& creature, const std::vector<std::string>& extra);

// A colour from its hexadecimal form 0xRRGGBB, sRGB, as 0..1 floats.
vec4 rgb(std::uint32_t hex, float alpha = 1.0f);

// A mask painter: calls `paint(x, y)` with texel centres in 0..1 (v down) and
// writes the four channels it returns.
Image paint_mask(int size, const std::function<vec4(float u, float v)>& paint);

// Mirrors a point across the model's middle (x -> -x).
inline vec3 mirrored(vec3 p) {
    return {-p.x, p.y, p.z};
}

}  // namespace quenlo::maker
