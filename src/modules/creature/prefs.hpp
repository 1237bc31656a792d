#pragma once
// The creature's settings record: everything the user chooses about the
// creature and about the app as a whole, stored as the section "creature" of
// the settings file. Code words are kept as the user's file wrote them; the
// readers in `Look` decide what they mean, so an unknown word never fails.

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/text.hpp"
#include "module/pocket/pocket.hpp"

namespace quenlo::modules::creature {

// The code words each choice stores, by value 0, 1, 2.
inline constexpr std::array<std::string_view, 3> quality_words{"battery", "balanced", "effects"};
inline constexpr std::array<std::string_view, 3> pointer_words{"off", "chase", "catch"};
inline constexpr std::array<std::string_view, 3> talk_words{"never", "rarely", "often"};
inline constexpr std::array<std::string_view, 3> lively_words{"calm", "lively", "very_lively"};
inline constexpr std::array<std::string_view, 3> hide_for_words{"quarter", "hour", "until_called"};
inline constexpr std::array<std::string_view, 2> hide_how_words{"peek", "whole"};
inline constexpr std::array<std::string_view, 3> tell_words{"never", "pill", "bubble"};
inline constexpr std::array<std::string_view, 3> lang_words{"system", "en", "fr"};
inline constexpr std::array<std::string_view, 2> address_words{"tu", "vous"};

// The tell values.
inline constexpr std::uint8_t tell_never = 0;
inline constexpr std::uint8_t tell_pill = 1;
inline constexpr std::uint8_t tell_bubble = 2;

struct LookPrefs {
    std::string kind = "jelly";
    std::string name;                             // as typed; empty stands for the default name
    std::string theme = "periwinkle";             // jelly's colour theme
    std::map<std::string, std::string> variants;  // other kinds' themes, by kind key
    double size = 1.0;
    std::string quality;  // empty until the user chooses one
    bool battery_on_low_power = true;
    std::string pointer_play = "chase";
    bool shielded = false;  // keep the app's windows out of screen captures
    std::string lang = "system";
    std::string address = "tu";
    // The older pocket settings, read only while there is no stored pocket.
    std::uint64_t pocket_cards = 4;
    bool pocket_suggest = true;
    std::optional<module::pocket::Pocket> pocket;  // none until made or edited
    std::string glances = "quiet";                 // older setting, read only to derive `tell`
    std::optional<std::string> tell;               // none: derived from `glances` and `talk`
    std::string talk = "rarely";
    std::optional<std::uint64_t> met_at;  // the first meeting, seconds since 1970
    std::string lively = "lively";
    std::string hide_for = "quarter";
    std::string hide_how = "whole";
    bool edge_hiding = true;
    bool menu_bar = true;

    // All 23 keys; none is written as null.
    json::Value serialize() const;

    // From an object (older keys "nest_cards" and "nest_suggest" accepted) or
    // from an array holding the values in declaration order. A value of the
    // wrong type, or a field given under both its names, fails the record.
    [[nodiscard]] static std::expected<LookPrefs, std::string> deserialize(
        const json::Value& value);

    friend bool operator==(const LookPrefs&, const LookPrefs&) = default;
};

// The tell value from the older settings: "glances" off tells nothing; a
// creature that never talked told only the fact; otherwise in a bubble.
std::uint8_t told_before(std::string_view glances, std::string_view talk);

// The value of a stored code word in `words` (trimmed, any ASCII case), or none.
template <std::size_t N>
std::optional<std::uint8_t> word_index(std::string_view text,
                                       const std::array<std::string_view, N>& words) {
    text = base::trim(text);
    for (std::size_t i = 0; i < N; ++i) {
        if (base::equals_ignoring_ascii_case(text, words[i]))
            return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

}  // namespace quenlo::modules::creature
