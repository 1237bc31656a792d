/*
 * Follows the roots of two tools through a sampler and marks the cards and the glance when its
 * snapshots change something. `start` reads the settings and finds the roots, `follow` watches
 * those the settings allow, and `poll` takes in the newest snapshot. A switch goes from `input` to
 * `save`, which ends in `follow`, so the watcher matches the settings again. `shown` joins roots,
 * settings and snapshot into the accounts.
 */
#include "modules/agents/agents.hpp"

#include <algorithm>

#include "module/saved.hpp"

namespace quenlo::modules::agents {

namespace {

using namespace std::chrono_literals;
using module::watch::Tool;

}  // namespace

Agents::Agents()
    : Agents([] { return scan::Roots::of_this_mac(); }, sensing::now_secs,
             [](std::optional<scan::Roots> roots) { return watching(std::move(roots)); }) {}

Agents::Agents(FindRoots find_roots, UnixClock now, Start start)
    : find_roots_(std::move(find_roots)), now_(std::move(now)), start_(std::move(start)) {}

std::optional<Agents::Sampler> Agents::watching(std::optional<scan::Roots> roots,
                                                scan::AskQuota ask) {
    if (!roots || roots->roots.empty())
        return std::nullopt;
    // The closure shares ownership of the scanner, which therefore lives as long as the closure
    // and keeps its state from one look to the next.
    auto scanner = std::make_shared<scan::Scanner>(std::move(*roots), scan::Scanner::local_day,
                                                   std::move(ask));
    return Sampler::spawn("agents", 1s, [scanner] {
        // A turn that read something is paired with 2 seconds, an idle one with 5.
        auto turn = scanner->look(sensing::now_secs());
        return std::pair<std::optional<scan::Snapshot>, sensing::Duration>(
            std::move(turn.snapshot), turn.read ? sensing::Duration(2s) : sensing::Duration(5s));
    });
}

std::string Agents::name(const i18n::Tr& tr) const {
    return std::string(tr.get("agents.title"));
}

void Agents::start(module::Host& host) {
    prefs_ = module::read_settings<AgentsPrefs>(host);
    roots_ = find_roots_ ? find_roots_() : std::nullopt;
    follow();
}

// The old watcher stops before anything is tested, so switching off or having no roots leaves none
// running.
void Agents::follow() {
    watcher_.stop();
    if (!prefs_.on || !roots_)
        return;
    scan::Roots followed;
    for (const scan::Root& root : roots_->roots) {
        if ((root.tool == Tool::Claude && prefs_.claude) ||
            (root.tool == Tool::Codex && prefs_.codex)) {
            followed.roots.push_back(root);
        }
    }
    // The closure holds its own copy of the chosen roots, so a changed setting takes effect only
    // through another call of `follow`.
    watcher_ = sensing::Watcher<scan::Snapshot>(
        [start = start_, followed = std::move(followed)] { return start(followed); });
    watcher_.want();
}

void Agents::poll(module::Host& host, module::Instant now) {
    (void)now;
    if (Sampler* sampler = watcher_.running()) {
        // An equal snapshot is passed over, so a quiet scan redraws nothing.
        if (auto latest = sampler->latest(); latest && latest->value != snapshot_) {
            snapshot_ = std::move(latest->value);
            host.changed(module::Part::Cards);
            retell(host);
        }
    }
    // The cards say how long ago the last reply came: a new minute, new words.
    const std::uint64_t minute = now_() / 60;
    // The minute is noted only while there are accounts, so the first ones to arrive are not held
    // back by it.
    if (minute != shown_minute_ && !snapshot_.accounts.empty()) {
        shown_minute_ = minute;
        host.changed(module::Part::Cards);
    }
}

void Agents::retell(module::Host& host) {
    auto offered = glance(host.tr());
    if (offered != told_) {
        told_ = std::move(offered);
        host.changed(module::Part::Glance);
    }
}

// Cards and glance are marked first from the snapshot at hand; the new watcher's results arrive
// through a later `poll`.
void Agents::save(module::Host& host) {
    module::save_settings(host, "agents", prefs_);
    host.changed(module::Part::Cards);
    retell(host);
    follow();
}

void Agents::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    if (toggle == nullptr)
        return;
    bool* field = input.key.id == "on"       ? &prefs_.on
                  : input.key.id == "claude" ? &prefs_.claude
                  : input.key.id == "codex"  ? &prefs_.codex
                                             : nullptr;
    // An unknown key or a switch already in that position ends here, which spares a write and a
    // restart of the watcher.
    if (field == nullptr || *field == toggle->on)
        return;
    *field = toggle->on;
    // Emptied before `save`, because the glance is built anew there and must not speak of old
    // accounts.
    if (!prefs_.on)
        snapshot_ = {};
    save(host);
}

void Agents::quit(module::Host& host) {
    (void)host;
    watcher_.stop();
}

std::vector<scan::Account> Agents::shown() const {
    std::vector<scan::Account> out;
    if (!prefs_.on)
        return out;
    for (const Tool tool : {Tool::Claude, Tool::Codex}) {
        if (!(tool == Tool::Claude ? prefs_.claude : prefs_.codex))
            continue;
        const std::size_t before = out.size();
        for (const scan::Root& root : roots_ ? roots_->roots : std::vector<scan::Root>{}) {
            if (root.tool != tool)
                continue;
            // A root the snapshot does not hold yet still gets an account, with nothing but its
            // root filled in.
            const auto counted =
                std::find_if(snapshot_.accounts.begin(), snapshot_.accounts.end(),
                             [&](const scan::Account& a) { return a.root == root; });
            out.push_back(counted != snapshot_.accounts.end() ? *counted : scan::Account{root});
        }
        // A tool that is on but has no root gets one blank account, so it does not vanish from the
        // result.
        if (out.size() == before) {
            scan::Account none;
            none.root.tool = tool;
            out.push_back(std::move(none));
        }
    }
    return out;
}

std::optional<scan::Account> Agents::account(const module::ControlKey& card) const {
    for (scan::Account& a : shown()) {
        const bool claude = card.id == "claude" && a.root.tool == Tool::Claude;
        const bool codex = card.id == "codex" && a.root.tool == Tool::Codex;
        // Tool and item must both match, as the id alone does not tell two roots of one tool
        // apart. Moving out is fine: `shown` returned a fresh list.
        if ((claude || codex) && a.root.id == card.item)
            return std::move(a);
    }
    return std::nullopt;
}

}  // namespace quenlo::modules::agents
