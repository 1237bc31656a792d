/*
 * Turns an engine's raw error text into one sentence for the person, in two steps joined only by a
 * Failure value. `of` lowers the text and takes the first rule whose phrases it holds, so the
 * order of the rules decides a message that fits several. `sentence` then asks `key_of` for a text
 * key and has the places in that text filled in. The wording sits in two tables, English and
 * French, which share their keys and are handed out as spans. Nothing is kept between calls.
 */
#include "modules/brain/trouble.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <initializer_list>

#include "base/text.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::modules::brain::trouble {

namespace {

namespace chars = module::talk::chars;

// Lowers one code point at a time with ICU's simple mapping, which ignores the locale: "LOGIN"
// becomes "login" even on a Turkish system. The reserved size is only a first guess, since a
// lower-case letter can take more bytes than its capital: U+023A has two, its lower case U+2C65
// three.
std::string lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const chars::Char c : chars::decode(text))
        base::append_utf8(out, static_cast<std::uint32_t>(u_tolower(static_cast<UChar32>(c.cp))));
    return out;
}

// Plain substring search, so phrases must be written in lower case to match text that went through
// `lower`. An empty list gives false, while an empty phrase would match everything.
bool holds_any(std::string_view text, std::initializer_list<std::string_view> phrases) {
    return std::any_of(phrases.begin(), phrases.end(), [&](std::string_view phrase) {
        return text.find(phrase) != std::string_view::npos;
    });
}

// Holds the 17 keys that `key_of` can return; a key renamed here must be renamed there and in
// `fr`. The "three searches" and "1 MiB" are fixed words rather than filled places, so a change to
// either limit needs an edit in both tables.
constexpr i18n::Pair en[] = {
    {"brain.trouble_offline",
     "I can't reach {server} right now: this computer seems to be offline. Ask me again once "
     "it's back!"},
    {"brain.trouble_not_running",
     "{server} isn't answering on this computer. Open it (or start its server), then ask me "
     "again!"},
    {"brain.trouble_ollama_closed",
     "Ollama isn't answering, so my local model can't either: it is most likely closed. Open it "
     "(AI › Brain shows how), then ask me again!"},
    {"brain.trouble_ollama_absent",
     "I can't find Ollama, the free app my local model runs in, on this computer. AI › Brain "
     "shows how to get it, step by step."},
    {"brain.trouble_key",
     "The API key was turned down. Paste a fresh one in AI › Brain, and off we go."},
    {"brain.trouble_quota",
     "We've reached the API's limit for now. It comes back with time, or you can raise it on the "
     "provider's site."},
    {"brain.trouble_quota_plan",
     "Claude Code says its usage limit is reached for now. It comes back with time, and I'll be "
     "right here!"},
    {"brain.trouble_busy", "The model is very busy just now. Ask me again in a minute?"},
    {"brain.trouble_model",
     "The server doesn't know the model “{model}”. Check its name in AI › Brain."},
    {"brain.trouble_ollama_model",
     "Ollama is running, but it hasn't downloaded the model “{model}” yet. AI › Brain can "
     "download it in one click."},
    {"brain.trouble_sign_in",
     "Claude Code wants you to sign in first: open a terminal, type claude and log in, then ask "
     "me again."},
    {"brain.trouble_slow", "That one took too long, so I let it go. A shorter question, maybe?"},
    {"brain.trouble_search_capped",
     "I stopped after three searches without an answer. A narrower question, maybe?"},
    {"brain.trouble_silent", "{server} gave me no answer that time. Ask me again?"},
    {"brain.trouble_gone",
     "{server} is no longer where I found it. I'm looking again: ask me in a moment!"},
    {"brain.trouble_oversized",
     "{server} sent more than I can read in one go (over 1 MiB before any answer), so I let it "
     "go. Ask me again?"},
    {"brain.trouble_other", "Something got in the way ({why}). Ask me again?"},
};

constexpr i18n::Pair fr[] = {
    {"brain.trouble_offline",
     "Je n’arrive pas à joindre {server} pour l’instant\u00a0: cet ordinateur semble hors "
     "ligne. Redemandez-moi dès que la connexion revient\u00a0!"},
    {"brain.trouble_not_running",
     "{server} ne répond pas sur cet ordinateur. Ouvrez-le (ou lancez son serveur), puis "
     "redemandez-moi\u00a0!"},
    {"brain.trouble_ollama_closed",
     "Ollama ne répond pas, donc mon modèle local non plus\u00a0: il est sans doute fermé. "
     "Ouvrez-le (IA › Cerveau montre comment), puis redemandez-moi\u00a0!"},
    {"brain.trouble_ollama_absent",
     "Je ne trouve pas Ollama, l’app gratuite où tourne mon modèle local, sur cet ordinateur. "
     "IA › Cerveau vous montre comment l’obtenir, pas à pas."},
    {"brain.trouble_key",
     "La clé d’API a été refusée. Collez-en une nouvelle dans IA › Cerveau, et c’est reparti."},
    {"brain.trouble_quota",
     "Nous avons atteint la limite de l’API pour l’instant. Elle revient avec le temps, ou vous "
     "pouvez la relever sur le site du fournisseur."},
    {"brain.trouble_quota_plan",
     "Claude Code dit que sa limite d’utilisation est atteinte pour l’instant. Elle revient avec "
     "le temps, et je serai là\u00a0!"},
    {"brain.trouble_busy",
     "Le modèle est très occupé en ce moment. Redemandez-moi dans une minute\u00a0?"},
    {"brain.trouble_model",
     "Le serveur ne connaît pas le modèle «\u00a0{model}\u00a0». Vérifiez son nom dans IA › "
     "Cerveau."},
    {"brain.trouble_ollama_model",
     "Ollama tourne, mais il n’a pas encore téléchargé le modèle «\u00a0{model}\u00a0». IA › "
     "Cerveau peut le télécharger en un clic."},
    {"brain.trouble_sign_in",
     "Claude Code veut d’abord que vous vous connectiez\u00a0: ouvrez un terminal, tapez claude "
     "et connectez-vous, puis redemandez-moi."},
    {"brain.trouble_slow",
     "Celle-là a pris trop de temps, alors j’ai laissé tomber. Une question plus courte, "
     "peut-être\u00a0?"},
    {"brain.trouble_search_capped",
     "Je me suis arrêté après trois recherches sans réponse. Une question plus précise, "
     "peut-être\u00a0?"},
    {"brain.trouble_silent", "{server} ne m’a rien répondu cette fois. Redemandez-moi\u00a0?"},
    {"brain.trouble_gone",
     "{server} n’est plus là où je l’avais trouvé. Je cherche à nouveau\u00a0: redemandez-moi "
     "dans un instant\u00a0!"},
    {"brain.trouble_oversized",
     "{server} m’a envoyé plus que je ne peux lire d’un coup (plus de 1\u00a0Mio avant toute "
     "réponse), alors j’ai laissé tomber. Redemandez-moi\u00a0?"},
    {"brain.trouble_other", "Quelque chose a gêné ({why}). Redemandez-moi\u00a0?"},
};

}  // namespace

// `server` matters for one rule only, the refused connection; the other rules look at the text
// alone.
Failure of(std::string_view error, Server server) {
    // Markers are compared whole and before the phrases. None of them holds a phrase from the
    // rules below, so one that slipped past would end as Other and be shown to the person as the
    // reason.
    if (error == SEARCHES)
        return {Trouble::SearchCapped, {}};
    if (error == SILENT)
        return {Trouble::Silent, {}};
    if (error == OVERSIZED)
        return {Trouble::Oversized, {}};
    const std::string text = lower(error);
    auto has = [&](std::initializer_list<std::string_view> phrases) {
        return holds_any(text, phrases);
    };
    // The closing bracket is part of the phrase: "(os error 2)" matches, "(os error 22)" does not.
    // The curl codes further down are closed the same way.
    if (has({"no such file or directory", "os error 2)"}))
        return {Trouble::Gone, {}};
    // Stands before the connection rules because a curl timeout can also say "failed to connect":
    // "curl: (28) Failed to connect" is Slow here and would otherwise be Offline.
    if (has({"took too long", "timed out", "curl: (28)"}))
        return {Trouble::Slow, {}};
    // Tested before the key rule, so an "authentication_error" that also speaks of an "oauth
    // token" asks for a login and not for a new key.
    if (has({"/login", "not logged in", "please log in"}) ||
        has({"please run claude", "oauth token", "invalid bearer"})) {
        return {Trouble::SignIn, {}};
    }
    // "connect ETIMEDOUT" lands here and not in Slow, since "etimedout" has no space and so does
    // not hold "timed out".
    if (has({"curl: (6)", "could not resolve host", "network is unreachable", "no route to host",
             "curl: (35)", "curl: (56)", "internet connection appears to be offline",
             "connection reset", "connection error", "fetch failed", "enotfound", "eai_again",
             "etimedout"}) ||
        has({"econnreset", "socket hang up", "network error"})) {
        return {Trouble::Offline, {}};
    }
    if (has({"curl: (7)", "failed to connect", "connection refused", "couldn't connect",
             "econnrefused"})) {
        // "curl: (7)" from a server on this computer gives NotRunning; the same text from a remote
        // one gives Offline.
        return {server == Server::Here ? Trouble::NotRunning : Trouble::Offline, {}};
    }
    // "curl: (22) The requested URL returned error: 429" passes the rules above and stops here.
    if (has({"usage limit", "rate limit", "rate_limit", "quota", "credit balance",
             "insufficient_quota", "too many requests", "error: 429"}) ||
        has({"limit reached", "billing"})) {
        return {Trouble::Quota, {}};
    }
    if (has({"invalid x-api-key", "incorrect api key", "invalid api key", "invalid_api_key",
             "authentication_error", "authentication failed"}) ||
        has({"unauthorized", "permission_error", "error: 401", "error: 403",
             "no longer in the keyring"})) {
        return {Trouble::Key, {}};
    }
    // The first half takes two separate phrases because the model's name often stands between
    // them, as in "model 'abc' not found".
    if ((has({"model"}) && has({"not found", "not exist"})) ||
        has({"model_not_found", "model not found", "does not exist", "unknown model",
             "no such model", "not_found_error", "error: 404"})) {
        return {Trouble::Model, {}};
    }
    // A plain 500 from a server is its own fault, told in its own words:
    // only one that says it is overloaded is busy.
    const bool server_fault = text.starts_with("http 500:") && !has({"overloaded"});
    // "HTTP 500: Internal Server Error" skips this rule and ends as Other with its own words;
    // "HTTP 500: overloaded" is Busy, and so is curl's "error: 500", which does not start with
    // "http 500:".
    if (!server_fault && has({"overloaded", "error: 500", "error: 502", "error: 503", "error: 529",
                              "service unavailable", "bad gateway", "internal server error"})) {
        return {Trouble::Busy, {}};
    }
    // Takes the original text, not the lowered one, so the person reads the reason with its
    // capitals.
    return {Trouble::Other, short_reason(error)};
}

// "\ncurl: (22) Bad reply.\n" gives "(22) Bad reply". Text that is empty or blank throughout gives
// an empty string.
std::string short_reason(std::string_view error) {
    std::string_view first;
    for (const std::string_view line : chars::lines(error)) {
        const std::string_view trimmed = chars::trim(line);
        if (!trimmed.empty()) {
            first = trimmed;
            break;
        }
    }
    constexpr std::string_view curl = "curl: ";
    if (first.starts_with(curl))
        first.remove_prefix(curl.size());
    first = chars::first(first, 120);
    // Runs after the cut, so a full stop left at the end by the cut goes too. The sentence puts
    // the reason in brackets followed by its own full stop. The empty check guards `back()` when
    // the text is nothing but dots.
    while (!first.empty() && first.back() == '.')
        first.remove_suffix(1);
    return std::string(first);
}

// Turns 13 kinds into 17 keys: NotRunning has three sentences, Quota and Model two each, and a
// refused key from the claude tool shares the SignIn one. `ollama_here` counts only for NotRunning
// met by Ollama.
std::string_view key_of(Trouble kind, Asker asker, bool ollama_here) {
    const bool tool = asker == Asker::ClaudeTool;
    const bool ollama = asker == Asker::Ollama;
    switch (kind) {
        case Trouble::Offline:
            return "brain.trouble_offline";
        case Trouble::NotRunning:
            if (ollama)
                return ollama_here ? "brain.trouble_ollama_closed" : "brain.trouble_ollama_absent";
            return "brain.trouble_not_running";
        case Trouble::Key:
            return tool ? "brain.trouble_sign_in" : "brain.trouble_key";
        case Trouble::Quota:
            return tool ? "brain.trouble_quota_plan" : "brain.trouble_quota";
        case Trouble::Busy:
            return "brain.trouble_busy";
        case Trouble::Model:
            return ollama ? "brain.trouble_ollama_model" : "brain.trouble_model";
        case Trouble::SignIn:
            return "brain.trouble_sign_in";
        case Trouble::Slow:
            return "brain.trouble_slow";
        case Trouble::SearchCapped:
            return "brain.trouble_search_capped";
        case Trouble::Silent:
            return "brain.trouble_silent";
        case Trouble::Gone:
            return "brain.trouble_gone";
        case Trouble::Oversized:
            return "brain.trouble_oversized";
        // Leaves the switch for the return below, which also catches a number outside the enum,
        // such as one read back from a stored byte.
        case Trouble::Other:
            break;
    }
    return "brain.trouble_other";
}

// All three values are passed whatever the kind, though a text may use none of them. {why} appears
// only in the text for Other, the one kind for which `of` sets a reason.
std::string sentence(const Failure& failure, Asker asker, bool ollama_here, std::string_view server,
                     std::string_view model, const i18n::Tr& tr) {
    // The model's name and the reason come from outside: a right-to-left one
    // goes in as an isolate of its own (`i18n::fill_places`).
    return tr.with(key_of(failure.kind, asker, ollama_here),
                   {{"server", server}, {"model", model}, {"why", failure.reason}});
}

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const i18n::Pair> texts_en() {
    return en;
}

std::span<const i18n::Pair> texts_fr() {
    return fr;
}

}  // namespace quenlo::modules::brain::trouble
