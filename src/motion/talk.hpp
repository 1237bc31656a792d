#pragma once
// The mouth while the creature speaks: syllables drawn at six to eight a
// second from a budget that each utterance fills by its length.

#include <cstdint>
#include <optional>

namespace quenlo::motion::talk {

struct Syllables {
    float opening = 0;       // mouth opening, 0..1
    std::uint8_t shape = 0;  // mouth shape
    bool started = false;    // a syllable began this frame
};

struct Talk {
    float budget = 0;  // syllables still to say
    float rate = 0;    // syllables per second; 0 until drawn
    float length = 0;  // the current syllable's length, seconds
    float loudness = 0;
    float age = 0;                      // seconds into the syllable
    std::optional<std::uint8_t> shape;  // the mouth shape; none when no syllable plays

    // `characters` is the length of an utterance that begins this frame (0 otherwise).
    Syllables update(bool speaking, std::uint32_t characters, std::uint64_t& random, float dt);
};

}  // namespace quenlo::motion::talk
