#pragma once
// The module "brain": the creature's optional conversation with an AI
// service, off until the user turns it on. A typed question becomes a
// prompt built from what the modules show (prompt.hpp), goes to one of the
// engines in this folder on a thread of its own, streams back into the
// conversation, and may propose one action, watch or memory that waits for
// the user's yes. The brain also rewords the other modules' remarks, picks
// things worth remembering, and keeps the long-term memory (memory/) and
// the conversations (history.hpp) in the support folder.
//
// Main thread only: every slow thing runs on a "quenlo-brain…" thread that
// answers over a channel the tick drains without waiting. The parts of the
// module sit in files of their own: brain.cpp (building, start, saving,
// quit), tick.cpp (asking and answering), background.cpp (the claude
// command, the plan, the accounts, the local server, the keyring),
// proposals.cpp, checks.cpp (memory checks and reworded remarks),
// input.cpp, present.cpp (menu and conversation), settings.cpp.
//
// What the app sees of it: the conversation (none while the brain is off;
// `waiting_a` while no answer shows yet, `waiting_b` while one streams;
// `reword` set only while remarks are reworded, the key the app sends the
// other modules' remarks to); the inputs "ask" (a typed question), "menu_mind"
// and "engine" (who answers: 0 local, 1 API, 2 Claude Code) beside the
// settings rows; and its host calls: `want_survey` when a question comes (the
// answer waits for the survey three ticks at most), `answer`, or `open_talk`
// for a long reply with a proposal, `act` for an accepted action or watch,
// `remark`, `gesture` when something asked for is remembered, and `page_shown`
// (the Mind page starts the looks at Claude Code and the local server).

#include <cstdint>
#include <expected>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/json.hpp"
#include "module/module.hpp"
#include "module/save_retry.hpp"
#include "modules/brain/history.hpp"
#include "modules/brain/memory/file.hpp"
#include "modules/brain/prefs.hpp"
#include "modules/brain/prompt.hpp"
#include "modules/brain/state.hpp"
#include "modules/claude_accounts/claude_accounts.hpp"

namespace quenlo::modules::brain {

class Brain final : public module::Module {
  public:
    // Default settings, empty memory and history, nothing running; nothing
    // is read from disk before `start`.
    explicit Brain(Parts parts);
    // The real parts over the process's environment.
    Brain() : Brain(Parts::real()) {}
    ~Brain() override;

    std::string_view id() const override { return "brain"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;
    std::optional<module::talk::Conversation> conversation(const i18n::Tr& tr) const override;
    // Things dropped on the creature never reach the brain.
    void caught(std::vector<module::carry::Thing> things, module::Host& host) override;
    void gave(module::carry::Given given, module::Host& host) override;
    void quit(module::Host& host) override;
    // A save written behind: its failure is the settings' own problem.
    void saved(const std::optional<std::string>& failure, module::Host& host) override;
    // A save of the conversations that failed (a full disk) is tried again
    // every `RETRY_AFTER` until one holds, and at quit; meanwhile the
    // conversation says it is not saved yet.
    static constexpr std::chrono::seconds RETRY_AFTER{5};

    // --- What the views and the tests read ---
    const BrainPrefs& prefs() const { return prefs_; }
    const memory::Store& store() const { return store_; }
    const history::Book& book() const { return book_; }
    const Lookup& claude() const { return claude_; }
    const std::optional<Pending>& pending() const { return pending_; }
    const std::string& live() const { return live_; }
    bool answering() const { return question_job_.has_value(); }
    const std::optional<std::pair<Findings, daytime::Instant>>& findings() const {
        return findings_;
    }
    const std::vector<std::pair<accounts::Candidate, Told>>& told() const { return told_; }

    // The engine to ask, or the text to say instead.
    [[nodiscard]] std::variant<Spec, std::string> spec_for(const i18n::Tr& tr, bool search) const;
    // The Claude model used: 0 haiku, 1 sonnet, 2 opus, 3 fable.
    [[nodiscard]] std::uint8_t model() const;
    // The folder of the account in use; none for the default one.
    [[nodiscard]] std::optional<std::filesystem::path> config() const;
    // The claude children's working folder.
    [[nodiscard]] std::filesystem::path cli_dir() const;

    // The accounts the settings, the menu and the input offer, in order;
    // none is the default account.
    [[nodiscard]] std::vector<std::pair<accounts::Candidate, Told>> offered() const;
    [[nodiscard]] std::vector<accounts::Candidate> offered_accounts() const;
    // The accounts of the creature menu.
    [[nodiscard]] std::vector<accounts::Candidate> menu_accounts() const;
    // The name shown for an account.
    [[nodiscard]] std::string account_name(const accounts::Candidate& folder,
                                           const i18n::Tr& tr) const;
    // The words of times, from the texts.
    [[nodiscard]] static history::When when_words(const i18n::Tr& tr);

  private:
    // --- brain.cpp ---
    // Shows the problem of `key` with {why}; `clear_problem` takes it away
    // again only while it is the one shown, so a later success never hides
    // another trouble.
    void tell_problem(module::Host& host, std::string_view key, std::string_view why);
    void clear_problem(module::Host& host, std::string_view key);
    void save(module::Host& host);
    void save_store(module::Host& host);
    // Tells what the saver's writes gave: a failure as the brain's problem,
    // a success clearing the problem it had told.
    void take_saves(module::Host& host);
    // What a write of the conversations gave: a failure is owed a retry and
    // shown in the conversation; a success forgets the past talks it left out.
    void took_talks_save(const std::expected<void, std::string>& result, module::Host& host);
    void set_plan(daytime::Instant now, module::Host& host);
    void plan_not_read(daytime::Instant now, module::Host& host);
    void load_names();
    // Starts reading the conversations; with an inline saver they are taken at once.
    void read_talks();
    // Takes the conversations once read (waiting for the read when `wait`),
    // pruned and the stale current one put away as the start always did;
    // gives whether they were taken now.
    bool take_talks(bool wait);
    void switch_account(std::string_view text);
    void end_conversation();
    [[nodiscard]] std::uint64_t clock() const;
    [[nodiscard]] daytime::Instant instant() const;
    [[nodiscard]] prompt::Persona persona(const i18n::Tr& tr) const;
    [[nodiscard]] const OwnVoice* own_voice(const i18n::Tr& tr) const;

    // --- tick.cpp ---
    void start_answer(module::Host& host, daytime::Instant now);
    void follow_question(module::Host& host, daytime::Instant now);
    void end_answer(std::string answer, module::Host& host, daytime::Instant now);
    void answer_failed(const std::string& error, module::Host& host);
    void failed(const std::string& text, module::Host& host);
    void push_turn(history::Who who, std::string_view text,
                   const std::vector<module::talk::Source>& sources, bool trouble);
    void save_book();
    [[nodiscard]] Drained drain(Job& job) const;
    [[nodiscard]] std::unique_ptr<engine::Engine> engine_for(const Spec& spec) const;

    // --- background.cpp ---
    void look_for_cli(bool again);
    void take_finders(module::Host& host);
    void take_plan(module::Host& host, daytime::Instant now);
    void plan_read(std::optional<model::Plan> read, module::Host& host, daytime::Instant now);
    void read_plan(module::Host& host, daytime::Instant now);
    void hear_accounts(module::Host& host, daytime::Instant now);
    void look_at_accounts(daytime::Instant now);
    void drop_look();
    void scout(daytime::Instant now);
    void take_findings(module::Host& host, daytime::Instant now);
    void start_download();
    void follow_download(module::Host& host);
    void drop_download();
    void local_server(module::Host& host, daytime::Instant now);
    void start_key_work(std::string account, std::optional<std::string> key);
    void take_key_work(module::Host& host);

    // --- proposals.cpp ---
    // The answer's proposal turned into a question, or the notes the text
    // gets instead; gives the text.
    std::string propose(std::string text, std::optional<prompt::Proposal> proposal,
                        bool asked_to_remember, module::Host& host);
    void finish_checking(module::Host& host);
    void expire_pending(module::Host& host, daytime::Instant now);
    void say(std::string_view text, module::Host& host);

    // --- checks.cpp ---
    void follow_check(module::Host& host);
    void maybe_check(module::Host& host, daytime::Instant now);
    void follow_remark(module::Host& host);
    void reword(std::string remark, module::Host& host);

    // --- input.cpp ---
    // What one key does: its handler, and whether it acts on any item (a
    // memory, a proposal, a past conversation) or on item 0 only.
    using Act = void (Brain::*)(const module::Input& input, module::Host& host);
    struct KeyAct {
        std::string_view key;
        Act act;
        bool any_item = false;
    };
    static const KeyAct* act_of(std::string_view key);
    // Any act but the one each waits for lets go of an armed erase and of a
    // heavy model waiting for its yes.
    void let_go(const module::Input& input, module::Host& host);
    // Memories: the item is the memory's or the proposal's id.
    void edit_memory(const module::Input& input, module::Host& host);
    void rewrite_memory(const module::Input& input, module::Host& host);
    void forget_memory(const module::Input& input, module::Host& host);
    void keep_proposed(const module::Input& input, module::Host& host);
    void add_memory(const module::Input& input, module::Host& host);
    void press_erase(const module::Input& input, module::Host& host);
    // Conversations: the item of a past one is its id.
    // Drops the question under way or waiting, its answer so far and the
    // proposal waiting for a yes.
    void leave_question();
    void reopen_talk(const module::Input& input, module::Host& host);
    void forget_talk(const module::Input& input, module::Host& host);
    void new_talk(const module::Input& input, module::Host& host);
    void forget_all_talks(const module::Input& input, module::Host& host);
    void asked(const module::Input& input, module::Host& host);
    void to_reword(const module::Input& input, module::Host& host);
    void answered(const module::Input& input, module::Host& host);
    void open_talk_page(const module::Input& input, module::Host& host);
    // Who answers, and where.
    void switched_on(const module::Input& input, module::Host& host);
    void picked_engine(const module::Input& input, module::Host& host);
    void picked_api(const module::Input& input, module::Host& host);
    void picked_local(const module::Input& input, module::Host& host);
    void typed_url(const module::Input& input, module::Host& host);
    void typed_model(const module::Input& input, module::Host& host);
    void typed_key(const module::Input& input, module::Host& host);
    void forget_key(const module::Input& input, module::Host& host);
    void picked_menu(const module::Input& input, module::Host& host);
    // Claude Code.
    void picked_claude_model(const module::Input& input, module::Host& host);
    void heavy_model_yes(const module::Input& input, module::Host& host);
    void heavy_model_no(const module::Input& input, module::Host& host);
    void picked_account(const module::Input& input, module::Host& host);
    void typed_config(const module::Input& input, module::Host& host);
    void pressed_look(const module::Input& input, module::Host& host);
    // Settings of a choice or a switch.
    void picked_remarks(const module::Input& input, module::Host& host);
    void picked_remember(const module::Input& input, module::Host& host);
    void picked_keep(const module::Input& input, module::Host& host);
    template <auto Field, std::size_t Count>
    void picked_plain(const module::Input& input, module::Host& host);
    template <auto Field>
    void switched_plain(const module::Input& input, module::Host& host);
    // The creature's voice of the kind shown.
    void switched_voice(const module::Input& input, module::Host& host);
    void typed_voice(const module::Input& input, module::Host& host);
    void voice_back(const module::Input& input, module::Host& host);
    // The local server.
    void check_server(const module::Input& input, module::Host& host);
    void get_ollama(const module::Input& input, module::Host& host);
    void open_ollama(const module::Input& input, module::Host& host);
    void pull_model(const module::Input& input, module::Host& host);
    void stop_pull(const module::Input& input, module::Host& host);

    void ask(std::string_view text, module::Host& host);
    void answer_pending(bool yes, module::Host& host);
    void erase_memory(module::Host& host);
    // Removes the conversations' file; what stops it is the module's problem
    // until an erase succeeds.
    void erase_talks(module::Host& host);
    // Opens `what`; what nothing could open is said at its button until a
    // later press opens it. Gives whether it opened.
    [[nodiscard]] bool open(Open what);
    void choose_account(std::size_t index, module::Host& host);
    void menu_choice(std::size_t index, module::Host& host);
    void turn(bool on, module::Host& host);
    void choose_engine(std::size_t index, module::Host& host);
    void saved_setting(std::string_view word, module::Host& host);
    void look_again(module::Host& host);

    // --- settings.cpp ---
    [[nodiscard]] module::ui::Section sections_brain(const i18n::Tr& tr) const;
    [[nodiscard]] module::ui::Control engine_control(const i18n::Tr& tr) const;
    [[nodiscard]] std::vector<module::ui::Control> ollama_controls(const i18n::Tr& tr) const;
    [[nodiscard]] std::vector<module::ui::Control> model_controls(const i18n::Tr& tr) const;
    [[nodiscard]] std::vector<module::ui::Control> claude_controls(const i18n::Tr& tr) const;
    [[nodiscard]] std::vector<std::string> account_controls(const i18n::Tr& tr) const;
    [[nodiscard]] module::ui::Section section_voice(const i18n::Tr& tr) const;
    [[nodiscard]] module::ui::Section section_remarks(const i18n::Tr& tr) const;
    [[nodiscard]] std::vector<module::ui::Section> section_memory(const i18n::Tr& tr) const;
    [[nodiscard]] std::vector<module::ui::Section> section_talks(const i18n::Tr& tr) const;
    [[nodiscard]] module::ui::Section section_outgoing(const i18n::Tr& tr) const;

    // Settings, files and what they hold.
    BrainPrefs prefs_;
    json::Value saved_;  // the settings as read at start
    Parts parts_;
    claude_accounts::Names names_;
    memory::Store store_;
    history::Book book_;
    history::Shelf shelf_;
    // The conversations as read at the start: on a thread of their own when
    // the saver has one (a full file takes half a second to parse), taken by
    // the first poll that finds them read, or at once by whatever changes
    // or asks about the talks before that.
    std::future<std::expected<history::Book, std::string>> talks_read_;
    std::jthread talks_reader_;
    bool talks_guarded_ = false;
    bool memory_unreadable_ = false;
    bool talks_unreadable_ = false;
    // The last save of the settings, of the memory, failed: tried again at quit.
    bool settings_unsaved_ = false;
    bool store_unsaved_ = false;
    // Why the last save of the conversations failed, until one holds.
    std::optional<std::string> talks_unsaved_;
    module::SaveRetry talks_retry_{RETRY_AFTER};
    std::optional<std::string_view> problem_;  // the key of the problem shown
    std::string problem_why_;                  // and what it says went wrong
    // The texts it was told in: another language or form of address tells
    // it again. Compared, never read.
    const i18n::Tr* problem_tr_ = nullptr;

    // The conversation.
    std::optional<Job> question_job_;
    std::optional<std::pair<std::string, std::uint32_t>> asked_;  // waiting for the survey
    std::string live_;
    std::optional<std::string> searching_;
    std::vector<module::talk::Offer> offers_;
    std::optional<Pending> pending_;
    daytime::Instant pending_at_{};
    std::uint64_t pending_clock_ = 0;
    std::optional<Checking> checking_;
    std::optional<daytime::Instant> last_turn_at_;
    bool asked_once_ = false;

    // Remarks.
    std::optional<Job> remark_job_;
    std::uint32_t remark_count_ = 0;

    // Memory checks.
    std::optional<Job> check_job_;
    std::vector<std::string> said_;
    std::vector<std::string> asked_later_;
    CheckState check_state_ = CheckState::Pause;
    std::uint64_t memory_chars_ = 0;
    std::optional<std::string_view> memory_note_;
    std::optional<std::uint32_t> editing_;
    bool erase_armed_ = false;

    // The claude command and the Claude plan.
    std::vector<std::pair<cli::Tool, base::Receiver<std::optional<cli::Found>>>> finders_;
    Lookup claude_;
    std::optional<base::Receiver<std::optional<model::Plan>>> plan_rx_;
    std::optional<std::pair<model::Plan, daytime::Instant>> plan_seen_;
    std::optional<std::pair<std::uint32_t, daytime::Instant>> plan_failed_;
    bool plan_mark_ = true;
    bool finder_delivered_ = false;  // in this tick
    std::optional<std::pair<model::ModelChoice, daytime::Instant>> heavy_model_;

    // Claude Code accounts.
    std::optional<base::Receiver<accounts::Seen>> accounts_rx_;
    std::vector<std::pair<accounts::Candidate, Told>> told_;
    std::optional<daytime::Instant> accounts_at_;
    accounts::Halt halt_;
    std::optional<std::pair<std::vector<accounts::Candidate>, daytime::Instant>> offered_before_;
    bool accounts_mark_ = true;
    bool other_folder_ = false;

    // The local server.
    std::optional<base::Receiver<Findings>> scout_rx_;
    std::optional<std::pair<Findings, daytime::Instant>> findings_;
    std::optional<Download> download_;
    std::optional<std::pair<std::string, std::string>> pull_report_;
    std::pair<std::uint32_t, std::optional<daytime::Instant>> looks_{0, std::nullopt};
    std::optional<Open> unopened_;  // the last opening pressed, when nothing opened it
    std::optional<daytime::Instant> look_asked_at_;
    bool scout_mark_ = true;
    bool picked_ = false;
    bool mind_shown_ = false;
    // The Mind page's moments of this tick.
    bool mind_now_ = false;
    bool mind_opened_ = false;
    bool mind_left_ = false;

    // The keyring: one change at a time, the next ones waiting.
    std::optional<KeyWork> key_work_;
    // Keys stored since the start: the key field tells the settings page of
    // every store, a key saved over the same key included.
    std::uint32_t key_saves_ = 0;
    // The last key could not be kept for want of a keyring: the key's field
    // says so, and how to get one, until a key is kept.
    bool no_keyring_ = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> key_queue_;
};

// The engine a spec names, reading its key from the shared keyring.
[[nodiscard]] std::unique_ptr<engine::Engine> real_engine(
    const Spec& spec, const std::shared_ptr<const secrets::Secrets>& secrets);

// A fresh unpredictable tag: 16 lower-case hexadecimal digits.
[[nodiscard]] std::string nonce();

// Who answers, in words, for the system text.
[[nodiscard]] std::string engine_words(const Spec& spec, EngineKind engine);

// The time zone and the region this computer is set to, in words.
[[nodiscard]] std::string computer_place();

// The rules of the watches already set, from the watches module's readings.
[[nodiscard]] std::vector<module::watch::Rule> watch_standing(const module::talk::Survey& survey);

// The welcome's quick look: Ollama is installed, the claude command is in
// one of the usual folders. Runs nothing.
[[nodiscard]] std::pair<bool, bool> found_here();

// A voice the user wrote: trimmed, at most 3 000 characters.
[[nodiscard]] std::string tidy_voice(std::string_view text);

// The words for an account's state in the account choice.
[[nodiscard]] std::optional<std::string> told_words(const Told& told, const i18n::Tr& tr);

// Text helpers of the settings page.
[[nodiscard]] std::string tail(std::string_view text);
[[nodiscard]] std::string tilde(const std::filesystem::path& path,
                                const std::optional<std::string>& home);
[[nodiscard]] std::string gigabytes(std::uint64_t bytes, bool comma);
[[nodiscard]] bool ollama_full(std::string_view error);
[[nodiscard]] bool ollama_said(std::string_view error);

}  // namespace quenlo::modules::brain
