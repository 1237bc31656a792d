#pragma once
// The creature kinds' voices when the brain answers: the jelly hops, the
// pebble is shy, the melon is lazy, the plant is gentle, the tiger cub is
// in a hurry. Each voice says how to say things, never what: figures, times
// and warnings stay whole, and the examples show the same facts said five
// ways. Constant data; the prompt renders it (prompt.hpp).

#include <array>
#include <span>
#include <string_view>

namespace quenlo::modules::brain::voice {

// One sample answer, for the situation `id` ("S1" to "S8").
struct Example {
    std::string_view id;
    std::string_view fr_tu;    // in French, addressing the user as tu
    std::string_view fr_vous;  // the same as vous
    std::string_view en;
};

// What the user says in a sample situation.
struct Situation {
    std::string_view id;
    std::string_view question_fr;
    std::string_view question_en;
};

struct Voice {
    std::string_view kind;  // the creature kind's key
    // In English, as the engine is told.
    std::string_view what;
    std::string_view style;
    std::string_view words;
    std::string_view words_fr;  // added to the English prompt for French users
    std::span<const std::string_view> never;
    std::string_view good_news;
    std::string_view bad_news;
    std::string_view discreet;  // added with the subtle flair
    std::span<const Example> examples;
    // The same in French, shown to French users in the settings.
    std::string_view fr_what;
    std::string_view fr_style;
    std::string_view fr_words;
    std::span<const std::string_view> fr_never;
    std::string_view fr_good_news;
    std::string_view fr_bad_news;
    std::string_view fr_discreet;
};

extern const Voice JELLY;
extern const Voice VERAZUV;
extern const Voice ZEROV;
extern const Voice ZUVUR;
extern const Voice VUVEV;
extern const std::array<Situation, 8> SITUATIONS;

// The kind's voice (the key compared exactly); the jelly's for any other text.
[[nodiscard]] const Voice& of(std::string_view kind);

}  // namespace quenlo::modules::brain::voice
