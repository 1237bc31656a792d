// Stored pockets damaged at random, deterministically: whatever the damage,
// reading keeps its promises (see reader_properties.hpp). The fuzz target
// under fuzz/ explores the same properties from raw bytes.

#include <gtest/gtest.h>

#include <random>

#include "reader_properties.hpp"

namespace quenlo::module::pocket {
namespace {

using nlohmann::json;

// Eight draws, seven kinds: 0 to 5 give null, a boolean, an integer, a fraction and the two empty
// containers, while 6 and 7 both give a text, so about a quarter of the leaves are texts.
json random_leaf(std::mt19937& rng) {
    const char* texts[] = {"",
                           " ",
                           "3x2",
                           "9x9",
                           "0x0",
                           "1,0",
                           "-1,2",
                           "pocket/chat",
                           "pocket/choice",
                           "a/b",
                           "everyday",
                           "CHAT_TOP",
                           "moss",
                           "control+option+k",
                           "\u00D7"};
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
        case 0:
            return nullptr;
        case 1:
            return std::uniform_int_distribution<int>(0, 1)(rng) == 1;
        case 2:
            // The range reaches past both ends of a byte, so both negative and too large numbers
            // turn up.
            return std::uniform_int_distribution<int>(-300, 300)(rng);
        case 3:
            return 2.5;
        case 4:
            return json::array();
        case 5:
            return json::object();
        default:
            // The bound is the last index of the fifteen texts and must follow any change to that
            // list, or the draw misses entries or runs past the array.
            return texts[std::uniform_int_distribution<int>(0, 14)(rng)];
    }
}

// Replaces, removes or adds one value somewhere inside `value`.
void mutate(json& value, std::mt19937& rng) {
    json* at = &value;
    // The walk goes down at most six levels. It ends at a leaf or an empty container, and stops
    // early one time in four, so the root itself can be the target too.
    for (int depth = 0; depth < 6 && (at->is_object() || at->is_array()) && !at->empty(); ++depth) {
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0)
            break;
        const auto n = static_cast<std::size_t>(
            std::uniform_int_distribution<std::size_t>(0, at->size() - 1)(rng));
        auto it = at->begin();
        // An offset cannot be added to an object iterator of nlohmann::json; std::advance steps
        // one by one and so serves objects and arrays alike.
        std::advance(it, static_cast<std::ptrdiff_t>(n));
        at = &*it;
    }
    // A leaf is replaced whatever the draw; a container is replaced one time in three and
    // otherwise grows by a leaf.
    const int how = std::uniform_int_distribution<int>(0, 2)(rng);
    if (how == 0 || !(at->is_object() || at->is_array())) {
        *at = random_leaf(rng);
    } else if (at->is_array()) {
        at->push_back(random_leaf(rng));
    } else {
        const char* keys[] = {"v",    "id",      "slots",       "grid",     "card",     "at",
                              "size", "urgent",  "active",      "profiles", "shortcut", "on",
                              "keys", "dynamic", "arrangement", "limit"};
        (*at)[keys[std::uniform_int_distribution<int>(0, 15)(rng)]] = random_leaf(rng);
    }
}

TEST(ReaderMutationTest, ReadingKeepsItsPromises) {
    std::mt19937 rng(4242);
    const json seeds[] = {
        to_json(Pocket{}),
        to_json(Pocket::migrated(5, false)),
        json::parse(R"({"profiles": [{"id": "old", "arrangement": "chat_top", "grid": "3x2",
            "slots": [{"card": "a/a"}, ["b/b", "0,0", "2x1"]], "dynamic": [true, 4, 2], "limit": 3}]})"),
    };
    // Damaged pockets are warned about; keep those lines out of the test output.
    ::testing::internal::CaptureStderr();
    for (int round = 0; round < 800; ++round) {
        // A fresh copy, so damage adds up within a round but not from one round to the next.
        json value = seeds[round % 3];
        for (int k = std::uniform_int_distribution<int>(1, 4)(rng); k > 0; --k)
            mutate(value, rng);
        const std::string why = properties::broken_by(value);
        // FAIL returns from the test, so the capture has to end before it.
        if (!why.empty()) {
            (void)::testing::internal::GetCapturedStderr();
            FAIL() << why << "\n" << value.dump();
        }
    }
    (void)::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace quenlo::module::pocket
