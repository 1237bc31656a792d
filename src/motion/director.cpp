#include "motion/director.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "base/clamp.hpp"

namespace quenlo::motion::director {

namespace {

using namespace tag;

struct FadeAfter {
    float time;
    std::uint8_t previous;
};

struct FadeRow {
    std::uint8_t tag;
    std::uint8_t variant;  // Idle: 1 dancing; Hide: 0 going in, 1 coming out, 2 peeking
    float time;            // after any other base
    std::span<const FadeAfter> after;
};

#include "motion/director_fades.inc"

constexpr std::uint8_t reaction_masks[tag::count] = {
    0, 0, 1,   2, 255, 255, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 1, 1, 1, 2, 2, 0, 0, 255, 2, 2, 1, 0,
    0, 2, 255, 0, 0,   0,   2, 1, 1, 2, 1, 2, 2, 2, 1, 2, 0, 2, 0, 0, 0, 1, 1, 1, 1,   1, 0, 2, 0,
};

// The clips of the bases that play one fixed clip, by tag; 255 for the others.
constexpr ClipId fixed_clips[tag::count] = {
    255, 1,   2,   3,   5,   6,  255, 9,  255, 11,  14,  16,  17,  12,  4,   13,  15,  18,  0,  20,
    19,  255, 255, 255, 255, 51, 52,  53, 54,  62,  255, 255, 59,  58,  255, 66,  80,  81,  82, 77,
    100, 101, 102, 78,  79,  99, 98,  84, 85,  255, 110, 111, 114, 112, 113, 117, 149, 150,
};

constexpr bool loops(std::uint8_t t) {
    switch (t) {
        case Walk:
        case Roll:
        case Sleep:
        case Dangle:
        case Tumble:
        case Cling:
        case Hang:
        case Breathe:
        case Panic:
        case Strut:
        case Prowl:
        case Gallop:
        case Stalk:
        case Wiggle:
        case Jog:
        case Parachute:
            return true;
        default:
            return false;
    }
}

// (antic, the kind's clip), scanned in this order.
constexpr std::pair<std::uint8_t, ClipId> own_antics[] = {
    {7, 68},  {3, 69},  {0, 94},  {1, 93},  {2, 83},  {3, 97},  {6, 90},  {7, 92},  {0, 126},
    {1, 119}, {2, 121}, {3, 131}, {4, 125}, {5, 128}, {6, 129}, {7, 130}, {8, 124}, {0, 144},
    {2, 145}, {4, 146}, {1, 147}, {7, 152}, {5, 153}, {3, 154}, {8, 155}, {6, 156},
};

constexpr IdleScene jelly_scenes[] = {{45, 1}, {46, 1}, {47, 0.8f}, {48, 0.8f}, {49, 1}, {50, 1}};
constexpr IdleScene stone_scenes[] = {{64, 1}, {65, 1}, {71, 1}, {72, 1},
                                      {73, 1}, {74, 1}, {75, 1}, {76, 1}};
constexpr IdleScene cool_scenes[] = {{122, 1}, {127, 0.6f}, {132, 1}, {133, 1},
                                     {134, 1}, {135, 1},    {136, 1}, {137, 1}};
constexpr IdleScene leaf_scenes[] = {{146, 1}, {160, 1}, {161, 1}, {162, 1},
                                     {163, 1}, {164, 1}, {165, 1}, {166, 1}};
constexpr IdleScene cat_scenes[] = {{91, 1},  {103, 1}, {104, 1},    {105, 0.8f},
                                    {106, 1}, {107, 1}, {108, 0.8f}, {109, 1}};

const IdleTable idle_tables[] = {
    {jelly_scenes, 0.4f, 0.2f}, {stone_scenes, 0.35f, 0}, {cool_scenes, 0.3f, 0},
    {leaf_scenes, 0.3f, 0},     {cat_scenes, 0.3f, 0},
};

// The idle scenes that reduced motion leaves out.
constexpr ClipId lively_scenes[] = {47, 49, 50, 73, 75, 105};

ClipId first_of(const Library& library, std::initializer_list<ClipId> clips) {
    for (ClipId clip : clips) {
        if (library.has(clip))
            return clip;
    }
    return none;
}

ClipId or_else(ClipId clip, ClipId fallback) {
    return clip == none ? fallback : clip;
}

}  // namespace

std::pair<ClipId, PlayMode> Base::clip(const Library& library) const {
    if (tag >= tag::count)
        return {tag, PlayMode::Once};
    ClipId fixed = fixed_clips[tag];
    if (fixed != none)
        return {fixed, loops(tag) ? PlayMode::Loop : PlayMode::Once};
    switch (tag) {
        case Idle: {
            static constexpr ClipId by_mood[] = {0, 21, 26, 27, 28};
            ClipId clip = arg < 5 ? by_mood[arg] : ClipId{8};
            if (clip == 27 && !library.has(27))
                clip = 28;
            return {clip, PlayMode::Loop};
        }
        case Wake: {
            ClipId own = own_wake(library);
            if (own == none)
                return {5, PlayMode::Reverse};
            return {own, PlayMode::Once};
        }
        case Dangle:
            return {or_else(first_of(library, {86, 115, 148}), 10), PlayMode::Loop};
        case Named:
            if (library.has(arg))
                return {arg, PlayMode::Once};
            return {0, PlayMode::Loop};
        case Antic:
            if (arg >= 11)
                return {arrive_clip(library), PlayMode::Once};
            return {static_cast<ClipId>(30 + arg), PlayMode::Once};
        case OwnAntic: {
            ClipId own = own_antic_clip(arg, library);
            if (own != none)
                return {own, PlayMode::Once};
            return {arg < 10 ? static_cast<ClipId>(30 + arg) : ClipId{40}, PlayMode::Once};
        }
        case Hide:
            switch (arg) {
                case 0:
                    return {41, PlayMode::Once};
                case 1:
                    return {41, PlayMode::Reverse};
                case 2:
                    return {42, PlayMode::Once};
                case 3:
                    return {42, PlayMode::Reverse};
                case 4:
                    return {43, PlayMode::Loop};
                default:
                    return {44, PlayMode::Loop};
            }
        case Panic:
            return {or_else(panic_clip(library), 61), PlayMode::Loop};
        case Stir:
            return {or_else(stir_clip(library), 63), PlayMode::Once};
        case Shy:
            if (arg == 0)
                return {55, PlayMode::Once};
            if (arg == 1)
                return {56, PlayMode::Loop};
            return {57, PlayMode::Once};
        case Clip:
            return {arg, PlayMode::Once};
        default:
            return {tag, PlayMode::Once};
    }
}

float Base::fade_in(const Base& next, const Base& previous) {
    switch (next.tag) {
        case Land:
        case LandHeavy:
        case LandCat:
        case LandOverdo:
        case LandCool:
        case PlopLand:
            return 0.05f;
        case Parachute:
            return 0.30f;
        default:
            break;
    }
    if (previous.tag == PlopLand)
        return 0.35f;
    std::uint8_t variant = 0;
    if (next.tag == Idle)
        variant = next.arg == mood::dance ? 1 : 0;
    if (next.tag == Hide)
        variant = next.arg == 1 || next.arg == 3 ? 1 : next.arg >= 4 ? 2 : 0;
    for (const FadeRow& row : fade_rows) {
        if (row.tag != next.tag || row.variant != variant)
            continue;
        for (const FadeAfter& after : row.after) {
            if (after.previous == previous.tag)
                return after.time;
        }
        return row.time;
    }
    return 0.25f;
}

std::uint8_t Base::reaction_mask(std::uint8_t t) {
    return t < tag::count ? reaction_masks[t] : 2;
}

ClipId own_wake(const Library& library) {
    return first_of(library, {67, 96});
}

ClipId arrive_clip(const Library& library) {
    return or_else(first_of(library, {55, 85, 124, 156}), 40);
}

ClipId own_antic_clip(std::uint8_t antic, const Library& library) {
    for (auto [number, clip] : own_antics) {
        if (number == antic && library.has(clip))
            return clip;
    }
    return none;
}

ClipId panic_clip(const Library& library) {
    return first_of(library, {61, 87, 116});
}

ClipId stir_clip(const Library& library) {
    return first_of(library, {63, 88, 123, 151});
}

const IdleTable& idle_of(const Library& library) {
    for (const IdleTable& table : idle_tables) {
        for (const IdleScene& scene : table.scenes) {
            if (library.has(scene.clip))
                return table;
        }
    }
    return idle_tables[0];
}

float time_to_land(float h, float vy) {
    return (vy + std::sqrt(vy * vy + 33 * std::max(h, 0.0f))) / 16.5f;
}

StopFoot stop_foot(float p) {
    float next = p < 0.07f ? p : p > 0.57f ? 1.0f : 0.5f;
    float back = p >= 0.5f ? p - 0.5f : p;
    if (next - p > back)
        return {back, p >= 0.5f, false};
    return {next > p ? 0.0f : back, next == 0.5f, true};
}

float Director::idle_weight_sum(const IdleTable& table, const Library& library) const {
    float sum = 0;
    for (std::size_t i = 0; i < table.scenes.size(); ++i) {
        const IdleScene& scene = table.scenes[i];
        if (!library.has(scene.clip) || scene.clip == last_idle)
            continue;
        if (i < 32 && (idle_mask & (1u << i)) != 0)
            continue;
        if (reduce_motion &&
            std::ranges::find(lively_scenes, scene.clip) != std::end(lively_scenes)) {
            continue;
        }
        sum += scene.weight;
    }
    return sum;
}

ClipId Director::idle_scene(const IdleTable& table, const Library& library) {
    float sum = idle_weight_sum(table, library);
    if (!(sum > 0)) {
        idle_mask = 0;
        sum = idle_weight_sum(table, library);
        if (!(sum > 0))
            return none;
    }
    float x = sum * draw(random[0]);
    std::size_t picked = table.scenes.size();
    for (std::size_t i = 0; i < table.scenes.size(); ++i) {
        const IdleScene& scene = table.scenes[i];
        bool eligible = library.has(scene.clip) && scene.clip != last_idle &&
                        !(i < 32 && (idle_mask & (1u << i)) != 0) &&
                        !(reduce_motion &&
                          std::ranges::find(lively_scenes, scene.clip) != std::end(lively_scenes));
        if (!eligible)
            continue;
        picked = i;  // the last eligible one when rounding runs past the end
        x -= scene.weight;
        if (x < 0)
            break;
    }
    if (picked >= table.scenes.size())
        return none;
    if (picked < 32)
        idle_mask |= 1u << picked;
    last_idle = table.scenes[picked].clip;
    return last_idle;
}

}  // namespace quenlo::motion::director
