// The voice renderers of the prompt: a built-in voice for the system text
// (always English, with French examples for French users), with the two
// style sentences, and as the settings show it in the user's language.

#include <fmt/format.h>

#include <vector>

#include "modules/brain/prompt.hpp"

namespace quenlo::modules::brain::prompt {

namespace {

// French typography puts a space before a colon or semicolon and inside «»; this one doesn't
// break, so a mark can't wrap onto a line of its own.
constexpr std::string_view NBSP = "\u00a0";

// What a flair selects: the heading over the examples in both languages, the situations to quote
// in order, and whether the voice's discreet sentence is added.
struct Chosen {
    std::string_view label_en;
    std::string_view label_fr;
    std::vector<std::string_view> ids;
    bool discreet = false;
};

// Discreet quotes four situations, any other flair all eight. Each id is looked up later by
// `examples_of`, so one added here needs both a situation and an example in the voice to show up.
Chosen chosen(Flair flair) {
    if (flair == Flair::Discreet)
        return {"Like this, but plainer still",
                "Comme ceci, mais plus simplement encore",
                {"S2", "S3", "S4", "S6"},
                true};
    return {"Like this", "Comme ceci", {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"}, false};
}

std::string joined(std::span<const std::string_view> texts, std::string_view separator) {
    return fmt::format("{}", fmt::join(texts, separator));
}

// Any address other than Vous gets the tu form; outside French the address plays no part.
std::string_view answer_of(const voice::Example& example, const Persona& persona) {
    if (persona.lang != i18n::Lang::Fr)
        return example.en;
    return persona.address == i18n::Address::Vous ? example.fr_vous : example.fr_tu;
}

}  // namespace

// The pointers lead into the shared situation table and into `voice` itself, so the result must
// not outlive the voice passed in.
std::optional<std::pair<const voice::Situation*, const voice::Example*>> examples_of(
    const voice::Voice& voice, std::string_view id) {
    // Ids are exactly two characters, such as "S4"; a longer one like "S10" would be turned down
    // here before any lookup.
    if (id.size() != 2)
        return std::nullopt;
    const voice::Situation* situation = nullptr;
    // No early exit: if two situations shared an id the last would win, while the examples below
    // stop at the first match.
    for (const auto& candidate : voice::SITUATIONS)
        if (candidate.id == id)
            situation = &candidate;
    if (situation == nullptr)
        return std::nullopt;
    for (const auto& example : voice.examples)
        if (example.id == id)
            return std::pair{situation, &example};
    return std::nullopt;
}

std::string voice_part(const Persona& persona) {
    // `voice` must not be null. `own` is not read here, so this always renders the built-in voice.
    const voice::Voice& v = *persona.voice;
    const bool french = persona.lang == i18n::Lang::Fr;
    const std::string words =
        french ? fmt::format("{} In French: {}.", v.words, v.words_fr) : std::string(v.words);
    const Chosen pick = chosen(persona.flair);
    std::string lines;
    for (const auto id : pick.ids) {
        const auto found = examples_of(v, id);
        // A situation the voice has no example for is left out without a trace.
        if (!found)
            continue;
        const auto question = french ? found->first->question_fr : found->first->question_en;
        // Each entry brings its own leading newline, so the list follows the colon that ends the
        // template directly and an empty list leaves no blank line.
        lines += fmt::format("\n- To \"{}\": \"{}\"", question, answer_of(*found->second, persona));
    }
    // The leading space separates it from the full stop after the bad news; without the discreet
    // flair nothing is added.
    const std::string discreet = pick.discreet ? fmt::format(" {}", v.discreet) : std::string();
    // The placeholders are filled by position, so the arguments must keep the order of the
    // sentences. The heading stays English even when the quoted examples are French.
    return fmt::format(
        "You are {}, {}, who lives on the user's computer desktop.\n\nYour voice: {} Words you "
        "like: {} Never: {}. Good news: {}. Bad news: {}.{}\n\n{} (the tone only: never reuse "
        "these lines as they are, never take their facts for the user's):{}",
        persona.name, v.what, v.style, words, joined(v.never, "; "), v.good_news, v.bad_news,
        discreet, pick.label_en, lines);
}

std::string voice_text(const Persona& persona) {
    return fmt::format(
        "{}\n\nKeep answers short: one to three sentences unless asked for more. No emoji, ever. "
        "No catchphrase or pet word in every answer. No sounds or actions written out (*sips*, "
        "rawr). No markdown headings, no lists unless they help.",
        voice_part(persona));
}

// Outside French this is the very text the engine gets. The French is a separate wording of
// `voice_part` plus the style sentences, so a change to either must be carried over here by hand.
std::string voice_shown(const Persona& persona) {
    if (persona.lang != i18n::Lang::Fr)
        return voice_text(persona);
    const voice::Voice& v = *persona.voice;
    const Chosen pick = chosen(persona.flair);
    std::string lines;
    for (const auto id : pick.ids) {
        const auto found = examples_of(v, id);
        if (!found)
            continue;
        // Numbered placeholders let {0}, the no-break space, repeat; fmt refuses to mix them with
        // plain {}.
        lines += fmt::format("\n- À «{0}{1}{0}»{0}: «{0}{2}{0}»", NBSP, found->first->question_fr,
                             answer_of(*found->second, persona));
    }
    const std::string discreet = pick.discreet ? fmt::format(" {}", v.fr_discreet) : std::string();
    return fmt::format(
        "Tu es {1}, {2}, qui vit sur le bureau de l’ordinateur de l’utilisateur.\n\nTa voix{0}: "
        "{3} Les mots que tu aimes{0}: {4} Jamais{0}: {5}. Bonne nouvelle{0}: {6}. Mauvaise "
        "nouvelle{0}: {7}.{8}\n\n{9} (le ton seulement{0}: ne reprends jamais ces répliques "
        "telles quelles, ne prends jamais leurs faits pour ceux de l’utilisateur){0}:{10}\n\n"
        "Réponds court{0}: une à trois phrases, sauf si on t’en demande plus. Jamais d’emoji. "
        "Pas de tic de langage ni de mot fétiche à chaque réponse. Pas de bruits ni de gestes "
        "écrits (*sirote*, grr). Pas de titres markdown, pas de listes sauf si elles aident.",
        NBSP, persona.name, v.fr_what, v.fr_style, v.fr_words, joined(v.fr_never, "\u00a0; "),
        v.fr_good_news, v.fr_bad_news, discreet, pick.label_fr, lines);
}

}  // namespace quenlo::modules::brain::prompt
