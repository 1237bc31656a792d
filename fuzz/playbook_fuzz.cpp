// A kind's playbook: the input is the playbook's text, then, after a NUL
// byte if there is one, the model's meta text. Whatever they hold, reading
// them gives an error or books that keep the promises of their records.

#include <cmath>
#include <optional>
#include <string_view>

#include "creature/play.hpp"
#include "support/fuzz.hpp"

namespace {

using namespace quenlo::creature::play;
using quenlo::fuzz::require;

// Checks one beat for both callers below, the beat inside each act and the book's optional beats,
// so a bound added here holds for all of them.
void check_beat(const Beat& beat) {
    require(std::isfinite(beat.length_s) && beat.length_s >= 0, "a beat's length out of range");
    // Starting from zero also refuses a negative first cue. Equal times pass: cues at 0.5 and 0.5
    // hold, 0.5 then 0.4 fails.
    double last = 0;
    for (const Cue& cue : beat.cues) {
        require(std::isfinite(cue.time_s) && cue.time_s >= last, "cues out of order");
        last = cue.time_s;
        if (const auto* hold = std::get_if<Hold>(&cue.action)) {
            require(!hold->sockets.empty(), "a hold without sockets");
            // A NaN fails these bounds too, since comparing it gives false, so no separate
            // finiteness test is needed.
            for (int i = 0; i < 3; ++i)
                require(std::abs(hold->offset[i]) <= 1, "a hold's offset out of range");
            require(std::abs(hold->spin) <= 60, "a hold's spin out of range");
        } else if (const auto* release = std::get_if<Release>(&cue.action)) {
            for (int i = 0; i < 2; ++i)
                require(std::abs(release->velocity[i]) <= 10, "a release's speed out of range");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = quenlo::fuzz::text_of(data, size);
    // Only the first NUL splits; later ones stay in the meta text. Without one, npos makes the
    // whole input the playbook.
    const std::size_t split = bytes.find('\0');
    const std::string_view play = bytes.substr(0, split);
    // A NUL at the very end gives an empty meta text, which is distinct from none.
    const std::optional<std::string_view> meta =
        split == std::string_view::npos ? std::nullopt
                                        : std::optional<std::string_view>(bytes.substr(split + 1));
    const auto plays = Plays::parse(play, meta);
    if (!plays)
        return 0;
    for (const PlayBook& book : plays->books) {
        require(!book.acts.empty(), "a book without acts");
        for (const Act& act : book.acts) {
            check_beat(act.beat);
            require(act.repeat.low <= act.repeat.high, "a repeat range upside down");
        }
        // Pointers visit the four without copying; the first star reaches the member, the second
        // its beat, if it holds one.
        for (const auto* beat : {&book.notice, &book.settle, &book.finish, &book.give_up}) {
            if (*beat)
                check_beat(**beat);
        }
        // Samples both ends and the middle of the range below 1; a pick may also give nothing.
        for (double x : {0.0, 0.5, 0.999}) {
            for (bool held : {false, true}) {
                if (const auto picked = book.pick(held, x))
                    require(*picked < book.acts.size(), "a pick past the acts");
            }
        }
    }
    return 0;
}
