/*
 * Turns an English failure reason into French by matching its words: first as a whole phrase, then
 * by connecting words that join a head to a further reason, then by a few fixed beginnings and
 * endings. Compound reasons are translated piece by piece, since french() calls itself on what
 * follows the connecting words. Text that matches nothing comes back unchanged. Matching is exact,
 * so the English in the tables must keep the very wording of the code that gives the reasons.
 */
#include "base/i18n/reasons.hpp"

#include <cerrno>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/files.hpp"
#include "base/i18n.hpp"

namespace quenlo::i18n::reasons {

namespace {

// The C library's error texts, by their number: their English words are
// the library's own (`base::reason_of_errno`), whatever its version says.
constexpr std::pair<int, std::string_view> SYSTEM[] = {
    {ENOSPC, "plus de place sur le disque"},
    {EDQUOT, "quota de disque dépassé"},
    {EACCES, "accès refusé"},
    {EPERM, "opération non permise"},
    {EROFS, "système de fichiers en lecture seule"},
    {EIO, "erreur d’entrée-sortie"},
    {ENOENT, "fichier ou dossier introuvable"},
    {EEXIST, "le fichier existe déjà"},
    {ENOTDIR, "ce n’est pas un dossier"},
    {EISDIR, "c’est un dossier"},
    {ENOTEMPTY, "le dossier n’est pas vide"},
    {EMFILE, "trop de fichiers ouverts"},
    {ENFILE, "trop de fichiers ouverts sur cet ordinateur"},
    {ENAMETOOLONG, "nom de fichier trop long"},
    {ELOOP, "trop de liens symboliques à suivre"},
    {EXDEV, "lien impossible d’un disque à l’autre"},
    {EFBIG, "fichier trop grand"},
    {ENOMEM, "mémoire insuffisante"},
    {EBUSY, "périphérique ou ressource occupés"},
    {ETXTBSY, "fichier occupé"},
    {EAGAIN, "ressource momentanément indisponible"},
    {EINTR, "appel interrompu"},
    {EINVAL, "argument invalide"},
    {ESTALE, "fichier réseau périmé"},
    {ENODEV, "périphérique introuvable"},
    {ENXIO, "périphérique ou adresse introuvable"},
    {EPIPE, "tube rompu"},
    {ECONNREFUSED, "connexion refusée"},
    {ETIMEDOUT, "délai de connexion dépassé"},
    {ENOTCONN, "pas de connexion"},
    {ECONNRESET, "connexion interrompue"},
    {EHOSTUNREACH, "hôte injoignable"},
    {ENETUNREACH, "réseau injoignable"},
};

// The program's own short reasons.
constexpr std::pair<std::string_view, std::string_view> OWN[] = {
    {"is a link", "c’est un lien"},
    {"not a regular file", "ce n’est pas un fichier ordinaire"},
    {"is a folder", "c’est un dossier"},
    {"file too large", "fichier trop grand"},
    {"larger than 64 MiB", "plus de 64 Mio"},
    {"not a JSON object", "ce n’est pas un objet JSON"},
    {"a text is not valid UTF-8", "un texte n’est pas en UTF-8 valide"},
    {"no free name to set the file aside", "aucun nom libre pour mettre le fichier de côté"},
    {"the file", "le fichier"},
};

// Reasons that carry another: "{file} cannot be saved: {why}".
struct Join {
    // Searched for inside the reason with its spaces and colon, so that what stands before and
    // after it is exactly the head and the tail.
    std::string_view en;
    std::string_view fr;
};
constexpr Join JOINS[] = {
    {" cannot be saved: ", " ne peut pas être enregistré\u00a0: "},
    {" cannot be read: ", " ne peut pas être lu\u00a0: "},
};

const std::unordered_map<std::string, std::string_view>& system_words() {
    static const std::unordered_map<std::string, std::string_view> words = [] {
        std::unordered_map<std::string, std::string_view> out;
        // emplace keeps the first entry for a key: if two codes share one English text, the one
        // higher in SYSTEM gives the French.
        for (const auto& [code, french] : SYSTEM)
            out.emplace(base::reason_of_errno(code), french);
        return out;
    }();
    return words;
}

std::optional<std::string_view> phrase(std::string_view reason) {
    for (const auto& [english, french] : OWN)
        if (reason == english)
            return french;
    const auto& system = system_words();
    if (const auto found = system.find(std::string(reason)); found != system.end())
        return found->second;
    return std::nullopt;
}

std::string french(std::string_view reason) {
    if (const auto known = phrase(reason))
        return std::string(*known);
    // The joins come before the fixed endings below. In "a.json cannot be saved: x is not a
    // folder" the ending belongs to the tail, and taking it first would leave "cannot be saved" in
    // English.
    for (const Join& join : JOINS) {
        const auto at = reason.find(join.en);
        if (at == std::string_view::npos)
            continue;
        // The head names a file, by its name or as "the file".
        const std::string_view head = reason.substr(0, at);
        // "the file cannot be read: is a link" has the known head "the file" and gives "le fichier
        // ne peut pas être lu : c’est un lien"; an unknown head such as "a.json" is kept as
        // written. The tail is shorter at each call, so the recursion ends.
        return std::string(phrase(head).value_or(head)) + std::string(join.fr) +
               french(reason.substr(at + join.en.size()));
    }
    // In "the sound settings do not fit: is a link" the middle is found at 9, so the name is the 5
    // characters from offset 4, "sound"; it stays untranslated, while the tail goes through
    // french() again.
    constexpr std::string_view the = "the ";
    constexpr std::string_view misfit = " settings do not fit: ";
    if (reason.starts_with(the))
        if (const auto at = reason.find(misfit); at != std::string_view::npos)
            return "les réglages «\u00a0" +
                   std::string(reason.substr(the.size(), at - the.size())) +
                   "\u00a0» ne conviennent pas\u00a0: " + french(reason.substr(at + misfit.size()));
    constexpr std::string_view not_folder = " is not a folder";
    if (reason.ends_with(not_folder))
        return std::string(reason.substr(0, reason.size() - not_folder.size())) +
               " n’est pas un dossier";
    constexpr std::string_view twice = "duplicate field ";
    if (reason.starts_with(twice))
        return "champ " + std::string(reason.substr(twice.size())) + " en double";
    return std::string(reason);
}

}  // namespace

std::string said(Lang lang, std::string_view reason) {
    return lang == Lang::Fr ? french(reason) : std::string(reason);
}

}  // namespace quenlo::i18n::reasons
