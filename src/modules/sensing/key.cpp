/*
 * Turns a text into a repeatable 32-bit number by way of SipHash. Bytes are read eight at a time,
 * lowest first, and each word is mixed into the four-word State before the final rounds fold it
 * into one value. Any change here changes the numbers.
 */
#include "modules/sensing/key.hpp"

#include <bit>
#include <vector>

namespace quenlo::modules::sensing {

namespace {

struct State {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void take(std::uint64_t word, int rounds) {
        v3 ^= word;
        for (int i = 0; i < rounds; ++i)
            round();
        v0 ^= word;
    }
};

}  // namespace

std::uint64_t sip_hash(std::span<const std::uint8_t> bytes, int c, int d, std::uint64_t k0,
                       std::uint64_t k1) {
    State state{k0 ^ 0x736f6d6570736575ull, k1 ^ 0x646f72616e646f6dull, k0 ^ 0x6c7967656e657261ull,
                k1 ^ 0x7465646279746573ull};
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < 8; ++i)
            word |= std::uint64_t{bytes[at + i]} << (8 * i);
        state.take(word, c);
    }
    // The last word holds the leftover bytes, seven at most, and the length's low byte on top. For
    // 11 bytes, three go in bits 0 to 23 and 11 goes in from bit 56.
    std::uint64_t last = std::uint64_t{bytes.size() & 0xff} << 56;
    for (std::size_t i = whole; i < bytes.size(); ++i)
        last |= std::uint64_t{bytes[i]} << (8 * (i - whole));
    state.take(last, c);
    state.v2 ^= 0xff;
    for (int i = 0; i < d; ++i)
        state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

std::uint32_t item_of(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The byte 0xff never occurs in UTF-8, so it marks the end clearly.
    bytes.push_back(0xff);
    return static_cast<std::uint32_t>(sip_hash(bytes, 1, 3, 0, 0));
}

}  // namespace quenlo::modules::sensing
