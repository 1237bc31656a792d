// The brain's part of the settings window: the main section on the Mind
// page (the switch, who answers, the local server, the key, Claude Code's
// command, model and account, web search, long answers), the voice, the
// remarks choice, the memory and its list, the conversations, and a plain
// statement of what is sent where. Pure: it reads the settings and the
// brain's state and changes nothing.
//
// Controls as records: a switch is `Toggle`, a choice `Pick`, a choice with
// notes `Options`, a text field `Field` (`secret` for the key), a bare
// button `Button` with no label, a button row `Press`, a note `Say`, a
// notice (a title and its text) `Pair`, a link `Link`.

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "base/daytime.hpp"
#include "base/text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/brain.hpp"
#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain {

namespace fs = std::filesystem;
namespace ui = module::ui;
namespace control = module::ui::control;
namespace chars = module::talk::chars;
using module::ControlKey;
using ui::Page;

namespace {

constexpr std::string_view TOOL = "Claude Code";
constexpr std::string_view CUSTOM_LOCAL_HINT = "http://localhost:8080/v1";
constexpr std::string_view CUSTOM_API_HINT = "https://api.example.com/v1";

std::string text(const i18n::Tr& tr, std::string_view key,
                 std::initializer_list<i18n::Place> places = {}) {
    return tr.with(key, places);
}

ui::Control note(std::string words) {
    return control::Say{std::move(words)};
}

ui::Control notice(std::string title, std::string words) {
    return control::Pair{std::move(title), std::move(words)};
}

// For buttons that stand once on the page, hence item 0. Buttons that belong to a memory build
// control::Button themselves, because their key has to carry the id of the entry.
ui::Control button(std::string label, std::string_view key) {
    return control::Button{{}, std::move(label), std::nullopt, ControlKey{key, 0}};
}

// A button with the sentence that nothing opened what it opens.
ui::Control opener(std::string label, std::string_view key, bool unopened, std::string said) {
    return control::Button{{},
                           std::move(label),
                           unopened ? std::optional(std::move(said)) : std::nullopt,
                           ControlKey{key, 0}};
}

ui::Control toggle(std::string label, std::optional<std::string> about, std::string_view key,
                   bool on) {
    return control::Toggle{std::move(label), std::move(about), ControlKey{key, 0}, on};
}

// `chosen` is an index into `options`, and no value means nothing is selected. Most callers get it
// by casting a setting's enum, so the options have to be listed in the order of the enum's values.
ui::Control pick(std::optional<std::size_t> chosen, std::string label,
                 std::vector<std::string> options, std::optional<std::string> about,
                 std::string_view key, std::uint8_t style = 0) {
    return control::Pick{chosen,           std::move(label),   std::move(options),
                         std::move(about), ControlKey{key, 0}, style};
}

ui::Section section(std::string title, Page page, std::vector<ui::Control> controls) {
    ui::Section out;
    out.title = std::move(title);
    out.controls = std::move(controls);
    out.page = page;
    return out;
}

// Empty for Unknown, which has no name to show; model_controls handles that plan before it asks
// for a key. The switch has no default, so the compiler can point out a plan added later.
std::string_view plan_key(model::Plan plan) {
    switch (plan) {
        case model::Plan::Pro:
            return "brain.plan_pro";
        case model::Plan::Max:
            return "brain.plan_max";
        case model::Plan::Team:
            return "brain.plan_team";
        case model::Plan::Enterprise:
            return "brain.plan_enterprise";
        case model::Plan::Ultra:
            return "brain.plan_ultra";
        case model::Plan::Unknown:
            break;
    }
    return {};
}

// Indexed by the value of ModelChoice, and listed in this order by model_controls. A new choice
// needs its key at the matching place: model_key reads the array without a bounds check.
constexpr std::string_view MODEL_KEYS[] = {"brain.model_auto", "brain.model_haiku",
                                           "brain.model_sonnet", "brain.model_opus",
                                           "brain.model_fable"};

std::string_view model_key(model::ModelChoice choice) {
    return MODEL_KEYS[static_cast<std::size_t>(choice)];
}

// The error_code form reports a failed look-up as false where the other form would throw while the
// page is being built. A relative path is refused, since its meaning would depend on the working
// directory.
bool is_folder(const fs::path& path) {
    std::error_code error;
    return path.is_absolute() && fs::is_directory(path, error);
}

}  // namespace

// ---------------------------------------------------------------------------
// Text helpers

std::string tail(std::string_view words) {
    // Counts characters, not bytes. A text of 160 is returned whole; one of 200 loses its first 40
    // and comes back as an ellipsis and the last 160, so the end of a long error is what stays.
    const std::size_t count = chars::count(words);
    if (count <= 160)
        return std::string(words);
    std::string_view rest = words;
    // Drops one whole character per step, so the cut never falls inside a multi-byte one.
    for (std::size_t skip = count - 160; skip > 0; --skip)
        rest.remove_prefix(chars::at(rest, 0).end);
    return "…" + std::string(rest);
}

// Puts "~" in place of the home folder. With the home "/home/me", "/home/me/bin/x" becomes
// "~/bin/x" and the home itself becomes "~".
std::string tilde(const fs::path& path, const std::optional<std::string>& home) {
    const std::string shown = path.string();
    if (!home || home->empty() || !shown.starts_with(*home))
        return shown;
    const std::string rest = shown.substr(home->size());
    // The prefix has to end at a folder boundary: "/home/mel/x" also starts with "/home/me", but
    // the rest is "l/x", so the path is shown in full.
    if (!rest.empty() && rest.front() != '/')
        return shown;
    return "~" + rest;
}

std::string gigabytes(std::uint64_t bytes, bool comma) {
    // Decimal gigabytes with one digit after the point: 4661000000 gives "4.7". This format
    // ignores the locale and writes a point, so the comma some languages want is put in
    // afterwards, as "4,7".
    std::string out = fmt::format("{:.1f}", static_cast<double>(bytes) / 1e9);
    if (comma)
        std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

// Tells a full disk from other failures by the wording of the error, in any ASCII case. An error
// worded otherwise gets one of the more general sentences in ollama_controls.
bool ollama_full(std::string_view error) {
    const std::string lowered = base::ascii_lower(error);
    for (const auto phrase : {"no space left", "not enough space", "disk full", "disk is full"})
        if (lowered.find(phrase) != std::string::npos)
            return true;
    return false;
}

// False when the error carries one of these phrases, in which case its text is not worth quoting.
// ollama_controls quotes the end of the error only when this is true.
bool ollama_said(std::string_view error) {
    const std::string lowered = base::ascii_lower(error);
    for (const auto phrase : {"curl:", "the download stopped", "it took too long"})
        if (lowered.find(phrase) != std::string::npos)
            return false;
    return true;
}

namespace {

// A field whose text the brain keeps without the white space around it.
control::Field trimmed(control::Field field) {
    // `tidy` travels with the field, so each field that wants its text trimmed has to pass through
    // here.
    field.tidy = ui::Tidy::Trim;
    return field;
}

// The address field; a keyless server (a local one) may be elsewhere over
// plain HTTP, which the choice above it then says is not private.
ui::Control url_field(const i18n::Tr& tr, const std::string& stored, std::string_view placeholder,
                      bool keyless) {
    // The general explanation stays for an empty address, which is not an error, and for one that
    // passes the check. A refused address gets the reason in its place.
    std::string about = text(tr, "brain.url_about");
    if (!base::trim(stored).empty()) {
        const std::string_view address = base::trim(stored);
        // `keyless` picks the rule: check_keyless for the local server, the plain check for the
        // API, where a key goes along. Both work on the trimmed address, while the field shows the
        // stored text unchanged so that the user can correct it.
        if (const auto checked = keyless ? openai::check_keyless(address) : openai::check(address);
            !checked) {
            switch (checked.error()) {
                case openai::Refusal::Scheme:
                    about = text(tr, "brain.url_scheme");
                    break;
                case openai::Refusal::Plain:
                    about = text(tr, "brain.url_plain");
                    break;
                case openai::Refusal::Odd:
                    about = text(tr, "brain.url_odd");
                    break;
            }
        }
    }
    return trimmed(control::Field{text(tr, "brain.url"), stored, std::string(placeholder), about,
                                  ControlKey{"url", 0}, 0, 1});
}

ui::Control model_field(const i18n::Tr& tr, const std::string& shown, std::string_view fallback) {
    // The preset's default model stands as the hint of the field. A custom server has no default,
    // so `fallback` is empty and the general hint is shown.
    const std::string hint =
        fallback.empty() ? text(tr, "brain.model_hint") : std::string(fallback);
    return trimmed(control::Field{text(tr, "brain.model"), shown, hint, std::nullopt,
                                  ControlKey{"model", 0}, 0, 1});
}

// Gives model_field its hint. Custom yields an empty view, which model_field takes as having no
// default; api_default works the same way.
std::string_view local_default(LocalPreset preset) {
    switch (preset) {
        case LocalPreset::Ollama:
            return OLLAMA_MODEL;
        case LocalPreset::LmStudio:
            return LM_STUDIO_MODEL;
        case LocalPreset::Custom:
            break;
    }
    return {};
}

std::string_view api_default(ApiPreset preset) {
    switch (preset) {
        case ApiPreset::Anthropic:
            return ANTHROPIC_MODEL;
        case ApiPreset::OpenAi:
            return OPENAI_MODEL;
        case ApiPreset::Custom:
            break;
    }
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------
// The page

std::vector<ui::Section> Brain::settings(const i18n::Tr& tr) const {
    std::vector<ui::Section> out;
    // The voice and the remarks need a brain that is on. Memory, conversations and the privacy
    // statement are asked for either way, because stored memories and talks can still be erased
    // while the brain is off; those sections shrink to a note by themselves when there is nothing
    // left.
    out.push_back(sections_brain(tr));
    if (prefs_.on) {
        out.push_back(section_voice(tr));
        out.push_back(section_remarks(tr));
    }
    for (auto& part : section_memory(tr))
        out.push_back(std::move(part));
    for (auto& part : section_talks(tr))
        out.push_back(std::move(part));
    out.push_back(section_outgoing(tr));
    return out;
}

ui::Section Brain::sections_brain(const i18n::Tr& tr) const {
    std::vector<ui::Control> rows;
    rows.push_back(toggle(text(tr, "brain.on"), text(tr, "brain.on_about"), "on", prefs_.on));
    // While the brain is off the section holds nothing but its switch.
    if (prefs_.on) {
        rows.push_back(engine_control(tr));
        // Built here but added at the very end, below the rows of whichever engine is chosen.
        auto long_row = pick(static_cast<std::size_t>(prefs_.long_answers), text(tr, "brain.long"),
                             {text(tr, "brain.long_move"), text(tr, "brain.long_offer")},
                             text(tr, "brain.long_about"), "long", 2);
        // Added in two places only: for the Anthropic preset of the API and for Claude.
        // section_outgoing repeats that condition for its sentence on web search, so the two have
        // to change together.
        auto search_row = toggle(text(tr, "brain.search"), text(tr, "brain.search_about"), "search",
                                 prefs_.search);
        // Until engine_set is true, prefs_.engine does not stand for a choice of the user, so none
        // of the engine's rows are shown.
        if (!prefs_.engine_set) {
            rows.push_back(button(text(tr, "brain.ollama_check"), "engine_check"));
            rows.push_back(note(text(tr, "brain.cli_not_anthropic")));
        } else {
            switch (prefs_.engine) {
                case EngineKind::Local: {
                    if (prefs_.local_preset == LocalPreset::Ollama)
                        for (auto& row : ollama_controls(tr))
                            rows.push_back(std::move(row));
                    std::string about = text(tr, prefs_.local_preset == LocalPreset::Ollama
                                                     ? "brain.local_about_ollama"
                                                     : "brain.local_about");
                    // A custom server elsewhere is not private: say where questions go,
                    // and that plain HTTP carries them in clear.
                    if (prefs_.local_preset == LocalPreset::Custom) {
                        // An address that fails the check keeps the general text, and url_field
                        // below gives the reason. A valid one elsewhere is named, with one
                        // sentence for https and another for plain HTTP; one on this machine keeps
                        // the general text too.
                        const auto address = openai::check_keyless(prefs_.local_base());
                        if (address && !address->here)
                            about = text(
                                tr,
                                address->https ? "brain.local_about_remote" : "brain.local_plain",
                                {{"url", prefs_.local_base()}});
                    }
                    rows.push_back(
                        pick(static_cast<std::size_t>(prefs_.local_preset),
                             text(tr, "brain.local_preset"),
                             {text(tr, "brain.preset_ollama"), text(tr, "brain.preset_lm_studio"),
                              text(tr, "brain.preset_custom")},
                             about, "local_preset"));
                    if (prefs_.local_preset == LocalPreset::Custom)
                        rows.push_back(url_field(tr, prefs_.local_url, CUSTOM_LOCAL_HINT, true));
                    rows.push_back(model_field(tr, prefs_.local_model_used(),
                                               local_default(prefs_.local_preset)));
                    break;
                }
                case EngineKind::Api: {
                    rows.push_back(pick(
                        static_cast<std::size_t>(prefs_.api_preset), text(tr, "brain.api_preset"),
                        {text(tr, "brain.preset_anthropic"), text(tr, "brain.preset_openai"),
                         text(tr, "brain.preset_custom")},
                        std::nullopt, "api_preset"));
                    if (prefs_.api_preset == ApiPreset::Custom)
                        rows.push_back(url_field(tr, prefs_.api_url, CUSTOM_API_HINT, false));
                    rows.push_back(
                        model_field(tr, prefs_.api_model_used(), api_default(prefs_.api_preset)));
                    // Whether a key is saved is read from the settings, which list account names.
                    // The keyring is not asked, since that blocks and may bring up an unlock
                    // prompt while the page is being drawn.
                    const bool saved =
                        prefs_.keys.contains(std::string(account_of(prefs_.api_preset)));
                    // The value is left empty even when a key is saved; only the hint says that
                    // there is one. Keep it so, or the key would end up in the window's state.
                    control::Field key{
                        text(tr, "brain.key"),
                        {},
                        text(tr, saved ? "brain.key_saved" : "brain.key_hint"),
                        text(tr, no_keyring_ ? "brain.key_no_keyring" : "brain.key_about"),
                        ControlKey{"key", 0},
                        0,
                        1};
                    key.secret = true;
                    key.saves = key_saves_;
                    rows.push_back(std::move(key));
                    // Offered only when there is a key to forget.
                    if (saved)
                        rows.push_back(button(text(tr, "brain.forget_key"), "forget_key"));
                    if (prefs_.api_preset == ApiPreset::Anthropic)
                        rows.push_back(search_row);
                    break;
                }
                // The settings can still hold this engine. It gets a note and no controls;
                // engine_control selects nothing for it, and section_outgoing uses the sentence it
                // has for a brain that is off.
                case EngineKind::Codex:
                    rows.push_back(note(text(tr, "brain.codex_gone")));
                    break;
                case EngineKind::Claude:
                    for (auto& row : claude_controls(tr))
                        rows.push_back(std::move(row));
                    rows.push_back(search_row);
                    break;
            }
        }
        rows.push_back(std::move(long_row));
    }
    ui::Section out = section(text(tr, "brain.title"), Page::Mind, std::move(rows));
    // Ties the section to its on switch, the one row that is present in both states.
    out.anchor = ControlKey{"on", 0};
    return out;
}

ui::Control Brain::engine_control(const i18n::Tr& tr) const {
    // True whenever findings_ is empty, so `found` is null only while `looking` is true. Each use
    // of `found` below therefore stands behind a test that `looking` is false.
    const bool looking = look_asked_at_.has_value() || !findings_;
    const Findings* found = findings_ ? &findings_->first : nullptr;
    std::optional<std::string> local_status;
    // Only the Ollama preset has a status here; with the other local presets the choice is shown
    // without one.
    if (prefs_.local_preset == LocalPreset::Ollama) {
        std::string_view key = "brain.find_looking";
        if (!looking) {
            switch (found->ollama) {
                case ollama::OllamaState::Absent:
                    key = "brain.find_ollama_absent";
                    break;
                // Installed as a command or as an app, it is not answering in either case, and
                // this short status makes no difference between them. ollama_controls does, since
                // the remedy differs.
                case ollama::OllamaState::Command:
                case ollama::OllamaState::App:
                    key = "brain.find_ollama_closed";
                    break;
                case ollama::OllamaState::NoModel:
                    key = "brain.find_ollama_model";
                    break;
                case ollama::OllamaState::Ready:
                    key = "brain.find_ready";
                    break;
            }
        }
        local_status = text(tr, key);
    }
    const bool key_saved = prefs_.keys.contains(std::string(account_of(prefs_.api_preset)));
    // A located command decides first. During a look, an earlier NotFound still reads as not on
    // this Mac, and anything else as looking. After the look, claude_here can still say yes
    // although the command itself was not located.
    std::string_view claude_key = "brain.find_not_on_mac";
    if (claude_.found()) {
        claude_key = "brain.find_on_mac";
    } else if (looking) {
        claude_key = std::holds_alternative<Lookup::NotFound>(claude_.what)
                         ? "brain.find_not_on_mac"
                         : "brain.find_looking";
    } else if (found->claude_here) {
        claude_key = "brain.find_on_mac";
    }
    std::vector<ui::Choice> choices = {
        {text(tr, "brain.engine_local"), text(tr, "brain.engine_local_note"), local_status},
        {text(tr, "brain.engine_api"), text(tr, "brain.engine_api_note"),
         text(tr, key_saved ? "brain.find_key_saved" : "brain.find_key_needed")},
        {text(tr, "brain.engine_claude"), text(tr, "brain.engine_claude_note"),
         text(tr, claude_key)},
    };
    // The indices follow the order of `choices` above: local, API, Claude. Nothing is selected
    // before a choice was made, nor for Codex, which is not in the list.
    std::optional<std::size_t> selected;
    if (prefs_.engine_set) {
        switch (prefs_.engine) {
            case EngineKind::Local:
                selected = 0;
                break;
            case EngineKind::Api:
                selected = 1;
                break;
            case EngineKind::Claude:
                selected = 2;
                break;
            case EngineKind::Codex:
                break;
        }
    }
    // With picked_ set, the sentence depends on whether the engine is local or needs a key.
    // Without an engine it tells how the look stands. In the remaining cases the row has no
    // sentence.
    std::optional<std::string> about;
    if (picked_ && prefs_.engine_set && prefs_.engine == EngineKind::Local) {
        about = text(tr, "brain.engine_about_picked");
    } else if (picked_ && prefs_.engine_set && prefs_.engine == EngineKind::Api) {
        about = text(tr, "brain.engine_about_picked_key");
    } else if (!prefs_.engine_set) {
        // The order matters: `found` may be null while `looking` is true, and is read only in the
        // second test.
        about = text(tr, looking              ? "brain.engine_about_looking"
                         : found->claude_here ? "brain.engine_about_none_claude"
                                              : "brain.engine_about_none");
    }
    return control::Options{selected, text(tr, "brain.engine"), std::move(choices),
                            std::move(about), ControlKey{"engine", 0}};
}

std::vector<ui::Control> Brain::ollama_controls(const i18n::Tr& tr) const {
    std::vector<ui::Control> rows;
    // While a look is under way the explanation gives way to the sentence that it is checking, so
    // pressing a check button has a visible effect even if the findings stay the same.
    auto checked = [&](std::string_view key, std::initializer_list<i18n::Place> places = {}) {
        return look_asked_at_ ? text(tr, "brain.ollama_checking") : text(tr, key, places);
    };
    // A running download hides everything else: only its progress and the button to stop it are
    // shown, whatever the last look found.
    if (download_) {
        const auto& progress = download_->progress;
        std::string words;
        if (progress.finishing) {
            // Tested before the total, so that the last stage is named as such whatever the byte
            // counts say.
            words = text(tr, "brain.ollama_pull_checking");
        } else if (progress.total == 0) {
            // No size is known yet. This branch also keeps the division below from dividing by
            // zero.
            words = text(tr, "brain.ollama_pull_starting");
        } else {
            const bool comma = tr.lang() == i18n::Lang::Fr;
            // Clamped, so a count that runs past the total still reads 100. The product comes
            // before the division, which rounds down: 3 of 8 gives 300 / 8, shown as 37.
            const auto percent =
                std::min(progress.completed, progress.total) * 100 / progress.total;
            words = text(tr, "brain.ollama_pulling",
                         {{"percent", std::to_string(percent)},
                          {"done", gigabytes(progress.completed, comma)},
                          {"total", gigabytes(progress.total, comma)}});
        }
        rows.push_back(notice(text(tr, "brain.ollama_pulling_title", {{"model", download_->model}}),
                              std::move(words)));
        rows.push_back(button(text(tr, "brain.ollama_stop"), "ollama_stop"));
        return rows;
    }
    // Past this point findings_ holds a value, which the lines below rely on when they dereference
    // it.
    if (!findings_) {
        rows.push_back(note(text(tr, "brain.ollama_looking")));
        return rows;
    }
    const Findings& found = findings_->first;
    const std::string model = prefs_.local_model_used();
    switch (found.ollama) {
        case ollama::OllamaState::Absent:
            rows.push_back(
                notice(text(tr, "brain.ollama_absent_title"), checked("brain.ollama_absent")));
            // The button carries the extra sentence only if this very page failed to open; a
            // failure to open the app is told at the other opener.
            rows.push_back(opener(text(tr, "brain.ollama_get"), "ollama_get",
                                  unopened_ == Open::OllamaDownload,
                                  text(tr, "brain.ollama_get_unopened")));
            rows.push_back(button(text(tr, "brain.ollama_check"), "ollama_get_check"));
            break;
        case ollama::OllamaState::App:
            // Once looks_.second is set, the notice says that the app is opening and the button to
            // open it is left out, so that only checking again remains.
            if (looks_.second) {
                rows.push_back(notice(text(tr, "brain.ollama_opening_title"),
                                      text(tr, "brain.ollama_opening")));
                rows.push_back(button(text(tr, "brain.ollama_check"), "ollama_check"));
            } else {
                rows.push_back(
                    notice(text(tr, "brain.ollama_closed_title"), checked("brain.ollama_closed")));
                rows.push_back(opener(text(tr, "brain.ollama_open"), "ollama_open",
                                      unopened_ == Open::OllamaApp,
                                      text(tr, "brain.ollama_open_unopened")));
                rows.push_back(button(text(tr, "brain.ollama_check"), "ollama_open_check"));
            }
            break;
        case ollama::OllamaState::Command:
            rows.push_back(notice(text(tr, "brain.ollama_closed_command_title"),
                                  checked("brain.ollama_closed_command")));
            rows.push_back(button(text(tr, "brain.ollama_check"), "ollama_check"));
            break;
        case ollama::OllamaState::NoModel: {
            // pull_report_ pairs a model name with the error of its download. It counts only while
            // that model is still the one in the settings: after a change of model, the old
            // failure no longer shows.
            if (!pull_report_ || pull_report_->first != model) {
                std::string words = checked(model == OLLAMA_MODEL ? "brain.ollama_no_model_default"
                                                                  : "brain.ollama_no_model");
                // The models that are there are added so that the user can pick one of them. They
                // are left out during a look, when `words` is only the sentence that it is
                // checking.
                if (!found.models.empty() && !look_asked_at_)
                    words +=
                        " " + text(tr, "brain.ollama_held",
                                   {{"models", fmt::format("{}", fmt::join(found.models, ", "))}});
                rows.push_back(notice(text(tr, "brain.ollama_no_model_title", {{"model", model}}),
                                      std::move(words)));
            } else {
                const std::string& error = pull_report_->second;
                const std::string lowered = base::ascii_lower(error);
                // These phrases mean that the model name is wrong, so a second try would not help;
                // this case gets a title and a text of its own.
                const bool unknown = lowered.find("does not exist") != std::string::npos ||
                                     lowered.find("not found") != std::string::npos ||
                                     lowered.find("invalid model name") != std::string::npos;
                if (unknown) {
                    rows.push_back(
                        notice(text(tr, "brain.ollama_pull_unknown_title", {{"model", model}}),
                               checked("brain.ollama_pull_unknown")));
                } else {
                    std::string words;
                    // From the most to the least specific. ollama_said is true for a full disk as
                    // well, so that test has to come before it, or the raw error would be quoted
                    // in place of the sentence on disk space.
                    if (look_asked_at_)
                        words = text(tr, "brain.ollama_checking");
                    else if (ollama_full(error))
                        words = text(tr, "brain.ollama_pull_full");
                    else if (lowered.find("it took too long") != std::string::npos)
                        words = text(tr, "brain.ollama_pull_slow");
                    else if (ollama_said(error))
                        words = text(tr, "brain.ollama_pull_failed_why", {{"why", tail(error)}});
                    else
                        words = text(tr, "brain.ollama_pull_failed");
                    rows.push_back(
                        notice(text(tr, "brain.ollama_pull_failed_title", {{"model", model}}),
                               std::move(words)));
                }
            }
            // Both buttons follow either notice, so a failed download can be started again from
            // here.
            rows.push_back(button(text(tr, "brain.ollama_pull"), "ollama_pull"));
            rows.push_back(button(text(tr, "brain.ollama_check"), "ollama_pull_check"));
            break;
        }
        case ollama::OllamaState::Ready:
            rows.push_back(note(text(tr, "brain.ollama_ready", {{"model", model}})));
            break;
    }
    return rows;
}

std::vector<ui::Control> Brain::model_controls(const i18n::Tr& tr) const {
    std::vector<ui::Control> rows;
    std::vector<std::string> options;
    for (const auto key : MODEL_KEYS)
        options.push_back(text(tr, key));
    // heavy_model_ holds a choice that still waits for a yes. The row shows it as chosen although
    // prefs_.claude_model keeps the earlier one, so the user sees what the warning is about.
    const model::ModelChoice shown = heavy_model_ ? heavy_model_->first : prefs_.claude_model;
    std::optional<std::string> about;
    // While the warning is up, the note below explains the model, and the row goes without a
    // sentence of its own.
    if (!heavy_model_) {
        const std::string word = text(tr, model_key(shown));
        switch (shown) {
            case model::ModelChoice::Opus:
            case model::ModelChoice::Fable:
                about = text(tr, "brain.model_about_heavy", {{"model", word}});
                break;
            case model::ModelChoice::Haiku:
            case model::ModelChoice::Sonnet:
                about = text(tr, "brain.model_about_chosen", {{"model", word}});
                break;
            case model::ModelChoice::Auto: {
                // The plan seen goes before the one kept in the settings, which serves until
                // plan_seen_ is filled.
                const std::optional<model::Plan> plan =
                    plan_seen_ ? std::optional(plan_seen_->first) : prefs_.claude_plan;
                // No plan at all means that it is still being read; Unknown means that there is a
                // plan value but no name for it, so the sentence leaves the plan out and names
                // Haiku.
                if (!plan) {
                    about = text(tr, "brain.model_about_reading");
                } else if (*plan == model::Plan::Unknown) {
                    about = text(tr, "brain.model_about_unknown",
                                 {{"model", text(tr, "brain.model_haiku")}});
                } else {
                    // Pro names Haiku, while each of the other known plans, such as Max or Team,
                    // names Sonnet.
                    const std::string taken = text(
                        tr, *plan == model::Plan::Pro ? "brain.model_haiku" : "brain.model_sonnet");
                    about = text(tr, "brain.model_about_auto",
                                 {{"model", taken}, {"plan", text(tr, plan_key(*plan))}});
                }
                break;
            }
        }
    }
    rows.push_back(pick(static_cast<std::size_t>(shown), text(tr, "brain.model"),
                        std::move(options), std::move(about), "claude_model"));
    // The question stands directly below the choice it concerns, and yes and no have keys of their
    // own.
    if (heavy_model_) {
        rows.push_back(note(
            text(tr, "brain.model_warn", {{"model", text(tr, model_key(heavy_model_->first))}})));
        rows.push_back(button(text(tr, "brain.model_warn_yes"), "claude_model_yes"));
        rows.push_back(button(text(tr, "brain.model_warn_no"), "claude_model_yes_not"));
    }
    return rows;
}

// One label per entry of offered(), in its order. claude_controls selects by a position in
// offered_accounts(), so the two lists have to agree in order and length, or the wrong account
// would appear as chosen.
std::vector<std::string> Brain::account_controls(const i18n::Tr& tr) const {
    std::vector<std::string> out;
    const auto in_use = config();
    const std::optional<model::Plan> plan =
        plan_seen_ ? std::optional(plan_seen_->first) : prefs_.claude_plan;
    for (const auto& [folder, told] : offered()) {
        Told status = told;
        // A state above 2 gives way to the known plan, but only for the folder in use, since the
        // plan belongs to that account. With the plan Pro, a state of 3 there becomes Told{1,
        // Pro}; a state of 2 is kept, and so is a 3 on another folder.
        if (status.state > 2 && folder == in_use && plan && *plan != model::Plan::Unknown)
            status = Told{1, *plan};
        const std::string name = account_name(folder, tr);
        // Without words for the status the account is listed by its bare name, so an entry is
        // never dropped and the positions stay right.
        if (const auto is = told_words(status, tr))
            out.push_back(text(tr, "brain.account_with", {{"account", name}, {"is", *is}}));
        else
            out.push_back(name);
    }
    return out;
}

std::vector<ui::Control> Brain::claude_controls(const i18n::Tr& tr) const {
    std::vector<ui::Control> rows;
    const cli::Found* found = claude_.found();
    std::optional<std::string> home = parts_.home;
    // "Not looked yet" is told apart from "not there": found() gives null in both cases, so
    // looked() has to be asked first.
    if (!claude_.looked()) {
        rows.push_back(note(text(tr, "brain.cli_looking", {{"tool", TOOL}})));
    } else if (found == nullptr) {
        rows.push_back(note(text(tr, "brain.cli_missing", {{"tool", TOOL}})));
    } else {
        const std::string path = tilde(found->path, home);
        rows.push_back(note(text(
            tr, found->isolation == cli::Isolation::None ? "brain.cli_unsafe" : "brain.cli_found",
            {{"tool", TOOL}, {"path", path}})));
    }
    // Offered while nothing usable is there: before the look has ended, when nothing was found, or
    // when the command found has no isolation. The null test comes first and guards the second.
    if (found == nullptr || found->isolation == cli::Isolation::None)
        rows.push_back(button(text(tr, "brain.look"), "look"));
    for (auto& row : model_controls(tr))
        rows.push_back(std::move(row));
    rows.push_back(note(text(tr, "brain.cli_claude_how", {{"tool", TOOL}})));
    rows.push_back(note(text(tr, "brain.cli_not_anthropic", {{"tool", TOOL}})));

    const auto offered_list = offered_accounts();
    const auto in_use = config();
    const auto at = std::find(offered_list.begin(), offered_list.end(), in_use);
    const bool listed = at != offered_list.end();
    auto options = account_controls(tr);
    // The entry for another folder goes last, behind the accounts, which keeps their positions
    // equal to those in offered_list.
    options.push_back(text(tr, "brain.account_other"));
    // With two accounts offered there are three options, and index 2 is the entry for another
    // folder. It is selected when the folder in use is not in the list, or when other_folder_ is
    // set although it is.
    const std::size_t selected = listed && !other_folder_
                                     ? static_cast<std::size_t>(at - offered_list.begin())
                                     : options.size() - 1;
    rows.push_back(pick(selected, text(tr, "brain.account", {{"tool", TOOL}}), std::move(options),
                        text(tr, "brain.account_about", {{"tool", TOOL}}), "claude_account"));
    // The folder field belongs to that last entry and appears only when it is selected.
    if (!listed || other_folder_) {
        std::string about;
        // Here the last entry is chosen but no other folder is in use, so the sentence names the
        // account that applies meanwhile. The other branch may dereference in_use, since it is
        // reached only with a value.
        if (!in_use || listed) {
            about = text(tr, "brain.config_empty", {{"account", account_name(in_use, tr)}});
        } else {
            const std::string shown = tilde(*in_use, home);
            // A folder that is gone is reported before any status, because what told_ holds for it
            // would no longer mean anything.
            if (!is_folder(*in_use)) {
                about = text(tr, "brain.config_missing", {{"path", shown}});
            } else {
                const auto entry = std::find_if(told_.begin(), told_.end(),
                                                [&](const auto& t) { return t.first == in_use; });
                // A folder without an entry in told_ gets state 3. If told_words has nothing to
                // say about it, the sentence gives the path alone.
                const Told status =
                    entry != told_.end() ? entry->second : Told{3, model::Plan::Unknown};
                if (const auto is = told_words(status, tr))
                    about = text(tr, "brain.config_chosen_is", {{"path", shown}, {"is", *is}});
                else
                    about = text(tr, "brain.config_chosen", {{"path", shown}});
            }
        }
        // Left empty while the folder in use is one of the listed accounts, since that path was
        // not typed here; otherwise it shows the stored text.
        rows.push_back(trimmed(control::Field{text(tr, "brain.config", {{"tool", TOOL}}),
                                              listed ? std::string() : prefs_.claude_config,
                                              text(tr, "brain.config_hint"), std::move(about),
                                              ControlKey{"claude_config", 0}, 0, 1}));
    }
    return rows;
}

ui::Section Brain::section_voice(const i18n::Tr& tr) const {
    const OwnVoice* own = own_voice(tr);
    // `on` and `written` are separate: the user's own voice can be switched on without a text, and
    // a text can remain while it is switched off. The flair's sentence changes only when both are
    // true.
    const bool on = own != nullptr && own->on;
    const bool written = own != nullptr && !base::trim(own->text).empty();
    std::vector<ui::Control> rows;
    rows.push_back(pick(static_cast<std::size_t>(prefs_.flair), text(tr, "brain.flair"),
                        {text(tr, "brain.flair_discreet"), text(tr, "brain.flair_marked")},
                        text(tr, on && written ? "brain.flair_about_own" : "brain.flair_about"),
                        "flair", 2));
    rows.push_back(toggle(text(tr, "brain.voice_own"), std::nullopt, "voice_own", on));
    if (on) {
        std::string shown;
        if (written) {
            shown = own->text;
        } else {
            // Nothing written yet: the field starts with the built-in voice, as text to change.
            // `own` is cleared on this copy, so that the words come from the built-in persona
            // alone.
            prompt::Persona builtin = persona(tr);
            builtin.own.reset();
            shown = prompt::voice_shown(builtin);
        }
        rows.push_back(trimmed(control::Field{text(tr, "brain.voice_text"),
                                              std::move(shown),
                                              {},
                                              text(tr, "brain.voice_rules"),
                                              ControlKey{"voice_text", 0},
                                              3000,
                                              10}));
        // Going back makes sense only once there is a text of the user's own to leave.
        if (written)
            rows.push_back(button(text(tr, "brain.voice_back"), "voice_text_back"));
    }
    return section(text(tr, "brain.voice_title"), Page::Mind, std::move(rows));
}

ui::Section Brain::section_remarks(const i18n::Tr& tr) const {
    // Placed on the Character page, unlike the other brain settings, which is why it carries the
    // brain's title there. The choice shown is remarks_used(), the value in effect.
    return section(text(tr, "brain.title"), Page::Character,
                   {pick(static_cast<std::size_t>(prefs_.remarks_used()), text(tr, "brain.remarks"),
                         {text(tr, "brain.remarks_off"), text(tr, "brain.remarks_sometimes"),
                          text(tr, "brain.remarks_always")},
                         text(tr, prefs_.engine == EngineKind::Claude ? "brain.remarks_about_cli"
                                                                      : "brain.remarks_about"),
                         "remarks")});
}

std::vector<ui::Section> Brain::section_memory(const i18n::Tr& tr) const {
    // Turned off with nothing stored, a single note is enough. If anything is left, the whole page
    // is shown, because the user must be able to read and erase it with the brain off.
    if (!prefs_.on && store_.items.empty() && store_.proposed.empty())
        return {section(text(tr, "brain.memory_title"), Page::Memory,
                        {note(text(tr, "brain.memory_off"))})};
    const std::uint64_t now = clock();
    // The count belongs to one day, numbered in whole days of 86400 seconds. When the stored day
    // is not today's, the count is out of date and reads as 0, without the store being changed.
    const std::uint32_t checks = store_.checks.day == now / 86400 ? store_.checks.count : 0;
    std::vector<ui::Control> memory;
    // Indexed by the value of Remember, as are the three options below, so the order has to be
    // ask, auto, never in both.
    static constexpr std::string_view about_keys[] = {
        "brain.remember_ask_about", "brain.remember_auto_about", "brain.remember_never_about"};
    memory.push_back(pick(static_cast<std::size_t>(prefs_.remember), text(tr, "brain.remember"),
                          {text(tr, "brain.remember_ask"), text(tr, "brain.remember_auto"),
                           text(tr, "brain.remember_never")},
                          text(tr, about_keys[static_cast<std::size_t>(prefs_.remember)]),
                          "remember"));
    const std::string check_count = std::to_string(checks);
    // An empty memory adds nothing to a question, so it gets a sentence without a word count. The
    // texts for `sent` and `most` are written out in both branches and have to change together.
    if (memory_chars_ == 0)
        memory.push_back(note(text(tr, "brain.memory_cost_none",
                                   {{"sent", "6"}, {"checks", check_count}, {"most", "4"}})));
    else
        memory.push_back(note(text(tr, "brain.memory_cost",
                                   {{"words", std::to_string((memory_chars_ + 5) / 6)},
                                    {"sent", "6"},
                                    {"checks", check_count},
                                    {"most", "4"}})));
    // Counts proposals as well as memories, since the page it leads to lists both.
    memory.push_back(control::Link{
        text(tr, "brain.memories",
             {{"count", std::to_string(store_.items.size() + store_.proposed.size())}}),
        text(tr, "brain.memories_about"), ui::link::Page{Page::Memories}, std::nullopt});

    const auto words = when_words(tr);
    std::vector<ui::Control> list;
    // Proposals come first, as they wait for a decision. The id in each key tells which one is
    // kept or dropped; a position would go wrong once the list changes.
    for (const auto& proposal : store_.proposed) {
        list.push_back(note(
            text(tr, "brain.proposed",
                 {{"thing", proposal.text}, {"when", history::day(proposal.at, now, words)}})));
        list.push_back(control::Button{{},
                                       text(tr, "brain.proposed_keep"),
                                       std::nullopt,
                                       ControlKey{"mem_keep", proposal.id}});
        list.push_back(control::Button{{},
                                       text(tr, "brain.proposed_drop"),
                                       std::nullopt,
                                       ControlKey{"mem_keep_not", proposal.id}});
    }
    // Indexed by the value of the item's source, so a new source needs its key at the same place.
    static constexpr std::string_view source_keys[] = {
        "brain.source_asked", "brain.source_talk", "brain.source_written", "brain.source_earlier"};
    // Walked backwards, so the memory at the end of the store is at the top of the list.
    for (auto it = store_.items.rbegin(); it != store_.items.rend(); ++it) {
        // The memory being edited is shown as a field in its own place, without its note and its
        // buttons. When editing_ is empty it equals no id, and the whole list is shown as notes.
        if (editing_ == it->id) {
            list.push_back(trimmed(
                control::Field{text(tr, "brain.item_editing"), it->text,
                               text(tr, "brain.item_hint"), text(tr, "brain.item_editing_about"),
                               ControlKey{"mem_item", it->id}, memory::TEXT_CHARS, 2}));
            continue;
        }
        list.push_back(
            note(text(tr, "brain.item",
                      {{"thing", it->text},
                       {"source", text(tr, source_keys[static_cast<std::size_t>(it->source)])},
                       {"when", history::day(it->added, now, words)}})));
        list.push_back(control::Button{
            {}, text(tr, "brain.item_edit"), std::nullopt, ControlKey{"mem_edit", it->id}});
        list.push_back(control::Button{{},
                                       text(tr, "brain.item_forget"),
                                       std::nullopt,
                                       ControlKey{"mem_edit_forget", it->id}});
    }
    // Looks at the memories only, so this note can stand below proposals that are still open.
    if (store_.items.empty())
        list.push_back(note(text(tr, "brain.memory_empty")));
    // memory_note_, when set, is the key of a sentence that takes the place of the usual
    // explanation.
    list.push_back(control::Field{text(tr, "brain.memory_add"),
                                  {},
                                  text(tr, "brain.memory_hint"),
                                  text(tr, memory_note_ ? *memory_note_ : "brain.memory_add_about"),
                                  ControlKey{"mem_add", 0},
                                  memory::TEXT_CHARS,
                                  1});
    // Erasing takes two steps. The first press arms it, and then the note asks whether the user is
    // sure and a way out appears. It is offered for proposals alone too, since they are stored as
    // well.
    if (!store_.items.empty() || !store_.proposed.empty()) {
        list.push_back(note(text(tr, erase_armed_ ? "brain.forget_sure" : "brain.forget_about")));
        list.push_back(button(text(tr, "brain.forget"), "forget"));
        if (erase_armed_)
            list.push_back(button(text(tr, "brain.forget_not"), "forget_not"));
    }
    return {section(text(tr, "brain.memory_title"), Page::Memory, std::move(memory)),
            section(text(tr, "brain.memories_title"), Page::Memories, std::move(list))};
}

std::vector<ui::Section> Brain::section_talks(const i18n::Tr& tr) const {
    // Same rule as for the memory: past conversations keep the section in full while the brain is
    // off.
    if (!prefs_.on && book_.past.empty())
        return {section(text(tr, "brain.talks_title"), Page::Conversations,
                        {note(text(tr, "brain.talks_off"))})};
    std::vector<ui::Section> out;
    out.push_back(section(
        text(tr, "brain.talks_title"), Page::Conversations,
        {pick(static_cast<std::size_t>(prefs_.keep), text(tr, "brain.keep"),
              {text(tr, "brain.keep_week"), text(tr, "brain.keep_month"),
               text(tr, "brain.keep_always"), text(tr, "brain.keep_never")},
              text(tr, prefs_.keep == Keep::Never ? "brain.keep_never_about" : "brain.keep_about"),
              "keep"),
         pick(static_cast<std::size_t>(prefs_.fresh), text(tr, "brain.fresh"),
              {text(tr, "brain.fresh_half"), text(tr, "brain.fresh_day"),
               text(tr, "brain.fresh_never")},
              text(tr, "brain.fresh_about"), "fresh")}));
    // Also offered when only the current conversation has turns. The count covers past ones, so
    // the row then starts with the sentence for none.
    if (!book_.past.empty() || !book_.current.turns.empty()) {
        const std::size_t count = book_.past.size();
        // None and one have sentences of their own, so that only larger numbers are filled into
        // the plural.
        const std::string first =
            count == 0   ? text(tr, "brain.talks_none")
            : count == 1 ? text(tr, "brain.talks_one")
                         : text(tr, "brain.talks_many", {{"count", std::to_string(count)}});
        out.push_back(section(
            text(tr, "brain.forget_talks_title"), Page::Conversations,
            {control::Press{text(tr, "brain.forget_talks"), text(tr, "brain.forget_talks_button"),
                            first + " " + text(tr, "brain.forget_talks_about"),
                            ControlKey{"forget_talks", 0}}}));
    }
    return out;
}

ui::Section Brain::section_outgoing(const i18n::Tr& tr) const {
    std::vector<ui::Control> rows;
    // Being off is tested before the engine, because a choice stays in the settings while the
    // brain is off and would otherwise be described as in use.
    if (!prefs_.on) {
        rows.push_back(note(text(tr, "brain.sent_off")));
    } else if (!prefs_.engine_set) {
        rows.push_back(note(text(tr, "brain.sent_unset")));
    } else {
        switch (prefs_.engine) {
            case EngineKind::Claude:
                rows.push_back(note(text(tr, "brain.sent_cli", {{"tool", TOOL}})));
                break;
            case EngineKind::Codex:
                rows.push_back(note(text(tr, "brain.sent_off")));
                break;
            case EngineKind::Api:
                // Names the address in effect, so a custom server is shown as it is used.
                rows.push_back(note(text(tr, "brain.sent_api", {{"url", prefs_.api_base()}})));
                break;
            case EngineKind::Local: {
                const std::string base = prefs_.local_base();
                const auto address = openai::check_keyless(base);
                // Only an address that passes the check and lies on this machine is described as
                // local. One that fails the check gets the sentence for sending, so a doubtful
                // address is not called private.
                rows.push_back(
                    note(text(tr, address && address->here ? "brain.sent_local" : "brain.sent_api",
                              {{"url", base}})));
                // An extra line for a server elsewhere without https: the questions then cross the
                // network in clear.
                if (address && !address->here && !address->https)
                    rows.push_back(note(text(tr, "brain.local_plain", {{"url", base}})));
                break;
            }
        }
    }
    // The search setting keeps its value when the engine changes, so the switch alone does not
    // decide. The sentence appears only for the engines whose rows in sections_brain include that
    // switch.
    if (prefs_.on && prefs_.engine_set && prefs_.search &&
        (prefs_.engine == EngineKind::Claude ||
         (prefs_.engine == EngineKind::Api && prefs_.api_preset == ApiPreset::Anthropic)))
        rows.push_back(note(text(tr, "brain.sent_search")));
    // Closes the section in each case, whether the brain is on or off and whichever engine is
    // chosen.
    rows.push_back(note(text(tr, "brain.sent_never")));
    return section(text(tr, "brain.privacy_title"), Page::Outgoing, std::move(rows));
}

}  // namespace quenlo::modules::brain
