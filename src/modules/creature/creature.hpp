#pragma once
// The module "creature": the creature itself. It keeps the creature's and the
// app's settings (`LookPrefs`, the pocket's profiles among them), is the only
// module that hands the app a new global setup, offers the creature menu's
// looks items and the creature's settings sections, and takes every pocket
// edit as an input. Main thread only; it holds no thread.

#include <array>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/env.hpp"
#include "base/i18n.hpp"
#include "base/prefs.hpp"
#include "base/render_quality.hpp"
#include "creature/kind.hpp"
#include "module/module.hpp"
#include "module/save_retry.hpp"
#include "modules/creature/prefs.hpp"

namespace quenlo::modules::creature {

namespace kinds = quenlo::creature::kind;

// The wall clock in whole seconds since 1970; 0 before that date.
std::uint64_t wall_clock();

// Whether this computer has a battery: true in safe boot without looking,
// else what the power supplies list.
bool has_battery();

// The standard sizes the menu and the settings offer, tiny to huge, and their names.
inline constexpr std::array<double, 5> standard_sizes{0.6, 0.8, 1.0, 1.3, 1.7};
inline constexpr std::array<std::string_view, 5> size_keys{
    "creature.size.tiny", "creature.size.small", "creature.size.standard", "creature.size.large",
    "creature.size.huge"};

// The texts of the keys in the translator's language and form of address.
std::vector<std::string> texts(const i18n::Tr& tr, std::span<const std::string_view> keys);

class Look final : public module::Module {
  public:
    using Available = std::function<bool(const kinds::Kind&)>;
    using Clock = std::function<std::uint64_t()>;
    using Battery = std::function<bool()>;

    // Reads QUENLO_SIZE, QUENLO_QUALITY and QUENLO_LANG once; the record stays
    // at its defaults until `start`. The support folder named by the same
    // environment is where an unreadable section is kept aside.
    explicit Look(const env::Environment& environment = env::process());

    std::string_view id() const override { return "creature"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    // Reads the record, meets the user the first time, hands over the setup.
    void start(module::Host& host) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;
    // Writes the record a failed save left unwritten (a name typed on a full
    // disk); a later change writes it too.
    void quit(module::Host& host) override;
    // Meanwhile tries again every `RETRY_AFTER`: the user is told until it
    // is written.
    void poll(module::Host& host, module::Instant now) override;
    static constexpr std::chrono::seconds RETRY_AFTER{5};
    // Where saves are written behind, how one went: a failure owes the
    // record (tried again as above), a save that held pays it.
    void saved(const std::optional<std::string>& failure, module::Host& host) override;

    // The global setup the record and the overrides give.
    module::Setup setup() const;

    // The code-word readers: the value 0, 1 or 2 of the stored text.
    static std::uint8_t pointer_play(std::string_view text);
    static std::uint8_t talk(std::string_view text);
    static std::uint8_t lively(std::string_view text);
    static std::uint8_t hide_for(std::string_view text);
    // The tell value: the stored word, or derived from the older settings.
    static std::uint8_t tell(const LookPrefs& prefs);

    // The built-in kinds in offering order whose model can be found.
    std::vector<const kinds::Kind*> offered() const;
    // The stored kind when its model can be found, else jelly.
    const kinds::Kind& current_kind() const;
    // The index of the kind's stored colour theme; 0 when none matches.
    std::size_t theme_index(const kinds::Kind& kind) const;
    // The size the creature is shown at: the override or the record, held to 0.5..3.
    double shown_size() const;
    // The standard size within 0.01 of the shown size, if any.
    std::optional<std::size_t> standard_size() const;

    // One kind option per offered kind.
    std::vector<module::ui::KindOption> looks(const i18n::Tr& tr) const;
    // The sections of the pages Layout, Pockets and Shortcut.
    std::vector<module::ui::Section> pocket_sections(const i18n::Tr& tr) const;

    LookPrefs prefs;
    std::optional<double> size_override;
    std::optional<i18n::Lang> lang_override;
    std::optional<render::Quality> quality_override;
    // Whether the desktop shows tray icons, as the host said at the start;
    // the menu-bar switch says so when it does not.
    bool tray_shown = true;
    // Probes, replaced by tests.
    Available available;
    Clock clock;
    Battery battery;

  private:
    // The stored pocket, or the one the older settings describe.
    module::pocket::Pocket pocket_or_migrated() const;
    // Saves the record after a change and tells the host; see `input`.
    void save_change(module::Host& host, std::string_view item);
    // Writes the record, first keeping aside a section that could not be read.
    [[nodiscard]] std::expected<void, std::string> write(prefs::ModulePrefs& section);
    // Keeps how the last save went (`failure`, none when it held) and says
    // it as the module's problem; true when the pocket is to hear of it.
    bool keep_outcome(const std::optional<std::string>& failure, module::Host& host);
    // Applies one of the module's own keys; true when the record changed.
    bool apply(const module::Input& input, module::Host& host);

    // settings.json of the support folder; none when nothing is kept on disk.
    std::optional<std::filesystem::path> settings_file_;
    // The section could not be read at start: keep it aside before replacing it.
    bool aside_owed_ = false;
    // The last save failed: it is tried again until one holds.
    module::SaveRetry retry_{RETRY_AFTER};
};

}  // namespace quenlo::modules::creature
