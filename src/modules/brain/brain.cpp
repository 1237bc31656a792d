// The brain module's building, start, saving and quit, and the small
// operations its other parts share.

#include "modules/brain/brain.hpp"

#include <algorithm>
#include <filesystem>

#include "base/env.hpp"
#include "base/log.hpp"
#include "base/paths.hpp"
#include "base/safe_boot.hpp"
#include "base/thread.hpp"
#include "modules/brain/cli/status.hpp"
#include "modules/brain/detached.hpp"
#include "modules/brain/letters.hpp"
#include "platform/open.hpp"

namespace quenlo::modules::brain {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> set_var(std::string_view name,
                                   const env::Environment& environment = env::process()) {
    auto value = environment(name);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

std::optional<fs::path> home_now() {
    auto home = set_var("HOME");
    return home ? std::optional<fs::path>(*home) : std::nullopt;
}

// Ollama's page for Linux.
constexpr std::string_view OLLAMA_DOWNLOAD = "https://ollama.com/download/linux";

}  // namespace

Scout Scout::real() {
    Scout scout;
    scout.look = [](const std::string& model) {
        const auto home = home_now();
        const auto installed = ollama::installed(home);
        const auto look = ollama::look(ollama::BASE, model, installed, openai::CURL);
        Findings findings;
        findings.models = look.models;
        findings.ollama = look.state;
        findings.claude_here = home && cli::find_in(cli::places(*home), "claude").has_value();
        return findings;
    };
    scout.installed = [] {
        const auto installed = ollama::installed(home_now());
        return installed.app.has_value() || installed.command;
    };
    scout.pull = [](const std::string& model,
                    const std::function<void(const ollama::Progress&)>& progress,
                    const process::Stop& stop) {
        return ollama::pull(ollama::BASE, model, openai::CURL, progress, stop);
    };
    scout.open = [](Open what) {
        std::expected<void, std::string> opened = std::unexpected(std::string("not installed"));
        if (what == Open::OllamaApp) {
            if (const auto app = ollama::installed(home_now()).app)
                opened = platform::open::app(*app);
        } else {
            opened = platform::open::web(OLLAMA_DOWNLOAD);
        }
        if (!opened)
            log::warn("could not open {}",
                      what == Open::OllamaApp ? "OllamaApp" : "OllamaDownload");
        return opened;
    };
    return scout;
}

Parts Parts::real(const env::Environment& environment) {
    Parts parts;
    parts.support = paths::support_dir(environment);
    if (parts.support)
        parts.folder = *parts.support / "brain";
    auto keyring = std::make_shared<const secrets::Keyring>();
    parts.secrets = keyring;
    parts.engine = [keyring](const Spec& spec) { return real_engine(spec, keyring); };
    parts.home = set_var("HOME", environment);
    parts.claude_config_dir = set_var("CLAUDE_CONFIG_DIR", environment);
    parts.find = [environment](cli::Tool tool, bool shell) {
        const bool ask = shell && !safe_boot::enabled(environment);
        return cli::find(tool, ask ? cli::AskShell::Yes : cli::AskShell::No);
    };
    parts.plan = [environment](const fs::path& program, const std::optional<fs::path>& config,
                               const fs::path& folder) -> std::optional<model::Plan> {
        if (safe_boot::enabled(environment))
            return model::Plan::Unknown;
        return cli::read_plan(program, config, folder);
    };
    parts.status = [environment](const fs::path& program, const std::optional<fs::path>& config,
                                 const fs::path& folder,
                                 const process::Stop& stop) -> std::optional<model::Status> {
        if (safe_boot::enabled(environment))
            return std::nullopt;
        return cli::read_status(program, config, folder, stop);
    };
    parts.scout = Scout::real();
    parts.clock = daytime::now_secs;
    parts.instant = [] { return std::chrono::steady_clock::now(); };
    parts.saver = std::make_shared<saver::Saver>(saver::Saver::Mode::Worker);
    parts.worker = [](std::function<void()> work) {
        return detached("brain-key", std::move(work));
    };
    return parts;
}

Brain::Brain(Parts parts) : parts_(std::move(parts)), shelf_(parts_.support) {}

Brain::~Brain() = default;

std::string Brain::name(const i18n::Tr& tr) const {
    return std::string(tr.get("brain.title"));
}

std::uint64_t Brain::clock() const {
    return parts_.clock ? parts_.clock() : daytime::now_secs();
}

daytime::Instant Brain::instant() const {
    return parts_.instant ? parts_.instant() : std::chrono::steady_clock::now();
}

// ---------------------------------------------------------------------------
// Start and quit

void Brain::start(module::Host& host) {
    load_names();
    auto [record, why] = host.prefs().read<BrainPrefs>();
    prefs_ = std::move(record);
    saved_ = prefs_.serialize();
    bool guarded = prefs_.unread.contains("keep");
    if (why) {
        tell_problem(host, "brain.unreadable", *why);
        guarded = true;
    }
    const std::uint64_t now = clock();
    auto read = memory::Memory(parts_.support).read(now);
    if (read) {
        store_ = std::move(*read);
        if (store_.expire(now))
            save_store(host);
    } else {
        memory_unreadable_ = true;
        tell_problem(host, "brain.memory_unreadable", read.error());
    }
    if (prefs_.keep == Keep::Never) {
        if (!guarded)
            (void)shelf_.remove();
    } else {
        talks_guarded_ = guarded;
        read_talks();
    }
    look_for_cli(false);
    // The app asks for the conversation when it is marked: a brain that
    // starts on has one from the first tick.
    if (prefs_.on)
        host.changed(module::Part::Talk);
}

void Brain::read_talks() {
    using Read = std::packaged_task<std::expected<history::Book, std::string>()>;
    auto read = std::make_shared<Read>([shelf = shelf_] { return shelf.read(); });
    talks_read_ = read->get_future();
    if (parts_.saver->threaded()) {
        talks_reader_ = base::spawn("brain-read", [read](std::stop_token) { (*read)(); });
    } else {
        (*read)();
        take_talks(false);
    }
}

bool Brain::take_talks(bool wait) {
    if (!talks_read_.valid())
        return false;
    if (!wait && talks_read_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    auto talks = talks_read_.get();
    if (talks_reader_.joinable())
        talks_reader_.join();
    const std::uint64_t now = clock();
    if (talks) {
        book_ = std::move(*talks);
        // Tested on the saver's thread before any save of the book is asked
        // for: a save asked later takes this one's place, or finds its work
        // done (at the caps, the test of every turn takes seconds).
        if (parts_.saver->threaded() && (!book_.past.empty() || !book_.current.turns.empty()))
            parts_.saver->put(saver::File::History, [shelf = shelf_, book = book_] {
                shelf.learn(book);
                return std::expected<void, std::string>{};
            });
    } else {
        talks_unreadable_ = true;
        log::warn("the conversations in {} could not be read: {}",
                  shelf_.path().value_or(history::FILE_NAME).string(), talks.error());
    }
    bool pruned = false;
    if (!talks_guarded_) {
        if (const auto age = seconds_of(prefs_.keep)) {
            const std::size_t before = book_.past.size();
            book_.prune(now, *age);
            pruned = book_.past.size() != before;
        }
    }
    if (!talks_unreadable_) {
        const auto fresh = seconds_of(prefs_.fresh);
        const auto& current = book_.current;
        if (fresh && !current.turns.empty() && now > current.updated &&
            now - current.updated > *fresh) {
            book_.archive();
            save_book();
        } else if (pruned) {
            save_book();
        }
    }
    return true;
}

void Brain::quit(module::Host& host) {
    // What the user typed (a voice, an address, a memory) and a full disk
    // refused is written now, when the disk may have room again.
    if (settings_unsaved_)
        save(host);
    if (store_unsaved_)
        save_store(host);
    const bool talks_owed = talks_retry_.owed();
    if (talks_owed)
        save_book();
    // The last writes are given a moment; a stuck disk is left behind. The
    // test of the turns read at the start is not waited for.
    shelf_.stop_learning();
    parts_.saver->flush(saver::Saver::QUIT_WAIT);
    take_saves(host);
    if (talks_owed && talks_unsaved_)
        log::warn("the conversations were not saved at quit: {}", *talks_unsaved_);
    drop_download();
    drop_look();
    question_job_.reset();
    remark_job_.reset();
    check_job_.reset();
    scout_rx_.reset();
    plan_rx_.reset();
}

void Brain::caught(std::vector<module::carry::Thing> things, module::Host& host) {
    (void)things;
    (void)host;
}

void Brain::gave(module::carry::Given given, module::Host& host) {
    (void)given;
    (void)host;
}

// ---------------------------------------------------------------------------
// Saving

void Brain::save(module::Host& host) {
    json::Value value = prefs_.serialize();
    if (value.is_object()) {
        for (const auto& [key, stored] : prefs_.unread) {
            const bool untouched = (!value.contains(key) && !saved_.contains(key)) ||
                                   (value.contains(key) && saved_.is_object() &&
                                    saved_.contains(key) && value[key] == saved_[key]);
            if (untouched)
                value[key] = stored;
        }
    }
    auto written = host.prefs().write_raw(value);
    if (!written) {
        settings_unsaved_ = true;
        log::warn("the brain's settings were not saved: {}", written.error());
        tell_problem(host, "brain.unsaved", written.error());
    } else if (!host.prefs().behind()) {
        // Behind, the save is only queued: `saved` tells how it went.
        settings_unsaved_ = false;
        clear_problem(host, "brain.unsaved");
    }
}

void Brain::saved(const std::optional<std::string>& failure, module::Host& host) {
    settings_unsaved_ = failure.has_value();
    if (failure) {
        tell_problem(host, "brain.unsaved", *failure);
    } else {
        clear_problem(host, "brain.unsaved");
    }
}

void Brain::save_store(module::Host& host) {
    const memory::Memory file(parts_.support);
    if (memory_unreadable_) {
        if (const auto path = file.path()) {
            if (auto aside = memory::set_aside(*path); !aside) {
                store_unsaved_ = true;
                tell_problem(host, "brain.memory_unsaved", aside.error());
                return;
            }
        }
        memory_unreadable_ = false;
    }
    parts_.saver->put(saver::File::Memory, [file, store = store_] { return file.write(store); });
    take_saves(host);
}

void Brain::take_saves(module::Host& host) {
    for (const saver::Outcome& outcome : parts_.saver->drain()) {
        if (outcome.file == saver::File::History) {
            took_talks_save(outcome.result, host);
            continue;
        }
        store_unsaved_ = !outcome.result;
        if (outcome.result)
            clear_problem(host, "brain.memory_unsaved");
        else
            tell_problem(host, "brain.memory_unsaved", outcome.result.error());
    }
}

void Brain::took_talks_save(const std::expected<void, std::string>& result, module::Host& host) {
    if (!result) {
        talks_retry_.failed();
        // Said once for each reason, not at every retry.
        if (talks_unsaved_ != result.error()) {
            log::warn("the conversations were not saved: {}", result.error());
            talks_unsaved_ = result.error();
            host.changed(module::Part::Talk);
        }
        tell_problem(host, "brain.history_unsaved", result.error());
        return;
    }
    talks_retry_.held();
    bool changed = talks_unsaved_.has_value();
    talks_unsaved_.reset();
    for (const std::uint32_t id : shelf_.take_left_out())
        changed |= book_.forget(id);
    if (changed) {
        host.changed(module::Part::Talk);
        host.changed(module::Part::Settings);
    }
    clear_problem(host, "brain.history_unsaved");
}

void Brain::tell_problem(module::Host& host, std::string_view key, std::string_view why) {
    problem_ = key;
    problem_why_ = why;
    problem_tr_ = &host.tr();
    host.problem(host.tr().with(key, {{"why", why}}));
}

void Brain::clear_problem(module::Host& host, std::string_view key) {
    if (problem_ != key)
        return;
    problem_.reset();
    host.problem(std::nullopt);
}

// ---------------------------------------------------------------------------
// Claude Code: its account, model and plan

std::optional<fs::path> Brain::config() const {
    std::optional<fs::path> home;
    if (parts_.home)
        home = fs::path(*parts_.home);
    return accounts::folder_of(prefs_.claude_config, home);
}

fs::path Brain::cli_dir() const {
    if (parts_.folder)
        return *parts_.folder;
    std::error_code ignored;
    return fs::temp_directory_path(ignored);
}

std::uint8_t Brain::model() const {
    std::optional<model::Plan> plan = prefs_.claude_plan;
    if (plan_seen_)
        plan = plan_seen_->first;
    return model::model_index(prefs_.claude_model, plan);
}

void Brain::set_plan(daytime::Instant now, module::Host& host) {
    const std::optional<model::Plan> before =
        plan_seen_ ? std::optional(plan_seen_->first) : prefs_.claude_plan;
    const bool seen_before = plan_seen_.has_value();
    plan_seen_ = std::pair{model::Plan::Unknown, now};
    plan_failed_.reset();
    if (prefs_.claude_plan) {
        prefs_.claude_plan.reset();
        save(host);
    }
    if (!seen_before || before != model::Plan::Unknown)
        host.changed(module::Part::Settings);
}

void Brain::plan_not_read(daytime::Instant now, module::Host& host) {
    const std::uint32_t count =
        plan_failed_ ? (plan_failed_->first == UINT32_MAX ? UINT32_MAX : plan_failed_->first + 1)
                     : 1;
    plan_failed_ = std::pair{count, now};
    if (!plan_seen_) {
        plan_seen_ = std::pair{prefs_.claude_plan.value_or(model::Plan::Unknown), now};
        host.changed(module::Part::Settings);
    }
}

void Brain::load_names() {
    if (parts_.folder)
        names_ = claude_accounts::load(parts_.folder->parent_path());
}

void Brain::switch_account(std::string_view text) {
    prefs_.claude_config = std::string(text);
    prefs_.claude_plan.reset();
    plan_seen_.reset();
    plan_failed_.reset();
    plan_mark_ = true;
    plan_rx_.reset();
    const auto folder = config();
    for (const auto& [candidate, told] : told_) {
        if (candidate != folder || told.state > 2)
            continue;
        if (told.plan != model::Plan::Unknown)
            prefs_.claude_plan = told.plan;
        break;
    }
}

void Brain::end_conversation() {
    take_talks(true);
    if (!said_.empty() && check_state_ == CheckState::Pause)
        check_state_ = CheckState::Ready;
    book_.archive();
    if (prefs_.keep == Keep::Never)
        book_.past.clear();
    save_book();
}

// ---------------------------------------------------------------------------
// Who speaks

const OwnVoice* Brain::own_voice(const i18n::Tr& tr) const {
    const auto found = prefs_.voices.find(tr.kind);
    return found == prefs_.voices.end() ? nullptr : &found->second;
}

prompt::Persona Brain::persona(const i18n::Tr& tr) const {
    prompt::Persona persona;
    if (const OwnVoice* own = own_voice(tr); own && own->on && !letters::trim(own->text).empty())
        persona.own = own->text;
    persona.name = tr.name;
    persona.voice = &voice::of(tr.kind);
    persona.lang = tr.lang();
    persona.address = tr.address;
    persona.flair = prefs_.flair;
    return persona;
}

std::string Brain::account_name(const accounts::Candidate& folder, const i18n::Tr& tr) const {
    std::optional<fs::path> home;
    if (parts_.home)
        home = fs::path(*parts_.home);
    if (!folder) {
        if (auto label = claude_accounts::name_of(names_, 0, std::nullopt))
            return *label;
        return std::string(tr.get("brain.account_default"));
    }
    if (home) {
        const std::uint32_t id = claude_accounts::id_of(*home, *folder);
        const bool added = std::any_of(
            names_.folders.begin(), names_.folders.end(),
            [&](const fs::path& f) { return claude_accounts::same_folder(f, *folder); });
        if (accounts::short_name(*folder, *home) || added || names_.labels.contains(id)) {
            if (auto label = claude_accounts::name_of(names_, id, folder))
                return *label;
        }
    }
    return accounts::tilde(*folder, home);
}

history::When Brain::when_words(const i18n::Tr& tr) {
    history::When words;
    words.today = tr.get("brain.when_today");
    words.yesterday_day = tr.get("brain.when_yesterday_day");
    words.yesterday = tr.get("brain.when_yesterday");
    words.locale = tr.locale;
    return words;
}

}  // namespace quenlo::modules::brain
