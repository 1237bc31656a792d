// What the brain hands to the app's menus and conversation views: its
// entries in the creature menu (talk, and who answers), the conversation
// model, the Claude Code accounts it offers, and small words beside them.

#include <algorithm>

#include "module/icon.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/brain.hpp"
#include "modules/brain/sources.hpp"

namespace quenlo::modules::brain {

namespace fs = std::filesystem;
namespace ui = module::ui;
namespace chars = module::talk::chars;

namespace {

// The talk entry carries the first value, the entries for who answers and for turning the brain
// off carry the second.
constexpr std::uint8_t place_top = 0;
constexpr std::uint8_t place_brain = 5;

// Only a missing text gives none; an empty one gives an empty path.
std::optional<fs::path> path_of(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return fs::path(*text);
}

}  // namespace

// ---------------------------------------------------------------------------
// Accounts

std::vector<std::pair<accounts::Candidate, Told>> Brain::offered() const {
    // Once `told_` has entries, they are filtered and keep what was told about them. Until then
    // the list is made up of the default account, written as no folder, and the one in use.
    const auto home = path_of(parts_.home);
    const auto config_dir = path_of(parts_.claude_config_dir);
    auto added = [&](const fs::path& folder) {
        return std::any_of(names_.folders.begin(), names_.folders.end(), [&](const fs::path& f) {
            return claude_accounts::same_folder(f, folder);
        });
    };
    // Without a known home no folder counts as own, so a folder then needs to be added by the user
    // or match the configured directory.
    auto own = [&](const fs::path& folder) {
        return home && accounts::short_name(folder, *home).has_value();
    };
    std::vector<std::pair<accounts::Candidate, Told>> out;
    if (!told_.empty()) {
        for (const auto& entry : told_) {
            const auto& folder = entry.first;
            if (!folder || own(*folder) || added(*folder) ||
                (config_dir && claude_accounts::same_folder(*folder, *config_dir)))
                out.push_back(entry);
        }
        return out;
    }
    // State 3 has no case in told_words, so these entries show no words beside them.
    out.emplace_back(std::nullopt, Told{3, model::Plan::Unknown});
    if (const auto in_use = config(); in_use && (own(*in_use) || added(*in_use)))
        out.emplace_back(in_use, Told{3, model::Plan::Unknown});
    return out;
}

std::vector<accounts::Candidate> Brain::offered_accounts() const {
    std::vector<accounts::Candidate> out;
    for (const auto& [folder, told] : offered())
        out.push_back(folder);
    return out;
}

// With nothing told yet, the accounts are looked up from the home folder, the configured directory
// and the added folders. With no home either, the list starts empty and can gain only the account
// in use.
std::vector<accounts::Candidate> Brain::menu_accounts() const {
    std::vector<accounts::Candidate> out;
    if (!told_.empty()) {
        out = offered_accounts();
    } else if (parts_.home) {
        const fs::path home(*parts_.home);
        out = accounts::candidates_with(home, path_of(parts_.claude_config_dir), std::nullopt,
                                        names_.folders);
        // The default account is dropped only if Claude Code was not looked for or not found, and
        // ~/.claude is no directory. The error code form keeps a failed check from throwing; it
        // then counts as no directory.
        const bool unknown = std::holds_alternative<Lookup::NotLooked>(claude_.what) ||
                             std::holds_alternative<Lookup::NotFound>(claude_.what);
        std::error_code error;
        if (unknown && !fs::is_directory(home / ".claude", error))
            std::erase(out, accounts::Candidate{});
    }
    // The account in use is put back even if the step above removed it, so the menu has an entry
    // to show as checked. Equality here is the same as in the menu's own check.
    if (prefs_.engine == EngineKind::Claude) {
        const auto in_use = config();
        if (std::find(out.begin(), out.end(), in_use) == out.end())
            out.push_back(in_use);
    }
    return out;
}

// State 1 falls back to a general word when the plan is unknown, state 2 says nothing then: {1,
// Pro} and {2, Pro} both give the Pro word, {1, Unknown} gives "brain.account_in" and {2, Unknown}
// gives none.
std::optional<std::string> told_words(const Told& told, const i18n::Tr& tr) {
    auto plan_word = [&]() -> std::optional<std::string> {
        switch (told.plan) {
            case model::Plan::Pro:
                return std::string(tr.get("brain.plan_pro"));
            case model::Plan::Max:
                return std::string(tr.get("brain.plan_max"));
            case model::Plan::Team:
                return std::string(tr.get("brain.plan_team"));
            case model::Plan::Enterprise:
                return std::string(tr.get("brain.plan_enterprise"));
            case model::Plan::Ultra:
                return std::string(tr.get("brain.plan_ultra"));
            case model::Plan::Unknown:
                break;
        }
        return std::nullopt;
    };
    switch (told.state) {
        case 0:
            return std::string(tr.get("brain.account_out"));
        case 1:
            return plan_word().value_or(std::string(tr.get("brain.account_in")));
        case 2:
            return plan_word();
        case 4:
            return std::string(tr.get("brain.account_asking"));
        default:
            return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// The menu

std::vector<ui::MenuItem> Brain::menu(const i18n::Tr& tr) const {
    // The entries for who answers share the key "menu_mind" and differ by the number in Choose: 0
    // for off, 1 for local, 2 for the API and 10 upward for accounts. New fixed choices have to
    // stay below 10.
    std::vector<ui::MenuItem> items;
    if (prefs_.on)
        items.push_back(ui::MenuItem{tr.with("brain.talk"),
                                     ui::menu::Press{},
                                     ui::Glyph{0, module::icon::CHAT},
                                     {"talk", 0},
                                     place_top});
    const auto in_use = config();
    const auto accounts = menu_accounts();
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        const auto& folder = accounts[i];
        std::string label;
        // The plain engine name is enough for a default account without a name of its own; the
        // others are told apart by their account name.
        if (!folder && !claude_accounts::name_of(names_, 0, std::nullopt))
            label = tr.get("brain.engine_claude");
        else
            label = tr.with("brain.menu_claude_of", {{"account", account_name(folder, tr)}});
        // The third account gets 12. The number is a position in this list, so it means the same
        // account only while menu_accounts() gives the same order.
        const bool checked = prefs_.on && prefs_.engine == EngineKind::Claude && folder == in_use;
        items.push_back(ui::MenuItem{std::move(label),
                                     ui::menu::Choose{checked, 10 + i},
                                     std::nullopt,
                                     {"menu_mind", 0},
                                     place_brain});
    }
    // `findings_` may still be empty; the local entry then appears only if that engine is already
    // chosen.
    const bool ready = findings_ && findings_->first.ollama == ollama::OllamaState::Ready;
    if (prefs_.engine == EngineKind::Local || ready)
        items.push_back(
            ui::MenuItem{std::string(tr.get("brain.menu_local")),
                         ui::menu::Choose{prefs_.on && prefs_.engine == EngineKind::Local, 1},
                         std::nullopt,
                         {"menu_mind", 0},
                         place_brain});
    // The key counts for the preset now selected: with OpenAi selected, a saved "anthropic" key
    // alone does not bring up this entry.
    if (prefs_.engine == EngineKind::Api ||
        prefs_.keys.contains(std::string(account_of(prefs_.api_preset))))
        items.push_back(
            ui::MenuItem{std::string(tr.get("brain.menu_api")),
                         ui::menu::Choose{prefs_.on && prefs_.engine == EngineKind::Api, 2},
                         std::nullopt,
                         {"menu_mind", 0},
                         place_brain});
    // Added without a condition, so the menu is never empty.
    items.push_back(ui::MenuItem{std::string(tr.get("brain.menu_off")),
                                 ui::menu::Choose{!prefs_.on, 0},
                                 std::nullopt,
                                 {"menu_mind", 0},
                                 place_brain});
    return items;
}

// ---------------------------------------------------------------------------
// The conversation

std::optional<module::talk::Conversation> Brain::conversation(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    module::talk::Conversation talk;
    talk.title = tr.with("brain.hint");
    // Only the creature's turns are split into text and cited sources; the user's words are shown
    // as they were written.
    for (const auto& said : book_.current.turns) {
        module::talk::Turn turn;
        if (said.who == history::Who::Creature) {
            auto [text, cited] = sources::split(said.text);
            turn.text = std::move(text);
            turn.sources = std::move(cited);
            turn.who = 1;
        } else {
            turn.text = said.text;
        }
        turn.trouble = said.trouble ? 1 : 0;
        talk.turns.push_back(std::move(turn));
    }
    // The answer still arriving is not yet a turn of the book, so it is appended last as a
    // creature's turn, unsplit and without sources. An empty one is left out, to avoid a blank
    // bubble.
    const bool running = question_job_.has_value();
    if (running && !live_.empty())
        talk.turns.push_back(module::talk::Turn{live_, {}, 1, 0});
    if (running && searching_)
        talk.status = tr.with("brain.searching", {{"words", *searching_}});
    if (talks_unsaved_)
        talk.unsaved = tr.with("brain.talk_unsaved", {{"why", *talks_unsaved_}});
    // With Never there is no history at all, which differs from a history with no past
    // conversations in it.
    if (prefs_.keep != Keep::Never) {
        module::talk::History history;
        const auto words = when_words(tr);
        // The clock is read once, so the past conversations are measured against the same moment.
        const std::uint64_t now = clock();
        for (const auto& past : book_.past)
            history.pasts.push_back(
                module::talk::Past{past.title(), history::when(past.updated, now, words), past.id});
        talk.history = std::move(history);
    }
    if (pending_)
        talk.confirm =
            module::talk::Confirm{pending_->question, tr.with("brain.yes"), tr.with("brain.no")};
    talk.fresh = module::ControlKey{"fresh_talk", 0};
    // This follows the remarks in effect, not the stored setting: with Claude and an unchosen
    // Sometimes the control is absent.
    if (prefs_.remarks_used() != Intensity::Off)
        talk.reword = module::ControlKey{"reword", 0};
    // The first flag covers the wait before words arrive, the second the time while they do. A
    // running question with empty `live_` gives 1 and 0; after its first words it gives 0 and 1,
    // unless `asked_` or `checking_` is set, which keeps the first at 1.
    const bool thinking = asked_.has_value() || checking_.has_value() || (running && live_.empty());
    talk.waiting_a = thinking ? 1 : 0;
    talk.waiting_b = running && !live_.empty() ? 1 : 0;
    talk.keep_in_bubble = prefs_.long_answers == LongAnswers::Offer ? 1 : 0;
    talk.shortcut_on = prefs_.shortcut ? 1 : 0;
    return talk;
}

// ---------------------------------------------------------------------------
// Small words

std::pair<bool, bool> found_here() {
    // An empty HOME counts as none. Claude is then reported as absent without a search, while the
    // Ollama check still runs.
    std::optional<fs::path> home;
    if (const auto value = env::process()("HOME"); value && !value->empty())
        home = fs::path(*value);
    const auto installed = ollama::installed(home);
    const bool ollama_here = installed.app.has_value() || installed.command;
    const bool claude_here = home && cli::find_in(cli::places(*home), "claude").has_value();
    return {ollama_here, claude_here};
}

std::string tidy_voice(std::string_view text) {
    // The end is trimmed again because the cut can fall just after a space: 2999 letters, a space
    // and more text are cut to 3000 and end up as the 2999 letters.
    const auto trimmed = chars::trim(text);
    return std::string(chars::trim_end(chars::first(trimmed, 3000)));
}

}  // namespace quenlo::modules::brain
