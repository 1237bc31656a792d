// libFuzzer target for the stored pocket's reader: any bytes that parse as
// JSON must read into a tidy pocket that reads back as itself, and must never
// cost a well-formed profile or slot stored beside them.
//
// Built by fuzz/CMakeLists.txt with clang and -fsanitize=fuzzer; with any
// other compiler the same file builds as a replayer of saved inputs
// (QUENLO_FUZZ_REPLAY), so crashes found elsewhere can be run here.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "module/pocket/edit.hpp"
#include "module/pocket/pocket.hpp"
#include "module/pocket/reader_properties.hpp"

namespace {

using namespace quenlo::module;

// The bytes as the text of an edit: the first byte picks the key, the rest is
// the text. Applying it to the built-in pocket must leave a tidy pocket.
void try_as_edit(std::string_view bytes) {
    if (bytes.empty())
        return;
    const auto& keys = pocket::edit::PocketEdit::keys();
    const std::string_view key = keys[static_cast<unsigned char>(bytes[0]) % keys.size()];
    const Input input{ControlKey{key, static_cast<std::uint32_t>(bytes.size() % 3)},
                      Value{Text{std::string(bytes.substr(1))}}};
    const auto edit = pocket::edit::PocketEdit::from_input(input);
    if (!edit)
        return;
    if (pocket::edit::PocketEdit::from_input(edit->input()) != edit)
        std::abort();
    pocket::Pocket p;
    edit->apply(p);
    if (!pocket::properties::untidy(p).empty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try_as_edit(bytes);
    const auto value = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return 0;
    const std::string why = pocket::properties::broken_by(value);
    if (!why.empty()) {
        std::fprintf(stderr, "pocket reader: %s\n", why.c_str());
        std::abort();
    }
    return 0;
}

#ifdef QUENLO_FUZZ_REPLAY
// Runs every file named on the command line through the target.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}
#endif
