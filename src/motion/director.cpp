/*
 * Turns a base, a tag with an argument, into the clip it plays, its play mode, its fade and its
 * reaction mask. Base::clip tries a fixed table first and falls back to a switch for tags whose
 * clip depends on the argument or on what the library carries. Several of the clip helpers also
 * serve the rules that choose a base, so rule and playback agree. The tables indexed by tag must
 * keep the enum's order. Only the idle draw changes the director: it records its pick in idle_mask
 * and last_idle.
 */
#include "motion/director.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "base/clamp.hpp"
#include "creature/world.hpp"
#include "motion/clip_ids.hpp"

namespace quenlo::motion::director {

namespace {

using enum Tag;
using namespace clips;
namespace scene = creature::scene;

// A fade in seconds that applies only when the base being left has this tag.
struct FadeAfter {
    float time;
    Tag previous;
};

// Looked up by tag and variant together. fade_in stops at the first match, so a second row for the
// same pair would not be read.
struct FadeRow {
    Tag tag;
    std::uint8_t variant;  // Idle: 1 dancing; Hide: 0 going in, 1 coming out, 2 peeking
    float time;            // after any other base
    std::span<const FadeAfter> after;
};

#include "motion/director_fades.inc"

// A tag without a fixed clip, in the table below.
constexpr ClipId none = 255;

// By tag: 0 the whole body, 1 and 2 the partial masks, 255 no reactions.
constexpr std::uint8_t reaction_masks[tag_count] = {
    0, 0, 1,   2, 255, 255, 2, 2, 2, 2, 2, 2, 2, 0, 0, 2, 2, 1, 1, 1, 2, 2, 0, 0, 255, 2, 2, 1, 0,
    0, 2, 255, 0, 0,   0,   2, 1, 1, 2, 1, 2, 2, 2, 1, 2, 0, 2, 0, 0, 0, 1, 1, 1, 1,   1, 0, 2, 0,
};

// The clips of the bases that play one fixed clip, by tag; none for the others.
constexpr ClipId fixed_clips[tag_count] = {
    none,
    idle_lookaround,
    walk_waddle,
    roll_loop,
    sleep_enter,
    sleep_loop,
    none,
    grabbed_kick,
    none,
    fall_tumble,
    wall_hop_down,
    hang_snap_drop,
    chase_hoop_jump,
    land_bounce,
    dizzy,
    cling_wall_loop,
    hang_top_loop,
    eat_berry,
    idle_breathe,
    suds_hiccup,
    play_marble,
    none,
    none,
    none,
    none,
    roll_start,
    roll_stop,
    stumble_catch,
    land_heavy,
    dust_off,
    none,
    none,
    blush_shy,
    happy_glow,
    none,
    fall_brace,
    strut,
    prowl,
    gallop,
    stalk_crouch,
    gallop_drop,
    gallop_rise,
    gallop_skid,
    butt_wiggle,
    pounce,
    pounce_catch,
    swat,
    land_cat,
    land_overdo,
    none,
    walk_start,
    jog,
    walk_turn,
    walk_stop,
    walk_stop_right,
    land_cool,
    parachute_fall,
    plop_land,
};

// Read only for tags with a fixed clip; Dangle and Panic also loop, but get that from the switch
// in Base::clip. A looping track does not count as ended in Director::choose, so a base listed
// here is left by a rule, not by running out.
constexpr bool loops(Tag t) {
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
constexpr std::pair<scene::Antic, ClipId> own_antics[] = {
    {scene::Antic::Balance, idle_juggle},
    {scene::Antic::Peek, idle_roll_fun},
    {scene::Antic::Stretch, stretch_cat},
    {scene::Antic::Wave, flex},
    {scene::Antic::Sneeze, tiny_roar},
    {scene::Antic::Peek, strut_lap},
    {scene::Antic::Trip, tail_chase},
    {scene::Antic::Balance, knock_off},
    {scene::Antic::Stretch, yawn_stretch_cool},
    {scene::Antic::Wave, shaka},
    {scene::Antic::Sneeze, snap_nod},
    {scene::Antic::Peek, moonwalk_lap},
    {scene::Antic::Hop, leaf_flick},
    {scene::Antic::Hum, slow_dance},
    {scene::Antic::Trip, air_guitar},
    {scene::Antic::Balance, sip_juice},
    {scene::Antic::SlowBlink, glasses_peek},
    {scene::Antic::Stretch, morning_stretch},
    {scene::Antic::Sneeze, pollen_sneeze},
    {scene::Antic::Hop, leaf_shake},
    {scene::Antic::Wave, leaf_wave},
    {scene::Antic::Balance, leaf_count},
    {scene::Antic::Hum, breeze_sway},
    {scene::Antic::Peek, ladybug_peek},
    {scene::Antic::SlowBlink, sun_soak},
    {scene::Antic::Trip, bloom_show},
};

// A scene's place in its array is its bit in Director::idle_mask. Weights are relative to the
// scenes still eligible: with all six in play they sum to 5.6, so film_poke comes up in 1 / 5.6,
// about 18 percent of draws.
constexpr IdleScene jelly_scenes[] = {
    {film_poke, 1},        {speck_catch, 1}, {antenna_propeller, 0.8f},
    {freckle_piano, 0.8f}, {melt_puddle, 1}, {jiggle_startle, 1}};
constexpr IdleScene stone_scenes[] = {
    {idle_polish, 1},       {idle_rock_back, 1},    {idle_crystal_count, 1}, {idle_nod_off, 1},
    {idle_rumble_blame, 1}, {idle_wave_mistake, 1}, {idle_growth_spurt, 1},  {idle_just_a_rock, 1}};
constexpr IdleScene cool_scenes[] = {{hands_behind_head, 1}, {sunbathe, 0.6f}, {shades_polish, 1},
                                     {belly_bongos, 1},      {doze_catch, 1},  {air_coin_flip, 1},
                                     {nail_buff, 1},         {cloud_gaze, 1}};
constexpr IdleScene leaf_scenes[] = {{leaf_shake, 1},  {stem_twirl, 1}, {leaf_flop, 1},
                                     {soil_check, 1},  {leaf_fan, 1},   {bud_sniff, 1},
                                     {root_wiggle, 1}, {leaf_polish, 1}};
constexpr IdleScene cat_scenes[] = {{groom_paw, 1},    {snub_turn, 1},      {sniff_stink, 1},
                                    {crab_hop, 0.8f},  {knead_biscuits, 1}, {fly_snap, 1},
                                    {loaf_doze, 0.8f}, {tail_scold, 1}};

// The order is the priority used by idle_of, and the first entry is also its fallback. The
// look-around chance must stay below 1, because idle_rule divides by 1 minus it. A film share of 0
// switches the film flourish off.
const IdleTable idle_tables[] = {
    {jelly_scenes, 0.4f, 0.2f}, {stone_scenes, 0.35f, 0}, {cool_scenes, 0.3f, 0},
    {leaf_scenes, 0.3f, 0},     {cat_scenes, 0.3f, 0},
};

// The idle scenes that reduced motion leaves out.
constexpr ClipId lively_scenes[] = {antenna_propeller, melt_puddle,       jiggle_startle,
                                    idle_rumble_blame, idle_growth_spurt, crab_hop};

// The order of the list is the order of preference.
std::optional<ClipId> first_of(const Library& library, std::initializer_list<ClipId> clips) {
    for (ClipId clip : clips) {
        if (library.has(clip))
            return clip;
    }
    return std::nullopt;
}

}  // namespace

std::pair<ClipId, PlayMode> Base::clip(const Library& library) const {
    // Tested before the tables are indexed: None is 255 and lies far past their 58 entries.
    if (index(tag) >= tag_count)
        return {static_cast<ClipId>(tag), PlayMode::Once};
    ClipId fixed = fixed_clips[index(tag)];
    if (fixed != none)
        return {fixed, loops(tag) ? PlayMode::Loop : PlayMode::Once};
    // The antics' shared clips run from idle_stretch in the order of the antics.
    auto shared_antic = [&] { return static_cast<ClipId>(idle_stretch + arg); };
    switch (tag) {
        case Idle: {
            static constexpr ClipId by_mood[] = {idle_breathe, think_loop, dance_loop,
                                                 quiet_call_loop, focus_loop};
            // Petted is 5, one past the last entry, so it and any larger argument take pet_loop.
            ClipId clip = arg < std::size(by_mood) ? by_mood[arg] : pet_loop;
            if (clip == quiet_call_loop && !library.has(quiet_call_loop))
                clip = focus_loop;
            return {clip, PlayMode::Loop};
        }
        case Wake: {
            if (const auto own = own_wake(library))
                return {*own, PlayMode::Once};
            // The way into sleep played backwards, for a model without a wake clip.
            return {sleep_enter, PlayMode::Reverse};
        }
        case Dangle:
            return {
                first_of(library, {grabbed_cool, grabbed_chill, hug_rim}).value_or(grabbed_dangle),
                PlayMode::Loop};
        // The argument is a clip id taken from the play beat, which this model may not carry; it
        // then breathes in a loop instead.
        case Named:
            if (library.has(arg))
                return {arg, PlayMode::Once};
            return {idle_breathe, PlayMode::Loop};
        case Antic:
            if (arg >= std::uint8_t(scene::Antic::Arrive))
                return {arrive_clip(library), PlayMode::Once};
            return {shared_antic(), PlayMode::Once};
        case OwnAntic: {
            // idle_rule also uses this tag when the model has no clip of its own for the antic, so
            // the shared clip must remain as the fallback.
            if (const auto own = own_antic_clip(antic(), library))
                return {*own, PlayMode::Once};
            return {arg < std::uint8_t(scene::Antic::Tada) ? shared_antic() : come_back_tada,
                    PlayMode::Once};
        }
        // One clip serves both directions: the way out is the way in reversed. Any phase past Peek
        // peeks sideways.
        case Hide:
            switch (hide_phase()) {
                case HidePhase::BurrowIn:
                    return {hide_burrow, PlayMode::Once};
                case HidePhase::BurrowOut:
                    return {hide_burrow, PlayMode::Reverse};
                case HidePhase::DiveIn:
                    return {hide_dive, PlayMode::Once};
                case HidePhase::DiveOut:
                    return {hide_dive, PlayMode::Reverse};
                case HidePhase::Peek:
                    return {peek_loop, PlayMode::Loop};
                default:
                    return {peek_side_loop, PlayMode::Loop};
            }
        case Panic:
            return {panic_clip(library).value_or(grabbed_panic_loop), PlayMode::Loop};
        case Stir:
            return {stir_clip(library).value_or(sleep_turn), PlayMode::Once};
        case Shy:
            if (shy_phase() == ShyPhase::Peek)
                return {shy_peek, PlayMode::Once};
            if (shy_phase() == ShyPhase::Hide)
                return {shy_hide_loop, PlayMode::Loop};
            return {dare_touch, PlayMode::Once};
        case Clip:
            return {arg, PlayMode::Once};
        default:
            return {static_cast<ClipId>(tag), PlayMode::Once};
    }
}

// The incoming landing is tested first, so PlopLand to Land takes 0.05 s, while PlopLand to Walk
// takes 0.35 s. Neither case reaches the table, and rows for them would have no effect.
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
        variant = next.mood() == Mood::Dance ? 1 : 0;
    // coming_out must be asked first, since the comparison only separates the two peeks from the
    // rest. DiveIn is 2, below Peek at 4, and gets variant 0; DiveOut is 3 and gets 1.
    if (next.tag == Hide)
        variant = next.coming_out() ? 1 : next.hide_phase() >= HidePhase::Peek ? 2 : 0;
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

std::optional<ReactionMask> Base::reaction_mask(Tag t) {
    const std::uint8_t mask = index(t) < tag_count ? reaction_masks[index(t)] : 2;
    // Must come before the cast, as 255 is not a ReactionMask value.
    if (mask == 255)
        return std::nullopt;
    return static_cast<ReactionMask>(mask);
}

std::optional<ClipId> own_wake(const Library& library) {
    return first_of(library, {wake_shy, wake_up});
}

// A model with both shy_peek and bloom_show arrives with shy_peek. The last resort is returned
// without asking the library for it.
ClipId arrive_clip(const Library& library) {
    return first_of(library, {shy_peek, land_overdo, glasses_peek, bloom_show})
        .value_or(come_back_tada);
}

std::optional<ClipId> own_antic_clip(scene::Antic antic, const Library& library) {
    // Several kinds have a clip for the same antic, Peek alone has four entries, so the scan goes
    // on past an antic that matches until the model also carries the clip.
    for (auto [own, clip] : own_antics) {
        if (own == antic && library.has(clip))
            return clip;
    }
    return std::nullopt;
}

// An empty result also tells Director::choose that the model cannot panic, which leaves it only
// Kick and Dangle while carried.
std::optional<ClipId> panic_clip(const Library& library) {
    return first_of(library, {grabbed_panic_loop, grabbed_flail, grabbed_spin_grab_glasses});
}

// When empty, sleep_rule stays in Sleep and its stir timer does not run.
std::optional<ClipId> stir_clip(const Library& library) {
    return first_of(library, {sleep_turn, sleep_curl, sleep_lounge, sleep_fold});
}

// One carried scene is enough to claim a table. Because of the fallback, the returned table may
// hold no scene the model carries, and idle_rule checks for that.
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
    const float g = static_cast<float>(creature::gravity);
    // The later root of h + vy * t - g * t * t / 2 = 0. A height below the floor counts as 0,
    // which keeps the square root real. If g were 10, h = 5 and vy = 0 would give sqrt(100) / 10 =
    // 1 second.
    return (vy + std::sqrt(vy * vy + 2 * g * std::max(h, 0.0f))) / g;
}

StopFoot stop_foot(float p) {
    // Just after a footfall, below 0.07 or from 0.5 to 0.57, that footfall itself still counts as
    // the coming one.
    float next = p < 0.07f ? p : p > 0.57f ? 1.0f : 0.5f;
    float back = p >= 0.5f ? p - 0.5f : p;
    // The nearer footfall wins and a tie goes to the coming one. At p = 0.2 the last is 0.2 behind
    // and the next 0.3 ahead, giving {0.2, false, false}; at p = 0.3 the next is nearer, giving
    // {0, true, true}.
    if (next - p > back)
        return {back, p >= 0.5f, false};
    return {next > p ? 0.0f : back, next == 0.5f, true};
}

// Must skip exactly the scenes that idle_scene skips, or the draw and the walk through the weights
// would disagree.
float Director::idle_weight_sum(const IdleTable& table, const Library& library) const {
    float sum = 0;
    for (std::size_t i = 0; i < table.scenes.size(); ++i) {
        const IdleScene& scene = table.scenes[i];
        if (!library.has(scene.clip) || scene.clip == last_idle)
            continue;
        // The bound keeps the shift defined; a scene past the first 32 has no bit and is not held
        // back by the mask.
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

std::optional<ClipId> Director::idle_scene(const IdleTable& table, const Library& library) {
    float sum = idle_weight_sum(table, library);
    // Every eligible scene has had its turn, so a new round starts. last_idle still applies, which
    // keeps the clip that closed one round from opening the next. A model whose only scene was
    // also the last one gets none.
    if (!(sum > 0)) {
        idle_mask = 0;
        sum = idle_weight_sum(table, library);
        if (!(sum > 0))
            return std::nullopt;
    }
    // Walks down the weights until x turns negative. With weights 1, 1 and 0.8 and a draw of 0.6,
    // x starts at 1.68, falls to 0.68 and then to -0.32, which picks the second scene.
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
        return std::nullopt;
    if (picked < 32)
        idle_mask |= 1u << picked;
    last_idle = table.scenes[picked].clip;
    return last_idle;
}

}  // namespace quenlo::motion::director
