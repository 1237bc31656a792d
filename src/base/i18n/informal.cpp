/*
 * Supplies the French wordings for a user addressed as "tu", as one constant list of keys and
 * texts. The `Tr` constructor enters the list into a hash map of its own, and `get_as` looks there
 * only when the language is French and the form is "tu", after the creature's voice and before the
 * main tables. It therefore overrides main French texts key by key: "core.talk.you" is "Vous" in
 * the core's table and "Toi" here. A key left out is no gap, as the lookup goes on to the main
 * French text.
 */
#include "base/i18n/informal.hpp"

#include <array>

namespace quenlo::i18n::informal {

namespace {

// An entry takes effect only if its key is spelt exactly as callers ask for it; nothing here
// checks that, and a stray key just lies unread. Changing a main French text that speaks to the
// user means changing its twin here, or "tu" users keep the old words. Texts that read the same in
// both forms need no entry: "core.talk.thinking" has none, so "Je réfléchis…" comes from the
// core's table. Places such as "{why}" or "{n}" must carry the names the caller fills, since an
// unknown one is shown with its braces. Should a key occur twice, the later text wins.
constexpr std::array TU{
    Pair{"agenda.asking", "En attente de ta réponse"},
    Pair{"agenda.asking_detail", "Le bureau demande si {name} peut voir ton calendrier"},
    Pair{"agenda.cannot_detail", "Vois les réglages de l’agenda"},
    Pair{"agenda.cannot_see", "Ne voit pas ton calendrier"},
    Pair{"agenda.card_about", "Ton prochain événement et quand il commence."},
    Pair{"agenda.looking", "Regarde ta journée"},
    Pair{"agenda.no_app",
         "Quenlo ne peut pas voir ton calendrier ici\u00a0: aucun service d’agenda (Evolution Data "
         "Server) ne répond, ou les calendriers sont désactivés pour cette session."},
    Pair{"agenda.on_about",
         "Depuis tes calendriers (Agenda de GNOME, Evolution, comptes en ligne). Rien ne quitte "
         "cet ordinateur."},
    Pair{"agenda.refused",
         "Le service d’agenda ne laisse pas Quenlo voir ton calendrier\u00a0: vérifie tes "
         "calendriers dans Paramètres › Comptes en ligne."},
    Pair{"battery.on_about", "Rien ne quitte ton ordinateur."},
    Pair{"battery.react_about", "Quand tu le branches, et sous 20\u00a0%."},
    Pair{"brain.changed",
         "{module} a changé entre-temps, alors je n’y ai pas touché. Tu me redemandes\u00a0?"},
    Pair{"brain.cli_claude_how",
         "{name} utilise Claude Code sans tes extensions ni tes fichiers. Il ne voit jamais tes "
         "identifiants."},
    Pair{"brain.cli_missing",
         "{tool} n’est pas sur cet ordinateur. Installe-le et cherche à nouveau, ou choisis un "
         "autre cerveau."},
    Pair{"brain.cli_not_anthropic",
         "Quenlo n’est ni affilié à Anthropic ni approuvé par elle. Chaque question compte dans "
         "ton usage de Claude, et Anthropic peut changer ce que Claude Code permet."},
    Pair{"brain.cli_unsafe",
         "{tool} est sur cet ordinateur, mais trop ancien pour tourner sans tes propres extensions "
         "et réglages, alors {name} ne s’en sert pas. Mets {tool} à jour, puis cherche à nouveau."},
    Pair{"brain.codex_gone",
         "Codex n’est plus proposé\u00a0: il pouvait lire tes fichiers quoi que Quenlo demande. "
         "Choisis un autre cerveau\u00a0; d’ici là, {name} ne réfléchit pas."},
    Pair{"brain.config_empty",
         "Indique le dossier où ce compte garde sa connexion. D’ici là, le compte reste "
         "«\u00a0{account}\u00a0»."},
    Pair{"brain.engine_about_none",
         "Rien n’est prêt sur cet ordinateur\u00a0: choisis qui répond."},
    Pair{"brain.engine_about_none_claude",
         "Aucun modèle local ni aucune clé n’est encore prêt sur cet ordinateur, alors rien n’est "
         "choisi pour toi. Claude Code est là si tu le veux\u00a0: choisis qui répond."},
    Pair{"brain.engine_about_picked_key", "Ta clé répond."},
    Pair{"brain.engine_api_note", "Anthropic, OpenAI ou un autre service, avec ta propre clé."},
    Pair{"brain.engine_claude_note", "Par Claude Code, avec ton abonnement Claude."},
    Pair{"brain.err_bad_url",
         "L’adresse du serveur dans Réglages › IA › Cerveau n’est pas utilisable. Tu y jettes un "
         "œil\u00a0?"},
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
    Pair{"brain.forget_about", "Efface d’un coup tous les souvenirs, et ce qui attendait ton oui."},
    Pair{"brain.hint", "Demande quelque chose à {name}"},
    Pair{"brain.item_editing_about", "Enregistré quand tu quittes le champ. Vide, il est oublié."},
    Pair{"brain.key_hint", "Colle ta clé"},
    Pair{"brain.key_no_keyring",
         "Aucun trousseau n’est lancé, la clé ne peut donc pas être gardée. Lances-en un (GNOME "
         "Keyring, ou KeePassXC avec son Secret Service activé), puis appuie de nouveau sur "
         "Entrée."},
    Pair{"brain.key_unforgotten",
         "La clé n’a pas pu être retirée du trousseau ({why}). Elle reste indiquée ici\u00a0: "
         "réessaie."},
    Pair{"brain.local_about",
         "Le modèle tourne sur cet ordinateur\u00a0: rien n’en sort. Lance d’abord le serveur."},
    Pair{"brain.local_about_remote",
         "Ce serveur n’est pas sur cet ordinateur\u00a0: ce que tu demandes part vers {url}."},
    Pair{"brain.local_plain",
         "Pas privé\u00a0: ce serveur est sur une autre machine, et un simple http:// porte ce que "
         "tu demandes jusqu’à {url} en clair, lisible par n’importe qui sur le réseau. Prends "
         "https:// si le serveur le permet."},
    Pair{"brain.memory_empty",
         "Rien pour l’instant. Dis à {name} «\u00a0retiens que…\u00a0», ou écris quelque chose "
         "ci-dessous."},
    Pair{"brain.memory_hint", "Tu aimes les réponses courtes"},
    Pair{"brain.memory_off",
         "Allume le cerveau dans IA › Cerveau et il retient des choses pour toi."},
    Pair{"brain.model_about_auto", "Auto\u00a0: {model}, d’après ton abonnement {plan}."},
    Pair{"brain.model_about_chosen",
         "Chaque réponse utilise {model}. Auto en choisit un d’après ton abonnement Claude."},
    Pair{"brain.model_about_heavy",
         "Chaque réponse utilise {model}, qui consomme ton quota Claude bien plus vite."},
    Pair{"brain.model_about_reading", "Auto\u00a0: lecture de ton abonnement Claude…"},
    Pair{"brain.model_about_unknown",
         "Auto\u00a0: {model}, le plus léger. Ton abonnement Claude n’a pas pu être lu (ou Claude "
         "Code se connecte avec une clé d’API)."},
    Pair{"brain.ollama_absent",
         "Ollama est l’app gratuite qui fait tourner le modèle ici. Télécharge-la et ouvre-la une "
         "fois (ou ouvre-la, si elle est installée là où {name} ne regarde pas), puis vérifie à "
         "nouveau."},
    Pair{"brain.ollama_closed",
         "Il est sur cet ordinateur, mais {name} ne peut pas le joindre\u00a0: il est sans doute "
         "fermé. Ouvre-le, et {name} regarde à nouveau de lui-même."},
    Pair{"brain.ollama_closed_command",
         "Seule sa commande est sur cet ordinateur. Lance-la dans un terminal avec «\u00a0ollama "
         "serve\u00a0», puis vérifie à nouveau."},
    Pair{"brain.ollama_held",
         "Ollama a déjà {models}\u00a0: pour en utiliser un, écris son nom dans Modèle, "
         "ci-dessous."},
    Pair{"brain.ollama_no_model",
         "Ollama tourne. Le modèle est un gros fichier, souvent plusieurs gigaoctets, gardé par "
         "Ollama sur cet ordinateur. Rien n’est téléchargé tant que tu ne le demandes pas."},
    Pair{"brain.ollama_no_model_default",
         "Ollama tourne. Le modèle est un fichier d’environ 2 Go, gardé par Ollama sur cet "
         "ordinateur. Rien n’est téléchargé tant que tu ne le demandes pas."},
    Pair{"brain.ollama_pull_failed",
         "La connexion a coupé, ou Ollama a été fermé. Ollama garde ce qui est arrivé\u00a0: "
         "télécharge à nouveau pour continuer."},
    Pair{"brain.ollama_pull_full",
         "Il ne reste pas assez de place sur le disque de cet ordinateur. Libère de l’espace, puis "
         "télécharge à nouveau\u00a0: Ollama garde ce qui est arrivé."},
    Pair{"brain.ollama_pull_slow",
         "Cela a pris plus de six heures, alors {name} a cessé d’attendre. Ollama garde ce qui est "
         "arrivé\u00a0: télécharge à nouveau pour continuer."},
    Pair{"brain.ollama_pull_unknown", "Vérifie son nom dans Modèle, ci-dessous."},
    Pair{"brain.on_about",
         "Éteint par défaut. Avec, {name} répond et propose d’agir, toujours après ton oui."},
    Pair{"brain.remarks_about",
         "Quand {name} dit quelque chose de lui-même, le cerveau peut le dire à sa façon. Parfois "
         "le fait une fois sur deux, plus léger pour ton usage."},
    Pair{"brain.remarks_about_cli",
         "Quand {name} dit quelque chose de lui-même, le cerveau peut le dire à sa façon. Éteint "
         "au départ avec Claude Code\u00a0: chacune compte dans ton usage de Claude."},
    Pair{"brain.remember_ask_about",
         "Quand tu dis «\u00a0retiens que…\u00a0», {name} le garde aussitôt. De temps en temps, "
         "après une pause dans ta conversation, il cherche quelque chose qui vaut d’être su et te "
         "demande d’abord."},
    Pair{"brain.remember_auto_about",
         "Après une pause dans ta conversation, {name} garde ce qui vaut d’être su sans demander. "
         "Tout s’affiche ici, et tu peux corriger ou oublier chaque chose."},
    Pair{"brain.remember_never_about",
         "{name} ne retient rien de nouveau. Ce qui est ici l’aide encore à répondre, jusqu’à ce "
         "que tu l’oublies."},
    Pair{"brain.search_about",
         "Quand une question demande des faits récents, jusqu’à trois recherches. Leurs mots vont "
         "à la recherche web d’Anthropic, jamais ton agenda, ton presse-papiers ni tes notes, et "
         "{name} n’ouvre jamais les pages."},
    Pair{"brain.sent_api",
         "Chaque question envoie ce que montre la poche, ce dont {name} se souvient et tes "
         "derniers échanges à {url}. Rien du tout tant que le cerveau est éteint."},
    Pair{"brain.sent_cli",
         "Chaque question envoie ce que montre la poche, ce dont {name} se souvient et tes "
         "derniers échanges à {tool}. Rien du tout tant que le cerveau est éteint."},
    Pair{"brain.sent_local",
         "Chaque question va à {url}, sur cet ordinateur, avec ce que montre la poche, ce dont "
         "{name} se souvient et tes derniers échanges."},
    Pair{"brain.sent_never",
         "{name} n’envoie jamais tes fichiers ni ton écran, et te demande avant de retenir quelque "
         "chose ou de faire quelque chose pour toi."},
    Pair{"brain.sent_off",
         "Le cerveau est éteint\u00a0: rien ne part vers une IA. Quenlo lui-même ne va jamais en "
         "ligne\u00a0: ses mises à jour viennent de ton gestionnaire de paquets, comme le dit "
         "Général › Mises à jour."},
    Pair{"brain.sent_search",
         "Avec Chercher sur le web, les mots de chaque recherche vont aussi à la recherche web "
         "d’Anthropic, trois au plus par question\u00a0: des mots généraux, jamais ton agenda, ton "
         "presse-papiers ni tes notes. {name} lit les résultats, n’ouvre jamais les pages."},
    Pair{"brain.sent_unset",
         "Personne ne répond encore\u00a0: rien ne part nulle part tant que tu n’as pas choisi qui "
         "répond dans IA › Cerveau."},
    Pair{"brain.source_asked", "tu me l’as demandé"},
    Pair{"brain.talks_off",
         "Allume le cerveau dans IA › Cerveau pour parler avec {name}\u00a0: tes conversations "
         "sont gardées ici."},
    Pair{"brain.talks_unerased",
         "Les conversations n’ont pas pu être effacées ({why}). Réessaie, sinon elles reviendront "
         "au prochain démarrage."},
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
    Pair{"brain.url_plain",
         "Pas utilisée\u00a0: en http:// simple, tout partirait en clair sur le réseau, ta clé "
         "comprise. Utilise https://, ou http:// seulement pour localhost ou 127.0.0.1."},
    Pair{"brain.watch_already",
         "C’est réglé. C’est déjà le cas\u00a0: je te le dirai la prochaine fois."},
    Pair{"brain.watch_full",
         "Je surveille déjà {n} choses\u00a0: retires-en une dans la carte Veilles d’abord."},
    Pair{"brain.watch_none",
         "(Je n’ai réglé aucune veille à l’instant\u00a0: je ne te préviendrai pas de moi-même.)"},
    Pair{"brain.watches_off", "Les veilles sont éteintes\u00a0: allume-les d’abord dans Services."},
    Pair{"clipboard.cannot_read", "Ne peut pas lire ce que tu copies"},
    Pair{"clipboard.card_about", "Ce que tu as copié en dernier, à recopier."},
    Pair{"clipboard.nothing_detail", "Copie un texte et il s’affiche ici"},
    Pair{"clipboard.refused",
         "Quenlo ne peut pas lire ce que tu copies sur ce bureau\u00a0: il lui faut une session "
         "X11 (ou XWayland)."},
    Pair{"core.access.about.asks_each_time",
         "Le bureau demande à chaque fois. Pour ne plus voir la question, autorise Quenlo dans "
         "Réglages › {place}."},
    Pair{"core.access.about.denied",
         "Accès non autorisé. Autorise Quenlo dans Réglages › {place}."},
    Pair{"core.access.about.not_yet", "Le bureau attend ta réponse."},
    Pair{"core.access.calendars.what", "ton calendrier"},
    Pair{"core.access.pasteboard.what", "ce que tu copies dans d’autres apps"},
    Pair{"core.access.reminders.what", "tes rappels"},
    Pair{"core.alert.hint", "Appuie pour dire que c’est vu."},
    Pair{"core.editor.shortcut_change", "Appuie pour taper de nouvelles touches."},
    Pair{"core.editor.shortcut_denied",
         "Le bureau n’a pas autorisé ces touches\u00a0: associe la commande quenlo --pocket à une "
         "touche dans ses réglages du clavier, ou choisis-en d’autres."},
    Pair{"core.editor.shortcut_listening", "Tape les nouvelles touches"},
    Pair{"core.editor.shortcut_refused",
         "Tiens Ctrl et Alt avec une lettre, un chiffre ou Espace. Le bureau garde Super, "
         "Ctrl+Alt+T, Suppr, les flèches et les touches de fonction."},
    Pair{"core.editor.shortcut_taken",
         "Une autre app tient ces touches\u00a0: choisis-en d’autres."},
    Pair{"core.editor.shortcut_wayland",
         "Ouvre la poche depuis n’importe quelle app. Là où le bureau ne transmet pas ces touches, "
         "associe la commande quenlo --pocket à une touche dans ses réglages du clavier."},
    Pair{"core.link.card_about", "Choisis sa place et sa taille."},
    Pair{"core.move.failed_body",
         "{why}. Quitte Quenlo, glisse-le toi-même dans ton dossier Applications, puis ouvre-le "
         "depuis là."},
    Pair{"core.move.title", "Déplacer Quenlo dans ton dossier Applications\u00a0?"},
    Pair{"core.move.to_own", "Quenlo peut se copier dans ton dossier Applications et se rouvrir."},
    Pair{"core.page.pockets_about",
         "Chaque poche garde ses cartes\u00a0; {name} sort celle que tu as choisie."},
    Pair{"core.page.talk_about", "Tes conversations passées sont dans IA › Conversations."},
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
    Pair{"core.scene.yours", "Ton écran"},
    Pair{"core.shelf.apps", "Tes apps"},
    Pair{"core.talk.no_past", "Tu n’as pas encore de conversation passée."},
    Pair{"core.talk.you", "Toi"},
    Pair{"creature.edge_hiding_about",
         "Dépose {name} au-delà d’un bord\u00a0: il s’y cache en jetant un œil."},
    Pair{"creature.hide_for_about.hour", "Clique sur ce qui dépasse pour le rappeler plus tôt."},
    Pair{"creature.hide_for_about.quarter", "Clique sur ce qui dépasse pour le rappeler plus tôt."},
    Pair{"creature.hide_for_about.until_called", "Clique sur ce qui dépasse pour le rappeler."},
    Pair{"creature.kind", "Ton quenlo"},
    Pair{"creature.tell", "Comment il te le dit"},
    Pair{"creature.tell_about.never",
         "Rien au-dessus de sa tête. Tes veilles te préviennent toujours."},
    Pair{"creature.welcome_again_about", "Rien ne change, sauf ce que tu y changes."},
    Pair{"disk.card_about", "La place qui reste sur ton disque."},
    Pair{"disk.on_about", "Rien ne quitte ton ordinateur."},
    Pair{"disk.warn_about", "Sous ce seuil, {name} te fait signe une fois."},
    Pair{"focus.seen_both",
         "Quenlo lit le mode Ne pas déranger du bureau et suit tes propres automatisations."},
    Pair{"focus.seen_signal", "Quenlo suit la Concentration grâce à tes propres automatisations."},
    Pair{"games.marked", "Tu comptes {app} comme un jeu."},
    Pair{"games.meanwhile", "Pendant que tu joues"},
    Pair{"keep_awake.glance_until", "L’ordinateur reste éveillé jusqu’à ce que tu l’arrêtes"},
    Pair{"login.approval", "Le bureau attend ton accord"},
    Pair{"login.not_found",
         "Le bureau ne peut pas ouvrir ce Quenlo à la connexion\u00a0: il lui faut une copie "
         "installée et un dossier personnel. Installe Quenlo, ouvre-le depuis là, puis réessaie."},
    Pair{"login.seat_elsewhere",
         "Quenlo ne peut s’ouvrir à la connexion que s’il est installé dans /usr, /usr/local, un "
         "dossier de /opt ou ~/.local\u00a0: installe-le là et ouvre-le à nouveau."},
    Pair{"login.seat_temporary",
         "Quenlo tourne depuis une copie temporaire\u00a0: installe-le d’abord, il pourra ensuite "
         "s’ouvrir à la connexion."},
    Pair{"network.card_about", "Si tu es en ligne, et à quel débit."},
    Pair{"presence.away_about",
         "D’après le temps depuis lequel le clavier et le pointeur n’ont pas bougé\u00a0; jamais "
         "ce que tu tapes."},
    Pair{"presence.late_about", "Entre 23\u00a0h et 5\u00a0h, tant que tu travailles encore."},
    Pair{"presence.no_idle",
         "Ce bureau ne dit pas depuis quand le clavier et le pointeur n’ont pas bougé\u00a0: "
         "{name} ne peut donc pas voir que tu t’éloignes."},
    Pair{"reminders.asking", "En attente de ta réponse"},
    Pair{"reminders.asking_detail", "Le bureau demande si {name} peut voir tes rappels"},
    Pair{"reminders.cannot_detail", "Vois les réglages des rappels"},
    Pair{"reminders.cannot_see", "Ne voit pas tes rappels"},
    Pair{"reminders.looking", "Regarde tes listes"},
    Pair{"reminders.no_app",
         "Quenlo ne peut pas voir tes rappels ici\u00a0: aucun service d’agenda (Evolution Data "
         "Server) ne répond, ou les calendriers sont désactivés pour cette session."},
    Pair{"reminders.nudge_about",
         "{name} te fait un petit signe quand l’heure d’un rappel arrive."},
    Pair{"reminders.on_about",
         "Depuis tes listes de tâches d’Evolution ou de tes comptes en ligne. Rien ne quitte cet "
         "ordinateur."},
    Pair{"reminders.panel_later", "Encore {n} pour plus tard, dans tes listes de tâches"},
    Pair{"reminders.refused",
         "Le service d’agenda ne laisse pas Quenlo voir tes rappels\u00a0: vérifie tes listes de "
         "tâches dans Paramètres › Comptes en ligne."},
    Pair{"report.sheet_intro", "Lis-le, copie-le, envoie-le toi-même. Quenlo n’envoie rien."},
    Pair{"report.sheet_keep",
         "Cette copie de Quenlo ne donne aucune adresse où l’envoyer\u00a0: copie-le ou "
         "enregistre-le, et envoie-le à qui t’a donné Quenlo, avec un mot sur ce qui se passait."},
    Pair{"system.card_about", "À quel point ton ordinateur travaille, et pour quoi."},
    Pair{"system.napping", "Tes apps font la sieste"},
    Pair{"system.on", "Garder un œil sur ton ordinateur"},
    Pair{"system.on_about", "Rien ne quitte ton ordinateur."},
    Pair{"system.panel_top", "Tes apps les plus actives"},
    Pair{"system.say_nobody", "Aucune de tes apps ne s’agite en ce moment."},
    Pair{"system.title", "Ton ordinateur"},
    Pair{"system.top_about",
         "Tes trois apps les plus actives, par leur nom. Jamais ce qu’elles font."},
    Pair{"system.unreadable",
         "Les réglages de ton ordinateur n’ont pas pu être lus\u00a0: ceux par défaut s’appliquent "
         "({why})."},
    Pair{"timer.calm_about", "Moins de réactions, pour que rien ne te distraie."},
    Pair{"timer.ready", "Prêt quand tu l’es"},
    Pair{"watches.card_about", "Ce que tu lui as demandé de guetter."},
    Pair{"watches.card_hint", "Ouvre pour en poser un"},
    Pair{"watches.full", "{n} guets au plus\u00a0: retire-en un d’abord."},
    Pair{"watches.how",
         "Il attire ton attention et le dit dans une bulle qui reste jusqu’à «\u00a0Vu\u00a0», "
         "même avec les bulles réglées sur Jamais. Absent, tu la trouves à ton retour."},
    Pair{"watches.nudge", "Un petit signe de temps en temps, jusqu’à ce que tu l’aies vu"},
    Pair{"watches.on", "Guetter ce que tu demandes"},
    Pair{"watches.on_about", "Te prévient quand quelque chose arrive. Jamais avec l’IA."},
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
    Pair{"welcome.state.clipboard_allowed", "Quenlo peut lire ce que tu copies."},
    Pair{"welcome.state.clipboard_off", "Éteint\u00a0: Quenlo ne lit pas ce que tu copies."},
    Pair{"welcome.state.clipboard_on", "Quenlo lit ce que tu copies, jamais les mots de passe."},
    Pair{"welcome.state.denied", "Pas autorisé. Pour changer ça, va dans Réglages › {place}."},
    Pair{"welcome.state.granted.calendars", "Quenlo peut voir ton agenda."},
    Pair{"welcome.state.granted.reminders", "Quenlo peut voir tes rappels."},
    Pair{"welcome.state.not_yet", "Tu ne l’as pas encore autorisé."},
    Pair{"welcome.tips.click", "Clique sur moi"},
    Pair{"welcome.tips.drag", "Fais-moi glisser"},
    Pair{"welcome.tips.edit", "Modifie ma poche"},
    Pair{"welcome.tips.talk", "Parle avec moi"},
    Pair{"welcome.tips.talk_on_does", "Dans ma poche, ou clic droit › Parler avec {name}."},
};

}  // namespace

// Hands out a view, not a copy. The array is constant and lasts as long as the process, so the
// `Tr` constructor can store the keys and texts as views, and several `Tr` objects can read the
// same list at once. The order of the entries carries no meaning to it, as each goes into a hash
// map under its key. A change to a text shows only in what is built from this list, which has no
// way to be altered while the program runs.
std::span<const Pair> pairs() {
    return TU;
}

}  // namespace quenlo::i18n::informal
