// The brain's readers of what it keeps and what an AI answers: memory.json,
// conversations.json, the section "brain" of settings.json, an answer's
// proposal, a memory check's candidates, a reworded remark, and the texts
// that become memories (cleaned, matched, tested for secrets). Any bytes
// must give a sound reading, and what is written must read back the same.

#include <cstdint>
#include <string>

#include "base/json.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "modules/brain/history.hpp"
#include "modules/brain/memory/file.hpp"
#include "modules/brain/memory/secret.hpp"
#include "modules/brain/prefs.hpp"
#include "modules/brain/prompt.hpp"
#include "support/fuzz.hpp"

namespace {

using namespace quenlo;
using namespace quenlo::modules::brain;
using fuzz::require;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::text_of(data, size);

    if (auto store = memory::from_text(bytes)) {
        const auto again = memory::from_text(memory::to_text(*store));
        require(again && *again == *store, "memory.json reads back what it wrote");
    }
    if (auto book = history::from_text(bytes)) {
        const auto again = history::from_text(history::to_text(*book));
        require(again.has_value(), "conversations.json reads back what it wrote");
        require(again->past.size() == book->past.size(), "every past conversation reads back");
    }
    if (auto value = json::parse(bytes)) {
        if (auto prefs = BrainPrefs::deserialize(*value)) {
            auto written = *prefs;
            written.unread.clear();
            auto again = BrainPrefs::deserialize(written.serialize());
            require(again && *again == written, "the brain's settings read back what they wrote");
        }
    }

    // What an engine sends is valid text by then.
    const std::string text = log::lossy_utf8(bytes);
    const auto parsed = prompt::parse(text);
    require(parsed.text.size() <= text.size(), "the shown answer is part of the answer");
    if (parsed.proposal) {
        if (const auto* remember = std::get_if<prompt::Proposal::Remember>(&parsed.proposal->what))
            require(base::valid_utf8(remember->text), "a memory to propose is text");
    }
    require(memory::found(text).size() <= memory::MOST_FOUND, "three candidates at most");
    if (const auto remark = prompt::tidy_remark(text))
        require(!remark->empty() && base::valid_utf8(*remark), "a reworded remark is text");
    if (const auto cleaned = memory::clean(text))
        require(!cleaned->empty() && base::valid_utf8(*cleaned), "a memory is text");
    (void)memory::secret(text);
    (void)memory::tokens(text);
    (void)memory::asks_to_remember(text);
    (void)prompt::promises_to_tell(text);
    return 0;
}
