#include "modules/login/strings.hpp"

namespace quenlo::modules::login::strings {

namespace {

// The same keys in the same order in both lists.
constexpr i18n::Pair en[] = {
    {"login.title", "Open at login"},
    {"login.open", "Open Quenlo at login"},
    {"login.approval", "The desktop is waiting for you"},
    {"login.approval_about",
     "Quenlo will open at login once you allow it in the desktop’s startup settings."},
    {"login.items", "Open the startup settings"},
    {"login.not_found",
     "The desktop cannot open this Quenlo at login: it needs an installed copy and a home "
     "folder. Install Quenlo, open it from there, then try again."},
    {"login.seat_loose",
     "This build runs from the build tree: only an installed Quenlo can open at login."},
    {"login.seat_temporary",
     "Quenlo runs from a temporary copy: install it first, then it can open at login."},
    {"login.seat_elsewhere",
     "Quenlo can open at login only when it is installed in /usr, /usr/local, a folder of /opt "
     "or ~/.local: install it there and open it again."},
    {"login.quiet",
     "A safe boot, or a run with its own folder: the login item is left as it is until Quenlo "
     "starts as usual."},
    {"login.refused", "The change could not be made ({why})."},
};

constexpr i18n::Pair fr[] = {
    {"login.title", "Ouverture à la connexion"},
    {"login.open", "Ouvrir Quenlo à la connexion"},
    {"login.approval", "Le bureau attend votre accord"},
    {"login.approval_about",
     "Quenlo s’ouvrira à la connexion une fois autorisé dans les réglages de démarrage du "
     "bureau."},
    {"login.items", "Ouvrir les réglages de démarrage"},
    {"login.not_found",
     "Le bureau ne peut pas ouvrir ce Quenlo à la connexion\u00a0: il lui faut une copie "
     "installée et un dossier personnel. Installez Quenlo, ouvrez-le depuis là, puis "
     "réessayez."},
    {"login.seat_loose",
     "Cette version tourne depuis le dossier de compilation\u00a0: seul un Quenlo installé peut "
     "s’ouvrir à la connexion."},
    {"login.seat_temporary",
     "Quenlo tourne depuis une copie temporaire\u00a0: installez-le d’abord, il pourra ensuite "
     "s’ouvrir à la connexion."},
    {"login.seat_elsewhere",
     "Quenlo ne peut s’ouvrir à la connexion que s’il est installé dans /usr, /usr/local, un "
     "dossier de /opt ou ~/.local\u00a0: installez-le là et ouvrez-le à nouveau."},
    {"login.quiet",
     "Un démarrage sans échec, ou un lancement avec son propre dossier\u00a0: l’ouverture à la "
     "connexion reste telle quelle jusqu’à un lancement normal de Quenlo."},
    {"login.refused", "Le changement n’a pas pu être fait ({why})."},
};

}  // namespace

const i18n::Strings STRINGS{en, fr};

}  // namespace quenlo::modules::login::strings
