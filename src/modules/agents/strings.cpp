/*
 * Holds the wording of the agents module in English and French and hands both lists over through
 * `Agents::strings`. Each entry pairs a key with a text, and the text may hold named slots in
 * braces that are filled in when it is shown. The two lists carry the same keys in the same order,
 * so an entry added, renamed or removed in one needs the same change in the other.
 */
#include "modules/agents/agents.hpp"

namespace quenlo::modules::agents {

namespace {

// The slot names are a contract with the code that fills them: renaming {n}, {ago} or {pct} here
// alone would break the match. Some texts are made to go inside others. "last reply {ago}" takes a
// whole phrase such as "3 h ago", and {pct} stands without a percent sign, so its value has to
// bring one, as `agents.percent` does. One session has a text of its own because the plural
// "sessions" would read wrongly with 1. Long texts are split into adjacent literals that the
// compiler joins, so the space at the end of a piece is part of the sentence.
constexpr i18n::Pair en[] = {
    {"agents.title", "Coding agents"},
    {"agents.on", "Follow the coding agents"},
    {"agents.on_about",
     "{name} reads the logs Claude Code and Codex keep on this computer to count tokens, "
     "sessions and quotas. Their files are only read, never changed, and their sign-in files are "
     "never opened."},
    {"agents.claude", "Claude Code"},
    {"agents.claude_of", "Claude Code · {account}"},
    {"agents.codex", "Codex"},
    {"agents.claude_about", "Tokens, sessions and the last reply of Claude Code."},
    {"agents.codex_about", "Tokens, sessions and the quotas of Codex."},
    {"agents.folder", "Folder"},
    {"agents.none_found", "Neither Claude Code nor Codex has files on this computer yet."},
    {"agents.not_found", "Not on this computer"},
    {"agents.no_claude", "Claude Code keeps no files on this computer yet."},
    {"agents.quota_unknown", "Quota not known yet."},
    {"agents.quota_unknown_claude", "Quota not known: Claude Code’s logs do not hold it."},
    {"agents.no_codex", "Codex keeps no files on this computer yet."},
    {"agents.tokens", "{n} tokens"},
    {"agents.quiet_today", "Quiet today"},
    {"agents.no_reply", "No reply yet"},
    {"agents.sessions_note", "{n} sessions today · last reply {ago}"},
    {"agents.session_note", "1 session today · last reply {ago}"},
    {"agents.window_note", "{window}: {pct}"},
    {"agents.percent", "{n}%"},
    {"agents.ago_now", "just now"},
    {"agents.ago_minutes", "{n} min ago"},
    {"agents.ago_hours", "{n} h ago"},
    {"agents.ago_days", "{n} days ago"},
    {"agents.resets_minutes", "Resets in {n} min"},
    {"agents.resets_hours", "Resets in {h} h {m} min"},
    {"agents.resets_days", "Resets in {n} days"},
    {"agents.quota", "Quota"},
    {"agents.window_5h", "5-hour window"},
    {"agents.window_week", "Week"},
    {"agents.pace_note", "The mark shows how much of each window’s time has gone by."},
    {"agents.fact_today", "Today"},
    {"agents.fact_in_out", "In / out"},
    {"agents.fact_cache", "Cache"},
    {"agents.cache", "{read} read, {write} written"},
    {"agents.fact_sessions", "Sessions today"},
    {"agents.fact_last", "Last reply"},
    {"agents.fact_model", "Model"},
    {"agents.fact_block", "Five hours of use end at"},
    {"agents.week", "Last 7 days"},
    {"agents.week_caption", "Tokens per day"},
    {"agents.week_spoken", "Tokens per day over the last 7 days, {n} today"},
    {"agents.glance", "Your coding agents have used {pct} of their quota. I’m keeping count."},
    {"agents.unreadable",
     "The coding agents’ settings could not be read, so the defaults apply ({why})."},
    {"agents.unsaved", "The coding agents’ settings could not be saved ({why})."},
};

constexpr i18n::Pair fr[] = {
    {"agents.title", "Agents de code"},
    {"agents.on", "Suivre les agents de code"},
    {"agents.on_about",
     "{name} lit les journaux que Claude Code et Codex tiennent sur cet ordinateur pour compter "
     "jetons, sessions et quotas. Leurs fichiers sont seulement lus, jamais modifiés, et leurs "
     "fichiers de connexion ne sont jamais ouverts."},
    {"agents.claude", "Claude Code"},
    {"agents.claude_of", "Claude Code · {account}"},
    {"agents.codex", "Codex"},
    {"agents.claude_about", "Les jetons, les sessions et la dernière réponse de Claude Code."},
    {"agents.codex_about", "Les jetons, les sessions et les quotas de Codex."},
    {"agents.folder", "Dossier"},
    {"agents.none_found", "Ni Claude Code ni Codex n’ont encore de fichiers sur cet ordinateur."},
    {"agents.not_found", "Absent de cet ordinateur"},
    {"agents.no_claude", "Claude Code n’a encore aucun fichier sur cet ordinateur."},
    {"agents.quota_unknown", "Quota pas encore connu."},
    {"agents.quota_unknown_claude",
     "Quota inconnu : les journaux de Claude Code ne le donnent pas."},
    {"agents.no_codex", "Codex n’a encore aucun fichier sur cet ordinateur."},
    {"agents.tokens", "{n}\u00a0jetons"},
    {"agents.quiet_today", "Calme aujourd’hui"},
    {"agents.no_reply", "Pas encore de réponse"},
    {"agents.sessions_note", "{n}\u00a0sessions aujourd’hui · dernière réponse {ago}"},
    {"agents.session_note", "1\u00a0session aujourd’hui · dernière réponse {ago}"},
    {"agents.window_note", "{window}\u00a0: {pct}"},
    {"agents.percent", "{n}\u00a0%"},
    {"agents.ago_now", "à l’instant"},
    {"agents.ago_minutes", "il y a {n}\u00a0min"},
    {"agents.ago_hours", "il y a {n}\u00a0h"},
    {"agents.ago_days", "il y a {n}\u00a0jours"},
    {"agents.resets_minutes", "Repart à zéro dans {n}\u00a0min"},
    {"agents.resets_hours", "Repart à zéro dans {h}\u00a0h {m}\u00a0min"},
    {"agents.resets_days", "Repart à zéro dans {n}\u00a0jours"},
    {"agents.quota", "Quota"},
    {"agents.window_5h", "Fenêtre de 5\u00a0heures"},
    {"agents.window_week", "Semaine"},
    {"agents.pace_note", "Le repère montre la part du temps de chaque fenêtre déjà passée."},
    {"agents.fact_today", "Aujourd’hui"},
    {"agents.fact_in_out", "Entrée / sortie"},
    {"agents.fact_cache", "Cache"},
    {"agents.cache", "{read} lus, {write} écrits"},
    {"agents.fact_sessions", "Sessions aujourd’hui"},
    {"agents.fact_last", "Dernière réponse"},
    {"agents.fact_model", "Modèle"},
    {"agents.fact_block", "Les cinq heures d’usage finissent à"},
    {"agents.week", "7 derniers jours"},
    {"agents.week_caption", "Jetons par jour"},
    {"agents.week_spoken", "Jetons par jour sur les 7 derniers jours, {n} aujourd’hui"},
    {"agents.glance", "Vos agents de code ont utilisé {pct} de leur quota. Je tiens les comptes."},
    {"agents.unreadable",
     "Les réglages des agents de code n’ont pas pu être lus\u00a0; les valeurs par défaut "
     "s’appliquent ({why})."},
    {"agents.unsaved", "Les réglages des agents de code n’ont pas pu être enregistrés ({why})."},
};

}  // namespace

// Both arrays are constants at namespace scope and live as long as the program, so the result
// stays valid after the return whether it refers to them or copies them. English comes first and
// French second; the position tells the two apart here, as the pairs themselves do not name their
// language.
i18n::Strings Agents::strings() const {
    return i18n::Strings{en, fr};
}

}  // namespace quenlo::modules::agents
