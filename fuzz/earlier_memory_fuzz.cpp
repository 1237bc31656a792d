// The earlier memory file ("memory.txt", one memory a line, written by hand
// or by an older program): any bytes import as memories that are text, within
// their length, never twice and never a secret, and the store they make is
// written as memory.json and reads back the same.

#include <cstdint>
#include <string>

#include "base/text.hpp"
#include "modules/brain/memory/file.hpp"
#include "modules/brain/memory/secret.hpp"
#include "support/fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quenlo::modules::brain::memory;
    using quenlo::fuzz::require;
    std::string_view rest = quenlo::fuzz::text_of(data, size);
    Store store;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        store.import_earlier(rest.substr(0, end), 1'800'000'000);
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    for (std::size_t i = 0; i < store.items.size(); ++i) {
        const Item& item = store.items[i];
        require(!item.text.empty() && quenlo::base::valid_utf8(item.text), "a memory is text");
        require(!secret(item.text), "a secret is never kept");
        for (std::size_t j = 0; j < i; ++j)
            require(store.items[j].text != item.text, "a memory is kept once");
    }
    const auto again = from_text(to_text(store));
    require(again && *again == store, "the imported store reads back as written");
    return 0;
}
