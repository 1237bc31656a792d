/*
 * Turns a playbook JSON and an optional meta JSON into Plays: a PlayBook per toy, holding weighted
 * acts and optional special beats. Plays::parse reads the meta before any toy, since beats take
 * clip lengths, event frames and socket places from it, then sends each toy through read_book and
 * read_beat. Errors travel as text in Result, with wrong JSON types told apart through TypeFault,
 * and the first fault ends the whole parse. Kind::own_play finds both files beside the model and
 * keeps the outcome in a process-wide cache under one lock; Plays::book and PlayBook::pick answer
 * from the finished data.
 */
#include "creature/play.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/files.hpp"
#include "base/text.hpp"
#include "creature/kind.hpp"
#include "creature/world.hpp"

namespace quenlo::creature::play {

// Shared empty result that own_play hands out by reference when the kind has no model on disk.
const Plays NONE{};

namespace {

using nlohmann::json;
using Error = std::unexpected<std::string>;
// The error side is always a message, so an Error made in one reader can be returned from a reader
// of another value type.
template <class T>
using Result = std::expected<T, std::string>;

// Where a toy is taken to be when nothing places it: before a beat's first cue, and for a hold
// whose sockets have no known rest position.
const glm::vec3 default_place{0.0f, 0.4f, 0.12f};

// --- Typed reading of the two files. A value of the wrong JSON type is a
// fault of the file as JSON; the texts name the key.

// The member `key` of an object, or nullptr when it is absent or null.
const json* member(const json& object, const char* key) {
    // The pointer leads into the caller's JSON tree, so it is good only while that tree lives.
    // Treating null as absent lets a file write "weight": null and still get the default.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

// Two layers of result: the outer one fails when the value has the wrong type, the inner one is
// empty when the key is absent. Callers test the outer first, then apply their own default.
[[nodiscard]] Result<std::optional<double>> number(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        return Error(fmt::format("\"{}\" must be a number", key));
    return value->get<double>();
}

[[nodiscard]] Result<std::optional<std::string>> text(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        return Error(fmt::format("\"{}\" must be a string", key));
    return value->get<std::string>();
}

// All or nothing: a wrong length or a single non-number fails the whole array, so a caller that
// gets a value can index all N items.
template <std::size_t N>
[[nodiscard]] Result<std::optional<std::array<double, N>>> numbers(const json& object,
                                                                   const char* key) {
    const json* value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_array() || value->size() != N) {
        return Error(fmt::format("\"{}\" must be an array of {} numbers", key, N));
    }
    std::array<double, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!(*value)[i].is_number()) {
            return Error(fmt::format("\"{}\" must be an array of {} numbers", key, N));
        }
        out[i] = (*value)[i].get<double>();
    }
    return out;
}

// Two integers 0 to 255.
[[nodiscard]] Result<std::optional<Range8>> range8(const json& object, const char* key) {
    const json* value = member(object, key);
    if (!value)
        return std::nullopt;
    auto bad = [&] { return Error(fmt::format("\"{}\" must be two integers 0 to 255", key)); };
    if (!value->is_array() || value->size() != 2)
        return bad();
    std::uint8_t both[2];
    for (int i = 0; i < 2; ++i) {
        const json& item = (*value)[i];
        // A value written as 2.0 is a floating-point number to the JSON library and is refused
        // here, even though it is whole.
        if (!item.is_number_integer())
            return bad();
        // Read wide and checked before narrowing, as 256 cast straight to uint8_t would become 0.
        // An unsigned value above the int64 range turns negative in this conversion and fails the
        // test for v < 0.
        const auto v = item.get<std::int64_t>();
        if (v < 0 || v > 255)
            return bad();
        both[i] = std::uint8_t(v);
    }
    return Range8{both[0], both[1]};
}

struct MetaClip {
    std::string name;
    std::optional<double> frames;
    // Kept as a flat list and searched in order by event(); values of other types are dropped in
    // read_meta, so a cue naming such an event is told that it does not exist.
    std::vector<std::pair<std::string, double>> events;  // numeric events only

    const double* event(std::string_view name) const {
        for (const auto& [key, frame] : events) {
            if (key == name)
                return &frame;
        }
        return nullptr;
    }
};

struct MetaSocket {
    std::string name;
    // Empty when the meta file lists the socket without a rest position; rest_point then leaves it
    // out of the mean.
    std::optional<glm::vec3> rest;
};

struct MetaFile {
    std::vector<MetaClip> clips;
    std::vector<MetaSocket> sockets;

    // The first clip of that name wins. The pointer leads into the clips vector, so the MetaFile
    // must stay unchanged while a beat is being read.
    const MetaClip* clip(std::string_view name) const {
        for (const auto& c : clips) {
            if (c.name == name)
                return &c;
        }
        return nullptr;
    }

    // The mean rest position of the named sockets, or none when none is known.
    std::optional<glm::vec3> rest_point(const std::vector<std::string>& names) const {
        glm::vec3 sum(0.0f);
        // Counts the positions summed, not the names given, so unknown sockets don't pull the mean
        // towards the origin. Rests at (0, 1, 0) and (0, 0, 2) plus one unknown name give (0, 0.5,
        // 1).
        int found = 0;
        for (const auto& name : names) {
            for (const auto& socket : sockets) {
                if (socket.name != name)
                    continue;
                if (socket.rest) {
                    sum += *socket.rest;
                    ++found;
                }
                // Names are matched to the first socket only: if that one has no rest position, a
                // later socket of the same name is not tried.
                break;
            }
        }
        if (found == 0)
            return std::nullopt;
        return sum / float(found);
    }
};

[[nodiscard]] Result<MetaFile> read_meta(const json& root) {
    MetaFile meta;
    if (!root.is_object())
        return Error("the meta file must be an object");
    if (const json* clips = member(root, "clips")) {
        if (!clips->is_array())
            return Error("\"clips\" must be an array");
        for (const json& entry : *clips) {
            if (!entry.is_object())
                return Error("a clip must be an object");
            MetaClip clip;
            auto name = text(entry, "name");
            if (!name)
                return Error(name.error());
            // A nameless clip is kept under the empty name, which no beat can reach because
            // read_beat refuses an empty clip name before looking it up.
            clip.name = name->value_or("");
            auto frames = number(entry, "frames");
            if (!frames)
                return Error(frames.error());
            clip.frames = *frames;
            if (const json* events = member(entry, "events")) {
                if (!events->is_object())
                    return Error("\"events\" must be an object");
                for (const auto& [key, value] : events->items()) {
                    if (value.is_number())
                        clip.events.emplace_back(key, value.get<double>());
                }
            }
            meta.clips.push_back(std::move(clip));
        }
    }
    if (const json* sockets = member(root, "sockets")) {
        if (!sockets->is_array())
            return Error("\"sockets\" must be an array");
        for (const json& entry : *sockets) {
            if (!entry.is_object())
                return Error("a socket must be an object");
            MetaSocket socket;
            auto name = text(entry, "name");
            if (!name)
                return Error(name.error());
            socket.name = name->value_or("");
            auto rest = numbers<3>(entry, "rest_position_gltf");
            if (!rest)
                return Error(rest.error());
            if (*rest) {
                socket.rest = glm::vec3(float((**rest)[0]), float((**rest)[1]), float((**rest)[2]));
            }
            meta.sockets.push_back(std::move(socket));
        }
    }
    return meta;
}

// A file fault: the JSON type of a value is not the one the file needs.
struct TypeFault {
    // Non-empty means a type fault happened. Plays::parse tests this before the returned error,
    // which is left blank in that case.
    std::string text;
};

// Numbered from 0 as in the JSON array, so the first act without a name of its own is "act 0" in
// messages.
std::string label_of(int index) {
    return fmt::format("act {}", index);
}

// The bound itself is allowed, in both directions: with a bound of 10, both -10 and 10 pass and
// 10.5 does not. NaN and infinity fail.
bool within(double value, double bound) {
    return std::isfinite(value) && std::fabs(value) <= bound;
}

// One beat. Type faults come back as TypeFault, validation faults as the
// beat's error text.
[[nodiscard]] Result<Beat> read_beat(const json& file, std::string_view label, const MetaFile& meta,
                                     TypeFault& fault) {
    // Files the message in the caller's fault and returns a blank error, which read_book passes up
    // untouched. A plain Error from here would be reported as a validation fault instead.
    auto type = [&](std::string what) {
        fault.text = std::move(what);
        return Error(std::string());
    };
    if (!file.is_object())
        return type(fmt::format("{}: a beat must be an object", label));
    auto name_field = text(file, "name");
    if (!name_field)
        return type(name_field.error());
    auto clip_field = text(file, "clip");
    if (!clip_field)
        return type(clip_field.error());
    auto frames_field = number(file, "frames");
    if (!frames_field)
        return type(frames_field.error());

    Beat beat;
    beat.name = name_field->value_or(std::string(label));
    beat.clip = clip_field->value_or("");
    if (beat.clip.empty())
        return Error(fmt::format("{}: no clip", beat.name));
    const MetaClip* clip = meta.clip(beat.clip);
    // The beat's own "frames" wins over the clip length in the meta file. A clip unknown to the
    // meta is therefore accepted if the beat gives its length, but its cues can't then refer to
    // events.
    std::optional<double> frames = *frames_field;
    if (!frames && clip)
        frames = clip->frames;
    if (!frames || !std::isfinite(*frames) || !(*frames > 0.0)) {
        return Error(fmt::format("{}: how long is `{}`?", beat.name, beat.clip));
    }

    const json* cues = member(file, "cues");
    if (cues && !cues->is_array())
        return type("\"cues\" must be an array");
    // Carries the place from one cue to the next in file order, so a cue that neither holds nor
    // gives "at_m" leaves the toy where it was.
    glm::vec3 previous = default_place;
    const std::size_t cue_count = cues ? cues->size() : 0;
    for (std::size_t k = 0; k < cue_count; ++k) {
        const json& cue = (*cues)[k];
        if (!cue.is_object())
            return type("a cue must be an object");
        // The typed fields of a cue are all read before its values are judged, so within one cue a
        // type fault is reported ahead of a range fault.
        auto frame_field = number(cue, "frame");
        if (!frame_field)
            return type(frame_field.error());
        auto event_field = text(cue, "event");
        if (!event_field)
            return type(event_field.error());
        auto release_field = numbers<2>(cue, "release_m_s");
        if (!release_field)
            return type(release_field.error());
        const json* eat_value = member(cue, "eat");
        if (eat_value && !eat_value->is_boolean())
            return type("\"eat\" must be true or false");
        auto at_field = numbers<3>(cue, "at_m");
        if (!at_field)
            return type(at_field.error());
        auto offset_field = numbers<3>(cue, "offset_m");
        if (!offset_field)
            return type(offset_field.error());
        auto spin_field = number(cue, "spin_rad_s");
        if (!spin_field)
            return type(spin_field.error());
        // "eat": false counts the same as leaving it out; a cue with that alone has no action and
        // is refused below.
        const bool eat = eat_value && eat_value->get<bool>();
        const json* hold = member(cue, "hold");

        // The frame.
        double frame = 0.0;
        // An explicit frame takes precedence over an event, which is then not even looked up.
        if (*frame_field) {
            frame = **frame_field;
        } else if (*event_field) {
            const double* event = clip ? clip->event(**event_field) : nullptr;
            if (!event) {
                return Error(fmt::format("{}: cue {}: no event `{}`", beat.name, k, **event_field));
            }
            frame = *event;
        } else {
            return Error(fmt::format("{}: cue {}: no frame or event", beat.name, k));
        }
        // Both ends are allowed: in a 48-frame beat, frames 0 and 48 pass and 48.5 fails. Here the
        // limit is the beat's chosen length, which may differ from the clip's.
        if (!std::isfinite(frame) || frame < 0.0 || frame > *frames) {
            return Error(fmt::format("{}: cue {}: frame {} out of the clip", beat.name, k, frame));
        }

        // The action.
        const std::string one_of =
            fmt::format("{}: cue {}: one of hold, release_m_s, eat", beat.name, k);
        Cue out;
        out.time_s = frame / frames_per_second;
        // Exactly one action per cue: each branch refuses the actions tested after it, and the
        // last one refuses a cue with none.
        if (hold) {
            if (eat || *release_field)
                return Error(one_of);
            Hold h;
            if (hold->is_string()) {
                h.sockets.push_back(hold->get<std::string>());
            } else if (hold->is_array()) {
                // Items that aren't strings are skipped, and a "hold" of another type adds
                // nothing, so both can end in the "hold what?" error below.
                for (const json& item : *hold) {
                    if (item.is_string())
                        h.sockets.push_back(item.get<std::string>());
                }
            }
            if (h.sockets.empty())
                return Error(fmt::format("{}: cue {}: hold what?", beat.name, k));
            if (*offset_field) {
                // Each axis is bounded by 1 on its own, not the length of the whole vector.
                for (int c = 0; c < 3; ++c) {
                    if (!within((**offset_field)[c], 1.0)) {
                        return Error(fmt::format("{}: cue {}: offset_m", beat.name, k));
                    }
                    h.offset[c] = float((**offset_field)[c]);
                }
            }
            if (*spin_field) {
                if (!within(**spin_field, 60.0)) {
                    return Error(fmt::format("{}: cue {}: spin_rad_s", beat.name, k));
                }
                h.spin = float(**spin_field);
            }
            out.action = std::move(h);
        } else if (*release_field) {
            if (eat)
                return Error(one_of);
            Release r;
            for (int c = 0; c < 2; ++c) {
                if (!within((**release_field)[c], 10.0)) {
                    return Error(fmt::format("{}: cue {}: release_m_s", beat.name, k));
                }
                r.velocity[c] = float((**release_field)[c]);
            }
            out.action = r;
        } else if (eat) {
            out.action = Eat{};
        } else {
            return Error(one_of);
        }

        // Where the toy is.
        if (*at_field) {
            out.at =
                glm::vec3(float((**at_field)[0]), float((**at_field)[1]), float((**at_field)[2]));
        } else if (const auto* h = std::get_if<Hold>(&out.action)) {
            // The offset is added only to a known rest position; default_place is used as it
            // stands. An explicit "at_m" has already taken precedence, and the offset is not added
            // to it either.
            const auto rest = meta.rest_point(h->sockets);
            out.at = rest ? *rest + h->offset : default_place;
        } else {
            out.at = previous;
        }
        for (int c = 0; c < 3; ++c) {
            // Tests the floats rather than the doubles read from the file, and covers places
            // derived from sockets too, although the message names "at_m" for both.
            if (!std::isfinite(out.at[c])) {
                return Error(fmt::format("{}: cue {}: at_m", beat.name, k));
            }
        }
        previous = out.at;
        beat.cues.push_back(std::move(out));
    }
    // Sorting waits until the loop is done because cue numbers in messages and inherited places
    // follow file order. With cues written at frames 30 and then 10, the second inherits from the
    // first and still ends up ahead of it. Cues at the same time keep their written order.
    std::stable_sort(beat.cues.begin(), beat.cues.end(),
                     [](const Cue& a, const Cue& b) { return a.time_s < b.time_s; });
    beat.length_s = *frames / frames_per_second;
    return beat;
}

// Reads the acts, then rounds, approach and the special beats, stopping at the first fault. The
// toy field is left for Plays::parse to set, since the name is the key outside this object.
[[nodiscard]] Result<PlayBook> read_book(const json& file, const MetaFile& meta, TypeFault& fault) {
    auto type = [&](std::string what) {
        fault.text = std::move(what);
        return Error(std::string());
    };
    if (!file.is_object())
        return type("a toy's book must be an object");
    PlayBook book;
    const json* acts = member(file, "acts");
    if (acts && !acts->is_array())
        return type("\"acts\" must be an array");
    const std::size_t act_count = acts ? acts->size() : 0;
    for (std::size_t i = 0; i < act_count; ++i) {
        const json& entry = (*acts)[i];
        if (!entry.is_object())
            return type("an act must be an object");
        auto needs_field = text(entry, "needs");
        if (!needs_field)
            return type(needs_field.error());
        auto weight_field = number(entry, "weight");
        if (!weight_field)
            return type(weight_field.error());
        auto repeat_field = range8(entry, "repeat");
        if (!repeat_field)
            return type(repeat_field.error());
        Act act;
        const std::string needs = needs_field->value_or("any");
        if (needs == "any") {
            act.needs = Needs::Any;
        } else if (needs == "free") {
            act.needs = Needs::Free;
        } else if (needs == "held") {
            act.needs = Needs::Held;
        } else {
            return Error(fmt::format("act {}: needs `{}`", i, needs));
        }
        act.weight = weight_field->value_or(1.0);
        act.repeat = repeat_field->value_or(Range8{1, 1});
        // Zero weight is allowed, but a repeat must run at least once and not backwards: [2, 4]
        // passes, [0, 2] and [4, 2] fail.
        if (!std::isfinite(act.weight) || act.weight < 0.0 || act.repeat.low < 1 ||
            act.repeat.low > act.repeat.high) {
            return Error(fmt::format("act {}: weight or repeat", i));
        }
        auto beat = read_beat(entry, label_of(int(i)), meta, fault);
        if (!beat)
            return Error(beat.error());
        act.beat = std::move(*beat);
        book.acts.push_back(std::move(act));
    }
    // Also catches a missing "acts" key, so a book that gets through has at least one act.
    if (book.acts.empty())
        return Error("no acts");

    auto rounds = range8(file, "rounds");
    if (!rounds)
        return type(rounds.error());
    book.rounds = rounds->value_or(Range8{3, 3});
    if (book.rounds.low < 1 || book.rounds.low > book.rounds.high)
        return Error("rounds");

    const json* approach = member(file, "approach");
    if (approach && !approach->is_object())
        return type("\"approach\" must be an object");
    std::optional<std::string> face;
    std::optional<double> stand;
    if (approach) {
        auto face_field = text(*approach, "face");
        if (!face_field)
            return type(face_field.error());
        auto stand_field = number(*approach, "stand_m");
        if (!stand_field)
            return type(stand_field.error());
        face = *face_field;
        stand = *stand_field;
    }
    if (!face || *face == "toward") {
        book.face = Face::Toward;
    } else if (*face == "away") {
        book.face = Face::Away;
    } else {
        return Error(fmt::format("approach: face `{}`", *face));
    }
    book.stand_m = stand.value_or(0.42);
    // The upper end is excluded: 0 and 1.99 pass, 2.0 fails.
    if (!std::isfinite(book.stand_m) || book.stand_m < 0.0 || book.stand_m >= 2.0) {
        return Error("approach: stand_m");
    }

    // Pairs each key with the PlayBook member it fills, so one loop reads them all. The key also
    // serves as the beat's default name, and an absent key leaves its member empty.
    const std::pair<const char*, std::optional<Beat> PlayBook::*> specials[] = {
        {"notice", &PlayBook::notice},
        {"settle", &PlayBook::settle},
        {"finish", &PlayBook::finish},
        {"give_up", &PlayBook::give_up},
    };
    for (const auto& [key, field] : specials) {
        const json* entry = member(file, key);
        if (!entry)
            continue;
        auto beat = read_beat(*entry, key, meta, fault);
        if (!beat)
            return Error(beat.error());
        book.*field = std::move(*beat);
    }
    return book;
}

[[nodiscard]] Result<json> parse_json(std::string_view text, const char* what) {
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        // json::exception is the library's base class, so this covers numbers out of range as well
        // as broken syntax.
        return Error(fmt::format("{}: {}", what, error.what()));
    }
}

}  // namespace

Result<Plays> Plays::parse(std::string_view play_text, std::optional<std::string_view> meta_text) {
    auto play = parse_json(play_text, "bad play JSON");
    if (!play)
        return Error(play.error());
    if (!play->is_object())
        return Error("bad play JSON: the playbook must be an object");
    const json* toys = member(*play, "toys");
    if (toys && !toys->is_object())
        return Error("bad play JSON: \"toys\" must be an object");

    // Stays empty without a meta text; each beat must then give its own "frames", and each cue its
    // own "frame".
    MetaFile meta;
    if (meta_text) {
        auto root = parse_json(*meta_text, "bad meta JSON");
        if (!root)
            return Error(root.error());
        auto read = read_meta(*root);
        if (!read)
            return Error(fmt::format("bad meta JSON: {}", read.error()));
        meta = std::move(*read);
    }

    Plays plays;
    if (!toys)
        return plays;
    // The JSON object keeps its keys in byte order, the later of two equal keys winning.
    for (const auto& [name, file] : toys->items()) {
        // An unknown toy name fails the whole playbook rather than being skipped, so the books
        // read before it are lost too.
        const auto look = scene::named(name);
        if (!look)
            return Error(fmt::format("play: no toy `{}`", name));
        // Fresh for each toy, and tested before the result because a type fault comes back with a
        // blank error text.
        TypeFault fault;
        auto book = read_book(file, meta, fault);
        if (!fault.text.empty()) {
            return Error(fmt::format("bad play JSON: toys.{}: {}", name, fault.text));
        }
        if (!book)
            return Error(fmt::format("play `{}`: {}", name, book.error()));
        book->toy = *look;
        plays.books.push_back(std::move(*book));
    }
    return plays;
}

// The pointer leads into the books vector and holds only while this Plays is alive and unchanged;
// nullptr means the toy has no book.
const PlayBook* Plays::book(scene::ToyLook toy) const {
    for (const auto& book : books) {
        if (book.toy == toy)
            return &book;
    }
    return nullptr;
}

// Weighted choice among the acts that suit the held state, with x as the draw from 0 to 1. For
// weights 1 and 3, both eligible, x = 0.5 gives a target of 2: that is not below 1, so 1 is taken
// off, and the remaining 1 is below 3, which picks index 1. Returns an index into acts, or nothing
// when the eligible weights sum to zero.
std::optional<std::size_t> PlayBook::pick(bool held, double x) const {
    auto eligible = [&](const Act& act) {
        return act.needs == Needs::Any || (act.needs == Needs::Held) == held;
    };
    double sum = 0.0;
    for (const auto& act : acts) {
        if (eligible(act))
            sum += act.weight;
    }
    if (!(sum > 0.0))
        return std::nullopt;
    // NaN is replaced first because clamp would let it through, and every later comparison with it
    // would be false.
    double target = std::clamp(std::isnan(x) ? 0.0 : x, 0.0, 1.0) * sum;
    // Fallback for a target that outlasts the weights, as x = 1 does: 4 less 1 less 3 leaves 0,
    // which is not below the last weight. It also covers a list whose final acts are not eligible.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < acts.size(); ++i) {
        if (!eligible(acts[i]))
            continue;
        last = i;
        if (target < acts[i].weight)
            return i;
        target -= acts[i].weight;
        if (i + 1 == acts.size())
            return i;
    }
    return last;
}

}  // namespace quenlo::creature::play

namespace quenlo::creature::kind {

namespace {

struct PlayCache {
    std::mutex lock;
    // Each Plays sits behind its own pointer, so references already handed out stay good when the
    // vector grows and moves its entries.
    std::vector<std::pair<std::filesystem::path, std::unique_ptr<const play::Plays>>> entries;
};

// Kept for the life of the process: the playbooks handed out are never freed.
PlayCache& play_cache() {
    static auto* cache = new PlayCache;
    return *cache;
}

// 16 × 2^20 = 16,777,216, the size limit passed for the play file and the meta file alike.
constexpr std::size_t max_play_file = 16u << 20;

}  // namespace

// The model is searched for on each call, outside the lock, and a missing one is not cached, so a
// model that appears later is picked up.
const play::Plays& Kind::own_play() const {
    const auto model = asset_path();
    if (!model)
        return play::NONE;
    // Only the last extension goes: a model called a.b.glb leads to a.b.play.json and
    // a.b.meta.json in the same folder.
    std::string stem = model->stem().native();
    if (!base::valid_utf8(stem))
        stem = std::string(key);
    const auto folder = model->parent_path();
    const auto play_path = folder / (stem + ".play.json");
    const auto meta_path = folder / (stem + ".meta.json");

    PlayCache& cache = play_cache();
    // A std::mutex is not poisoned by a holder that failed; it is simply taken.
    const std::lock_guard hold(cache.lock);
    // The lock is held through reading and parsing as well, so two threads asking for the same new
    // path can't both load it.
    for (const auto& [path, plays] : cache.entries) {
        if (path == play_path)
            return *plays;
    }
    // Starts empty and is stored whatever happens next, so a missing or faulty play file also
    // counts as read and is not tried again in this process.
    auto plays = std::make_unique<play::Plays>();
    if (auto text = base::read_file(play_path, max_play_file)) {
        const auto meta = base::read_file(meta_path, max_play_file);
        auto parsed =
            play::Plays::parse(*text, meta ? std::optional<std::string_view>(*meta) : std::nullopt);
        if (parsed) {
            *plays = std::move(*parsed);
        } else {
            // Appears once per play path, as later calls find the empty entry in the cache.
            fmt::print(stderr, "quenlo: {}: {}\n", play_path.string(), parsed.error());
        }
    }
    // Taken before the move, which leaves the local pointer null; the Plays object itself stays at
    // the same address.
    const play::Plays& result = *plays;
    cache.entries.emplace_back(play_path, std::move(plays));
    return result;
}

}  // namespace quenlo::creature::kind
