// Damaged model and playbook files: seeded mutations of valid files built
// here come back either as an error or as a result that keeps the reader's
// own promises (indices in range, finite key times, bounded cues). Run under
// the sanitizers, an out-of-range read, an overflow or a runaway recursion
// fails the test as well.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "creature/asset.hpp"
#include "creature/play.hpp"
#include "glb_fixture.hpp"
#include "test_support/json_values.hpp"

namespace quenlo::creature {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Reads four bytes with the lowest first, whatever the byte order of the host: 00 01 00 00 gives
// 256. The index is not checked, so at + 4 must not pass the end of the bytes.
std::uint32_t u32_at(const Bytes& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// The inverse of u32_at: appends the value lowest byte first, so 256 becomes 00 01 00 00.
void put_u32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

// A GLB split into its JSON document and binary chunk, and put back together.
struct Glb {
    // Kept parsed, so that a test can edit one value by its path and leave the lengths to pack.
    json document;
    // The chunk's content without its 8-byte header. Padding counted in the chunk's length stays
    // part of it.
    Bytes bin;

    // Takes only a well-formed file with the JSON chunk first and the binary chunk right after it.
    // Nothing is checked against the size of the bytes, so damage is applied after this step and
    // never before it.
    static Glb of(const Bytes& bytes) {
        Glb g;
        // The file header takes 12 bytes, then come the chunk's length and type with 4 bytes each,
        // so the text starts at byte 20.
        const std::uint32_t json_length = u32_at(bytes, 12);
        g.document = json::parse(bytes.begin() + 20, bytes.begin() + 20 + json_length);
        // Where the second chunk's header starts. With a JSON length of 1000 it is byte 1020, and
        // the content starts at 1028.
        const std::size_t bin_at = 20 + json_length;
        const std::uint32_t bin_length = u32_at(bytes, bin_at);
        g.bin.assign(bytes.begin() + long(bin_at) + 8,
                     bytes.begin() + long(bin_at + 8 + bin_length));
        return g;
    }

    // `deep` stands in for the string "@deep@" of the document: a nesting
    // too deep to be written out by the JSON library itself.
    Bytes pack(const std::string& deep = {}) const {
        // All lengths are worked out again from the edited text, so a damaged document still
        // arrives in a well-formed container and the loader gets as far as the document itself.
        std::string text = document.dump();
        // The marker is 8 characters long with its two quotes. Replacing the quotes too makes the
        // inserted text raw JSON instead of a string. Only the first marker is replaced.
        if (const auto at = text.find("\"@deep@\""); !deep.empty() && at != std::string::npos)
            text.replace(at, 8, deep);
        // Chunks of a GLB end on a multiple of four bytes. The text is filled up with spaces,
        // which JSON ignores, and the binary data with zeros; both padded sizes go into the
        // lengths below.
        while (text.size() % 4 != 0)
            text += ' ';
        Bytes chunk = bin;
        while (chunk.size() % 4 != 0)
            chunk.push_back(0);
        Bytes out{'g', 'l', 'T', 'F'};
        put_u32(out, 2);
        // File header, then header and content of each chunk. A text of 100 bytes and 40 bytes of
        // data give 12 + 8 + 100 + 8 + 40 = 168.
        put_u32(out, std::uint32_t(12 + 8 + text.size() + 8 + chunk.size()));
        put_u32(out, std::uint32_t(text.size()));
        put_u32(out, 0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        put_u32(out, std::uint32_t(chunk.size()));
        put_u32(out, 0x004E4942);
        out.insert(out.end(), chunk.begin(), chunk.end());
        return out;
    }
};

// An array nested `depth` deep, built without recursion.
json nested(std::size_t depth) {
    // A depth of 2 gives [[]]. The depth must be at least 1, because an empty text is not JSON and
    // parse would throw.
    std::string text(depth, '[');
    text.append(depth, ']');
    return json::parse(text);
}

// Numbers that break arithmetic on counts, offsets and indices.
const json hostile_numbers[] = {
    -1,
    0,
    1,
    3,
    255,
    65535,
    65536,
    2147483647,
    4294967295u,
    4294967296ull,
    9223372036854775807ll,
    18446744073709551615ull,
    1e300,
    -1e300,
    0.5,
    -0.0,
};

// Values of another type than the one most likely expected, and empty containers where entries may
// be taken for granted.
const json other_values[] = {nullptr, true, "x", json::object(), json::array(), json::array({0})};

// Makes one random edit in place. An edit that does not fit the chosen value, such as erasing a
// key from a number, leaves the document as it was, so a call may change nothing.
void mutate_document(json& document, std::mt19937_64& g) {
    // Listed anew on each call, because an earlier edit may have removed or added values and old
    // pointers could lead nowhere.
    const auto values = quenlo::test::all_values(document);
    const json::json_pointer& at = values[g() % values.size()];
    json& value = document[at];
    switch (g() % 6) {
        // Two of the six draws end here, so about a third of the edits plant a number.
        case 0:
        case 1:  // counts, offsets and indices are the most telling
            value = hostile_numbers[g() % std::size(hostile_numbers)];
            break;
        case 2:
            value = other_values[g() % std::size(other_values)];
            break;
        case 3:
            // An empty object is left out, since the modulo below would divide by zero.
            if (value.is_object() && !value.empty()) {
                auto it = value.begin();
                std::advance(it, long(g() % value.size()));
                value.erase(it);
            }
            break;
        case 4:
            if (value.is_array() && !value.empty()) {
                // Appends a second copy of an entry, so lists that have to agree in length can
                // fall out of step and an entry that should be unique can appear twice.
                const json copy = value[g() % value.size()];
                value.push_back(copy);
            }
            break;
        default:
            // Between 50 and 449 levels, few enough for dump to write out. The far deeper case
            // goes through the marker in pack. Extras already present are replaced.
            if (value.is_object())
                value["extras"] = nested(50 + g() % 400);
            break;
    }
}

// One NaN or infinity in any of the 16 elements is enough to fail. The first index is the column,
// as glm stores matrices.
bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (!std::isfinite(m[c][r]))
                return false;
        }
    }
    return true;
}

// The rotation has a loop of its own because it has four components where the other two have
// three. Its length is not looked at.
bool finite(const pose::Transform& t) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(t.translation[i]) || !std::isfinite(t.scale[i]))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(t.rotation[i]))
            return false;
    }
    return true;
}

// What a loaded asset promises its users: every reference in range and the
// skeleton's transforms finite (key values may be anything: the animator
// puts a broken joint back at rest).
void expect_sound(const asset::CreatureAsset& a) {
    // A failed ASSERT leaves only this function, so a caller that loops has to ask HasFatalFailure
    // afterwards.
    const auto& s = a.skeleton;
    const std::size_t joints = s.joints.size();
    // The skeleton may hold more joints than the skin uses. Channels and sockets may refer to any
    // joint, vertices only to those below skin_joint_count.
    ASSERT_GE(joints, s.skin_joint_count);
    ASSERT_EQ(s.order.size(), joints);
    ASSERT_TRUE(finite(s.root));
    for (const auto& joint : s.joints) {
        // A joint without a parent is a root and has no index to check.
        if (joint.parent) {
            ASSERT_LT(*joint.parent, joints);
        }
        ASSERT_TRUE(finite(joint.rest)) << joint.name;
        ASSERT_TRUE(finite(joint.inverse_bind)) << joint.name;
    }
    // A file that leaves nothing to draw has to come back as an error, not as an empty asset.
    ASSERT_FALSE(a.primitives.empty());
    for (const auto& p : a.primitives) {
        ASSERT_TRUE(finite(p.world)) << p.name;
        const std::size_t n = p.positions.size();
        // Indices come in threes, one triangle each; a remainder would make the last triangle read
        // past the end.
        ASSERT_EQ(p.indices.size() % 3, 0u);
        for (const std::uint32_t i : p.indices)
            ASSERT_LT(i, n);
        // An attribute is either absent or has one entry for each position, so an index checked
        // against the positions fits every attribute that is present.
        for (const std::size_t size : {p.normals.size(), p.uv0.size(), p.uv1.size(),
                                       p.colours.size(), p.joints.size(), p.weights.size()}) {
            ASSERT_TRUE(size == 0 || size == n);
        }
        for (const auto& four : p.joints) {
            // Checked against the skin's joints, not the whole skeleton: with 3 joints of which 2
            // are in the skin, index 2 is out of range here though it would do for a channel.
            for (const std::uint16_t j : four)
                ASSERT_LT(j, s.skin_joint_count);
        }
    }
    for (const auto& socket : a.sockets) {
        ASSERT_LT(socket.bone, joints);
        ASSERT_TRUE(finite(socket.offset)) << socket.name;
    }
    for (const auto& clip : a.clips) {
        ASSERT_TRUE(std::isfinite(clip.duration));
        for (const auto& channel : clip.channels) {
            ASSERT_LT(channel.joint, joints);
            ASSERT_FALSE(channel.times.empty());
            for (std::size_t k = 0; k < channel.times.size(); ++k) {
                ASSERT_TRUE(std::isfinite(channel.times[k]));
                // Equal neighbouring times are allowed, a step back is not. The finiteness check
                // comes first, since a NaN cannot be ordered.
                if (k > 0) {
                    ASSERT_GE(channel.times[k], channel.times[k - 1]);
                }
            }
            // A cubic spline stores an in-tangent, a value and an out-tangent for each key, so 4
            // times need 12 values; the other modes need 4.
            const std::size_t per_key = channel.interpolation == asset::cubic_spline ? 3 : 1;
            // The keys are a variant over lists of different value types. Only the count matters
            // here, so one generic visitor serves them all.
            const std::size_t keys =
                std::visit([](const auto& k) { return k.values.size(); }, channel.keys);
            ASSERT_EQ(keys, channel.times.size() * per_key);
            // Samples before the clip, at its start, middle and end, and far past it. The result
            // is not examined: the point is that the search for a key stays within the lists.
            pose::Transform t;
            for (const float time : {-1.0f, 0.0f, clip.duration * 0.5f, clip.duration, 1e30f})
                channel.apply(t, time);
        }
    }
}

// The common starting point of the GLB tests: the two-bone fixture with extras added to the spine,
// so that the mutations also find an extras object to work on.
Bytes valid_glb() {
    auto b = test::GlbBuilder::two_bones();
    tinygltf::Value::Object extras;
    extras["role"] = tinygltf::Value(std::string("hand"));
    b.model.nodes[test::GlbBuilder::spine].extras = tinygltf::Value(extras);
    return b.bytes();
}

TEST(DamagedGlb, TheUndamagedFileLoads) {
    const Bytes bytes = valid_glb();
    // Were this file refused, the tests below could see nothing but errors and prove little about
    // the damage.
    auto plain = asset::CreatureAsset::from_glb(bytes);
    ASSERT_TRUE(plain) << plain.error();
    expect_sound(*plain);
    // Taken apart and put back together it is the same file to the loader.
    auto repacked = asset::CreatureAsset::from_glb(Glb::of(bytes).pack());
    ASSERT_TRUE(repacked) << repacked.error();
    expect_sound(*repacked);
}

TEST(DamagedGlb, MutatedDocumentsLoadSoundlyOrFail) {
    const Glb valid = Glb::of(valid_glb());
    // The fixed seed repeats the same sequence on each run. One generator serves all rounds, so
    // round i depends on the draws of the rounds before it and cannot be reproduced by starting
    // the loop at i.
    std::mt19937_64 g(0xD0C);
    int sound = 0;
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        // A fresh copy each round, so edits do not pile up and a failure comes from at most three
        // of them.
        Glb damaged = valid;
        const int edits = 1 + int(g() % 3);
        for (int e = 0; e < edits; ++e)
            mutate_document(damaged.document, g);
        auto loaded = asset::CreatureAsset::from_glb(damaged.pack());
        if (loaded) {
            ++sound;
            expect_sound(*loaded);
        } else {
            ++refused;
            EXPECT_FALSE(loaded.error().empty());
        }
        // Stops at the first unsound asset; the trace names the round that produced it.
        if (HasFatalFailure())
            return;
    }
    // Both ways out were taken, so the checks above ran on loaded files too.
    EXPECT_GT(sound, 0);
    EXPECT_GT(refused, 0);
}

// The document stays intact here, so its counts and offsets still hold and only the data they lead
// to is wrong.
TEST(DamagedGlb, OddFloatsAndFlippedBytesInTheBinaryChunk) {
    const Glb valid = Glb::of(valid_glb());
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min(),
                         -0.0f,
                         1e20f};
    std::mt19937_64 g(0xB1);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        Glb damaged = valid;
        const int edits = 1 + int(g() % 4);
        for (int e = 0; e < edits; ++e) {
            // Picks a whole 4-byte slot. With 200 bytes the slots start at 0 to 196, so the 4
            // bytes written below stay inside the chunk.
            const std::size_t at = (g() % (damaged.bin.size() / 4)) * 4;
            if (g() % 2 == 0) {
                const float f = odd[g() % std::size(odd)];
                std::memcpy(damaged.bin.data() + at, &f, 4);
            } else {
                // Flips a single bit in one of the slot's four bytes, which also reaches small
                // changes that the list of odd floats does not contain.
                damaged.bin[at + g() % 4] ^= std::uint8_t(1u << (g() % 8));
            }
        }
        auto loaded = asset::CreatureAsset::from_glb(damaged.pack());
        if (loaded)
            expect_sound(*loaded);
        if (HasFatalFailure())
            return;
    }
}

// Works on the packed bytes instead of a Glb, because pack would put the lengths right again and
// hide damage to the container.
TEST(DamagedGlb, FlippedAndCutFiles) {
    const Bytes valid = valid_glb();
    std::mt19937_64 g(0xF11);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        Bytes damaged = valid;
        switch (i % 4) {
            case 0:
                // The new size runs from 0 to one less than the full size, so the file is always
                // shorter and may be empty.
                damaged.resize(g() % valid.size());
                break;
            case 1:  // the header's and the chunks' lengths
            {
                // The length of the whole file, of the JSON chunk and of the binary chunk. The
                // last position is computed from the undamaged file, so it stays within the bytes.
                const std::size_t fields[] = {8, 12, 20 + u32_at(valid, 12)};
                const std::size_t at = fields[g() % 3];
                const std::uint32_t v = std::uint32_t(g());
                std::memcpy(damaged.data() + at, &v, 4);
                break;
            }
            // Half of the rounds end here, with at least one and at most eight bits flipped
            // anywhere in the file.
            default:
                for (int e = 0; e < 1 + int(g() % 8); ++e)
                    damaged[g() % damaged.size()] ^= std::uint8_t(1u << (g() % 8));
        }
        auto loaded = asset::CreatureAsset::from_glb(damaged);
        if (loaded)
            expect_sound(*loaded);
        if (HasFatalFailure())
            return;
    }
}

TEST(DamagedGlb, DeepNestingIsRefusedNotRecursedInto) {
    const Glb valid = Glb::of(valid_glb());
    struct Case {
        const char* where;
        // JSON pointer to the object that receives the key; the empty pointer is the document
        // itself.
        const char* pointer;
        const char* key;
    };
    const Case cases[] = {
        {"node extras", "/nodes/2", "extras"},
        {"node extensions", "/nodes/1", "extensions"},
        {"scene extras", "/scenes/0", "extras"},
        {"asset extras", "/asset", "extras"},
        {"material extras", "/materials/0", "extras"},
        {"unknown top-level key", "", "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Glb damaged = valid;
        std::string deep = std::string(100000, '[') + std::string(100000, ']');
        // The extensions of a node are an object keyed by extension name, so the nesting is placed
        // below a name and the outer shape stays valid.
        if (std::string(c.key) == "extensions")
            deep = "{\"EXT_deep\": " + deep + "}";
        // Only the short marker enters the document; pack swaps it for the 200000 brackets after
        // dumping.
        damaged.document[json::json_pointer(c.pointer)][c.key] = "@deep@";
        auto loaded = asset::CreatureAsset::from_glb(damaged.pack(deep));
        ASSERT_FALSE(loaded);
        // The message has to speak of nesting, so a refusal for some other reason does not pass.
        EXPECT_NE(loaded.error().find("nested"), std::string::npos) << loaded.error();
    }
    // Extras of an ordinary depth still load.
    Glb fine = valid;
    // Replaces the extras that valid_glb gave to the spine. The same 20 levels must come back
    // under the node's name.
    fine.document["nodes"][2]["extras"] = json{{"deep", nested(20)}};
    auto loaded = asset::CreatureAsset::from_glb(fine.pack());
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->node_extras.at("spine")["deep"], nested(20));
}

TEST(DamagedGlb, TransformsPastAFloatAreRefused) {
    const Glb valid = Glb::of(valid_glb());
    struct Case {
        const char* what;
        const char* pointer;
        json value;
        // A part of the message that must appear, so that the error leads to the node at fault.
        const char* error;
    };
    // A whole matrix in column order whose first element is past a float. JSON holds 1e300 as a
    // double, while a float ends near 3.4e38.
    const json flat = json::array({1e300, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const Case cases[] = {
        {"a bone's translation", "/nodes/2/translation", {0, 1e300, 0}, "node `spine`"},
        {"a bone's scale", "/nodes/1/scale", {1, 1e39, 1}, "node `root`"},
        {"a bone's matrix", "/nodes/2/matrix", flat, "node `spine`"},
        {"a socket's translation", "/nodes/3/translation", {-1e300, 0, 0}, "node `socket_mouth`"},
        // Each scale fits a float, their product at the mesh does not.
        {"a world past a float", "/nodes/0/scale", {1e30, 1e30, 1e30}, "not finite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Glb damaged = valid;
        damaged.document[json::json_pointer(c.pointer)] = c.value;
        // The second scale sits further down the same chain: 1e30 times 1e30 is 1e60, past a float
        // although both factors fit.
        if (std::string(c.what) == "a world past a float")
            damaged.document["nodes"][5]["scale"] = {1e30, 1e30, 1e30};
        auto loaded = asset::CreatureAsset::from_glb(damaged.pack());
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
    }
    // A non-finite inverse bind matrix in the binary chunk.
    Glb nan_bind = valid;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Float 5 is column 1, row 1, since 5 = 1 * 4 + 1. The write relies on the inverse bind
    // matrices lying at the start of the chunk.
    std::memcpy(nan_bind.bin.data() + 4 * 5, &nan, 4);  // the first matrix's second column
    auto loaded = asset::CreatureAsset::from_glb(nan_bind.pack());
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("inverse bind matrix 0 is not finite"), std::string::npos)
        << loaded.error();
    // A bone outside the skin scaled flat at rest still loads, with the identity bind.
    Glb flat_bone = valid;
    // A zero scale cannot be inverted, so the identity expected below cannot come from inverting
    // the rest transform.
    flat_bone.document["nodes"][4]["scale"] = {0, 0, 0};
    auto flat_loaded = asset::CreatureAsset::from_glb(flat_bone.pack());
    ASSERT_TRUE(flat_loaded) << flat_loaded.error();
    EXPECT_EQ(flat_loaded->skeleton.joints[2].inverse_bind, glm::mat4(1.0f));
}

// --- Playbooks.

constexpr const char* play_meta = R"({
  "clips": [
    {"name": "grab", "frames": 30, "events": {"take": 12, "odd": "x"}},
    {"name": "toss", "frames": 45}
  ],
  "sockets": [
    {"name": "socket_mouth", "rest_position_gltf": [0.0, 0.5, 0.2]},
    {"name": "socket_grab", "rest_position_gltf": [0.2, 0.3, 0.0]}
  ]
})";

// The first act lists its cues out of order: frame 20, then the event at frame 12 of the metadata,
// then frame 12. expect_sound wants rising times, so the reader has to sort them. The yarn shows
// how little a toy needs.
constexpr const char* play_text = R"({"toys": {
  "marble": {
    "acts": [
      {"clip": "grab", "weight": 2, "repeat": [1, 3], "needs": "free", "cues": [
        {"frame": 20, "release_m_s": [1, 2]},
        {"event": "take", "hold": ["socket_mouth", "socket_grab"], "offset_m": [0, 0.1, 0],
         "spin_rad_s": 3},
        {"frame": 12, "eat": true, "at_m": [0.1, 0.2, 0.3]}
      ]},
      {"clip": "toss", "needs": "held", "cues": [{"frame": 40, "release_m_s": [0, 1]}]}
    ],
    "rounds": [2, 5],
    "approach": {"face": "away", "stand_m": 0.8},
    "notice": {"clip": "toss"},
    "finish": {"clip": "grab", "frames": 10}
  },
  "yarn": {"acts": [{"clip": "toss"}]}
}})";

// A beat has a positive length and its cues lie within it in order of time; two cues may share a
// time.
void expect_sound(const play::Beat& beat) {
    ASSERT_TRUE(std::isfinite(beat.length_s));
    ASSERT_GT(beat.length_s, 0.0);
    for (std::size_t k = 0; k < beat.cues.size(); ++k) {
        const play::Cue& cue = beat.cues[k];
        ASSERT_TRUE(std::isfinite(cue.time_s));
        ASSERT_GE(cue.time_s, 0.0);
        // The small allowance covers rounding when a cue falls on the very end of the beat.
        ASSERT_LE(cue.time_s, beat.length_s + 1e-9);
        if (k > 0) {
            ASSERT_GE(cue.time_s, beat.cues[k - 1].time_s);
        }
        for (int c = 0; c < 3; ++c)
            ASSERT_TRUE(std::isfinite(cue.at[c]));
        // Only holds and releases carry numbers with limits of their own; other actions pass with
        // the checks above.
        if (const auto* hold = std::get_if<play::Hold>(&cue.action)) {
            ASSERT_FALSE(hold->sockets.empty());
            // A NaN fails these comparisons as well, so the limits also prove the values finite.
            for (int c = 0; c < 3; ++c)
                ASSERT_LE(std::fabs(hold->offset[c]), 1.0f);
            ASSERT_LE(std::fabs(hold->spin), 60.0f);
        } else if (const auto* release = std::get_if<play::Release>(&cue.action)) {
            ASSERT_LE(std::fabs(release->velocity.x), 10.0f);
            ASSERT_LE(std::fabs(release->velocity.y), 10.0f);
        }
    }
}

void expect_sound(const play::Plays& plays) {
    for (const play::PlayBook& book : plays.books) {
        ASSERT_FALSE(book.acts.empty());
        // Together with the next check this gives 1 <= low <= high, so a random count can be drawn
        // from the range without an empty or reversed interval.
        ASSERT_GE(book.rounds.low, 1);
        ASSERT_LE(book.rounds.low, book.rounds.high);
        ASSERT_TRUE(std::isfinite(book.stand_m));
        for (const play::Act& act : book.acts) {
            ASSERT_TRUE(std::isfinite(act.weight));
            // A weight of zero is allowed, so a choice by weight has to cope with a sum of zero.
            ASSERT_GE(act.weight, 0.0);
            ASSERT_GE(act.repeat.low, 1);
            ASSERT_LE(act.repeat.low, act.repeat.high);
            expect_sound(act.beat);
        }
        // These beats are optional. The loop goes over pointers to them, so the first star gives
        // the optional and the second its beat.
        for (const auto* beat : {&book.notice, &book.settle, &book.finish, &book.give_up}) {
            if (*beat)
                expect_sound(**beat);
        }
        // Draws at and outside the ends of 0 to 1, and a NaN. The choice may come back empty, but
        // an index must name an act.
        for (const double x : {0.0, 0.3, 0.999, 1.0, -1.0, std::nan("")}) {
            for (const bool held : {false, true}) {
                const auto picked = book.pick(held, x);
                if (picked) {
                    ASSERT_LT(*picked, book.acts.size());
                }
            }
        }
    }
}

// A damaged text: flipped bytes, a cut, or a value of the document changed.
std::string damage_text(const std::string& text, std::mt19937_64& g) {
    std::string out = text;
    // One draw in four flips bits, one cuts the text, and the remaining two edit the parsed
    // document.
    switch (g() % 4) {
        case 0:
            for (int e = 0; e < 1 + int(g() % 6); ++e)
                out[g() % out.size()] ^= char(1u << (g() % 8));
            break;
        case 1:
            out.resize(g() % out.size());
            break;
        default: {
            // Parsing needs the undamaged text. The edited result is valid JSON again, so it gets
            // past the parser to the reader's own checks, which flips and cuts often do not.
            json document = json::parse(text);
            const int edits = 1 + int(g() % 3);
            for (int e = 0; e < edits; ++e)
                mutate_document(document, g);
            out = document.dump();
        }
    }
    return out;
}

TEST(DamagedPlaybook, TheUndamagedFilesRead) {
    // The baseline for the damaged rounds: both toys must survive the reading, not just one of
    // them.
    const auto plays = play::Plays::parse(play_text, std::string_view(play_meta));
    ASSERT_TRUE(plays) << plays.error();
    ASSERT_EQ(plays->books.size(), 2u);
    expect_sound(*plays);
}

TEST(DamagedPlaybook, MutatedPlaybooksAndMetaReadSoundlyOrFail) {
    std::mt19937_64 g(0x91A7);
    int sound = 0;
    int refused = 0;
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        // Rounds 0, 3, 6 and so on damage the metadata, the others the playbook. One of the two is
        // always intact, so a refusal can be put down to the other.
        const bool damage_meta = i % 3 == 0;
        const std::string play = damage_meta ? play_text : damage_text(play_text, g);
        const std::string meta = damage_meta ? damage_text(play_meta, g) : play_meta;
        const auto plays = play::Plays::parse(play, std::string_view(meta));
        if (plays) {
            ++sound;
            expect_sound(*plays);
        } else {
            ++refused;
            EXPECT_FALSE(plays.error().empty());
        }
        if (HasFatalFailure())
            return;
    }
    // Guards against a run in which one branch was never taken and its checks proved nothing.
    EXPECT_GT(sound, 0);
    EXPECT_GT(refused, 0);
}

TEST(DamagedPlaybook, HostileNumbersAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The fields are pasted in right after the clip's name, so they must begin with a comma: an
    // argument of , "frames": -30 gives an act with clip and frames.
    auto act = [](const std::string& fields) {
        return R"({"toys": {"marble": {"acts": [{"clip": "grab")" + fields + "}]}}}";
    };
    // Written as text because a json value cannot hold 1e400, a double ending near 1.8e308.
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds; 2^64 - 1 still
    // fits, but would turn into -1 as a signed one.
    const Case cases[] = {
        {"frames past a double", act(R"(, "frames": 1e400)")},
        {"negative frames", act(R"(, "frames": -30)")},
        {"weight past a double", act(R"(, "weight": 1e400)")},
        {"repeat past 64 bits", act(R"(, "repeat": [1, 18446744073709551616])")},
        {"repeat of 2^64 - 1", act(R"(, "repeat": [18446744073709551615, 1])")},
        {"cue frame past a double", act(R"(, "cues": [{"frame": 1e400, "release_m_s": [0, 0]}])")},
        {"release past a double", act(R"(, "cues": [{"frame": 1, "release_m_s": [1e400, 0]}])")},
        {"place past a double",
         act(R"(, "cues": [{"frame": 1, "eat": true, "at_m": [0, -1e400, 0]}])")},
        {"deep nesting", act(", \"cues\": " + std::string(100000, '[') + std::string(100000, ']'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plays = play::Plays::parse(c.text, std::string_view(play_meta));
        // Only the refusal is asked for, not its wording, and a failure lets the remaining cases
        // run.
        EXPECT_FALSE(plays);
    }
}

}  // namespace
}  // namespace quenlo::creature
