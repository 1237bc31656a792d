// The brain's tick: what the background threads sent, the question that
// waits for its answer, the engines that answer (streaming into the
// conversation, then ending in a turn of the creature or a failure told in
// the user's words), and the waiting proposal's expiry. It never blocks:
// every channel is read without waiting.

#include <fmt/format.h>
#include <time.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <random>

#include "base/log.hpp"
#include "base/outside_text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/brain.hpp"
#include "modules/brain/cli/cli.hpp"
#include "modules/brain/letters.hpp"
#include "modules/brain/memory/secret.hpp"
#include "modules/brain/messages.hpp"
#include "modules/brain/openai/compatible.hpp"
#include "modules/brain/sources.hpp"
#include "modules/brain/trouble.hpp"

namespace quenlo::modules::brain {

namespace chars = module::talk::chars;
using module::Part;

namespace {

// Counts single turns, not question and answer pairs, and leaves out the question being asked,
// which travels apart from them. With 11 turns kept, the oldest three are erased.
constexpr std::size_t TURNS_SENT = 8;

// Said in a failure notice in place of a reason that looks secret.
constexpr std::string_view HIDDEN_REASON = "not shown, it may hold a key";

// The host of a base address: after "://", up to the first "/", "?" or "#".
std::string host_of(std::string_view base) {
    // A port stays part of the result: "box:8080/v1" gives "box:8080". Without a scheme the text
    // is read from its start, and without any of the three end marks `find_first_of` gives npos,
    // so `substr` takes the whole rest.
    if (const auto scheme = base.find("://"); scheme != std::string_view::npos)
        base.remove_prefix(scheme + 3);
    return std::string(base.substr(0, base.find_first_of("/?#")));
}

}  // namespace

// ---------------------------------------------------------------------------
// The engine

std::variant<Spec, std::string> Brain::spec_for(const i18n::Tr& tr, bool search) const {
    // A refusal travels as a finished sentence in the user's language, in the string half of the
    // variant; `start_answer` tells the two halves apart and puts the sentence into the
    // conversation as a failed turn.
    auto say = [&](std::string_view key) -> std::variant<Spec, std::string> {
        return tr.with(key, {{"tool", "Claude Code"}});
    };
    if (!prefs_.engine_set)
        return say("brain.err_no_engine");
    switch (prefs_.engine) {
        case EngineKind::Claude: {
            // Must come before `found()`, which gives null both while the look is still under way
            // and when it found nothing. Here the first case gets its own words.
            if (!claude_.looked())
                return say("brain.err_looking");
            const cli::Found* found = claude_.found();
            if (found == nullptr)
                return say("brain.err_no_cli");
            if (found->isolation == cli::Isolation::None)
                return say("brain.err_cli_unsafe");
            // No folder means the default account, so only a folder that was set is checked. The
            // `error_code` form of `is_directory` does not throw on a failing look: it gives
            // false, and the folder counts as missing.
            const auto folder = config();
            std::error_code error;
            if (folder &&
                (!folder->is_absolute() || !std::filesystem::is_directory(*folder, error)))
                return say("brain.err_config_missing");
            return Spec{
                Spec::Cli{found->path, folder, cli_dir(), search, found->isolation, model()}};
        }
        case EngineKind::Codex:
            return say("brain.err_codex_gone");
        case EngineKind::Api: {
            const std::string base = prefs_.api_base();
            if (base.empty())
                return say("brain.err_no_url");
            if (!openai::check(base))
                return say("brain.err_bad_url");
            const std::string account(account_of(prefs_.api_preset));
            // Only the name of the account is looked up here. The key itself never enters the
            // spec, whose key field stays empty; `real_engine` turns the account name into a
            // reader for it.
            if (!prefs_.keys.contains(account))
                return say("brain.err_no_key");
            Spec::Http http{account, base, prefs_.api_model_used(), std::nullopt};
            // The native API is used only for a searching question. The same Anthropic preset with
            // search off falls through to the compatible engine below, with the same base, model
            // and account.
            if (search && prefs_.api_preset == ApiPreset::Anthropic)
                return Spec{Spec::Native{http}};
            return Spec{Spec::Compatible{http}};
        }
        case EngineKind::Local: {
            const std::string base = prefs_.local_base();
            if (base.empty())
                return say("brain.err_no_url");
            if (!openai::check_keyless(base))
                return say("brain.err_bad_url");
            // No account means `real_engine` builds no key source. The closing `true` is
            // `remote_plain`, which belongs with the keyless address check above: the two must
            // stay together.
            return Spec{Spec::Compatible{
                {std::nullopt, base, prefs_.local_model_used(), std::nullopt, true}}};
        }
    }
    return say("brain.err_no_engine");
}

std::unique_ptr<engine::Engine> real_engine(
    const Spec& spec, const std::shared_ptr<const secrets::Secrets>& secrets) {
    if (const auto* cli = std::get_if<Spec::Cli>(&spec.what))
        return std::make_unique<cli::Cli>(cli->program, cli->folder, cli->config, cli->searching,
                                          cli->isolation, cli->model);
    const bool native = std::holds_alternative<Spec::Native>(spec.what);
    // The cast gives both branches one type, a reference to the shared base, so nothing is copied
    // and `http` points into `spec`.
    const Spec::Http& http = native
                                 ? static_cast<const Spec::Http&>(std::get<Spec::Native>(spec.what))
                                 : std::get<Spec::Compatible>(spec.what);
    openai::Endpoint endpoint{http.base, http.model, http.key, http.remote_plain};
    std::optional<openai::KeySource> key;
    // Both an account and a keyring are needed; a local server names no account and is therefore
    // asked without a key source.
    if (http.account && secrets)
        key = openai::KeySource{secrets::reader_of(secrets), *http.account};
    if (native)
        return std::make_unique<messages::Native>(std::move(endpoint), openai::CURL,
                                                  std::move(key));
    return std::make_unique<openai::Compatible>(std::move(endpoint), openai::CURL, std::move(key));
}

std::unique_ptr<engine::Engine> Brain::engine_for(const Spec& spec) const {
    if (parts_.engine)
        return parts_.engine(spec);
    return real_engine(spec, parts_.secrets);
}

std::string nonce() {
    // A keyed hash of the clock's nanoseconds, the keys drawn once from the
    // system's random source and changing at every call.
    static std::mutex lock;
    // The generator is seeded once, at the first call, and C++ makes that step thread-safe by
    // itself. Drawing from it changes its state, though, so each draw below still needs the lock.
    static std::mt19937_64 keys = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t key = 0;
    {
        std::lock_guard guard(lock);
        key = keys();
    }
    const auto nanos =
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    // Each step up to the last shift can be undone (a xor with the value's own shift, a
    // multiplication by an odd number), so the mixing never makes two different starting values
    // equal.
    std::uint64_t x = nanos ^ key;
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    // Padded with zeros to 16 hex digits, so the length does not depend on the value. The shifted
    // key goes in once more, so the result is not a function of `x` alone.
    return fmt::format("{:016x}", x ^ (key >> 7));
}

// The engine kind is needed beside the spec because local servers and API services both arrive as
// `Spec::Compatible`. A Claude model number above 3 is held to the last name, so the table is
// never read past its end.
std::string engine_words(const Spec& spec, EngineKind engine) {
    if (const auto* cli = std::get_if<Spec::Cli>(&spec.what)) {
        static constexpr std::string_view names[] = {"Haiku", "Sonnet", "Opus", "Fable"};
        return fmt::format("Claude {} by Anthropic, through Claude Code",
                           names[std::min<std::size_t>(cli->model, 3)]);
    }
    if (const auto* native = std::get_if<Spec::Native>(&spec.what))
        return fmt::format("{} by Anthropic, through its API", native->model);
    const auto& http = std::get<Spec::Compatible>(spec.what);
    if (engine == EngineKind::Local)
        return fmt::format("{}, a model running on this computer", http.model);
    return fmt::format("{}, through an API", http.model);
}

std::vector<module::watch::Rule> watch_standing(const module::talk::Survey& survey) {
    std::vector<module::watch::Rule> out;
    for (const auto& surveyed : survey.modules) {
        if (surveyed.id != "watches")
            continue;
        for (const auto& reading : surveyed.readings)
            if (const auto* watch = std::get_if<module::watch::reading::Watch>(&reading))
                out.push_back(watch->rule);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The tick

void Brain::poll(module::Host& host, module::Instant now) {
    if (take_talks(false)) {
        host.changed(Part::Talk);
        host.changed(Part::Settings);
    }
    // A problem said in the texts before a change of language is said again
    // in the new ones.
    if (problem_ && problem_tr_ != &host.tr())
        tell_problem(host, *problem_, std::string(problem_why_));
    take_saves(host);
    // Comes due after `save_book` could not set the unreadable conversations aside, and calls it
    // again.
    if (talks_retry_.due(now))
        save_book();
    take_key_work(host);
    take_finders(host);
    take_plan(host, now);
    // A failed reading is tried again by itself only while its count is under 3 and at least 30
    // seconds have passed. After that a new question can still set the mark, in `start_answer`.
    if (plan_failed_ && plan_failed_->first < 3 &&
        now - plan_failed_->second >= std::chrono::seconds(30))
        plan_mark_ = true;
    const auto page = host.page_shown();
    // Opened and left are edges, true for a single tick: both compare this tick's page with
    // `mind_shown_`, which must be updated last. When the page appears, opened is true; on the
    // next tick both sides agree and it is false again.
    mind_now_ = page == module::ui::Page::Mind;
    mind_opened_ = mind_now_ && !mind_shown_;
    mind_left_ = !mind_now_ && mind_shown_;
    mind_shown_ = mind_now_;
    hear_accounts(host, now);
    // The flag is cleared only after `read_plan`, so one delivery by a finder marks the accounts
    // in one tick and not in the next.
    if (finder_delivered_)
        accounts_mark_ = true;
    look_at_accounts(now);
    if (mind_left_ && other_folder_) {
        other_folder_ = false;
        host.changed(Part::Settings);
    }
    local_server(host, now);
    read_plan(host, now);
    finder_delivered_ = false;
    if (heavy_model_ && (mind_left_ || now - heavy_model_->second >= std::chrono::seconds(120))) {
        heavy_model_.reset();
        host.changed(Part::Settings);
    }
    finish_checking(host);
    // Starting comes before following, so a request begun in this tick is already drained in it.
    // If the start fails there is no job, and `follow_question` returns at once.
    start_answer(host, now);
    follow_question(host, now);
    follow_check(host);
    maybe_check(host, now);
    follow_remark(host);
    expire_pending(host, now);
}

Drained Brain::drain(Job& job) const {
    // What an engine hands over is outside text (a server's words, a child
    // program's output): it loses its control characters before it is shown,
    // stored or asked with. The streamed pieces are cleaned where they show.
    Drained drained;
    // Empties the channel without waiting. Done or Failed ends the reading at once, and events
    // behind it are not looked at.
    while (auto event = job.running.events.try_recv()) {
        drained.came = true;
        // The pieces gathered here feed only the live view: the answer that is kept is the whole
        // text carried by Done. A piece of text also ends the search notice.
        if (auto* text = std::get_if<engine::Event::Text>(&event->what)) {
            (void)engine::grow(job.text, text->text);
            job.searching.reset();
        } else if (auto* search = std::get_if<engine::Event::Searching>(&event->what)) {
            job.searching = base::without_controls(search->text, base::Breaks::ToSpace);
        } else if (auto* done = std::get_if<engine::Event::Done>(&event->what)) {
            drained.end = Drained::Done{base::without_controls(done->text)};
            return drained;
        } else if (auto* fail = std::get_if<engine::Event::Failed>(&event->what)) {
            drained.end = Drained::Failed{base::without_controls(fail->text)};
            return drained;
        }
    }
    // Looked at only once the queue gives nothing more. Without it, an engine that went away with
    // no closing event would leave its job running for ever.
    if (job.running.events.disconnected())
        drained.end = Drained::Failed{"the engine stopped"};
    return drained;
}

void Brain::start_answer(module::Host& host, daytime::Instant now) {
    if (!asked_)
        return;
    auto [question, waited] = std::move(*asked_);
    asked_.reset();
    const i18n::Tr& tr = host.tr();
    // The question is put back while there is no survey, with its count one higher. Starting from
    // 0 it waits three ticks; with the count at 3 it is asked anyway, and the offers are then an
    // empty list.
    if (host.survey() == nullptr && waited < 3) {
        asked_ = std::pair{std::move(question), waited + 1};
        return;
    }
    const bool search =
        prefs_.search && prefs_.engine_set &&
        (prefs_.engine == EngineKind::Claude ||
         (prefs_.engine == EngineKind::Api && prefs_.api_preset == ApiPreset::Anthropic));
    searching_.reset();
    auto spec = spec_for(tr, search);
    if (auto* text = std::get_if<std::string>(&spec)) {
        // The refusal is still told now, but a new look is asked for, so a command installed since
        // the last one can be found in time for a later question.
        if (prefs_.engine == EngineKind::Claude && prefs_.engine_set &&
            std::holds_alternative<Lookup::NotFound>(claude_.what))
            look_for_cli(true);
        failed(*text, host);
        return;
    }
    asked_once_ = true;
    // A plan is asked for again when none was seen, when the last is six hours old (21600 s), or
    // when a reading failed at least 30 seconds ago. Unlike in `poll`, the number of failures does
    // not matter here.
    if (!plan_seen_ || now - plan_seen_->second >= std::chrono::seconds(21600) ||
        (plan_failed_ && now - plan_failed_->second >= std::chrono::seconds(30)))
        plan_mark_ = true;
    const module::talk::Survey* survey = host.survey();
    offers_ = survey ? survey->offers("brain") : std::vector<module::talk::Offer>{};

    const std::uint64_t clock_now = clock();
    std::string time_words;
    {
        // `tm_year` counts from 1900 and `tm_mon` from 0, hence the two additions: a month of 2 is
        // passed as 3. If the conversion fails the time words stay empty and the question is asked
        // without them.
        const auto seconds = static_cast<time_t>(clock_now);
        std::tm local{};
        if (localtime_r(&seconds, &local) != nullptr)
            time_words = prompt::now_words(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_wday, local.tm_hour, local.tm_min);
    }

    const auto& turns = book_.current.turns;
    // The two turns before the question, newest first.
    std::string recent;
    // The last turn is the question itself, so reading starts at `n - 2`. The bound keeps the
    // unsigned index from wrapping: with two turns only the first is read, as `i = 1` would need
    // three.
    for (std::size_t i = 0, n = turns.size(); i < 2 && n >= i + 2; ++i) {
        if (!recent.empty())
            recent += '\n';
        recent += turns[n - 2 - i].text;
    }
    const auto ids = store_.relevant(question, recent, clock_now);
    const std::string lines = store_.lines(ids);
    memory_chars_ = chars::count(lines);
    store_.used(ids, clock_now);
    const std::string context =
        prompt::context(survey, offers_, lines, time_words, computer_place());

    // The turns sent: a failure and the question it answered are left out.
    std::vector<std::pair<engine::Role, std::string>> kept;
    // Drops the last turn, the question, which is sent on its own as `ask.question`; the test for
    // an empty list keeps the subtraction from wrapping.
    const std::size_t before = turns.empty() ? 0 : turns.size() - 1;
    for (std::size_t i = 0; i < before; ++i) {
        const auto& said = turns[i];
        // With question, answer, question, failure, only the first two are kept. A failure that
        // follows no kept question removes nothing but itself, so earlier answers stay.
        if (said.trouble) {
            if (!kept.empty() && kept.back().first == engine::Role::User)
                kept.pop_back();
            continue;
        }
        kept.emplace_back(
            said.who == history::Who::User ? engine::Role::User : engine::Role::Creature,
            said.text);
    }
    // An answer left first by the cut is dropped by `prompt::request`.
    if (kept.size() > TURNS_SENT)
        kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(TURNS_SENT));

    // Off means the engine could search but the user's setting says no; Unable means this engine
    // has no search here at all.
    prompt::Search mode = prompt::Search::Unable;
    if (search)
        mode = prompt::Search::Searching;
    else if (prefs_.engine == EngineKind::Claude ||
             (prefs_.engine == EngineKind::Api && prefs_.api_preset == ApiPreset::Anthropic))
        mode = prompt::Search::Off;
    const prompt::Persona who = persona(tr);
    prompt::Ask ask;
    ask.search_place = fmt::format("{} › {} › {}", tr.get("core.group.brain"),
                                   tr.get("core.page.mind"), tr.get("brain.search"));
    ask.answerer = engine_words(std::get<Spec>(spec), prefs_.engine);
    ask.context = context;
    ask.turns = std::move(kept);
    ask.question = question;
    ask.tag = nonce();
    // Points at a local value, so `prompt::request` must build the request before this method
    // returns, as it does below.
    ask.persona = &who;
    ask.search = mode;
    ask.remember = prefs_.remember != Remember::Never;
    // The old job goes first because the new engine is spawned while the argument of `emplace` is
    // built. Without this line both runs would overlap for a moment.
    question_job_.reset();
    question_job_.emplace(Job{engine::spawn(engine_for(std::get<Spec>(spec)), prompt::request(ask)),
                              {},
                              std::nullopt,
                              JobPurpose{JobPurpose::Question{}}});
}

void Brain::follow_question(module::Host& host, daytime::Instant now) {
    if (!question_job_)
        return;
    Drained drained = drain(*question_job_);
    if (drained.came) {
        std::string text = question_job_->shown.look(question_job_->text);
        // The talk is redrawn only when the visible text or the search notice differs, not for
        // each event that came.
        if (text != live_ || question_job_->searching != searching_) {
            live_ = std::move(text);
            searching_ = question_job_->searching;
            host.changed(Part::Talk);
        }
    }
    // `drained` owns the closing text, so it outlives the job, which both calls below destroy.
    if (auto* done = std::get_if<Drained::Done>(&drained.end))
        end_answer(std::move(done->text), host, now);
    else if (auto* fail = std::get_if<Drained::Failed>(&drained.end))
        answer_failed(fail->text, host);
}

void Brain::end_answer(std::string answer, module::Host& host, daytime::Instant now) {
    take_talks(true);
    question_job_.reset();
    live_.clear();
    bool cut = false;
    bool too_long = false;
    bool capped = false;
    // The cut and length marks stand at the very end, so they come off first; only then can the
    // searches mark before them be seen. The 11 is the length of that mark with its line break.
    if (answer.ends_with(engine::CUT_MARK)) {
        answer.resize(answer.size() - engine::CUT_MARK.size());
        cut = true;
    } else if (answer.ends_with(engine::LONG_MARK)) {
        answer.resize(answer.size() - engine::LONG_MARK.size());
        too_long = true;
    }
    if (answer.ends_with("\n[searches]")) {
        answer.resize(answer.size() - 11);
        capped = true;
    }
    // The source list comes off before the proposal is parsed, so the parser sees only the answer;
    // `push_turn` joins the list on again for keeping.
    auto [said, cited] = sources::split(answer);
    prompt::Parsed parsed = prompt::parse(said);
    std::string text = std::move(parsed.text);
    std::optional<prompt::Proposal> proposal = std::move(parsed.proposal);
    const i18n::Tr& tr = host.tr();
    // An answer that was stopped early never leads to a proposal. One note is added even if two
    // marks were found: the search limit wins over length, and length over a cut.
    if (cut || too_long || capped) {
        proposal.reset();
        const std::string note(tr.get(capped     ? "brain.search_capped"
                                      : too_long ? "brain.cut_long"
                                                 : "brain.cut_short"));
        text = std::string(letters::trim(fmt::format("{} {}", chars::trim_end(text), note)));
    }
    // Whether remembering was asked for is judged by the user's latest turn, not by the model's
    // answer. Without such a turn the words stay empty.
    std::string last_words;
    for (auto it = book_.current.turns.rbegin(); it != book_.current.turns.rend(); ++it) {
        if (it->who == history::Who::User) {
            last_words = it->text;
            break;
        }
    }
    text =
        propose(std::move(text), std::move(proposal), memory::asks_to_remember(last_words), host);
    // An answer can be nothing but a proposal, or nothing at all; the turn then gets the waiting
    // question or a stock phrase, so no empty turn is stored.
    if (text.empty())
        text = pending_ ? pending_->question : tr.with("brain.empty");
    push_turn(history::Who::Creature, text, cited, false);
    if (!pending_) {
        host.answer(text);
    } else {
        if (module::talk::is_long(text))
            host.open_talk();
        // Both times are kept: the tick's own instant and the wall clock.
        pending_at_ = now;
        pending_clock_ = clock();
    }
    host.changed(Part::Talk);
}

void Brain::answer_failed(const std::string& error, module::Host& host) {
    const bool local = prefs_.engine == EngineKind::Local;
    bool here = false;
    if (local) {
        // An address that the check refuses counts as a remote server.
        const auto address = openai::check(prefs_.local_base());
        here = address && address->here;
    }
    trouble::Failure failure =
        trouble::of(error, here ? trouble::Server::Here : trouble::Server::Remote);
    // The reason is the server's or a program's own words inside the notice,
    // which is stored as it is: it must not carry what looks like a secret.
    if (memory::secret(failure.reason))
        failure.reason = std::string(HIDDEN_REASON);
    std::string service;
    std::string model_name;
    trouble::Asker asker = trouble::Asker::Api;
    switch (prefs_.engine) {
        case EngineKind::Claude:
        case EngineKind::Codex:
            service = "Claude";
            model_name = std::string(model::MODEL_WORDS[std::min<std::size_t>(model(), 3)]);
            asker = trouble::Asker::ClaudeTool;
            break;
        case EngineKind::Api:
            service = prefs_.api_preset == ApiPreset::Anthropic ? "Claude"
                      : prefs_.api_preset == ApiPreset::OpenAi  ? "OpenAI"
                                                                : host_of(prefs_.api_base());
            model_name = prefs_.api_model_used();
            break;
        case EngineKind::Local:
            service = prefs_.local_preset == LocalPreset::Ollama     ? "Ollama"
                      : prefs_.local_preset == LocalPreset::LmStudio ? "LM Studio"
                                                                     : host_of(prefs_.local_base());
            model_name = prefs_.local_model_used();
            asker = prefs_.local_preset == LocalPreset::Ollama ? trouble::Asker::Ollama
                                                               : trouble::Asker::Local;
            break;
    }
    const bool ollama_case = prefs_.engine_set && prefs_.engine == EngineKind::Local &&
                             prefs_.local_preset == LocalPreset::Ollama;
    const bool claude = prefs_.engine == EngineKind::Claude;
    const std::string tool = claude ? "Claude Code" : service;
    const bool ollama_here = ollama_case && failure.kind == trouble::Trouble::NotRunning &&
                             parts_.scout.installed && parts_.scout.installed();
    // For these three kinds the sentence names the program that was run: "Claude Code" instead of
    // "Claude". For other engines both names are the same.
    const bool by_tool = failure.kind == trouble::Trouble::Silent ||
                         failure.kind == trouble::Trouble::Gone ||
                         failure.kind == trouble::Trouble::Oversized;
    const std::string text = trouble::sentence(failure, asker, ollama_here,
                                               by_tool ? tool : service, model_name, host.tr());
    if (ollama_case)
        scout_mark_ = true;
    // A refused key or sign-in makes the known plan doubtful. Clearing `plan_seen_` makes the next
    // question that gets a spec ask for it again, and the settings are saved only if a plan was
    // stored.
    if (claude &&
        (failure.kind == trouble::Trouble::Key || failure.kind == trouble::Trouble::SignIn)) {
        plan_seen_.reset();
        if (prefs_.claude_plan) {
            prefs_.claude_plan.reset();
            save(host);
        }
        host.changed(Part::Settings);
    }
    if (failure.kind == trouble::Trouble::Gone)
        look_for_cli(true);
    failed(text, host);
}

// Also reached from `start_answer`, before any job exists. The final `true` marks the turn as
// trouble, which keeps it and its question out of later requests.
void Brain::failed(const std::string& text, module::Host& host) {
    question_job_.reset();
    live_.clear();
    push_turn(history::Who::Creature, text, {}, true);
    host.answer(text);
    host.changed(Part::Talk);
}

void Brain::push_turn(history::Who who, std::string_view text,
                      const std::vector<module::talk::Source>& sources_list, bool trouble) {
    take_talks(true);
    const std::uint64_t now = clock();
    auto& current = book_.current;
    // Must be tested before the turn is added: only the first turn sets the start of the
    // conversation.
    if (current.turns.empty())
        current.started = now;
    current.updated = now;
    current.turns.push_back(history::Said{who, sources::join(text, sources_list), trouble});
    history::keep_last(current.turns, history::MOST_TURNS);
    last_turn_at_ = instant();
    // Comes last, so that the copy handed to the saver holds the new turn, already trimmed to the
    // limit.
    save_book();
}

void Brain::save_book() {
    take_talks(true);
    if (prefs_.keep == Keep::Never) {
        // Nothing is kept: nothing is owed.
        talks_retry_.held();
        talks_unsaved_.reset();
        return;
    }
    if (talks_unreadable_) {
        if (const auto path = shelf_.path()) {
            // The unreadable file must be moved before anything is written in its place. On
            // failure the flag stays set and the method returns without writing, so the retry from
            // `poll` starts with this step again.
            if (auto aside = memory::set_aside(*path); !aside) {
                log::warn("the unreadable conversations were not set aside: {}", aside.error());
                talks_retry_.failed();
                talks_unsaved_ = aside.error();
                return;
            }
        }
        talks_unreadable_ = false;
    }
    // Shelf and book are captured by value: a saver with its own thread may write later, while new
    // turns are already changing `book_`.
    parts_.saver->put(saver::File::History,
                      [shelf = shelf_, book = book_] { return shelf.write(book); });
}

}  // namespace quenlo::modules::brain
