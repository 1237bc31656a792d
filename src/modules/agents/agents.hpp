#pragma once
// The module "agents": follows the coding agents Claude Code and Codex from
// their own files, read only (never their credentials): the tokens of the
// day and of the last days, the sessions, the last reply, and the quota
// windows Codex reports in its session logs, with the pace at which they
// fill. It offers a card per Claude Code account and one for Codex, the
// readings the watches test ("quota", "quota_reset", "agent_quiet") and a
// glance when a window is nearly used up.
//
// The reading is done by the sampler "agents" (scan/scanner.hpp); the module
// keeps the latest snapshot. Main thread only. Claude Code's logs hold no
// quota: a `scan::AskQuota` handed to `watching` would ask for it, and
// until the program hands one in, Claude Code's cards show no quota.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/module.hpp"
#include "modules/agents/prefs.hpp"
#include "modules/agents/scan/scanner.hpp"
#include "modules/agents/scan/snapshot.hpp"
#include "modules/clocks.hpp"
#include "modules/sensing/sampler.hpp"

namespace quenlo::modules::agents {

// Used share of a window from which the glance tells it, and the card asks
// to be looked at, percent.
inline constexpr float glance_at = 80;
inline constexpr float urgent_at = 95;

class Agents final : public module::Module {
  public:
    using Sampler = sensing::Sampler<scan::Snapshot>;
    // Finds the folders to follow; none when there is nothing to follow.
    using FindRoots = std::function<std::optional<scan::Roots>()>;
    // Starts the sampler over the folders followed (`watching`).
    using Start = std::function<std::optional<Sampler>(std::optional<scan::Roots>)>;

    // This computer's agents, the wall clock and `watching`.
    Agents();
    // The folders, the clock and the sampler starter given (tests).
    Agents(FindRoots find_roots, UnixClock now, Start start);

    // The sampler starter: none without folders to follow (and in safe
    // boot); else the sampler "agents", its first look after 1 s, then a
    // look every 2 s while the logs grow and every 5 s while they rest.
    // `ask`, when given, tells Claude Code's quota windows.
    static std::optional<Sampler> watching(std::optional<scan::Roots> roots,
                                           scan::AskQuota ask = nullptr);

    std::string_view id() const override { return "agents"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    // "on", "claude", "codex" (a `Toggle` each).
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    // For the cards "claude" (the account id as the key's item) and "codex".
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    std::optional<module::ui::Glance> glance(const i18n::Tr& tr) const override;
    std::vector<module::watch::Reading> readings() const override;
    void quit(module::Host& host) override;

    const AgentsPrefs& prefs() const { return prefs_; }
    const scan::Snapshot& snapshot() const { return snapshot_; }
    // The folders followed, as found at the start.
    const std::optional<scan::Roots>& roots() const { return roots_; }

    // The accounts shown, those of the tools followed: as the last snapshot
    // counted them, or not counted yet (nothing read so far), or, for a tool
    // with no folder here, an account without one.
    std::vector<scan::Account> shown() const;

  private:
    // Starts or stops the sampler as the settings ask.
    void follow();
    void save(module::Host& host);
    // Marks the glance changed when what it would tell changed.
    void retell(module::Host& host);
    std::optional<scan::Account> account(const module::ControlKey& card) const;

    FindRoots find_roots_;
    UnixClock now_;
    Start start_;
    AgentsPrefs prefs_;
    std::optional<scan::Roots> roots_;
    sensing::Watcher<scan::Snapshot> watcher_{nullptr};
    scan::Snapshot snapshot_;
    std::optional<module::ui::Glance> told_;  // the glance last offered
    std::uint64_t shown_minute_ = 0;          // the minute the cards' times were made in
};

}  // namespace quenlo::modules::agents
