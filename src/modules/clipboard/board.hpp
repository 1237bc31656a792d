#pragma once
// The clipboard module's platform side and its text functions: the sampler
// ("quenlo-clipboard") that looks at the X11 clipboard at each change and
// once a second and decides what of a change may be kept, the writer that
// puts a kept text back, and the small text functions the card, the panel
// and the saved form use. The clipboard is the CLIPBOARD selection
// (`platform::selection`), whose XFixes change notices wake the sampler at
// once, so that a copy is read while its owner holds it however soon the
// next follows, and say whether anything was copied since the last look, so
// nothing is read until something was.
//
// Nothing copied from a password manager, nothing marked secret or
// concealed ("x-kde-passwordManagerHint: secret" and its kin), nothing blank
// and nothing the program copied itself is ever handed to the module. What
// was on the clipboard before the sampler started is never taken either.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/input.hpp"
#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::clipboard {

// What one look hands over.
struct Seen {
    enum class Kind : std::uint8_t {
        Text,     // a copied text may be kept: `text`
        Skip,     // the clipboard changed but nothing may be kept
        Refused,  // the clipboard cannot be read on this desktop
    };
    Kind kind = Kind::Skip;
    std::string text;  // at most MOST_CHARS characters, untrimmed
    // A copy longer than MOST_CHARS is handed over cut: how many characters
    // it had. None: `text` is the whole copy.
    std::optional<std::uint64_t> cut_from;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// The longest text handed over, in Unicode scalar values.
inline constexpr std::size_t MOST_CHARS = 1'000'000;

// The change number of the program's own last copy, shared by the module
// (which writes it after each copy of its own) and the sampler; -1 until the
// program copies.
using OwnChange = std::shared_ptr<std::atomic<std::int64_t>>;

namespace board {

// The mark the program's own copies carry: its change number, as text.
inline constexpr std::string_view OWN_MARK = "application/x-quenlo-copy";

// What a look asks of the clipboard; tests replace every part.
struct Pasteboard {
    // How many changes were seen; none when the clipboard cannot be watched.
    std::function<std::optional<std::int64_t>()> change_count;
    // The types the copy offers.
    std::function<std::vector<std::string>()> types;
    // The bytes of one type, at most `most`; none when its owner refuses.
    std::function<std::optional<std::string>(std::string_view type, std::size_t most)> data;
    // How many characters the last answer of `data` held, what it cut
    // included; empty: as many as it gave.
    std::function<std::uint64_t()> whole_chars;
    // Calls `wake`, from a thread of its own, at each change of the
    // clipboard for as long as the handle it gives is held; empty, or no
    // handle: changes are seen at the timed looks only.
    std::function<std::shared_ptr<void>(std::function<void()> wake)> notices;
};

// The X11 clipboard through a watch of the calling thread's own, opened at
// the first look and again after the display went away.
[[nodiscard]] Pasteboard x11();

// What the sampler keeps between looks.
struct State {
    std::optional<std::int64_t> last_change;  // none: the next look takes the count as it is
    std::optional<std::string> previous_front;
    bool told_refused = false;
};

// Whether an app id is a password manager's: one of the known ids, or an id
// holding "password" or "keepass" in any ASCII case.
[[nodiscard]] bool password_app(std::string_view id);

// One look: the front app is noted at every look; a change seen for the
// first time is judged by the rules above.
[[nodiscard]] std::optional<Seen> look(State& state, const Pasteboard& board,
                                       const std::function<std::optional<std::string>()>& front,
                                       const std::atomic<std::int64_t>& own_change);

// How often the sampler looks without being woken (it notes the front app
// at each look).
inline constexpr std::chrono::milliseconds LOOK_PERIOD{1000};

// Starts the sampler: first look after one period, then every period and at
// once at each change the pasteboard's notices tell; none in safe boot. The
// first look only takes the change count, so what is on the clipboard
// already is never taken.
using Starter = std::function<std::optional<sensing::Sampler<Seen>>(OwnChange)>;
[[nodiscard]] Starter sampler_starter();
[[nodiscard]] Starter sampler_starter(std::function<Pasteboard()> open,
                                      std::function<std::optional<std::string>()> front,
                                      sensing::Duration period = LOOK_PERIOD);

// Puts a text on the clipboard with the program's mark; gives its change
// number, none when the clipboard would not take it. Main thread.
using Writer = std::function<std::optional<std::int64_t>(std::string_view)>;
[[nodiscard]] std::optional<std::int64_t> put(std::string_view text);

}  // namespace board

// Text functions ("trim" removes Unicode White_Space at both ends; lines are
// split at "\n" with one "\r" before it dropped).

// The first line whose trimmed form is not empty, untrimmed; "" when none.
[[nodiscard]] std::string first_line_of(std::string_view text);
// As much of `first_line_of` as shortening it to `n` characters (and its
// dots) needs: the same answers, without cleaning a copied megabyte whole
// at every render.
[[nodiscard]] std::string first_line_start(std::string_view text, std::size_t n);
// The first `n` lines that are not blank, each trimmed; with `most`, only
// as much of them as shortening them joined to `most` characters needs.
[[nodiscard]] std::vector<std::string> first_lines(std::string_view text, std::size_t n,
                                                   std::size_t most = std::string_view::npos);
// A web address: the trimmed text starts with "http://", "https://" or
// "www.", holds no white space and is at least 4 characters long.
[[nodiscard]] bool is_link(std::string_view text);
// The key of the controls that copy a text again.
[[nodiscard]] module::ControlKey copy_key(std::string_view text);
// The texts as they are saved: each cut to its first 4,000 characters.
[[nodiscard]] std::vector<std::string> for_disk(const std::vector<std::string>& texts);
// "•" as many times as the line has characters, at least 3 and at most 12:
// what views show in place of a line that must not be seen.
[[nodiscard]] std::string dots(std::string_view line);
// The first `n` Unicode scalar values of well-formed UTF-8 text.
[[nodiscard]] std::string_view first_chars(std::string_view text, std::size_t n);

}  // namespace quenlo::modules::clipboard
