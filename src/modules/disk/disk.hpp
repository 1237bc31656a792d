#pragma once
// The module "disk": follows the free space of the user's disk on its
// sampler thread ("quenlo-disk", every 3 minutes), gives a sign once when the
// space falls below the user's threshold (again only after it climbed 2
// points above it), and shows a card, a panel, a glance and a reading for
// the watches.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/disk/read.hpp"
#include "modules/sensing/sampler.hpp"
#include "modules/sensing/shown.hpp"

namespace quenlo::modules::disk {

// The section "disk" of the settings file.
struct DiskPrefs {
    bool on = false;
    // The free-space threshold in percent: 5, 10 or 20 (any other stored
    // value is kept and acts as 10).
    std::uint32_t warn = 10;

    json::Value serialize() const;
    [[nodiscard]] static std::expected<DiskPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const DiskPrefs&, const DiskPrefs&) = default;
};

using Sampler = sensing::Sampler<read::Space>;
using Starter = std::function<std::optional<Sampler>()>;

// First after 2 s, then every 180 s, measuring the file system of `folder`.
[[nodiscard]] Starter sampler_starter(std::filesystem::path folder);

// "4.5 GB", "455 Go"; "10%", "10 %".
[[nodiscard]] std::string size(std::uint64_t bytes, const i18n::Tr& tr);
[[nodiscard]] std::string percent(std::uint64_t n, const i18n::Tr& tr);

// The threshold in use, and the free share in percent (100 for a total of 0).
[[nodiscard]] std::uint32_t threshold(const DiskPrefs& prefs);
[[nodiscard]] double free_share(const read::Space& space);

class Disk final : public module::Module {
  public:
    explicit Disk(Starter start_sampler);

    std::string_view id() const override { return "disk"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    std::optional<module::ui::Glance> glance(const i18n::Tr& tr) const override;
    std::vector<module::watch::Reading> readings() const override;

    const DiskPrefs& prefs() const { return prefs_; }
    bool armed() const { return armed_; }

  private:
    const read::Space* shown() const { return prefs_.on && last_ ? &*last_ : nullptr; }
    void save(module::Host& host);
    void refresh(module::Host& host);

    DiskPrefs prefs_;
    sensing::Watcher<read::Space> sampler_;
    std::optional<read::Space> last_;
    bool armed_ = true;
    sensing::Shown shown_;
};

}  // namespace quenlo::modules::disk
