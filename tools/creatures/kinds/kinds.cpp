/*
 * Turns each creature kind into the bytes of its files: all_folders makes a kind, files_of packs
 * it, and meta_of writes the clip, bone and socket lists from the same Kind the model is packed
 * from. The other functions help to fill a Kind while it is being made. Their order matters:
 * add_trunk comes before add_controls, which hangs its bones on the first bone, and carry_clips
 * before add_own_clip, because it replaces the whole clip list.
 */
#include "kinds/kinds.hpp"

#include <algorithm>
#include <cmath>

#include "maker/moves.hpp"
#include "motion/meta/clips.hpp"

namespace quenlo::maker {

namespace {

// nlohmann::json keeps object keys sorted, so the order in which keys were set does not change the
// bytes.
std::vector<std::uint8_t> text_bytes(const nlohmann::json& json) {
    const std::string text = json.dump(1) + "\n";
    return {text.begin(), text.end()};
}

// glTF axes to the meta file's authoring axes (z up): (x, y, z) -> (x, -z, y).
nlohmann::json authoring(vec3 p) {
    return {p.x, -p.z, p.y};
}

float rounded(float v) {
    return std::round(v * 10000.0f) / 10000.0f;
}

}  // namespace

// Bits above the low 24 are ignored; 0xff8000 gives (1.0, 0.502, 0.0).
vec4 rgb(std::uint32_t hex, float alpha) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f,
            float(hex & 0xff) / 255.0f, alpha};
}

Image paint_mask(int size, const std::function<vec4(float u, float v)>& paint) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // At size 4 the centres run from 0.125 to 0.875, so paint never sees exactly 0 or 1;
            // atlas_texel needs u to stay below 1.
            const vec4 c = paint((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            std::uint8_t* p = image.at(x, y);
            p[0] = byte_of(c.r);
            p[1] = byte_of(c.g);
            p[2] = byte_of(c.b);
            p[3] = byte_of(c.a);
        }
    }
    return image;
}

void add_controls(Creature& creature, const std::vector<std::string>& extra) {
    // The creature must already have a bone. The name is copied, so it does not hang on the bone
    // list while add_bone extends it.
    const std::string top = creature.bones.front().name;
    for (const char* name : {"ctrl_gaze", "ctrl_lid_L", "ctrl_lid_R", "ctrl_mouth", "ctrl_fx"})
        creature.add_bone(name, top, vec3(0.0f));
    for (const auto& name : extra)
        creature.add_bone(name, top, vec3(0.0f));
}

void carry_clips(Kind& kind, std::size_t first, std::size_t last, const Body& body,
                 const Recipes& recipes, std::vector<std::size_t> extra) {
    kind.rows = core_rows();
    const auto group = group_rows(first, last);
    kind.rows.insert(kind.rows.end(), group.begin(), group.end());
    kind.rows.insert(kind.rows.end(), extra.begin(), extra.end());
    // Puts the merged ids in table order. Duplicates stay, so extra must not repeat a core or
    // group id, or meta_of lists that clip twice.
    std::sort(kind.rows.begin(), kind.rows.end());
    kind.creature.clips = draft_clips(body, kind.rows, recipes);
}

void add_own_clip(Kind& kind, const Body& body, OwnClip clip, const Recipe& draft) {
    Draft d(body, clip.name, clip.frames, clip.loops);
    draft(d);
    kind.creature.clips.push_back(std::move(d).done());
    // Moved from last, after the draft has taken its name, frames and loop flag from it.
    kind.own.push_back(std::move(clip));
}

// crown_tip is a height in the model, like crown_y, not a length measured from it. Of these four
// bones belly_bar and crown get a tail, so meta_of lists those two and leaves out root and cog.
void add_trunk(Creature& c, float cog_y, vec3 belly, float crown_y, float crown_tip) {
    c.add_bone("root", "", {0, 0, 0});
    c.add_bone("cog", "root", {0, cog_y, 0});
    c.add_bone("belly_bar", "cog", belly, belly + vec3(0, 0.08f, 0));
    c.add_bone("crown", "cog", {0, crown_y, 0}, vec3(0, crown_tip, 0));
}

static nlohmann::json clip_entry(const OwnClip& clip) {
    nlohmann::json entry{{"name", clip.name},
                         {"frames", clip.frames},
                         {"loop", clip.loops},
                         {"layers", clip.layers}};
    nlohmann::json events = nlohmann::json::object();
    // If two events share a name, the later frame replaces the earlier one.
    for (const auto& [name, frame] : clip.events)
        events[name] = frame;
    if (!events.empty())
        entry["events"] = events;
    return entry;
}

nlohmann::json meta_of(const Kind& kind) {
    // A copy of the kind's own keys; any "fps", "clips", "bones" or "sockets" among them is
    // overwritten below.
    nlohmann::json meta = kind.meta;
    meta["fps"] = 30;
    nlohmann::json clips = nlohmann::json::array();
    for (const auto id : kind.rows) {
        const auto& row = motion::meta::BUILTIN_CLIPS.at(id);
        // A built-in row is recast as an OwnClip so that clip_entry writes both sorts of clip in
        // the same form.
        OwnClip entry{std::string(row.name), row.frames, row.loops, std::string(row.layers), {}};
        for (const auto& event : row.events)
            entry.events.emplace_back(std::string(event.name), event.frame);
        clips.push_back(clip_entry(entry));
    }
    for (const auto& own : kind.own)
        clips.push_back(clip_entry(own));
    meta["clips"] = clips;
    nlohmann::json bones = nlohmann::json::array();
    for (const auto& bone : kind.creature.bones) {
        if (bone.tail)
            bones.push_back({{"name", bone.name}, {"tail", authoring(*bone.tail)}});
    }
    meta["bones"] = bones;
    nlohmann::json sockets = nlohmann::json::array();
    for (const auto& socket : kind.creature.sockets) {
        // Sockets stay in glTF axes, while the bone tails above are turned to z up.
        sockets.push_back({{"name", socket.name},
                           {"rest_position_gltf",
                            {rounded(socket.position.x), rounded(socket.position.y),
                             rounded(socket.position.z)}}});
    }
    meta["sockets"] = sockets;
    return meta;
}

std::vector<File> files_of(const Kind& kind) {
    std::vector<File> files;
    files.push_back({kind.key + ".glb", creature_glb(kind.creature, kind.colours)});
    files.push_back({kind.key + ".meta.json", text_bytes(meta_of(kind))});
    files.push_back({kind.key + ".play.json", text_bytes(kind.play)});
    files.push_back({kind.key + "_masks.png", png(kind.masks)});
    return files;
}

std::vector<Folder> all_folders() {
    std::vector<Folder> folders;
    for (auto make : {make_jelly, make_verazuv, make_vuvev, make_zerov, make_zuvur}) {
        Kind kind = make();
        // The clips keep inside the squash the meta file gives the animator.
        if (const auto limits = kind.meta.find("squash");
            limits != kind.meta.end() && limits->contains("limits"))
            kind.creature.squash_limits = (*limits)["limits"].get<std::array<float, 2>>();
        // The squash limits have to be set before this call, since files_of packs the creature
        // into bytes and a later change would reach no file.
        Folder folder{kind.key, files_of(kind)};
        for (const auto& [name, prop] : props_of(kind.key))
            folder.files.push_back({name, prop_glb(prop, {})});
        folders.push_back(std::move(folder));
    }
    return folders;
}

}  // namespace quenlo::maker
