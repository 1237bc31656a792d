// The brain's background work: finding the claude command, reading the
// Claude plan, looking at the Claude Code accounts and at the local Ollama
// server, downloading a model, and saving or forgetting an API key in the
// keyring. Each runs on a thread of its own that answers over a channel;
// the tick takes what came without waiting. A key the keyring would not
// forget stays listed, with its problem told, so the user can try again.

#include <algorithm>
#include <filesystem>

#include "base/log.hpp"
#include "base/safe_boot.hpp"
#include "modules/brain/brain.hpp"
#include "modules/brain/detached.hpp"
#include "platform/secret_service.hpp"

namespace quenlo::modules::brain {

namespace fs = std::filesystem;
using module::Part;
using std::chrono::seconds;

namespace {

std::optional<fs::path> path_of(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return fs::path(*text);
}

bool is_folder(const fs::path& path) {
    std::error_code error;
    return path.is_absolute() && fs::is_directory(path, error);
}

bool usable(const Lookup& claude) {
    const cli::Found* found = claude.found();
    return found != nullptr && found->auth && found->isolation != cli::Isolation::None;
}

std::uint64_t percent_of(const ollama::Progress& progress) {
    if (progress.total == 0)
        return 0;
    return std::min(progress.completed, progress.total) * 100 / progress.total;
}

// The home folder written as "~" in a text.
std::string home_hidden(std::string text) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return text;
    const std::string_view from(home);
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, from.size(), "~");
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The claude command

void Brain::look_for_cli(bool again) {
    if (prefs_.engine != EngineKind::Claude || !prefs_.engine_set || !prefs_.on ||
        !finders_.empty())
        return;
    if (!again && !std::holds_alternative<Lookup::NotLooked>(claude_.what))
        return;
    claude_.what = Lookup::Looking{};
    auto [sender, receiver] = base::channel<std::optional<cli::Found>>();
    const bool shell = !safe_boot::enabled();
    auto find = parts_.find;
    const bool started = detached("brain-find", [sender, find, shell] {
        sender.send(find ? find(cli::Tool::Claude, shell) : std::nullopt);
    });
    if (started)
        finders_.emplace_back(cli::Tool::Claude, std::move(receiver));
    else
        claude_.what = Lookup::NotFound{};
}

void Brain::take_finders(module::Host& host) {
    bool removed = false;
    for (auto it = finders_.begin(); it != finders_.end();) {
        auto result = it->second.try_recv();
        if (!result && !it->second.disconnected()) {
            ++it;
            continue;
        }
        if (result && *result)
            claude_.what = **result;
        else
            claude_.what = Lookup::NotFound{};
        it = finders_.erase(it);
        removed = true;
    }
    if (removed) {
        finder_delivered_ = true;
        host.changed(Part::Settings);
    }
}

// ---------------------------------------------------------------------------
// The plan

void Brain::take_plan(module::Host& host, daytime::Instant now) {
    if (!plan_rx_)
        return;
    auto result = plan_rx_->try_recv();
    if (!result && !plan_rx_->disconnected())
        return;
    plan_rx_.reset();
    plan_read(result ? *result : std::nullopt, host, now);
}

void Brain::plan_read(std::optional<model::Plan> read, module::Host& host, daytime::Instant now) {
    if (!read) {
        plan_not_read(now, host);
        return;
    }
    const model::Plan plan = *read;
    const std::optional<model::Plan> before =
        plan_seen_ ? std::optional(plan_seen_->first) : prefs_.claude_plan;
    const bool change = !plan_seen_ || before != plan;
    plan_seen_ = std::pair{plan, now};
    plan_failed_.reset();
    const std::optional<model::Plan> setting =
        plan == model::Plan::Unknown ? std::nullopt : std::optional(plan);
    if (setting != prefs_.claude_plan) {
        prefs_.claude_plan = setting;
        save(host);
    }
    if (change)
        host.changed(Part::Settings);
}

void Brain::read_plan(module::Host& host, daytime::Instant now) {
    const bool occasion = mind_opened_ || finder_delivered_ || plan_mark_;
    if (!occasion || !prefs_.on || prefs_.engine != EngineKind::Claude ||
        prefs_.claude_model != model::ModelChoice::Auto || plan_rx_)
        return;
    if (!claude_.looked())
        return;
    const cli::Found* found = claude_.found();
    if (found == nullptr) {
        plan_mark_ = false;
        set_plan(now, host);
        return;
    }
    if (!plan_mark_ && plan_seen_ && now - plan_seen_->second < seconds(120))
        return;
    plan_mark_ = false;
    const auto folder = config();
    if (found->isolation == cli::Isolation::None || !found->auth ||
        (folder && !is_folder(*folder))) {
        set_plan(now, host);
        return;
    }
    auto [sender, receiver] = base::channel<std::optional<model::Plan>>();
    auto plan = parts_.plan;
    const fs::path program = found->path;
    const fs::path folder_to_run = cli_dir();
    const bool started = detached("brain-plan", [sender, plan, program, folder, folder_to_run] {
        sender.send(plan ? plan(program, folder, folder_to_run) : std::nullopt);
    });
    if (started)
        plan_rx_ = std::move(receiver);
    else
        plan_not_read(now, host);
}

// ---------------------------------------------------------------------------
// Claude Code accounts

void Brain::hear_accounts(module::Host& host, daytime::Instant now) {
    if (!accounts_rx_)
        return;
    std::vector<accounts::Seen> messages;
    while (auto message = accounts_rx_->try_recv())
        messages.push_back(std::move(*message));
    const bool ended = accounts_rx_->disconnected();
    const auto told_before = told_;
    const auto offered_then = offered_accounts();
    const bool can_ask = usable(claude_);
    for (auto& message : messages) {
        if (auto* folders = std::get_if<accounts::Seen::Folders>(&message.what)) {
            std::vector<std::pair<accounts::Candidate, Told>> next;
            for (const auto& candidate : folders->candidates) {
                const auto known = std::find_if(told_.begin(), told_.end(), [&](const auto& t) {
                    return t.first == candidate;
                });
                if (known != told_.end() && known->second.state <= 2)
                    next.push_back(*known);
                else
                    next.emplace_back(candidate, Told{static_cast<std::uint8_t>(can_ask ? 4 : 3),
                                                      model::Plan::Unknown});
            }
            told_ = std::move(next);
        } else if (auto* checked = std::get_if<accounts::Seen::Checked>(&message.what)) {
            for (auto& [candidate, told] : told_) {
                if (candidate != checked->candidate)
                    continue;
                if (checked->status) {
                    const auto& signed_in = checked->status->signed_in;
                    told.state = signed_in ? (*signed_in ? 1 : 0) : 2;
                    told.plan = checked->status->plan;
                } else {
                    told.state = 6;
                }
            }
            if (checked->status && checked->candidate == config() && prefs_.on &&
                prefs_.engine == EngineKind::Claude &&
                prefs_.claude_model == model::ModelChoice::Auto && !plan_rx_) {
                plan_mark_ = false;
                plan_read(checked->status->plan, host, now);
            }
        }
    }
    if (ended) {
        accounts_rx_.reset();
        for (auto& entry : told_)
            if (entry.second.state == 4)
                entry.second.state = 6;
    }
    if (offered_accounts() != offered_then)
        offered_before_ = std::pair{offered_then, now};
    if (told_ != told_before) {
        host.changed(Part::Settings);
        host.changed(Part::Menu);
    }
}

void Brain::look_at_accounts(daytime::Instant now) {
    if (!mind_now_ || !prefs_.on || prefs_.engine != EngineKind::Claude || accounts_rx_ ||
        !parts_.home)
        return;
    const bool due =
        accounts_mark_ || (mind_opened_ && (!accounts_at_ || now - *accounts_at_ >= seconds(120)));
    if (!due)
        return;
    load_names();
    accounts_mark_ = false;
    accounts_at_ = now;
    halt_ = accounts::Halt();
    const fs::path home(*parts_.home);
    auto [sender, receiver] = base::channel<accounts::Seen>();
    accounts::Look look{home,
                        path_of(parts_.claude_config_dir),
                        accounts::folder_of(prefs_.claude_config, home),
                        names_.folders,
                        usable(claude_) ? std::optional(claude_.found()->path) : std::nullopt,
                        cli_dir(),
                        parts_.status,
                        halt_,
                        std::move(sender)};
    const bool started = detached(
        "brain-accounts", [look = std::move(look)]() mutable { accounts::look(std::move(look)); });
    if (started)
        accounts_rx_ = std::move(receiver);
}

void Brain::drop_look() {
    accounts_rx_.reset();
    halt_.halt();
}

// ---------------------------------------------------------------------------
// The local server

void Brain::scout(daytime::Instant now) {
    if (scout_rx_)
        return;
    scout_mark_ = false;
    const std::string model = prefs_.local_preset == LocalPreset::Ollama
                                  ? or_default(prefs_.local_model, OLLAMA_MODEL)
                                  : std::string(OLLAMA_MODEL);
    auto [sender, receiver] = base::channel<Findings>();
    auto look = parts_.scout.look;
    const bool started =
        look && detached("brain-scout", [sender, look, model] { sender.send(look(model)); });
    if (started)
        scout_rx_ = std::move(receiver);
    if (findings_)
        findings_->second = now;
}

void Brain::take_findings(module::Host& host, daytime::Instant now) {
    if (!scout_rx_)
        return;
    auto result = scout_rx_->try_recv();
    if (!result) {
        if (scout_rx_->disconnected())
            scout_rx_.reset();
        return;
    }
    scout_rx_.reset();
    const Findings found = std::move(*result);
    if (!findings_ || findings_->first.ollama != found.ollama)
        host.changed(Part::Menu);
    findings_ = std::pair{found, now};
    using ollama::OllamaState;
    if (found.ollama == OllamaState::Absent || found.ollama == OllamaState::NoModel ||
        found.ollama == OllamaState::Ready)
        looks_.second.reset();
    if (prefs_.on && !prefs_.engine_set) {
        bool chosen = false;
        if (found.ollama == OllamaState::Ready && prefs_.local_preset == LocalPreset::Ollama) {
            prefs_.engine = EngineKind::Local;
            chosen = true;
        } else if (prefs_.keys.contains(std::string(account_of(prefs_.api_preset)))) {
            prefs_.engine = EngineKind::Api;
            chosen = true;
        }
        if (chosen) {
            prefs_.engine_set = true;
            picked_ = true;
            save(host);
            host.changed(Part::Talk);
        }
    }
    host.changed(Part::Settings);
}

void Brain::start_download() {
    if (download_ || !prefs_.engine_set || prefs_.engine != EngineKind::Local ||
        prefs_.local_preset != LocalPreset::Ollama)
        return;
    const std::string model = or_default(prefs_.local_model, OLLAMA_MODEL);
    process::Stop stop;
    auto [sender, receiver] = base::channel<Pulled>();
    auto pull = parts_.scout.pull;
    pull_report_.reset();
    const bool started = pull && detached("brain-pull", [sender, pull, model, stop] {
                             auto result = pull(
                                 model,
                                 [&](const ollama::Progress& progress) {
                                     sender.send(Pulled{Pulled::Progress{progress}});
                                 },
                                 stop);
                             sender.send(Pulled{Pulled::Done{std::move(result)}});
                         });
    if (started)
        download_.emplace(std::move(receiver), model, stop);
}

void Brain::follow_download(module::Host& host) {
    if (!download_)
        return;
    const ollama::Progress before = download_->progress;
    std::optional<std::expected<void, std::string>> end;
    while (auto message = download_->pulled.try_recv()) {
        if (auto* progress = std::get_if<Pulled::Progress>(&message->what)) {
            download_->progress = progress->progress;
        } else {
            end = std::move(std::get<Pulled::Done>(message->what).result);
            break;
        }
    }
    if (!end && download_->pulled.disconnected())
        end = std::unexpected(std::string("the download stopped"));
    if (!end) {
        const ollama::Progress& after = download_->progress;
        if (percent_of(before) != percent_of(after) || (before.total == 0) != (after.total == 0) ||
            before.completed / 100000000 != after.completed / 100000000 ||
            before.finishing != after.finishing)
            host.changed(Part::Settings);
        return;
    }
    const std::string model = download_->model;
    download_.reset();
    if (*end) {
        if (findings_) {
            findings_->first.ollama = ollama::OllamaState::Ready;
            findings_->second = instant();
        }
    } else if (end->error() != "stopped") {
        scout_mark_ = true;
        pull_report_ = std::pair{model, home_hidden(end->error())};
    }
    host.changed(Part::Settings);
}

void Brain::drop_download() {
    download_.reset();
    pull_report_.reset();
}

void Brain::local_server(module::Host& host, daytime::Instant now) {
    take_findings(host, now);
    follow_download(host);
    if (mind_left_) {
        looks_.second.reset();
        look_asked_at_.reset();
        if (picked_) {
            picked_ = false;
            host.changed(Part::Settings);
        }
    }
    if (!scout_rx_ && look_asked_at_ && now - *look_asked_at_ >= std::chrono::milliseconds(700)) {
        look_asked_at_.reset();
        host.changed(Part::Settings);
    }
    if (!mind_now_ || !prefs_.on || scout_rx_ || download_)
        return;
    const bool timed = looks_.second && now >= *looks_.second;
    bool start = false;
    if (findings_) {
        if (scout_mark_ || timed)
            start = true;
        else if (mind_opened_)
            start = now - findings_->second >= seconds(5);
    } else {
        start = scout_mark_ || timed || mind_opened_;
    }
    if (!start)
        return;
    if (timed) {
        if (looks_.first >= 2) {
            --looks_.first;
            looks_.second = now + seconds(2);
        } else {
            looks_.second.reset();
        }
    }
    scout(now);
}

// ---------------------------------------------------------------------------
// The keyring

void Brain::start_key_work(std::string account, std::optional<std::string> key) {
    if (key_work_) {
        key_queue_.emplace_back(std::move(account), std::move(key));
        return;
    }
    auto [sender, receiver] = base::channel<std::expected<void, std::string>>();
    auto secrets = parts_.secrets;
    const bool forget = !key.has_value();
    auto work = [sender, secrets, account, key = std::move(key)] {
        if (!secrets) {
            sender.send(std::unexpected(std::string(platform::secret_service::NO_KEYRING)));
            return;
        }
        sender.send(key ? secrets->set(account, *key) : secrets->remove(account));
    };
    key_work_.emplace(KeyWork{account, forget, std::move(receiver)});
    // Without a thread the work is dropped with its sender, and the tick
    // reads the failure.
    if (parts_.worker)
        (void)parts_.worker(std::move(work));
}

void Brain::take_key_work(module::Host& host) {
    if (!key_work_)
        return;
    auto result = key_work_->done.try_recv();
    if (!result) {
        if (!key_work_->done.disconnected())
            return;
        result = std::unexpected(std::string("the keyring could not be reached"));
    }
    const KeyWork work = std::move(*key_work_);
    key_work_.reset();
    if (*result) {
        if (work.forget) {
            prefs_.keys.erase(work.account);
        } else {
            prefs_.keys.insert(work.account);
            ++key_saves_;
            no_keyring_ = false;
        }
        problem_.reset();
        host.problem(std::nullopt);
        saved_setting(work.forget ? "forget_key" : "key", host);
    } else {
        // A key that could not be forgotten stays listed, so the user sees it
        // and can try again.
        // Without a keyring the key's own row says so, and how to get one.
        const bool no_keyring =
            result->error().find(platform::secret_service::NO_KEYRING) != std::string::npos;
        if (!work.forget)
            no_keyring_ = no_keyring;
        if (!work.forget && no_keyring) {
            clear_problem(host, "brain.key_unsaved");
            log::warn("brain: the key was not kept: {}", result->error());
        } else {
            tell_problem(host, work.forget ? "brain.key_unforgotten" : "brain.key_unsaved",
                         result->error());
        }
        host.changed(Part::Settings);
    }
    if (!key_queue_.empty()) {
        auto [account, key] = std::move(key_queue_.front());
        key_queue_.erase(key_queue_.begin());
        start_key_work(std::move(account), std::move(key));
    }
}

}  // namespace quenlo::modules::brain
