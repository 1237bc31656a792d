/*
 * Holds the fixed table of built-in clips and finds a clip's number by its name. The events of all
 * rows sit in one flat array, and each row that has events refers to its own stretch of it by a
 * starting position and a count, so rows of any length need no storage of their own.
 * Meta::defaults copies the rows into a model's metadata, turning the event names into codes and
 * the layer letters into bits. The lookup is also what decides, when a model's file is applied,
 * whether an entry changes a built-in clip or claims one of the spare slots at the end.
 */
#include "motion/meta/clips.hpp"

namespace quenlo::motion::meta {

namespace {

// Every event of the table, row after row, in each row's order.
constexpr ClipEvent events[] = {
    {"impact", 0},               // land_bounce
    {"push_off", 5},             // wall_hop_down
    {"land", 15},                // wall_hop_down
    {"snap", 1},                 // hang_snap_drop
    {"launch", 7},               // chase_hoop_jump
    {"through_hoop", 14},        // chase_hoop_jump
    {"land", 21},                // chase_hoop_jump
    {"film_formed", 30},         // chase_hoop_jump
    {"branch", 36},              // chase_hoop_jump
    {"berry_grab", 16},          // eat_berry
    {"berry_toss", 23},          // eat_berry
    {"berry_in_mouth", 27},      // eat_berry
    {"swallow", 56},             // eat_berry
    {"film_flash", 62},          // eat_berry
    {"burp_bubble", 73},         // eat_berry
    {"bat", 13},                 // play_marble
    {"through_hole", 24},        // play_marble
    {"on_loop", 50},             // play_marble
    {"drop", 76},                // play_marble
    {"chase", 106},              // play_marble
    {"hiccup_1", 7},             // suds_hiccup
    {"hiccup_2", 18},            // suds_hiccup
    {"foam_drop", 33},           // suds_hiccup
    {"bubble_grow", 19},         // proud_bubble
    {"proud_bubble_spawn", 31},  // proud_bubble
    {"drip", 40},                // sad_droop
    {"knock_1", 15},             // nudge_knock
    {"knock_2", 19},             // nudge_knock
    {"film_pop", 2},             // surprised_pop
    {"jump", 3},                 // surprised_pop
    {"land", 12},                // surprised_pop
    {"beat", 0},                 // dance_loop
    {"film_pop", 14},            // recolor_wash
    {"wipe_start", 15},          // recolor_wash
    {"shake", 22},               // recolor_wash
    {"shake", 52},               // idle_stretch
    {"sneeze", 26},              // idle_sneeze
    {"jump", 8},                 // idle_hop
    {"land", 19},                // idle_hop
    {"tada", 9},                 // come_back_tada
    {"knock_1", 38},             // film_poke
    {"knock_2", 62},             // film_poke
    {"knock_3", 66},             // film_poke
    {"knock_4", 92},             // film_poke
    {"film_pop", 93},            // film_poke
    {"knock", 69},               // speck_catch
    {"tap", 96},                 // speck_catch
    {"sparkle", 97},             // speck_catch
    {"jump", 57},                // antenna_propeller
    {"land", 94},                // antenna_propeller
    {"shake", 110},              // antenna_propeller
    {"finger_snap", 24},         // freckle_piano
    {"finger_snap_2", 47},       // freckle_piano
    {"finger_snap_3", 64},       // freckle_piano
    {"finger_snap_4", 70},       // freckle_piano
    {"finger_snap_5", 75},       // freckle_piano
    {"finger_snap_6", 80},       // freckle_piano
    {"finger_snap_7", 86},       // freckle_piano
    {"finger_snap_8", 92},       // freckle_piano
    {"finger_snap_9", 97},       // freckle_piano
    {"finger_snap_10", 102},     // freckle_piano
    {"finger_snap_11", 113},     // freckle_piano
    {"sparkle", 114},            // freckle_piano
    {"finger_snap_12", 115},     // freckle_piano
    {"snap", 95},                // melt_puddle
    {"knock_1", 120},            // melt_puddle
    {"knock_2", 127},            // melt_puddle
    {"shake", 4},                // jiggle_startle
    {"hiccup", 69},              // jiggle_startle
    {"shake_2", 100},            // jiggle_startle
    {"push_off", 7},             // roll_start
    {"clunk", 5},                // roll_stop
    {"dust_puff", 5},            // roll_stop
    {"clunk", 14},               // stumble_catch
    {"dust_puff", 14},           // stumble_catch
    {"impact", 0},               // land_heavy
    {"dust_puff", 0},            // land_heavy
    {"clunk", 5},                // land_heavy
    {"clunk_2", 36},             // land_heavy
    {"tap", 40},                 // dare_touch
    {"crystal_flash", 40},       // dare_touch
    {"clunk", 47},               // dare_touch
    {"crystal_flash", 7},        // delighted_bristle
    {"sparkle", 8},              // delighted_bristle
    {"pat_1", 8},                // dust_off
    {"pat_2", 16},               // dust_off
    {"pat_3", 24},               // dust_off
    {"sparkle", 44},             // dust_off
    {"sparkle", 70},             // idle_polish
    {"clunk", 22},               // idle_rock_back
    {"clunk_2", 70},             // idle_rock_back
    {"dust_puff", 70},           // idle_rock_back
    {"sparkle", 20},             // idle_juggle
    {"clunk", 62},               // idle_juggle
    {"crystal_flash", 62},       // idle_juggle
    {"sparkle_2", 62},           // idle_juggle
    {"clunk_2", 76},             // idle_juggle
    {"push_off", 10},            // idle_roll_fun
    {"clunk", 44},               // idle_roll_fun
    {"dust_puff", 44},           // idle_roll_fun
    {"sparkle", 127},            // idle_crystal_count
    {"crystal_flash", 138},      // idle_crystal_count
    {"clunk", 98},               // idle_nod_off
    {"crystal_flash", 99},       // idle_nod_off
    {"clunk", 10},               // idle_rumble_blame
    {"clunk_2", 40},             // idle_rumble_blame
    {"clunk_3", 78},             // idle_rumble_blame
    {"dust_puff", 78},           // idle_rumble_blame
    {"clunk_4", 89},             // idle_rumble_blame
    {"dust_puff_2", 89},         // idle_rumble_blame
    {"clunk_5", 113},            // idle_rumble_blame
    {"crystal_flash", 21},       // idle_growth_spurt
    {"clunk", 27},               // idle_growth_spurt
    {"tap", 51},                 // idle_growth_spurt
    {"sparkle", 52},             // idle_growth_spurt
    {"crystal_flash_2", 104},    // idle_growth_spurt
    {"sparkle_2", 105},          // idle_growth_spurt
    {"clunk_2", 111},            // idle_growth_spurt
    {"dust_puff", 111},          // idle_growth_spurt
    {"clunk", 22},               // idle_just_a_rock
    {"dust_puff", 22},           // idle_just_a_rock
    {"clunk_2", 118},            // idle_just_a_rock
    {"pounce", 4},               // pounce
    {"launch", 4},               // pounce
    {"land", 16},                // pounce
    {"dust_puff", 16},           // pounce
    {"lick", 38},                // pounce
    {"squeak", 16},              // tiny_roar
    {"roar", 34},                // tiny_roar
    {"impact", 0},               // land_cat
    {"dust_puff", 0},            // land_cat
    {"sparkle", 9},              // land_cat
    {"impact", 0},               // land_overdo
    {"dust_puff", 0},            // land_overdo
    {"dust_puff_2", 17},         // land_overdo
    {"pat", 41},                 // land_overdo
    {"pounce", 14},              // tail_chase
    {"dust_puff", 57},           // tail_chase
    {"lick", 14},                // groom_paw
    {"tap", 24},                 // knock_off
    {"tap_2", 41},               // knock_off
    {"tap_3", 59},               // knock_off
    {"pebble_drop", 64},         // knock_off
    {"sparkle", 42},             // flex
    {"squeak", 22},              // stretch_cat
    {"squeak", 42},              // yawn_big
    {"squeak", 52},              // wake_up
    {"sparkle", 70},             // strut_lap
    {"tap", 9},                  // swat
    {"tap", 45},                 // pounce_catch
    {"dust_puff", 2},            // gallop_skid
    {"dust_puff", 69},           // crab_hop
    {"pat", 20},                 // knead_biscuits
    {"pat", 66},                 // fly_snap
    {"lick", 122},               // fly_snap
    {"dust_puff", 0},            // land_cool
    {"impact", 0},               // land_cool
    {"glasses_push", 34},        // land_cool
    {"ting", 36},                // land_cool
    {"pew", 14},                 // finger_guns
    {"ting", 14},                // finger_guns
    {"pew_2", 22},               // finger_guns
    {"high_five", 20},           // lazy_high_five
    {"finger_snap", 8},          // snap_nod
    {"finger_snap_2", 20},       // snap_nod
    {"finger_snap_3", 32},       // snap_nod
    {"finger_snap_4", 44},       // snap_nod
    {"snore", 72},               // sleep_lounge
    {"glasses_push", 39},        // glasses_peek
    {"shake", 44},               // yawn_stretch_cool
    {"finger_snap", 110},        // slow_dance
    {"strum", 12},               // air_guitar
    {"strum_2", 20},             // air_guitar
    {"strum_3", 28},             // air_guitar
    {"strum_4", 36},             // air_guitar
    {"strum_5", 44},             // air_guitar
    {"strum_6", 52},             // air_guitar
    {"sip", 26},                 // sip_juice
    {"sip_2", 54},               // sip_juice
    {"glasses_push", 86},        // sip_juice
    {"glasses_push", 76},        // moonwalk_lap
    {"ting", 77},                // moonwalk_lap
    {"ting", 108},               // shades_polish
    {"glasses_push", 128},       // shades_polish
    {"finger_snap", 98},         // belly_bongos
    {"snore", 70},               // doze_catch
    {"glasses_push", 117},       // doze_catch
    {"ting", 118},               // doze_catch
    {"tap", 46},                 // air_coin_flip
    {"tap_2", 77},               // air_coin_flip
    {"tap", 77},                 // nail_buff
    {"glasses_push", 144},       // cloud_gaze
    {"bloom_pop", 35},           // bloom
    {"pollen", 37},              // bloom
    {"stretch", 16},             // morning_stretch
    {"sneeze", 26},              // pollen_sneeze
    {"pollen", 27},              // pollen_sneeze
    {"impact", 0},               // plop_land
    {"dust_puff", 0},            // plop_land
    {"crumbs", 0},               // plop_land
    {"pat", 35},                 // plop_land
    {"snore", 74},               // sleep_fold
    {"bloom_pop", 27},           // bloom_show
    {"pollen", 28},              // bloom_show
    {"high_five", 19},           // leaf_high_five
    {"squeak", 20},              // leaf_high_five
    {"jump", 9},                 // sun_hop
    {"land", 20},                // sun_hop
    {"squeak", 86},              // stem_twirl
    {"pollen", 45},              // bud_sniff
    {"sparkle", 77},             // root_wiggle
    {"tap", 62},                 // leaf_polish
};

}  // namespace

// A row's position is its clip number, and code elsewhere uses those numbers directly: 0 is the
// fallback clip, 2 the walk, and the speeds and held clips are listed by number, so rows must not
// be reordered. The event stretches follow one another without gaps: chase_hoop_jump takes 5
// events from position 4, so eat_berry starts at 9. Adding an event means raising its row's count
// and the start of each later row that has events. The "(own k)" rows give the starting values for
// clips a model names itself.
const std::array<ClipRow, clip_count> BUILTIN_CLIPS = {{
    {"idle_breathe", "L S B F M", 90, true, {}},
    {"idle_lookaround", "S B F", 72, false, {}},
    {"walk_waddle", "L S Q F B", 24, true, {}},
    {"roll_loop", "S Q", 16, true, {}},
    {"dizzy", "S Q B", 45, false, {}},
    {"sleep_enter", "S B M", 60, false, {}},
    {"sleep_loop", "B M", 120, true, {}},
    {"sleepy_yawn", "S B M", 60, false, {}},
    {"pet_loop", "L S Q R B", 40, true, {}},
    {"grabbed_kick", "P S", 30, false, {}},
    {"grabbed_dangle", "P S", 60, true, {}},
    {"fall_tumble", "S Q M", 20, true, {}},
    {"land_bounce", "S Q R F", 24, false, {events + 0, 1}},
    {"cling_wall_loop", "S B", 60, true, {}},
    {"wall_hop_down", "S Q F", 24, false, {events + 1, 2}},
    {"hang_top_loop", "S P", 60, true, {}},
    {"hang_snap_drop", "S Q", 30, false, {events + 3, 1}},
    {"chase_hoop_jump", "L S Q M", 36, false, {events + 4, 5}},
    {"eat_berry", "L S M", 84, false, {events + 9, 6}},
    {"play_marble", "L S M", 120, false, {events + 15, 5}},
    {"suds_hiccup", "S Q", 48, false, {events + 20, 3}},
    {"think_loop", "S B M", 90, true, {}},
    {"proud_bubble", "S Q M", 54, false, {events + 23, 2}},
    {"sad_droop", "S B M", 45, false, {events + 25, 1}},
    {"nudge_knock", "L S R", 30, false, {events + 26, 2}},
    {"surprised_pop", "S Q M", 24, false, {events + 28, 3}},
    {"dance_loop", "S Q F M", 240, true, {events + 31, 1}},
    {"quiet_call_loop", "L(slow) B", 120, true, {}},
    {"focus_loop", "B", 180, true, {}},
    {"recolor_wash", "S M", 48, false, {events + 32, 3}},
    {"idle_stretch", "S B F", 75, false, {events + 35, 1}},
    {"idle_wave", "L S B F", 60, false, {}},
    {"idle_sneeze", "S B", 66, false, {events + 36, 1}},
    {"idle_peek", "S B F", 84, false, {}},
    {"idle_hop", "S Q", 36, false, {events + 37, 2}},
    {"idle_hum", "S F", 120, false, {}},
    {"idle_trip", "S B", 78, false, {}},
    {"idle_balance", "S B", 90, false, {}},
    {"idle_slow_blink", "L S B F", 54, false, {}},
    {"idle_check_time", "S B F", 72, false, {}},
    {"come_back_tada", "S Q", 40, false, {events + 39, 1}},
    {"hide_burrow", "S", 30, false, {}},
    {"hide_dive", "S", 24, false, {}},
    {"peek_loop", "L S B", 120, true, {}},
    {"peek_side_loop", "L S B", 90, true, {}},
    {"film_poke", "S B F M", 144, false, {events + 40, 5}},
    {"speck_catch", "S B F", 156, false, {events + 45, 3}},
    {"antenna_propeller", "S Q", 126, false, {events + 48, 3}},
    {"freckle_piano", "S B F", 168, false, {events + 51, 13}},
    {"melt_puddle", "S F", 162, false, {events + 64, 3}},
    {"jiggle_startle", "S B F", 150, false, {events + 67, 3}},
    {"roll_start", "S", 14, false, {events + 70, 1}},
    {"roll_stop", "S Q F", 24, false, {events + 71, 2}},
    {"stumble_catch", "S B F", 40, false, {events + 73, 2}},
    {"land_heavy", "S Q R F", 40, false, {events + 75, 4}},
    {"shy_peek", "L S B", 84, false, {}},
    {"shy_hide_loop", "L S B", 60, true, {}},
    {"dare_touch", "L S B F", 72, false, {events + 79, 3}},
    {"happy_glow", "L S B", 48, false, {}},
    {"blush_shy", "L S B F", 54, false, {}},
    {"delighted_bristle", "S Q", 36, false, {events + 82, 2}},
    {"grabbed_panic_loop", "P S", 24, true, {}},
    {"dust_off", "S B F", 60, false, {events + 84, 4}},
    {"sleep_turn", "B M", 90, false, {}},
    {"idle_polish", "S B F", 96, false, {events + 88, 1}},
    {"idle_rock_back", "S B", 90, false, {events + 89, 3}},
    {"fall_brace", "S", 8, false, {}},
    {"wake_shy", "S B F", 66, false, {}},
    {"idle_juggle", "S B", 90, false, {events + 92, 5}},
    {"idle_roll_fun", "S B", 84, false, {events + 97, 3}},
    {"watch_glance", "S B", 45, false, {}},
    {"idle_crystal_count", "S B F", 165, false, {events + 100, 2}},
    {"idle_nod_off", "S B", 156, false, {events + 102, 2}},
    {"idle_rumble_blame", "S B", 144, false, {events + 104, 7}},
    {"idle_wave_mistake", "S B", 132, false, {}},
    {"idle_growth_spurt", "S B", 150, false, {events + 111, 8}},
    {"idle_just_a_rock", "S B", 168, false, {events + 119, 3}},
    {"stalk_crouch", "L S F", 40, true, {}},
    {"butt_wiggle", "S F", 24, true, {}},
    {"pounce", "S Q F", 60, false, {events + 122, 5}},
    {"strut", "L S Q F B", 32, true, {}},
    {"prowl", "L S F B", 40, true, {}},
    {"gallop", "F", 14, true, {}},
    {"tiny_roar", "S B F", 66, false, {events + 127, 2}},
    {"land_cat", "S Q R F", 40, false, {events + 129, 3}},
    {"land_overdo", "S Q R F", 54, false, {events + 132, 4}},
    {"grabbed_cool", "P S", 60, true, {}},
    {"grabbed_flail", "P S", 36, true, {}},
    {"sleep_curl", "B M", 90, false, {}},
    {"ear_twitch", "B", 16, false, {}},
    {"tail_chase", "S B F", 78, false, {events + 136, 2}},
    {"groom_paw", "S B F", 84, false, {events + 138, 1}},
    {"knock_off", "S B F", 90, false, {events + 139, 4}},
    {"flex", "S B F", 60, false, {events + 143, 1}},
    {"stretch_cat", "S B F", 75, false, {events + 144, 1}},
    {"yawn_big", "S B M", 60, false, {events + 145, 1}},
    {"wake_up", "S B F", 84, false, {events + 146, 1}},
    {"strut_lap", "S F", 84, false, {events + 147, 1}},
    {"swat", "S Q F", 24, false, {events + 148, 1}},
    {"pounce_catch", "S Q F", 60, false, {events + 149, 1}},
    {"gallop_drop", "F", 14, false, {}},
    {"gallop_rise", "F", 20, false, {}},
    {"gallop_skid", "F", 40, false, {events + 150, 1}},
    {"snub_turn", "S B F", 120, false, {}},
    {"sniff_stink", "S B F", 126, false, {}},
    {"crab_hop", "S B F", 108, false, {events + 151, 1}},
    {"knead_biscuits", "S B F", 136, false, {events + 152, 1}},
    {"fly_snap", "S B F", 150, false, {events + 153, 2}},
    {"loaf_doze", "S B F", 168, false, {}},
    {"tail_scold", "S B F", 144, false, {}},
    {"walk_start", "L S F", 36, false, {}},
    {"jog", "L S F B", 20, true, {}},
    {"walk_stop", "L S F", 36, false, {}},
    {"walk_stop_right", "L S F", 36, false, {}},
    {"walk_turn", "S F", 30, false, {}},
    {"grabbed_chill", "P S", 60, true, {}},
    {"grabbed_spin_grab_glasses", "P S", 36, true, {}},
    {"land_cool", "S Q R F", 48, false, {events + 155, 4}},
    {"finger_guns", "L S F", 40, false, {events + 159, 3}},
    {"shaka", "L S F", 60, false, {}},
    {"lazy_high_five", "L S F", 40, false, {events + 162, 1}},
    {"snap_nod", "S F", 66, false, {events + 163, 4}},
    {"hands_behind_head", "S B F", 90, false, {}},
    {"sleep_lounge", "B M", 90, false, {events + 167, 1}},
    {"glasses_peek", "L S B", 54, false, {events + 168, 1}},
    {"leaf_flick", "S B F", 36, false, {}},
    {"yawn_stretch_cool", "S B M", 75, false, {events + 169, 1}},
    {"sunbathe", "S B", 120, false, {}},
    {"slow_dance", "S F", 120, false, {events + 170, 1}},
    {"air_guitar", "S B F", 78, false, {events + 171, 6}},
    {"sip_juice", "S B F", 90, false, {events + 177, 3}},
    {"moonwalk_lap", "S F", 84, false, {events + 180, 2}},
    {"shades_polish", "S B F", 152, false, {events + 182, 2}},
    {"belly_bongos", "S B F", 120, false, {events + 184, 1}},
    {"doze_catch", "S F", 150, false, {events + 185, 3}},
    {"air_coin_flip", "S B F", 126, false, {events + 188, 2}},
    {"nail_buff", "S B F", 114, false, {events + 190, 1}},
    {"cloud_gaze", "S B F", 165, false, {events + 191, 1}},
    {"remark_cool", "S B", 36, false, {}},
    {"bask_loop", "S B F", 120, true, {}},
    {"lean_to_light", "L S F", 48, false, {}},
    {"bloom", "S Q B", 150, false, {events + 192, 2}},
    {"droop", "S B", 60, false, {}},
    {"perk_up", "S Q B", 45, false, {}},
    {"morning_stretch", "S B F", 75, false, {events + 194, 1}},
    {"pollen_sneeze", "S B", 66, false, {events + 195, 2}},
    {"leaf_shake", "S B F", 36, false, {}},
    {"leaf_wave", "L S B F", 60, false, {}},
    {"hug_rim", "P S", 60, true, {}},
    {"parachute_fall", "S Q M", 30, true, {}},
    {"plop_land", "S Q R F", 48, false, {events + 197, 4}},
    {"sleep_fold", "B M", 90, false, {events + 201, 1}},
    {"leaf_count", "S B", 90, false, {}},
    {"breeze_sway", "S F", 120, false, {}},
    {"ladybug_peek", "S B F", 84, false, {}},
    {"sun_soak", "L S B F", 54, false, {}},
    {"bloom_show", "S B", 78, false, {events + 202, 2}},
    {"remark_leaf", "S B", 36, false, {}},
    {"leaf_high_five", "L S F", 40, false, {events + 204, 2}},
    {"sun_hop", "S Q", 36, false, {events + 206, 2}},
    {"stem_twirl", "S B F", 132, false, {events + 208, 1}},
    {"leaf_flop", "S B F", 162, false, {}},
    {"soil_check", "S B F", 138, false, {}},
    {"leaf_fan", "S B F", 126, false, {}},
    {"bud_sniff", "S B F", 126, false, {events + 209, 1}},
    {"root_wiggle", "S B F", 114, false, {events + 210, 1}},
    {"leaf_polish", "S B F", 120, false, {events + 211, 1}},
    {"(own 0)", "L S B F", 30, false, {}},
    {"(own 1)", "L S B F", 30, false, {}},
    {"(own 2)", "L S B F", 30, false, {}},
    {"(own 3)", "L S B F", 30, false, {}},
    {"(own 4)", "L S B F", 30, false, {}},
    {"(own 5)", "L S B F", 30, false, {}},
    {"(own 6)", "L S B F", 30, false, {}},
    {"(own 7)", "L S B F", 30, false, {}},
    {"(own 8)", "L S B F", 30, false, {}},
    {"(own 9)", "L S B F", 30, false, {}},
    {"(own 10)", "L S B F", 30, false, {}},
    {"(own 11)", "L S B F", 30, false, {}},
    {"(own 12)", "L S B F", 30, false, {}},
    {"(own 13)", "L S B F", 30, false, {}},
    {"(own 14)", "L S B F", 30, false, {}},
    {"(own 15)", "L S B F", 30, false, {}},
}};

// Finds a built-in clip by its exact name, including case, and gives its position in the table as
// the number. An empty result is an ordinary answer: apply_clip takes it to mean one of the
// model's own clips, and clip_named goes on to search those.
std::optional<ClipId> builtin_id(std::string_view name) {
    // Stops before the placeholder rows, so a text such as "(own 0)" is not taken for a built-in
    // clip. If the search went on to the end of the table, such a name in a model's file would
    // write to a spare slot without being recorded in own_clips.
    for (std::size_t id = 0; id < first_own_clip; ++id) {
        // The scan returns the first match, so a second row with the same name could be reached by
        // its number but never by its name.
        if (BUILTIN_CLIPS[id].name == name)
            return static_cast<ClipId>(id);
    }
    // Returning nothing, and not 0, matters because 0 is a real clip, idle_breathe: apply_clip
    // would otherwise overwrite it with each clip name it did not know.
    return std::nullopt;
}

}  // namespace quenlo::motion::meta
