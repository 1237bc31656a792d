/*
 * Boils the marker file's text and two answers from the desktop down to one small reading, and
 * wraps that work in a starter for a sampler. `marker` and `desktop` reduce their own source to
 * on, off or cannot tell, and `reading` joins the two results without touching the system.
 * `system_sources` supplies the real file and desktop calls as closures, so the sampling runs over
 * whatever pair of functions it is handed. Both starters decline in safe boot.
 */
#include "modules/focus/state.hpp"

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/paths.hpp"
#include "base/safe_boot.hpp"
#include "platform/do_not_disturb.hpp"

namespace quenlo::modules::focus::state {

namespace {

using namespace std::chrono_literals;

// Plain byte comparisons keep the result independent of the locale; bytes outside ASCII pass
// through unchanged.
std::string lower_trimmed(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::uint8_t marker(const std::optional<std::string>& text) {
    if (!text)
        return CANNOT_TELL;
    const std::string word = lower_trimmed(*text);
    if (word == "1" || word == "on" || word == "true")
        return ON;
    // A file that exists but holds just blanks lands here as off, whereas a missing file cannot
    // tell.
    if (word.empty() || word == "0" || word == "off" || word == "false")
        return OFF;
    return CANNOT_TELL;
}

std::uint8_t desktop(std::optional<bool> banners_off, std::optional<bool> inhibited) {
    if (!banners_off && !inhibited)
        return CANNOT_TELL;
    // A missing answer counts as false once the other one spoke: none and false give OFF, none and
    // true give ON.
    return banners_off.value_or(false) || inhibited.value_or(false) ? ON : OFF;
}

Reading reading(const std::optional<std::string>& marker_text, std::uint8_t desktop_state) {
    const std::uint8_t by_marker = marker(marker_text);
    Reading out;
    // A marker that says off does not overrule the desktop: off with a desktop ON gives ON. Off
    // with a desktop that cannot tell gives OFF, with MARKER as the source.
    if (by_marker == CANNOT_TELL)
        out.on = desktop_state;
    else
        out.on = by_marker == ON || desktop_state == ON ? ON : OFF;
    const bool marker_told = by_marker != CANNOT_TELL;
    const bool desktop_told = desktop_state != CANNOT_TELL;
    out.source = marker_told && desktop_told ? BOTH
                 : marker_told               ? MARKER
                 : desktop_told              ? DESKTOP
                                             : NEITHER;
    return out;
}

Sources system_sources(std::filesystem::path marker_file) {
    return Sources{
        [file = std::move(marker_file)]() -> std::optional<std::string> {
            auto text = base::read_file(file, 1u << 16);
            if (!text) {
                // A missing marker is the usual case; anything else in its
                // place (a pipe, a folder) is said once, not at every look.
                if (text.error().failure != base::ReadFailure::Missing)
                    log::warn_once(
                        "the Focus marker {} cannot be read ({}); the desktop alone "
                        "tells the Focus",
                        file.string(), text.error().reason);
                return std::nullopt;
            }
            return std::move(*text);
        },
        [] {
            return desktop(platform::do_not_disturb::banners_off(),
                           platform::do_not_disturb::notifications_inhibited());
        },
    };
}

Starter sampler_starter(Sources sources) {
    return [sources = std::move(sources)]() -> std::optional<Sampler> {
        if (safe_boot::enabled())
            return std::nullopt;
        // The sampler's closure takes its own copy of the sources, so it does not depend on the
        // starter staying alive.
        return Sampler::every("focus", 5s, 10s, [sources] {
            return std::optional<Reading>(reading(sources.marker(), sources.desktop()));
        });
    };
}

Starter sampler_starter() {
    return []() -> std::optional<Sampler> {
        const auto folder = paths::support_dir();
        // The folder is looked up when the starter runs, not when it is made, and is tested before
        // `*folder` is used.
        if (!folder || safe_boot::enabled())
            return std::nullopt;
        return sampler_starter(system_sources(*folder / "focus"))();
    };
}

}  // namespace quenlo::modules::focus::state
