/*
 * Holds the habitats' font tables as constants built on first use, and a per-thread pointer to the
 * one in force. `of` turns a kind key into a table, `set_current` stores a table's address and
 * `current` reads it back. The tables made here last until the program ends.
 */
#include "ui/typography/faces.hpp"

namespace quenlo::ui::typography::faces {

namespace {

Fonts make_jelly() {
    Fonts f;
    Face bricolage{Range{12, 96}, "Bricolage Grotesque", "bricolage-grotesque", {200, 800}, false};
    // Display and text share one family here, so the same record fills both places.
    f.faces = {bricolage, bricolage,
               Face{std::nullopt, "Martian Mono", "martian-mono", {100, 800}, true}};
    // Read through the role indexes: body 400, title 600, caption 400, badge 500.
    f.weights = {500, 600, 400, 600, 400, 500, 500, 400};
    return f;
}

Fonts make_verazuv() {
    Fonts f;
    f.faces = {Face{Range{9, 144}, "Fraunces", "fraunces", {100, 900}, false},
               Face{std::nullopt, "Karla", "karla", {200, 800}, false},
               Face{std::nullopt, "Spline Sans Mono", "spline-sans-mono", {300, 700}, true}};
    f.weights = {500, 560, 400, 640, 400, 500, 560, 400};
    return f;
}

Fonts make_vuvev() {
    Fonts f;
    f.faces = {Face{std::nullopt, "Fredoka", "fredoka", {300, 700}, false},
               Face{std::nullopt, "Nunito", "nunito", {200, 1000}, false},
               Face{std::nullopt, "Sono", "sono", {200, 800}, true}};
    f.weights = {500, 540, 460, 720, 480, 520, 560, 420};
    return f;
}

Fonts make_zerov() {
    Fonts f;
    f.faces = {Face{std::nullopt, "Gluten", "gluten", {100, 900}, false},
               Face{std::nullopt, "Lexend", "lexend", {100, 900}, false},
               Face{std::nullopt, "Overpass Mono", "overpass-mono", {300, 700}, true}};
    f.weights = {400, 430, 360, 540, 380, 560, 600, 450};
    return f;
}

Fonts make_zuvur() {
    Fonts f;
    f.faces = {Face{std::nullopt, "Lora", "lora", {400, 700}, false},
               Face{std::nullopt, "Merriweather Sans", "merriweather-sans", {300, 800}, false},
               Face{std::nullopt, "Red Hat Mono", "red-hat-mono", {300, 700}, true}};
    f.weights = {500, 540, 320, 620, 330, 520, 560, 420};
    return f;
}

// The list in `all`, the default in `of` and each thread's first pointer share this one object.
const Fonts& jelly() {
    static const Fonts f = make_jelly();
    return f;
}

// Gives a reference to the pointer itself, so that `set_current` can assign through it. A thread
// that has set nothing draws in jelly's faces, whatever other threads have set.
const Fonts*& current_cell() {
    thread_local const Fonts* current = &jelly();
    return current;
}

}  // namespace

const std::array<const Fonts*, 5>& all() {
    static const Fonts verazuv = make_verazuv();
    static const Fonts zerov = make_zerov();
    static const Fonts zuvur = make_zuvur();
    static const Fonts vuvev = make_vuvev();
    // `of` indexes this list by the position of its key, so both orders must change together:
    // "zuvur" is key 3 and takes entry 3 here.
    static const std::array<const Fonts*, 5> list{&jelly(), &verazuv, &zerov, &zuvur, &vuvev};
    return list;
}

const Fonts& of(std::string_view kind) {
    static constexpr std::array<std::string_view, 5> keys{"jelly", "verazuv", "zerov", "zuvur",
                                                          "vuvev"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (kind == keys[i]) {
            return *all()[i];
        }
    }
    return jelly();
}

const Fonts& current() {
    return *current_cell();
}

void set_current(const Fonts& fonts) {
    current_cell() = &fonts;
}

}  // namespace quenlo::ui::typography::faces
