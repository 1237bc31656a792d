// The stored pocket's reader: any bytes that parse as JSON must read into a
// tidy pocket that reads back as itself, and must never cost a well-formed
// profile or slot stored beside them; the same bytes as the text of a pocket
// edit must leave the built-in pocket tidy.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "module/pocket/edit.hpp"
#include "module/pocket/pocket.hpp"
#include "module/pocket/reader_properties.hpp"
#include "support/fuzz.hpp"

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
    quenlo::fuzz::require(pocket::edit::PocketEdit::from_input(edit->input()) == edit,
                          "an edit reads back otherwise");
    pocket::Pocket p;
    edit->apply(p);
    quenlo::fuzz::require(pocket::properties::untidy(p).empty(), "an edit leaves an untidy pocket");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = quenlo::fuzz::text_of(data, size);
    try_as_edit(bytes);
    const auto value = quenlo::json::parse(bytes);
    if (!value)
        return 0;
    const std::string why = pocket::properties::broken_by(*value);
    quenlo::fuzz::require(why.empty(), why);
    return 0;
}
