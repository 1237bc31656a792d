/*
 * Shows the installed version and one sentence on where updates come from. The constructor is
 * given where the program runs from; `settings` turns that seat into a text key through `road_key`
 * and lets the translator find the words, which stand in the two tables below. `start` reads the
 * stored record, but the page does not depend on it.
 */
#include "modules/updates/updates.hpp"

#include "base/log.hpp"
#include "module/saved.hpp"

namespace quenlo::modules::updates {

namespace {

constexpr i18n::Pair en[] = {
    {"updates.title", "Updates"},
    {"updates.version", "Version"},
    {"updates.road_package",
     "Updates come from your package manager: {name} is updated with the rest of the system."},
    {"updates.road_build",
     "This copy runs from the folder it was built in: it changes when it is built again."},
    {"updates.road_elsewhere",
     "This copy was not installed by a package manager. Update it the way it was installed."},
    {"updates.unreadable", "The update settings could not be read, so the defaults apply ({why})."},
    {"updates.unsaved", "The update settings could not be saved ({why})."},
};

constexpr i18n::Pair fr[] = {
    {"updates.title", "Mises à jour"},
    {"updates.version", "Version"},
    {"updates.road_package",
     "Les mises à jour viennent du gestionnaire de paquets\u00a0: {name} se met à jour avec le "
     "reste du système."},
    {"updates.road_build",
     "Cette copie tourne depuis le dossier où elle a été construite\u00a0: elle change à chaque "
     "nouvelle construction."},
    {"updates.road_elsewhere",
     "Cette copie n’a pas été installée par un gestionnaire de paquets. Elle se met à jour comme "
     "elle a été installée."},
    {"updates.unreadable",
     "Les réglages des mises à jour n’ont pas pu être lus\u00a0; les valeurs par défaut "
     "s’appliquent ({why})."},
    {"updates.unsaved", "Les réglages des mises à jour n’ont pas pu être enregistrés ({why})."},
};

}  // namespace

// The last three seats are listed rather than left to a default, so a compiler that checks
// switches over enums can point out a seat added later; until it gets a case, it takes the
// sentence for elsewhere.
std::string_view road_key(install::Seat seat) {
    switch (seat) {
        case install::Seat::InApplications:
            return "updates.road_package";
        case install::Seat::NoBundle:
            return "updates.road_build";
        case install::Seat::DiskImage:
        case install::Seat::Translocated:
        case install::Seat::Elsewhere:
            break;
    }
    return "updates.road_elsewhere";
}

i18n::Strings Updates::strings() const {
    return i18n::Strings{en, fr};
}

std::string Updates::name(const i18n::Tr& tr) const {
    return std::string(tr.get("updates.title"));
}

void Updates::start(module::Host& host) {
    prefs_ = module::read_settings<UpdatesPrefs>(host);
}

void Updates::input(module::Input input, module::Host& host) {
    (void)input;
    (void)host;
}

std::vector<module::ui::Section> Updates::settings(const i18n::Tr& tr) const {
    module::ui::Section section;
    section.title = std::string(tr.get("updates.title"));
    section.controls.push_back(module::ui::control::Line{std::string(tr.get("updates.version")),
                                                         std::string(log::version()), 0});
    section.controls.push_back(module::ui::control::Say{tr.with(road_key(running_.seat))});
    section.page = module::ui::Page::Updates;
    return {std::move(section)};
}

}  // namespace quenlo::modules::updates
