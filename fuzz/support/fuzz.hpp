#pragma once
// What every fuzz target shares. A target is the libFuzzer entry point
// LLVMFuzzerTestOneInput; a broken property prints what broke and aborts, so
// that libFuzzer keeps the input and its replay test fails.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quenlo::fuzz {

[[noreturn]] inline void broken(std::string_view what) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void require(bool holds, std::string_view what) {
    if (!holds)
        broken(what);
}

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace quenlo::fuzz
