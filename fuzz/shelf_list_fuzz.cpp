// The shelf's list ("shelf.json"): any bytes give a list or an error; a list
// that reads holds only names the shelf folder may hold, and writes a text
// that reads back as the same list.

#include "modules/shelf/item.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlo::modules::shelf;
    using quenlo::fuzz::require;
    const auto items = list_of(quenlo::fuzz::text_of(data, size));
    if (!items)
        return 0;
    for (const Item& item : *items)
        require(item.number != 0 && (!item.has_file() || is_plain_name(item.name)),
                "a listed thing has a number and a plain name");
    const auto text = list_text(*items);
    require(text.has_value(), "a list that reads writes");
    const auto again = list_of(*text);
    require(again && *again == *items, "the list reads back what it wrote");
    return 0;
}
