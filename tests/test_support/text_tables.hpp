/*
 * Gathers the given tables into one map from key to both main texts, then holds the informal pairs
 * and the voices against that map. The order matters: the second half skips keys whose prefix no
 * table brought in, so the prefixes and texts must be complete first. A problem never ends the
 * run; it joins the returned list, which is empty when nothing was found. Places are compared as
 * sets of names, so their order and repetition in a sentence do not count.
 */
#pragma once
// Checks a set of main text tables together with the voice and informal
// tables: each problem found is one line of text, so a failing test names
// every broken key at once.

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "base/i18n/informal.hpp"
#include "base/i18n/voices.hpp"

namespace quenlo::test_support {

// The named places of a text, "{what}" giving "what".
inline std::set<std::string> places_of(std::string_view text) {
    std::set<std::string> out;
    // Each search starts where the last place ended, and the loop ends when none is left. "{n} of
    // {total}" and "{total}: {n}" give the same set.
    for (auto place = i18n::next_place(text, 0); place; place = i18n::next_place(text, place->end))
        out.emplace(place->name);
    return out;
}

// Voice and informal keys are looked for only among the tables given whose
// prefix (the first segment of their keys) they share, so a partial set of
// tables can be checked on its own.
inline std::vector<std::string> text_table_problems(std::span<const i18n::Strings> tables) {
    std::vector<std::string> problems;
    struct Main {
        std::string_view en;
        std::string_view fr;
    };
    // The map holds views into the caller's tables, so it is of use only while they live.
    std::map<std::string_view, Main> all;
    std::set<std::string> prefixes;
    // A key without a dot is its own prefix: `find` gives npos and `substr` then takes it whole.
    // "home.title" gives "home".
    auto prefix_of = [](std::string_view key) { return std::string(key.substr(0, key.find('.'))); };
    for (const i18n::Strings& table : tables) {
        std::map<std::string_view, std::string_view> en;
        std::map<std::string_view, std::string_view> fr;
        for (const auto& pair : table.en) {
            // On a duplicate `emplace` keeps the first text, and the later checks use that one.
            if (!en.emplace(pair.key, pair.text).second)
                problems.push_back("twice in one English list: " + std::string(pair.key));
        }
        for (const auto& pair : table.fr) {
            if (!fr.emplace(pair.key, pair.text).second)
                problems.push_back("twice in one French list: " + std::string(pair.key));
        }
        if (!table.en.empty())
            prefixes.insert(prefix_of(table.en.front().key));
        for (const auto& [key, text] : en) {
            // A turn of this loop means the English list has an entry, so `front` is valid.
            if (prefix_of(key) != prefix_of(table.en.front().key))
                problems.push_back("outside its table's prefix: " + std::string(key));
            auto french = fr.find(key);
            if (french == fr.end()) {
                problems.push_back("no French text: " + std::string(key));
                // The key stays out of `all`, so an informal or voiced form of it is reported as
                // well.
                continue;
            }
            if (places_of(text) != places_of(french->second))
                problems.push_back("places differ between languages: " + std::string(key));
            if (!all.emplace(key, Main{text, french->second}).second)
                problems.push_back("in two tables: " + std::string(key));
        }
        // The loop above starts from the English keys, so French keys without an English text show
        // only here.
        for (const auto& [key, text] : fr) {
            if (!en.contains(key))
                problems.push_back("no English text: " + std::string(key));
        }
    }
    auto checked = [&](std::string_view key) { return prefixes.contains(prefix_of(key)); };
    for (const auto& pair : i18n::informal::pairs()) {
        if (!checked(pair.key))
            continue;
        auto main = all.find(pair.key);
        if (main == all.end()) {
            problems.push_back("informal key in no main table: " + std::string(pair.key));
        } else if (places_of(pair.text) != places_of(main->second.fr)) {
            problems.push_back("informal places differ: " + std::string(pair.key));
        }
    }
    std::set<std::string_view> first_keys;
    bool first = true;
    for (const auto& voice : i18n::voices::all()) {
        std::set<std::string_view> keys;
        for (const auto& line : voice.lines) {
            if (!keys.insert(line.key).second)
                problems.push_back("twice in a voice: " + std::string(line.key));
            // This comparison comes before the prefix filter, so it covers the voices' lines
            // whatever tables were given.
            const auto en = places_of(line.said.en);
            if (en != places_of(line.said.tu) || en != places_of(line.said.vous))
                problems.push_back("voice places differ: " + std::string(voice.kind) + " " +
                                   std::string(line.key));
            if (!checked(line.key))
                continue;
            auto main = all.find(line.key);
            if (main == all.end()) {
                problems.push_back("voiced key in no main table: " + std::string(line.key));
            } else if (en != places_of(main->second.en)) {
                problems.push_back("voice places differ from the main table: " +
                                   std::string(voice.kind) + " " + std::string(line.key));
            }
        }
        // The first voice sets the key list that the later ones must match exactly.
        if (first) {
            first_keys = keys;
            first = false;
        } else if (keys != first_keys) {
            problems.push_back("voices hold different keys: " + std::string(voice.kind));
        }
    }
    return problems;
}

}  // namespace quenlo::test_support
