#include "base/i18n/informal.hpp"

#include <array>

namespace quenlo::i18n::informal {

namespace {

constexpr std::array TU{
    Pair{"brain.changed",
         "{module} a changé entre-temps, alors je n’y ai pas touché. Tu me redemandes\u00a0?"},
    Pair{"brain.err_cli_unsafe",
         "Je ne peux pas utiliser Claude Code sans le tenir à l’écart de tes propres réglages. "
         "Regarde dans Réglages › IA › Cerveau."},
    Pair{"brain.err_codex_gone",
         "Codex ne me sert plus de cerveau. Choisis-en un autre dans Réglages › IA › Cerveau."},
    Pair{"brain.err_config_missing",
         "Je ne trouve pas le dossier de réglages de Claude Code que tu as choisi. Vérifie-le dans "
         "Réglages › IA › Cerveau."},
    Pair{"brain.err_looking",
         "Je cherche encore Claude Code sur cet ordinateur. Redemande-moi dans un instant\u00a0!"},
    Pair{"brain.err_no_cli",
         "Je ne trouve pas Claude Code sur cet ordinateur. Installe-le, ou choisis un autre "
         "cerveau dans Réglages › IA › Cerveau."},
    Pair{"brain.err_no_engine",
         "Je n’ai pas encore de cerveau. Choisis-en un dans Réglages › IA › Cerveau."},
    Pair{"brain.err_no_key", "Il me manque la clé d’API. Colle-la dans Réglages › IA › Cerveau."},
    Pair{"brain.err_no_url",
         "Il me manque l’adresse du serveur. Indique-la dans Réglages › IA › Cerveau."},
    Pair{"brain.hint", "Demande quelque chose à {name}"},
    Pair{"brain.trouble_busy",
         "Le modèle est très occupé en ce moment. Tu me redemandes dans une minute\u00a0?"},
    Pair{"brain.trouble_gone",
         "{server} n’est plus là où je l’avais trouvé. Je cherche à nouveau\u00a0: redemande-moi "
         "dans un instant\u00a0!"},
    Pair{"brain.trouble_key",
         "La clé d’API a été refusée. Colles-en une nouvelle dans IA › Cerveau, et c’est reparti."},
    Pair{"brain.trouble_model",
         "Le serveur ne connaît pas le modèle «\u00a0{model}\u00a0». Vérifie son nom dans IA › "
         "Cerveau."},
    Pair{"brain.trouble_not_running",
         "{server} ne répond pas sur cet ordinateur. Ouvre-le (ou lance son serveur), puis "
         "redemande-moi\u00a0!"},
    Pair{"brain.trouble_offline",
         "Je n’arrive pas à joindre {server}\u00a0: cet ordinateur semble hors ligne. "
         "Redemande-moi quand il sera revenu\u00a0!"},
    Pair{"brain.trouble_ollama_absent",
         "Je ne trouve pas Ollama, l’app gratuite où tourne mon modèle local, sur cet ordinateur. "
         "IA › Cerveau te montre comment l’obtenir, pas à pas."},
    Pair{"brain.trouble_ollama_closed",
         "Ollama ne répond pas, donc mon modèle local non plus\u00a0: il est sans doute fermé. "
         "Ouvre-le (IA › Cerveau montre comment), puis redemande-moi\u00a0!"},
    Pair{"brain.trouble_other",
         "Quelque chose s’est mis en travers ({why}). Tu me redemandes\u00a0?"},
    Pair{"brain.trouble_oversized",
         "{server} m’a envoyé plus que je ne peux lire d’un coup (plus de 1\u00a0Mio avant toute "
         "réponse), alors j’ai laissé tomber. Tu me redemandes\u00a0?"},
    Pair{"brain.trouble_quota",
         "On a atteint la limite de l’API pour l’instant. Elle revient avec le temps, ou tu peux "
         "la relever sur le site du fournisseur."},
    Pair{"brain.trouble_sign_in",
         "Claude Code n’est pas connecté. Connecte-le dans IA › Cerveau, et c’est reparti."},
    Pair{"brain.trouble_silent",
         "{server} ne m’a rien répondu cette fois. Tu me redemandes\u00a0?"},
    Pair{"brain.watch_already",
         "C’est réglé. C’est déjà le cas\u00a0: je te le dirai la prochaine fois."},
    Pair{"brain.watch_full",
         "Je surveille déjà {n} choses\u00a0: retires-en une dans la carte Veilles d’abord."},
    Pair{"brain.watches_off", "Les veilles sont éteintes\u00a0: allume-les d’abord dans Services."},
    Pair{"core.alert.hint", "Appuie pour dire que c’est vu."},
    Pair{"core.pocket.edit.choice", "Laisse {name} choisir"},
    Pair{"core.pocket.edit.choice_note",
         "Une carte que {name} choisit, et change selon ton moment"},
    Pair{"core.pocket.edit.empty_about", "Ajoute une carte, ou pars d’un modèle."},
    Pair{"core.pocket.edit.lifted", "{card} en main\u00a0: lâche-la là où elle va"},
    Pair{"core.pocket.edit.resize_card",
         "Taille de {card}\u00a0: {size}. Fais glisser pour la changer"},
    Pair{"core.pocket.edit.urgency.2", "Ce qui a bientôt besoin de toi"},
    Pair{"core.pocket.edit.urgency.3", "Seulement ce qui a besoin de toi maintenant"},
    Pair{"core.pocket.missing.no_file", "Pas encore de fichier\u00a0: déposes-en un sur {name}"},
    Pair{"core.talk.no_past", "Tu n’as pas encore de conversation passée."},
    Pair{"core.talk.you", "Toi"},
    Pair{"keep_awake.glance_until", "L’ordinateur reste éveillé jusqu’à ce que tu l’arrêtes"},
    Pair{"system.say_nobody", "Aucune de tes apps ne s’agite en ce moment."},
    Pair{"welcome.again.body", "Rien ne change, sauf si tu le changes ici."},
    Pair{"welcome.brain.body", "Il te répond, agit après ton oui et veille pour toi. Facultatif."},
    Pair{"welcome.brain.claude_absent_detail",
         "Installe Claude Code\u00a0: Réglages › IA › Cerveau le trouvera alors."},
    Pair{"welcome.brain.claude_detail",
         "Compte dans ton usage de Claude. Quenlo n’est pas affilié à Anthropic."},
    Pair{"welcome.brain.claude_note", "Avec ton abonnement Claude"},
    Pair{"welcome.brain.key_detail", "Colle ta clé dans Réglages › IA › Cerveau après l’accueil."},
    Pair{"welcome.brain.key_note", "Anthropic, OpenAI ou un autre, avec ta clé"},
    Pair{"welcome.brain.local_absent_detail",
         "Installe Ollama, gratuit\u00a0: Réglages › IA › Cerveau te montre comment."},
    Pair{"welcome.brain.local_detail",
         "Si le modèle manque, Réglages › IA › Cerveau le télécharge pour toi (environ 2 Go)."},
    Pair{"welcome.brain.none_note", "Plus tard, quand tu veux, dans Réglages › IA"},
    Pair{"welcome.calendars.title", "Ton agenda"},
    Pair{"welcome.calendars.why",
         "{name} te montre ton prochain événement. Ton agenda reste sur cet ordinateur."},
    Pair{"welcome.clipboard.title", "Ce que tu copies"},
    Pair{"welcome.clipboard.why",
         "{name} garde tes derniers textes copiés, jamais les mots de passe."},
    Pair{"welcome.colour.title", "Choisis la couleur de {name}"},
    Pair{"welcome.kind.title", "Quel quenlo est le tien\u00a0?"},
    Pair{"welcome.login.detail_remove", "Quenlo ne s’ouvrira plus quand tu te connectes."},
    Pair{"welcome.login.yes_note", "{name} est là chaque fois que ton ordinateur démarre"},
    Pair{"welcome.name.title", "Comment vas-tu l’appeler\u00a0?"},
    Pair{"welcome.pocket.system", "Ton ordinateur"},
    Pair{"welcome.reminders.title", "Tes rappels"},
    Pair{
        "welcome.reminders.why",
        "{name} te montre ce qui est à faire aujourd’hui. Tes rappels restent sur cet ordinateur."},
    Pair{"welcome.state.asking", "Le bureau te pose la question\u00a0: réponds dans sa fenêtre."},
    Pair{"welcome.state.denied", "Pas autorisé. Pour changer ça, va dans Réglages › {place}."},
    Pair{"welcome.state.not_yet", "Tu ne l’as pas encore autorisé."},
    Pair{"welcome.state.clipboard_off", "Éteint\u00a0: Quenlo ne lit pas ce que tu copies."},
    Pair{"welcome.state.clipboard_on", "Quenlo lit ce que tu copies, jamais les mots de passe."},
    Pair{"welcome.state.clipboard_allowed", "Quenlo peut lire ce que tu copies."},
    Pair{"welcome.state.granted.calendars", "Quenlo peut voir ton agenda."},
    Pair{"welcome.state.granted.reminders", "Quenlo peut voir tes rappels."},
    Pair{"welcome.tips.click", "Clique sur moi"},
    Pair{"welcome.tips.drag", "Fais-moi glisser"},
    Pair{"welcome.tips.edit", "Modifie ma poche"},
    Pair{"welcome.tips.talk", "Parle avec moi"},
    Pair{"welcome.tips.talk_on_does", "Dans ma poche, ou clic droit › Parler avec {name}."},
};

}  // namespace

std::span<const Pair> pairs() {
    return TU;
}

}  // namespace quenlo::i18n::informal
