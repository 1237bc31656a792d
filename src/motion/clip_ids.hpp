/*
 * Gives each built-in clip a typed constant whose value is the position of its name in one array.
 * The array is the only source of numbers: `id` searches it during compilation, and each constant
 * below stores the result of one such search. Reordering the array therefore renumbers the
 * constants with no edit to them, while their own order here has no effect on their values.
 */
#pragma once
// The built-in clips by name: `clips::shaka` is the id of the row named
// "shaka". The names are listed once, in id order; each constant is looked
// up in that list when compiled, and a test holds the list to the built-in
// table, so a constant cannot name the wrong row.

#include <array>
#include <cstddef>
#include <string_view>

#include "motion/meta/clips.hpp"

namespace quenlo::motion::clips {

using meta::ClipId;

// The names of the built-in rows 0 to 166, in id order.
inline constexpr std::array<std::string_view, meta::first_own_clip> names{
    "idle_breathe",
    "idle_lookaround",
    "walk_waddle",
    "roll_loop",
    "dizzy",
    "sleep_enter",
    "sleep_loop",
    "sleepy_yawn",
    "pet_loop",
    "grabbed_kick",
    "grabbed_dangle",
    "fall_tumble",
    "land_bounce",
    "cling_wall_loop",
    "wall_hop_down",
    "hang_top_loop",
    "hang_snap_drop",
    "chase_hoop_jump",
    "eat_berry",
    "play_marble",
    "suds_hiccup",
    "think_loop",
    "proud_bubble",
    "sad_droop",
    "nudge_knock",
    "surprised_pop",
    "dance_loop",
    "quiet_call_loop",
    "focus_loop",
    "recolor_wash",
    "idle_stretch",
    "idle_wave",
    "idle_sneeze",
    "idle_peek",
    "idle_hop",
    "idle_hum",
    "idle_trip",
    "idle_balance",
    "idle_slow_blink",
    "idle_check_time",
    "come_back_tada",
    "hide_burrow",
    "hide_dive",
    "peek_loop",
    "peek_side_loop",
    "film_poke",
    "speck_catch",
    "antenna_propeller",
    "freckle_piano",
    "melt_puddle",
    "jiggle_startle",
    "roll_start",
    "roll_stop",
    "stumble_catch",
    "land_heavy",
    "shy_peek",
    "shy_hide_loop",
    "dare_touch",
    "happy_glow",
    "blush_shy",
    "delighted_bristle",
    "grabbed_panic_loop",
    "dust_off",
    "sleep_turn",
    "idle_polish",
    "idle_rock_back",
    "fall_brace",
    "wake_shy",
    "idle_juggle",
    "idle_roll_fun",
    "watch_glance",
    "idle_crystal_count",
    "idle_nod_off",
    "idle_rumble_blame",
    "idle_wave_mistake",
    "idle_growth_spurt",
    "idle_just_a_rock",
    "stalk_crouch",
    "butt_wiggle",
    "pounce",
    "strut",
    "prowl",
    "gallop",
    "tiny_roar",
    "land_cat",
    "land_overdo",
    "grabbed_cool",
    "grabbed_flail",
    "sleep_curl",
    "ear_twitch",
    "tail_chase",
    "groom_paw",
    "knock_off",
    "flex",
    "stretch_cat",
    "yawn_big",
    "wake_up",
    "strut_lap",
    "swat",
    "pounce_catch",
    "gallop_drop",
    "gallop_rise",
    "gallop_skid",
    "snub_turn",
    "sniff_stink",
    "crab_hop",
    "knead_biscuits",
    "fly_snap",
    "loaf_doze",
    "tail_scold",
    "walk_start",
    "jog",
    "walk_stop",
    "walk_stop_right",
    "walk_turn",
    "grabbed_chill",
    "grabbed_spin_grab_glasses",
    "land_cool",
    "finger_guns",
    "shaka",
    "lazy_high_five",
    "snap_nod",
    "hands_behind_head",
    "sleep_lounge",
    "glasses_peek",
    "leaf_flick",
    "yawn_stretch_cool",
    "sunbathe",
    "slow_dance",
    "air_guitar",
    "sip_juice",
    "moonwalk_lap",
    "shades_polish",
    "belly_bongos",
    "doze_catch",
    "air_coin_flip",
    "nail_buff",
    "cloud_gaze",
    "remark_cool",
    "bask_loop",
    "lean_to_light",
    "bloom",
    "droop",
    "perk_up",
    "morning_stretch",
    "pollen_sneeze",
    "leaf_shake",
    "leaf_wave",
    "hug_rim",
    "parachute_fall",
    "plop_land",
    "sleep_fold",
    "leaf_count",
    "breeze_sway",
    "ladybug_peek",
    "sun_soak",
    "bloom_show",
    "remark_leaf",
    "leaf_high_five",
    "sun_hop",
    "stem_twirl",
    "leaf_flop",
    "soil_check",
    "leaf_fan",
    "bud_sniff",
    "root_wiggle",
    "leaf_polish",
};

// The id of a built-in row by its name; a name not in the list does not compile.
consteval ClipId id(std::string_view name) {
    // The search is linear but runs only in the compiler, so a constant costs no lookup at run
    // time. The first match wins: if a name were listed twice, its second position could not be
    // reached through here.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Compares whole names, so a name that begins or ends with another stays distinct: "droop"
        // passes over "sad_droop" at 23 and stops at 142.
        if (names[i] == name)
            return static_cast<ClipId>(i);
    }
    // Reaching a throw means the call is no constant expression, which a consteval function must
    // be. That is what stops the build; nothing is thrown at run time.
    throw "no built-in clip has this name";
}

// Id 0 is a real clip, so a zero ClipId means this one and cannot serve as "no clip".
inline constexpr ClipId idle_breathe = id("idle_breathe");
inline constexpr ClipId idle_lookaround = id("idle_lookaround");
// The quoted name decides the value and the identifier is not compared with it, so a rename has to
// change both here, and the array entry as well.
inline constexpr ClipId walk_waddle = id("walk_waddle");
// Id 3, while `roll_start` and `roll_stop` are 51 and 52. Clips with related names need not be
// neighbours, so one id cannot be reached from another by adding an offset.
inline constexpr ClipId roll_loop = id("roll_loop");
inline constexpr ClipId dizzy = id("dizzy");
// The names starting with sleep_ are spread over 5, 6, 63, 88, 123 and 151.
inline constexpr ClipId sleep_enter = id("sleep_enter");
inline constexpr ClipId sleep_loop = id("sleep_loop");
inline constexpr ClipId sleepy_yawn = id("sleepy_yawn");
inline constexpr ClipId pet_loop = id("pet_loop");
// The names starting with grabbed_ have ids 9, 10, 61, 86, 87, 115 and 116. A test for the group
// has to name its members, since a range from 9 to 116 would take in many others.
inline constexpr ClipId grabbed_kick = id("grabbed_kick");
inline constexpr ClipId grabbed_dangle = id("grabbed_dangle");
inline constexpr ClipId fall_tumble = id("fall_tumble");
// Id 12; the other names starting with land_ are at 54, 84, 85 and 117.
inline constexpr ClipId land_bounce = id("land_bounce");
inline constexpr ClipId cling_wall_loop = id("cling_wall_loop");
inline constexpr ClipId wall_hop_down = id("wall_hop_down");
inline constexpr ClipId hang_top_loop = id("hang_top_loop");
inline constexpr ClipId hang_snap_drop = id("hang_snap_drop");
inline constexpr ClipId chase_hoop_jump = id("chase_hoop_jump");
inline constexpr ClipId eat_berry = id("eat_berry");
inline constexpr ClipId play_marble = id("play_marble");
inline constexpr ClipId suds_hiccup = id("suds_hiccup");
inline constexpr ClipId think_loop = id("think_loop");
inline constexpr ClipId proud_bubble = id("proud_bubble");
inline constexpr ClipId sad_droop = id("sad_droop");
inline constexpr ClipId nudge_knock = id("nudge_knock");
inline constexpr ClipId surprised_pop = id("surprised_pop");
// Id 26. Being constexpr, these values can be used wherever the language asks for a constant, such
// as a case label or a template argument.
inline constexpr ClipId dance_loop = id("dance_loop");
inline constexpr ClipId quiet_call_loop = id("quiet_call_loop");
inline constexpr ClipId focus_loop = id("focus_loop");
inline constexpr ClipId recolor_wash = id("recolor_wash");
// Opens a run of ten idle_ names, 30 to 39. It is not the whole group: others are at 0, 1, 64, 65,
// 68, 69 and 71 to 76.
inline constexpr ClipId idle_stretch = id("idle_stretch");
inline constexpr ClipId idle_wave = id("idle_wave");
inline constexpr ClipId idle_sneeze = id("idle_sneeze");
inline constexpr ClipId idle_peek = id("idle_peek");
inline constexpr ClipId idle_hop = id("idle_hop");
inline constexpr ClipId idle_hum = id("idle_hum");
inline constexpr ClipId idle_trip = id("idle_trip");
inline constexpr ClipId idle_balance = id("idle_balance");
inline constexpr ClipId idle_slow_blink = id("idle_slow_blink");
inline constexpr ClipId idle_check_time = id("idle_check_time");
inline constexpr ClipId come_back_tada = id("come_back_tada");
inline constexpr ClipId hide_burrow = id("hide_burrow");
inline constexpr ClipId hide_dive = id("hide_dive");
// Id 43, followed by `peek_side_loop` at 44. `idle_peek` (33) and `shy_peek` (55) are separate
// rows.
inline constexpr ClipId peek_loop = id("peek_loop");
inline constexpr ClipId peek_side_loop = id("peek_side_loop");
inline constexpr ClipId film_poke = id("film_poke");
inline constexpr ClipId speck_catch = id("speck_catch");
inline constexpr ClipId antenna_propeller = id("antenna_propeller");
inline constexpr ClipId freckle_piano = id("freckle_piano");
inline constexpr ClipId melt_puddle = id("melt_puddle");
inline constexpr ClipId jiggle_startle = id("jiggle_startle");
// Id 51, one before `roll_stop`; the loop they share a prefix with is far ahead of both, at 3.
inline constexpr ClipId roll_start = id("roll_start");
inline constexpr ClipId roll_stop = id("roll_stop");
inline constexpr ClipId stumble_catch = id("stumble_catch");
inline constexpr ClipId land_heavy = id("land_heavy");
inline constexpr ClipId shy_peek = id("shy_peek");
inline constexpr ClipId shy_hide_loop = id("shy_hide_loop");
inline constexpr ClipId dare_touch = id("dare_touch");
inline constexpr ClipId happy_glow = id("happy_glow");
inline constexpr ClipId blush_shy = id("blush_shy");
inline constexpr ClipId delighted_bristle = id("delighted_bristle");
inline constexpr ClipId grabbed_panic_loop = id("grabbed_panic_loop");
inline constexpr ClipId dust_off = id("dust_off");
inline constexpr ClipId sleep_turn = id("sleep_turn");
inline constexpr ClipId idle_polish = id("idle_polish");
inline constexpr ClipId idle_rock_back = id("idle_rock_back");
inline constexpr ClipId fall_brace = id("fall_brace");
// Id 67; `wake_up` is a row of its own at 96.
inline constexpr ClipId wake_shy = id("wake_shy");
inline constexpr ClipId idle_juggle = id("idle_juggle");
inline constexpr ClipId idle_roll_fun = id("idle_roll_fun");
inline constexpr ClipId watch_glance = id("watch_glance");
inline constexpr ClipId idle_crystal_count = id("idle_crystal_count");
inline constexpr ClipId idle_nod_off = id("idle_nod_off");
inline constexpr ClipId idle_rumble_blame = id("idle_rumble_blame");
inline constexpr ClipId idle_wave_mistake = id("idle_wave_mistake");
inline constexpr ClipId idle_growth_spurt = id("idle_growth_spurt");
inline constexpr ClipId idle_just_a_rock = id("idle_just_a_rock");
inline constexpr ClipId stalk_crouch = id("stalk_crouch");
inline constexpr ClipId butt_wiggle = id("butt_wiggle");
// Id 79. `pounce_catch` at 99 begins with the same word, but the comparison of whole names keeps
// them apart whichever comes first.
inline constexpr ClipId pounce = id("pounce");
inline constexpr ClipId strut = id("strut");
inline constexpr ClipId prowl = id("prowl");
// Id 82; `gallop_drop`, `gallop_rise` and `gallop_skid` follow only at 100 to 102.
inline constexpr ClipId gallop = id("gallop");
inline constexpr ClipId tiny_roar = id("tiny_roar");
inline constexpr ClipId land_cat = id("land_cat");
inline constexpr ClipId land_overdo = id("land_overdo");
inline constexpr ClipId grabbed_cool = id("grabbed_cool");
inline constexpr ClipId grabbed_flail = id("grabbed_flail");
inline constexpr ClipId sleep_curl = id("sleep_curl");
inline constexpr ClipId ear_twitch = id("ear_twitch");
inline constexpr ClipId tail_chase = id("tail_chase");
inline constexpr ClipId groom_paw = id("groom_paw");
inline constexpr ClipId knock_off = id("knock_off");
inline constexpr ClipId flex = id("flex");
inline constexpr ClipId stretch_cat = id("stretch_cat");
inline constexpr ClipId yawn_big = id("yawn_big");
inline constexpr ClipId wake_up = id("wake_up");
inline constexpr ClipId strut_lap = id("strut_lap");
inline constexpr ClipId swat = id("swat");
inline constexpr ClipId pounce_catch = id("pounce_catch");
inline constexpr ClipId gallop_drop = id("gallop_drop");
inline constexpr ClipId gallop_rise = id("gallop_rise");
inline constexpr ClipId gallop_skid = id("gallop_skid");
inline constexpr ClipId snub_turn = id("snub_turn");
inline constexpr ClipId sniff_stink = id("sniff_stink");
inline constexpr ClipId crab_hop = id("crab_hop");
inline constexpr ClipId knead_biscuits = id("knead_biscuits");
inline constexpr ClipId fly_snap = id("fly_snap");
inline constexpr ClipId loaf_doze = id("loaf_doze");
inline constexpr ClipId tail_scold = id("tail_scold");
// Ids 110 to 114 hold start, jog, the two stops and the turn, while `walk_waddle` is at 2.
inline constexpr ClipId walk_start = id("walk_start");
inline constexpr ClipId jog = id("jog");
// Id 112, with `walk_stop_right` at 113. A name inserted ahead of them in the array would move
// both up by one, along with every later row, so a number kept outside this list would then mean
// another clip.
inline constexpr ClipId walk_stop = id("walk_stop");
inline constexpr ClipId walk_stop_right = id("walk_stop_right");
inline constexpr ClipId walk_turn = id("walk_turn");
inline constexpr ClipId grabbed_chill = id("grabbed_chill");
inline constexpr ClipId grabbed_spin_grab_glasses = id("grabbed_spin_grab_glasses");
inline constexpr ClipId land_cool = id("land_cool");
inline constexpr ClipId finger_guns = id("finger_guns");
// The search compares 120 names, positions 0 to 119, and returns 119.
inline constexpr ClipId shaka = id("shaka");
// Id 120; `leaf_high_five` is a different row, 158.
inline constexpr ClipId lazy_high_five = id("lazy_high_five");
inline constexpr ClipId snap_nod = id("snap_nod");
inline constexpr ClipId hands_behind_head = id("hands_behind_head");
inline constexpr ClipId sleep_lounge = id("sleep_lounge");
inline constexpr ClipId glasses_peek = id("glasses_peek");
inline constexpr ClipId leaf_flick = id("leaf_flick");
inline constexpr ClipId yawn_stretch_cool = id("yawn_stretch_cool");
inline constexpr ClipId sunbathe = id("sunbathe");
inline constexpr ClipId slow_dance = id("slow_dance");
inline constexpr ClipId air_guitar = id("air_guitar");
inline constexpr ClipId sip_juice = id("sip_juice");
inline constexpr ClipId moonwalk_lap = id("moonwalk_lap");
// Id 132, one of three names ending in _polish, with `idle_polish` at 64 and `leaf_polish` at 166.
inline constexpr ClipId shades_polish = id("shades_polish");
inline constexpr ClipId belly_bongos = id("belly_bongos");
inline constexpr ClipId doze_catch = id("doze_catch");
inline constexpr ClipId air_coin_flip = id("air_coin_flip");
inline constexpr ClipId nail_buff = id("nail_buff");
inline constexpr ClipId cloud_gaze = id("cloud_gaze");
// Id 138; `remark_leaf` is at 157.
inline constexpr ClipId remark_cool = id("remark_cool");
inline constexpr ClipId bask_loop = id("bask_loop");
inline constexpr ClipId lean_to_light = id("lean_to_light");
// Id 141; `bloom_show`, which begins with the same word, is at 156.
inline constexpr ClipId bloom = id("bloom");
inline constexpr ClipId droop = id("droop");
inline constexpr ClipId perk_up = id("perk_up");
inline constexpr ClipId morning_stretch = id("morning_stretch");
inline constexpr ClipId pollen_sneeze = id("pollen_sneeze");
// Id 146. The leaf_ names are at 125, 146, 147, 152, 158, 161, 163 and 166, with other clips
// between them.
inline constexpr ClipId leaf_shake = id("leaf_shake");
inline constexpr ClipId leaf_wave = id("leaf_wave");
inline constexpr ClipId hug_rim = id("hug_rim");
inline constexpr ClipId parachute_fall = id("parachute_fall");
inline constexpr ClipId plop_land = id("plop_land");
inline constexpr ClipId sleep_fold = id("sleep_fold");
inline constexpr ClipId leaf_count = id("leaf_count");
inline constexpr ClipId breeze_sway = id("breeze_sway");
inline constexpr ClipId ladybug_peek = id("ladybug_peek");
inline constexpr ClipId sun_soak = id("sun_soak");
inline constexpr ClipId bloom_show = id("bloom_show");
inline constexpr ClipId remark_leaf = id("remark_leaf");
inline constexpr ClipId leaf_high_five = id("leaf_high_five");
inline constexpr ClipId sun_hop = id("sun_hop");
inline constexpr ClipId stem_twirl = id("stem_twirl");
inline constexpr ClipId leaf_flop = id("leaf_flop");
inline constexpr ClipId soil_check = id("soil_check");
inline constexpr ClipId leaf_fan = id("leaf_fan");
inline constexpr ClipId bud_sniff = id("bud_sniff");
inline constexpr ClipId root_wiggle = id("root_wiggle");
// Id 166, the last built-in row. The array's length is fixed by `meta::first_own_clip`, so a
// further name compiles only once that value grows, while a name removed leaves an empty entry at
// the end and lowers the ids after the gap.
inline constexpr ClipId leaf_polish = id("leaf_polish");

}  // namespace quenlo::motion::clips
