/*
 * Turns the saved record, the environment's overrides and the machine's state into the creature's
 * setup and its menu. At start the record is read, a first-meeting date is filled in when it is
 * lacking, and the finished setup goes to the host last. The setup and the menu draw on the same
 * getters for kind, theme and size, so what is drawn and what is ticked agree. Unknown words fall
 * back to defaults in those getters, which leave the stored preferences unchanged.
 */
#include "modules/creature/creature.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "base/log.hpp"
#include "base/paths.hpp"
#include "base/safe_boot.hpp"
#include "base/text.hpp"
#include "modules/creature/power.hpp"
#include "modules/creature/strings.hpp"

namespace quenlo::modules::creature {

namespace {

// Where the creature menu puts an item.
constexpr std::uint8_t place_above_looks = 3;
constexpr std::uint8_t place_more = 4;
constexpr std::uint8_t place_looks = 6;

// Creature-menu glyphs: a design icon (its number as payload), and the eye.
constexpr std::uint8_t glyph_icon = 0;
constexpr std::uint8_t glyph_eye = 16;
constexpr std::uint8_t icon_pocket = 36;

std::uint8_t icon_of(const kinds::Kind& kind) {
    if (kind.key == "verazuv")
        return 41;
    if (kind.key == "vuvev")
        return 42;
    if (kind.key == "zerov")
        return 43;
    if (kind.key == "zuvur")
        return 44;
    // A kind without a line above gets icon 40, so a new kind still has a glyph.
    return 40;
}

// A decimal number with white space around it; anything else gives none.
std::optional<double> decimal(const std::optional<std::string>& raw) {
    if (!raw)
        return std::nullopt;
    std::string_view text = base::trim(*raw);
    // from_chars refuses a leading plus sign, so +1.5 can be read only once the sign is off.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: 1.5x stops before the x and gives none.
    if (text.empty() || fault != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

// A code word's value, or the field's default.
template <std::size_t N>
std::uint8_t value_of(std::string_view text, const std::array<std::string_view, N>& words,
                      std::uint8_t fallback) {
    return word_index(text, words).value_or(fallback);
}

}  // namespace

std::uint64_t wall_clock() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    // A clock set before 1970 gives a negative count, which the cast alone would turn into a huge
    // time.
    return seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
}

bool has_battery() {
    // In safe boot the answer is yes and the power code is not called, since || stops there.
    return safe_boot::enabled() || power::battery_listed();
}

Look::Look(const env::Environment& environment)
    : size_override(decimal(env::var("SIZE", environment))),
      lang_override([&]() -> std::optional<i18n::Lang> {
          const auto raw = env::var("LANG", environment);
          return raw ? i18n::from_code<i18n::Lang>(*raw) : std::nullopt;
      }()),
      quality_override([&]() -> std::optional<render::Quality> {
          const auto raw = env::var("QUALITY", environment);
          return raw ? render::from_code(*raw) : std::nullopt;
      }()),
      available([](const kinds::Kind& kind) { return kind.available(); }),
      clock(wall_clock),
      battery(has_battery) {
    // Without a support folder the path stays unset, and start then counts no sections.
    if (auto folder = paths::support_dir(environment))
        settings_file_ = *folder / "settings.json";
}

i18n::Strings Look::strings() const {
    return strings::STRINGS;
}

std::string Look::name(const i18n::Tr& tr) const {
    return tr.with("creature.title");
}

std::uint8_t Look::pointer_play(std::string_view text) {
    return value_of(text, pointer_words, 1);
}

std::uint8_t Look::talk(std::string_view text) {
    return value_of(text, talk_words, 1);
}

std::uint8_t Look::lively(std::string_view text) {
    return value_of(text, lively_words, 1);
}

std::uint8_t Look::hide_for(std::string_view text) {
    return value_of(text, hide_for_words, 0);
}

// A word that is present but unknown means tell_bubble; only a record with no word at all derives
// the answer from the glances and talk settings.
std::uint8_t Look::tell(const LookPrefs& prefs) {
    if (prefs.tell)
        return value_of(*prefs.tell, tell_words, tell_bubble);
    return told_before(prefs.glances, prefs.talk);
}

// Keeps the order of KINDS. The menu gives each kind its position in this list, so code that
// handles the choice must count in the same list.
std::vector<const kinds::Kind*> Look::offered() const {
    std::vector<const kinds::Kind*> out;
    for (const kinds::Kind* kind : kinds::KINDS) {
        if (available(*kind))
            out.push_back(kind);
    }
    return out;
}

const kinds::Kind& Look::current_kind() const {
    // An unavailable kind is replaced by jelly only in the answer; prefs.kind keeps the user's
    // choice, which returns once that kind is available.
    const kinds::Kind* kind = kinds::of(prefs.kind);
    if (kind && available(*kind))
        return *kind;
    return kinds::jelly;
}

std::size_t Look::theme_index(const kinds::Kind& kind) const {
    std::string_view name;
    // Jelly's variant is kept in prefs.theme, the other kinds' in prefs.variants under their key.
    // A missing or unknown name leads to variant 0.
    if (kind.key == kinds::jelly.key) {
        name = prefs.theme;
    } else if (const auto found = prefs.variants.find(std::string(kind.key));
               found != prefs.variants.end()) {
        name = found->second;
    }
    name = base::trim(name);
    for (std::size_t i = 0; i < kind.variants.size(); ++i) {
        if (base::equals_ignoring_ascii_case(name, kind.variants[i].key))
            return i;
    }
    return 0;
}

double Look::shown_size() const {
    return module::Setup::clamp_scale(size_override.value_or(prefs.size));
}

std::optional<std::size_t> Look::standard_size() const {
    const double size = shown_size();
    for (std::size_t i = 0; i < standard_sizes.size(); ++i) {
        // The tolerance absorbs small differences in a stored decimal: a size 0.005 off a standard
        // one matches it, one 0.02 off does not.
        if (std::abs(size - standard_sizes[i]) <= 0.01)
            return i;
    }
    return std::nullopt;
}

module::pocket::Pocket Look::pocket_or_migrated() const {
    if (prefs.pocket)
        return *prefs.pocket;
    // Limits the count before the cast: with a 32-bit unsigned, 4294967297 would otherwise wrap to
    // 1.
    const auto cards =
        std::min<std::uint64_t>(prefs.pocket_cards, std::numeric_limits<unsigned>::max());
    return module::pocket::Pocket::migrated(static_cast<unsigned>(cards), prefs.pocket_suggest);
}

module::Setup Look::setup() const {
    module::Setup setup;
    setup.name = module::Setup::name_of(prefs.name);
    setup.pocket = pocket_or_migrated();
    const kinds::Kind& kind = current_kind();
    setup.kind = kind.key;
    setup.theme = theme_index(kind);
    setup.scale = shown_size();
    setup.met_at = prefs.met_at.value_or(0);
    setup.battery_on_low_power = prefs.battery_on_low_power;
    setup.shielded = prefs.shielded;
    setup.address = i18n::from_code<i18n::Address>(prefs.address) == i18n::Address::Vous
                        ? i18n::Address::Vous
                        : i18n::Address::Tu;
    // An unknown word gives an empty optional, which differs from 0, so only the first word of the
    // list turns this off.
    setup.hide_whole = word_index(prefs.hide_how, hide_how_words) != std::uint8_t{0};
    setup.edge_hiding = prefs.edge_hiding;
    setup.menu_bar = prefs.menu_bar;
    // An override is set only when its code was recognised, so a bad one lets the record decide.
    // quality_chosen then tells a recognised code from the Balanced used for want of one.
    const auto chosen = quality_override ? quality_override : render::from_code(prefs.quality);
    setup.quality = chosen.value_or(render::Quality::Balanced);
    setup.quality_chosen = chosen.has_value();
    setup.pointer_play = pointer_play(prefs.pointer_play);
    setup.lang = lang_override ? lang_override : i18n::from_code<i18n::Lang>(prefs.lang);
    // The word's position becomes the enum's value, so the word lists have to stay in the order of
    // these enums.
    setup.tell = static_cast<module::Tell>(tell(prefs));
    setup.talk = static_cast<module::Talk>(talk(prefs.talk));
    setup.lively = lively(prefs.lively);
    setup.hide_for = static_cast<module::HideFor>(hide_for(prefs.hide_for));
    return setup;
}

void Look::start(module::Host& host) {
    tray_shown = host.tray_shown();
    prefs::ModulePrefs section = host.prefs();
    auto [record, why] = section.read<LookPrefs>();
    prefs = std::move(record);
    if (why) {
        // The defaults, kept out of screen captures until the user says
        // otherwise, and the section kept for the first save to set aside.
        prefs.shielded = true;
        aside_owed_ = true;
        host.problem(host.tr().with("creature.unreadable", {{"why", *why}}));
    } else if (!prefs.met_at) {
        // The first start with this record. Sections already in the file mean
        // an installation older than the first-meeting date.
        std::size_t sections = 0;
        // Counted before section.write below, which would itself put a section in the file and
        // make a new installation look old.
        if (settings_file_) {
            const prefs::Read read = prefs::read_file(*settings_file_);
            if (const auto* found = std::get_if<prefs::Read::Found>(&read.outcome))
                sections = found->object.size();
        }
        const std::uint64_t now = clock();
        constexpr std::uint64_t two_days = 172'800;
        if (sections > 0) {
            // The times are unsigned, so the guard matters: 1000000 gives 827200, while a clock at
            // 100000 gives 0 and not a wrapped value.
            prefs.met_at = now > two_days ? now - two_days : 0;
        } else {
            prefs.met_at = now;
            // Only a new installation gets a fresh pocket. An older one without a pocket is left
            // so, and pocket_or_migrated derives it from pocket_cards and pocket_suggest.
            if (!prefs.pocket)
                prefs.pocket = module::pocket::Pocket::fresh(battery());
        }
        // A failed write is only logged; the date still holds for this run.
        if (auto written = section.write(prefs); !written)
            log::warn("the first day was not saved: {}", written.error());
        if (sections == 0)
            host.remark(module::ui::Remark{host.tr().with("creature.welcome"), true, false});
    }
    // Comes last, so the host gets the date, pocket and shielding settled above.
    host.setup(setup());
}

std::vector<module::ui::MenuItem> Look::menu(const i18n::Tr& tr) const {
    namespace menu = module::ui::menu;
    using module::ui::Glyph;
    using module::ui::MenuItem;
    std::vector<MenuItem> items;
    items.push_back(MenuItem{std::string(tr.get("creature.menu_edit_pocket")),
                             menu::Press{},
                             Glyph{glyph_icon, icon_pocket},
                             {"pocket_edit_mode", 0},
                             place_above_looks});
    const kinds::Kind& current = current_kind();
    const auto kinds_offered = offered();
    // With fewer than two kinds there is nothing to choose, so the rows and their gap are left
    // out.
    if (kinds_offered.size() >= 2) {
        for (std::size_t i = 0; i < kinds_offered.size(); ++i) {
            const kinds::Kind& kind = *kinds_offered[i];
            items.push_back(MenuItem{std::string(tr.get(kind.name)),
                                     menu::Choose{kind.key == current.key, i},
                                     Glyph{glyph_icon, icon_of(kind)},
                                     {"kind", 0},
                                     place_looks});
        }
        items.push_back(MenuItem{"", menu::Gap{}, std::nullopt, {}, place_looks});
    }
    if (current.variants.size() > 1) {
        const std::string colour(tr.get("creature.menu_colour"));
        items.push_back(MenuItem{colour, menu::Note{}, std::nullopt, {"theme", 0}, place_looks});
        items.push_back(MenuItem{colour,
                                 menu::Swatches{current.key, theme_index(current)},
                                 std::nullopt,
                                 {"theme", 0},
                                 place_looks});
        items.push_back(MenuItem{"", menu::Gap{}, std::nullopt, {}, place_looks});
    }
    items.push_back(MenuItem{std::string(tr.get("creature.size")),
                             menu::Note{},
                             std::nullopt,
                             {"size", 0},
                             place_looks});
    // For a size between the standard ones this is empty and equals no index, so no row is ticked.
    const auto standard = standard_size();
    for (std::size_t i = 0; i < size_keys.size(); ++i) {
        items.push_back(MenuItem{std::string(tr.get(size_keys[i])),
                                 menu::Choose{standard == i, i},
                                 std::nullopt,
                                 {"size", 0},
                                 place_looks});
    }
    // Shown the other way round from the record: the switch is on when the creature is not
    // shielded.
    items.push_back(MenuItem{std::string(tr.get("creature.menu_screenshots")),
                             menu::Switch{!prefs.shielded},
                             Glyph{glyph_eye, 0},
                             {"in_screenshots", 0},
                             place_more});
    return items;
}

}  // namespace quenlo::modules::creature
