/*
 * Builds the creature's settings page as a list of sections, each with a title, a page and its
 * controls. Look::settings reads the stored preferences and appends one section after another,
 * while small helpers turn text keys into pickers, toggles and option lists. Stored values are
 * first mapped to a row number, and that number then indexes the key tables, so a table's order
 * has to agree with the mapping. The methods are const: a call builds everything afresh from the
 * current preferences and overrides, and changes neither.
 */
#include <array>

#include "base/log.hpp"
#include "modules/creature/creature.hpp"

namespace quenlo::modules::creature {

namespace {

using module::ui::Control;
using module::ui::Page;
using module::ui::Section;
namespace control = module::ui::control;

// How the settings page draws a choice.
constexpr std::uint8_t style_list = 0;
constexpr std::uint8_t style_flagged_list = 1;
constexpr std::uint8_t style_segments = 2;
constexpr std::uint8_t style_swatches = 3;

constexpr std::array<std::string_view, 3> lively_keys{
    "creature.lively.calm", "creature.lively.lively", "creature.lively.very"};
constexpr std::array<std::string_view, 3> lively_about{
    "creature.lively_about.calm", "creature.lively_about.lively", "creature.lively_about.very"};
constexpr std::array<std::string_view, 3> pointer_keys{
    "creature.pointer.off", "creature.pointer.chase", "creature.pointer.catch"};
constexpr std::array<std::string_view, 3> pointer_about{
    "creature.pointer_about.off", "creature.pointer_about.chase", "creature.pointer_about.catch"};
// The tell row in its own order: bubble, pill, never.
constexpr std::array<std::string_view, 3> tell_keys{"creature.tell.bubble", "creature.tell.pill",
                                                    "creature.tell.never"};
// Read with tell_row, the reversed stored value, so its order follows tell_keys and not the stored
// numbers.
constexpr std::array<std::string_view, 3> tell_about{
    "creature.tell_about.bubble", "creature.tell_about.pill", "creature.tell_about.never"};
constexpr std::array<std::string_view, 3> talk_keys{"creature.talk.never", "creature.talk.rarely",
                                                    "creature.talk.often"};
constexpr std::array<std::string_view, 3> talk_about{
    "creature.talk_about.never", "creature.talk_about.rarely", "creature.talk_about.often"};
constexpr std::array<std::string_view, 2> hide_how_keys{"creature.hide_how.peek",
                                                        "creature.hide_how.whole"};
constexpr std::array<std::string_view, 3> hide_for_keys{
    "creature.hide_for.quarter", "creature.hide_for.hour", "creature.hide_for.until_called"};
constexpr std::array<std::string_view, 3> hide_for_about{"creature.hide_for_about.quarter",
                                                         "creature.hide_for_about.hour",
                                                         "creature.hide_for_about.until_called"};
// The row comes from the stored word's index in lang_words, so both lists need the same order. Row
// 0 also serves when the word is not found.
constexpr std::array<std::string_view, 3> lang_keys{"creature.lang.system", "creature.lang.en",
                                                    "creature.lang.fr"};
// Row numbers are the values of render::Quality cast to an index, so a reordered enum would
// mislabel these rows.
constexpr std::array<std::string_view, 3> quality_keys{
    "creature.quality.battery", "creature.quality.balanced", "creature.quality.effects"};
constexpr std::array<std::string_view, 3> quality_about{"creature.quality_about.battery",
                                                        "creature.quality_about.balanced",
                                                        "creature.quality_about.effects"};

Section section(const i18n::Tr& tr, std::string_view title, Page page,
                std::vector<Control> controls) {
    Section out;
    out.title = std::string(tr.get(title));
    out.controls = std::move(controls);
    out.page = page;
    return out;
}

// Label and options arrive as text keys and are translated here, whereas about is already finished
// text: some callers choose it by state and others leave it out with nullopt. chosen may be empty
// too.
control::Pick pick(const i18n::Tr& tr, std::string_view label,
                   std::span<const std::string_view> keys, std::optional<std::size_t> chosen,
                   std::optional<std::string> about, std::string_view key,
                   std::uint8_t style = style_list) {
    return control::Pick{.chosen = chosen,
                         .label = std::string(tr.get(label)),
                         .options = texts(tr, keys),
                         .about = std::move(about),
                         .key = {key, 0},
                         .style = style};
}

// A list choice whose about text is the chosen option's own.
control::Pick described(const i18n::Tr& tr, std::string_view label,
                        std::span<const std::string_view> keys,
                        std::span<const std::string_view> about, std::size_t chosen,
                        std::string_view key) {
    // chosen has to be below about.size(), since it indexes the span directly. settings() passes
    // rows that went through lively, pointer_play, tell_row or talk, not raw stored values.
    return pick(tr, label, keys, chosen, tr.with(about[chosen]), key);
}

control::Toggle toggle(const i18n::Tr& tr, std::string_view label, std::string_view about,
                       std::string_view key, bool on) {
    return control::Toggle{std::string(tr.get(label)), tr.with(about), {key, 0}, on};
}

}  // namespace

// pick() above calls this before its definition, so the declaration has to come from a header. The
// result holds one text per key in the same order, so a row number fits both lists.
std::vector<std::string> texts(const i18n::Tr& tr, std::span<const std::string_view> keys) {
    std::vector<std::string> out;
    out.reserve(keys.size());
    for (std::string_view key : keys)
        out.emplace_back(tr.get(key));
    return out;
}

// Keeps the order of offered(), because settings() finds the chosen row by its position in
// offered() and hands it over together with this list.
std::vector<module::ui::KindOption> Look::looks(const i18n::Tr& tr) const {
    std::vector<module::ui::KindOption> out;
    for (const kinds::Kind* kind : offered()) {
        out.push_back(module::ui::KindOption{kind->key, std::string(tr.get(kind->name)),
                                             std::string(tr.get(kind->character))});
    }
    return out;
}

// Walks the page numbers from 0, so the sections come out in the order of the Page enum and not in
// the order of the cases. Each holds a single Code control, whose pane number from 0 to 2 tells
// the three pages apart.
std::vector<Section> Look::pocket_sections(const i18n::Tr& tr) const {
    std::vector<Section> out;
    for (std::size_t i = 0; i < module::ui::page_count; ++i) {
        const auto page = static_cast<Page>(i);
        std::string_view title;
        std::uint8_t pane = 0;
        switch (page) {
            case Page::Layout:
                title = "core.page.layout";
                pane = 0;
                break;
            case Page::Pockets:
                title = "core.page.pockets";
                pane = 1;
                break;
            case Page::Shortcut:
                title = "core.page.shortcut";
                pane = 2;
                break;
            default:
                // Inside the switch, continue goes on to the next page of the loop, so a page
                // without a case adds no section.
                continue;
        }
        out.push_back(section(tr, title, page, {control::Code{pane}}));
    }
    return out;
}

std::vector<Section> Look::settings(const i18n::Tr& tr) const {
    std::vector<Section> out;
    const kinds::Kind& current = current_kind();

    std::vector<Control> looks_controls;
    const auto kinds_offered = offered();
    // With a single kind there is nothing to choose, so the picker is left out. chosen stays empty
    // when the current kind is not among those offered.
    if (kinds_offered.size() >= 2) {
        std::optional<std::size_t> chosen;
        for (std::size_t i = 0; i < kinds_offered.size(); ++i) {
            if (kinds_offered[i]->key == current.key)
                chosen = i;
        }
        looks_controls.push_back(
            control::Kinds{chosen, std::string(tr.get("creature.kind")), looks(tr), {"kind", 0}});
    }
    looks_controls.push_back(control::Field{.label = std::string(tr.get("creature.name")),
                                            // As the name is used: a stored name
                                            // edited by hand may hold anything.
                                            .text = module::Setup::tidy_name(prefs.name),
                                            .hint = std::string(module::Setup::default_name),
                                            .about = tr.with("creature.name_about"),
                                            .key = {"name", 0},
                                            .limit = module::Setup::name_limit,
                                            .lines = 1,
                                            .tidy = module::ui::Tidy::Name});
    // The swatches are the current kind's own variants, so theme_index(current) has to be a
    // position in that same list.
    std::vector<std::string_view> theme_keys;
    for (const kinds::Variant& variant : current.variants)
        theme_keys.push_back(variant.label);
    looks_controls.push_back(pick(tr, "creature.theme", theme_keys, theme_index(current),
                                  std::nullopt, "theme", style_swatches));
    // The explanation appears only while size_override is set; otherwise the picker has no about
    // text.
    looks_controls.push_back(
        pick(tr, "creature.size", size_keys, standard_size(),
             size_override ? std::optional(tr.with("creature.size_env")) : std::nullopt, "size",
             style_flagged_list));
    out.push_back(section(tr, "creature.looks", Page::Looks, std::move(looks_controls)));

    const std::uint8_t told = tell(prefs);
    // Turns the stored value into a row: 2 (bubble) becomes 2 - 2 = 0, 1 (pill) stays 1 and 0
    // (never) becomes 2. The cap at 2 keeps the unsigned subtraction from wrapping for a larger
    // value.
    const std::size_t tell_row = 2 - std::min<std::size_t>(told, 2);
    std::vector<Control> character{
        described(tr, "creature.lively", lively_keys, lively_about, lively(prefs.lively), "lively"),
        described(tr, "creature.pointer", pointer_keys, pointer_about,
                  pointer_play(prefs.pointer_play), "pointer_play"),
        described(tr, "creature.tell", tell_keys, tell_about, tell_row, "tell"),
    };
    // The talk choice is offered only for the bubble setting; the stored talk value stays as it is
    // while the row is absent.
    if (told == tell_bubble) {
        character.push_back(
            described(tr, "creature.talk", talk_keys, talk_about, talk(prefs.talk), "talk"));
    }
    out.push_back(section(tr, "creature.character", Page::Character, std::move(character)));

    // The comparison is with the optional itself: an empty result is not equal to 0, so a word
    // missing from hide_how_words counts as whole.
    const bool whole = word_index(prefs.hide_how, hide_how_words) != std::uint8_t{0};
    const std::size_t hide_time = hide_for(prefs.hide_for);
    // Just one of the two pickers carries an explanation: the first when hiding whole, the second,
    // for its chosen time, when peeking.
    out.push_back(section(
        tr, "creature.hiding", Page::Hiding,
        {pick(tr, "creature.hide_how", hide_how_keys, whole ? 1 : 0,
              whole ? std::optional(tr.with("creature.hide_how_about")) : std::nullopt, "hide_how"),
         pick(tr, "creature.hide_for", hide_for_keys, hide_time,
              whole ? std::nullopt : std::optional(tr.with(hide_for_about[hide_time])), "hide_for"),
         toggle(tr, "creature.edge_hiding", "creature.edge_hiding_about", "edge_hiding",
                prefs.edge_hiding)}));

    for (Section& pocket : pocket_sections(tr))
        out.push_back(std::move(pocket));

    out.push_back(section(
        tr, "creature.sharing", Page::Captures,
        {control::Mark{current.key, static_cast<std::uint8_t>(prefs.shielded)},
         toggle(tr, "creature.shielded", "creature.shielded_about", "shielded", prefs.shielded)}));

    std::vector<Control> language;
    // An override changes only the explanation; the marked row is still the stored choice.
    language.push_back(
        control::Pick{.chosen = word_index(prefs.lang, lang_words).value_or(0),
                      .label = tr.with("creature.lang"),
                      .options = texts(tr, lang_keys),
                      .about = tr.with(lang_override ? "creature.lang_env" : "creature.lang_about"),
                      .key = {"lang", 0},
                      .style = style_list});
    // Tests the language in use, not the stored choice, so the tu or vous row also appears when
    // French comes from the system setting.
    if (tr.lang() == i18n::Lang::Fr) {
        // Everything that from_code does not turn into Vous selects row 0, tu.
        const bool vous = i18n::from_code<i18n::Address>(prefs.address) == i18n::Address::Vous;
        language.push_back(control::Pick{
            .chosen = vous ? 1 : 0,
            .label = std::string(tr.get("creature.address")),
            .options = {tr.with("creature.address_tu"), tr.with("creature.address_vous")},
            .about = std::nullopt,
            .key = {"address", 0},
            .style = style_segments});
    }
    out.push_back(section(tr, "creature.language", Page::Language, std::move(language)));

    // Only the explanation depends on tray_shown; the toggle shows the stored wish in both cases.
    out.push_back(
        section(tr, "creature.menu_bar_title", Page::Startup,
                {toggle(tr, "creature.menu_bar",
                        tray_shown ? "creature.menu_bar_about" : "creature.menu_bar_unseen",
                        "menu_bar", prefs.menu_bar)}));

    // A code that from_code cannot read falls back to Balanced before the cast, so the index has a
    // row in quality_keys and quality_about.
    const auto quality = static_cast<std::size_t>(
        render::from_code(prefs.quality).value_or(render::Quality::Balanced));
    out.push_back(
        section(tr, "creature.energy", Page::Energy,
                {pick(tr, "creature.quality", quality_keys, quality,
                      tr.with(quality_override ? "creature.quality_env" : quality_about[quality]),
                      "quality"),
                 toggle(tr, "creature.low_power", "creature.low_power_about", "low_power",
                        prefs.battery_on_low_power)}));

    out.push_back(section(tr, "creature.about", Page::About,
                          {control::Say{tr.with("creature.version", {{"version", log::version()}})},
                           control::Press{std::string(tr.get("creature.welcome_again_title")),
                                          std::string(tr.get("creature.welcome_again")),
                                          tr.with("creature.welcome_again_about"),
                                          {"welcome_again", 0}}}));
    return out;
}

}  // namespace quenlo::modules::creature
