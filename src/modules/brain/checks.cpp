// The two small engine jobs beside the user's questions: the memory check,
// which after a pause asks what in the user's recent words is worth
// remembering, and the reworded remark, which says another module's remark
// in the creature's voice (or as it came, when the engine fails).

#include <algorithm>

#include "module/talk/chars.hpp"
#include "modules/brain/brain.hpp"

namespace quenlo::modules::brain {

namespace chars = module::talk::chars;
using module::Part;

namespace {

constexpr std::size_t CHECK_BUDGET = 1200;
// Five words wait for more talk and six are enough, unless the user asked for the check.
constexpr std::size_t CHECK_WORDS = 6;
constexpr auto CHECK_PAUSE = std::chrono::seconds(240);

}  // namespace

// Brings a finished check into the memory store. It returns at once while the job still runs, so
// it has to be called again until the job ends.
void Brain::follow_check(module::Host& host) {
    if (!check_job_)
        return;
    Drained drained = drain(*check_job_);
    if (std::holds_alternative<Drained::Running>(drained.end))
        return;
    // The pointer looks into the job, so the asked flag is copied out before the reset destroys
    // what it points to.
    const auto* check = std::get_if<JobPurpose::Check>(&check_job_->purpose.what);
    const bool asked = check != nullptr && check->asked;
    check_job_.reset();
    const auto* done = std::get_if<Drained::Done>(&drained.end);
    // A job that ended any other way leaves the store untouched. The words it was given had
    // already left said_, so they are not checked again.
    if (done == nullptr)
        return;
    const std::uint64_t now = clock();
    bool changed = false;
    for (const auto& candidate : memory::found(done->text)) {
        // The setting is read now, not when the job started. Auto stores each candidate, Ask
        // stores them if the user asked for the check and otherwise only proposes them, and Never
        // drops them.
        if (prefs_.remember == Remember::Auto || (prefs_.remember == Remember::Ask && asked)) {
            const auto added =
                store_.add(candidate.text, candidate.kind,
                           asked ? memory::Source::Asked : memory::Source::Talk, now);
            if (added.what == memory::Added::What::New) {
                changed = true;
                // The older item is superseded only once the new one exists, since its id is
                // needed. A candidate that was not new replaces nothing.
                if (candidate.replaces)
                    store_.supersede(*candidate.replaces, added.id);
            }
        } else if (prefs_.remember == Remember::Ask) {
            changed |= store_.propose(candidate.text, candidate.kind, now, candidate.replaces);
        }
    }
    if (changed) {
        save_store(host);
        host.changed(Part::Settings);
    }
}

// Starts a check when nothing else is under way. Each early return before the daily limit leaves
// said_ as it is, so the words wait for a later call.
void Brain::maybe_check(module::Host& host, daytime::Instant now) {
    if (!prefs_.on || prefs_.remember == Remember::Never || said_.empty() || question_job_ ||
        remark_job_ || check_job_ || asked_)
        return;
    // Only the Pause state waits: a last turn 239 seconds ago returns here, one 240 seconds ago
    // goes on. With no last turn there is no pause to measure.
    if (check_state_ == CheckState::Pause && (!last_turn_at_ || now - *last_turn_at_ < CHECK_PAUSE))
        return;
    std::size_t words = 0;
    for (const auto& text : said_)
        words += chars::words(text).size();
    if (words < CHECK_WORDS && check_state_ != CheckState::Asked) {
        check_state_ = CheckState::Pause;
        return;
    }
    // Division by 86400 turns seconds into a day number: 172799 gives 1 and 172800 gives 2. Once
    // the day's checks are used up, the words are dropped instead of piling up for the next day.
    const std::uint64_t today = clock() / 86400;
    if (store_.checks.day == today && store_.checks.count >= memory::MOST_CHECKS) {
        said_.clear();
        check_state_ = CheckState::Pause;
        return;
    }
    const i18n::Tr& tr = host.tr();
    auto spec = spec_for(tr, false);
    if (!std::holds_alternative<Spec>(spec))
        return;
    // A moved-from vector has no promised content, so clear() makes it surely empty for the next
    // words.
    std::vector<std::string> taken = std::move(said_);
    said_.clear();
    const bool asked = check_state_ == CheckState::Asked;
    check_state_ = CheckState::Pause;
    std::vector<std::string> known;
    for (auto it = store_.items.rbegin(); it != store_.items.rend(); ++it)
        known.push_back(it->text);
    engine::Request request;
    request.system =
        prompt::extract_system(tr.lang() == i18n::Lang::Fr, tr.address == i18n::Address::Vous);
    request.context = prompt::extract_data(taken, known, CHECK_BUDGET, nonce());
    request.turns.emplace_back(engine::Role::User, "What is worth remembering, as JSON?");
    request.max_tokens = 160;
    // The check is counted and saved before it is spawned, so one that fails still uses up a
    // place. The first check of another day starts again at 1.
    if (store_.checks.day == today) {
        ++store_.checks.count;
    } else {
        store_.checks = memory::Checks{today, 1};
    }
    save_store(host);
    // The asked flag travels with the job because check_state_ is already back at Pause when
    // follow_check needs it.
    check_job_.emplace(Job{engine::spawn(engine_for(std::get<Spec>(spec)), std::move(request)),
                           {},
                           std::nullopt,
                           JobPurpose{JobPurpose::Check{asked}}});
    host.changed(Part::Settings);
}

void Brain::follow_remark(module::Host& host) {
    if (!remark_job_)
        return;
    Drained drained = drain(*remark_job_);
    if (std::holds_alternative<Drained::Running>(drained.end))
        return;
    // The remark as it came is copied before the reset frees the job. It is what gets said unless
    // the engine finished and tidy_remark accepted its text.
    const auto* purpose = std::get_if<JobPurpose::Remark>(&remark_job_->purpose.what);
    std::string said = purpose ? purpose->remark : std::string();
    remark_job_.reset();
    if (const auto* done = std::get_if<Drained::Done>(&drained.end)) {
        if (auto tidy = prompt::tidy_remark(done->text))
            said = std::move(*tidy);
    }
    host.remark(module::ui::Remark{std::move(said), false, false});
}

void Brain::reword(std::string remark, module::Host& host) {
    // The count rises on each call, reworded or not, so Sometimes picks calls 0, 2, 4 and so on.
    const std::uint32_t count = remark_count_++;
    const Intensity used = prefs_.remarks_used();
    bool now = false;
    if (used == Intensity::Sometimes)
        now = count % 2 == 0 && prefs_.on;
    else if (used == Intensity::Always)
        now = prefs_.on;
    now =
        now && (prefs_.engine != EngineKind::Api || asked_once_) && !remark_job_ && !question_job_;
    const i18n::Tr& tr = host.tr();
    if (now) {
        auto spec = spec_for(tr, false);
        if (std::holds_alternative<Spec>(spec)) {
            engine::Request request;
            request.system = prompt::system(persona(tr), prefs_.remember != Remember::Never);
            request.turns.emplace_back(engine::Role::User, prompt::reword(remark, nonce()));
            request.max_tokens = 80;
            // The prompt above has already read the remark, so it can now move into the job, where
            // follow_remark finds it if the engine fails. The return matters: past this point the
            // local string is spent.
            remark_job_.emplace(
                Job{engine::spawn(engine_for(std::get<Spec>(spec)), std::move(request)),
                    {},
                    std::nullopt,
                    JobPurpose{JobPurpose::Remark{std::move(remark)}}});
            return;
        }
    }
    host.remark(module::ui::Remark{std::move(remark), false, false});
}

}  // namespace quenlo::modules::brain
