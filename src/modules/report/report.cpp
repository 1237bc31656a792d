/*
 * Offers the problem report from the menu and the settings, and speaks up once when the previous
 * run crashed. Three flags steer it: fresh_crash_ is given at construction, told_ is set by the
 * first poll that alerts, and opened_ by the first press that opens the sheet. Both menu items and
 * the settings button carry the same key, so input() handles them in one place. The flags live in
 * memory only and are not set back during a run.
 */
#include "modules/report/report.hpp"

namespace quenlo::modules::report {

namespace {

// These keys tie what the module shows to what comes back in input(): open_key marks the buttons,
// crashed_key the alert.
constexpr module::ControlKey open_key{"open", 0};
constexpr module::ControlKey crashed_key{"crashed", 0};

// Creature-menu places: the top of the menu and the More submenu.
constexpr std::uint8_t place_top = 0;
constexpr std::uint8_t place_more = 4;

constexpr std::uint8_t glyph_icon = 0;
constexpr std::uint8_t icon_mail = 1;

// Names in braces, such as {address} and {folder}, are filled by whoever asks for the text, so
// they must be spelled alike in both tables.
constexpr i18n::Pair en[] = {
    {"report.title", "Report a problem"},
    {"report.menu", "Report a problem…"},
    {"report.menu_crashed", "Report last time’s crash…"},
    {"report.crashed", "I stopped suddenly last time. A problem report could help fix it."},
    {"report.section", "Problem report"},
    {"report.about",
     "A short text about this copy of Quenlo, this computer and its recent log, to send "
     "yourself to whoever makes Quenlo. Nothing is sent by itself."},
    {"report.open", "Report…"},
    {"report.open_label", "A problem report"},
    {"report.sheet_title", "Report a problem"},
    {"report.sheet_intro", "Read it, copy it, send it yourself. Quenlo sends nothing."},
    {"report.sheet_none",
     "No name, no file, no calendar or reminder title, nothing you copied or wrote."},
    {"report.sheet_to",
     "Paste it in a message to {address}, with a word about what you were doing."},
    {"report.sheet_keep",
     "This copy of Quenlo names no address to send it to: copy it or save it, and send it to "
     "whoever gave you Quenlo, with a word about what you were doing."},
    {"report.copy", "Copy the report"},
    {"report.copied", "Copied"},
    {"report.show_log", "Show the log in the file manager"},
    {"report.unshown", "No file manager could show it"},
    {"report.close", "Close"},
    {"report.text_label", "The report"},
    {"report.save", "Save the report"},
    {"report.saved", "Saved in {folder}"},
    {"report.save_failed", "It could not be saved"},
};

constexpr i18n::Pair fr[] = {
    {"report.title", "Signaler un problème"},
    {"report.menu", "Signaler un problème…"},
    {"report.menu_crashed", "Signaler l’arrêt de la dernière fois…"},
    {"report.crashed",
     "Tout s’est arrêté d’un coup la dernière fois. Un rapport pourrait aider à corriger ça."},
    {"report.section", "Rapport de problème"},
    {"report.about",
     "Un court texte sur cette copie de Quenlo, cet ordinateur et son journal récent, à "
     "envoyer soi-même à qui fabrique Quenlo. Rien ne part tout seul."},
    {"report.open", "Signaler…"},
    {"report.open_label", "Un rapport de problème"},
    {"report.sheet_title", "Signaler un problème"},
    {"report.sheet_intro", "Lisez-le, copiez-le, envoyez-le vous-même. Quenlo n’envoie rien."},
    {"report.sheet_none",
     "Aucun nom, aucun fichier, aucun titre d’agenda ou de rappel, rien de copié ni d’écrit."},
    {"report.sheet_to", "À coller dans un message à {address}, avec un mot sur ce qui se passait."},
    {"report.sheet_keep",
     "Cette copie de Quenlo ne donne aucune adresse où l’envoyer\u00a0: copiez-le ou "
     "enregistrez-le, et envoyez-le à qui vous a donné Quenlo, avec un mot sur ce qui se passait."},
    {"report.copy", "Copier le rapport"},
    {"report.copied", "Copié"},
    {"report.show_log", "Afficher le journal dans le gestionnaire de fichiers"},
    {"report.unshown", "Aucun gestionnaire de fichiers n’a pu l’afficher"},
    {"report.close", "Fermer"},
    {"report.text_label", "Le rapport"},
    {"report.save", "Enregistrer le rapport"},
    {"report.saved", "Enregistré dans {folder}"},
    {"report.save_failed", "Il n’a pas pu être enregistré"},
};

}  // namespace

i18n::Strings Report::strings() const {
    return i18n::Strings{en, fr};
}

std::string Report::name(const i18n::Tr& tr) const {
    return std::string(tr.get("report.title"));
}

void Report::start(module::Host& host) {
    (void)host;
}

// Runs again and again, so told_ is set along with the alert; without it each poll would raise the
// alert anew. Without a fresh crash it returns at once.
void Report::poll(module::Host& host, module::Instant now) {
    (void)now;
    if (!fresh_crash_ || told_)
        return;
    told_ = true;
    host.alert(module::Alert{host.tr().with("report.crashed"), crashed_key});
}

void Report::input(module::Input input, module::Host& host) {
    // Both the key and a press are required, so another kind of value sent under open_key does
    // nothing.
    if (input.key == open_key && std::holds_alternative<module::Press>(input.value)) {
        host.show(module::Sheet::Report);
        // The sheet is shown on each press, but the menu is announced as changed only on the
        // first: that is when the crash item drops out of it, and later presses alter nothing
        // there.
        if (!opened_) {
            opened_ = true;
            host.changed(module::Part::Menu);
        }
    } else if (input.key == crashed_key) {
        // An empty alert withdraws the one poll() raised. Since told_ stays set, it does not
        // return; the crash item in the menu stays until the report is opened.
        host.alert(std::nullopt);
    }
}

std::vector<module::ui::Section> Report::settings(const i18n::Tr& tr) const {
    module::ui::Section section;
    section.title = std::string(tr.get("report.section"));
    section.controls.push_back(module::ui::control::Say{tr.with("report.about")});
    section.controls.push_back(module::ui::control::Press{std::string(tr.get("report.open_label")),
                                                          std::string(tr.get("report.open")),
                                                          std::nullopt, open_key});
    section.page = module::ui::Page::About;
    return {std::move(section)};
}

// After a crash the menu has two items, one at the top and one under More; once the report was
// opened, or without a crash, just the second. Both use open_key, so either one opens the same
// sheet and retires the crash item.
std::vector<module::ui::MenuItem> Report::menu(const i18n::Tr& tr) const {
    std::vector<module::ui::MenuItem> items;
    if (fresh_crash_ && !opened_) {
        items.push_back(module::ui::MenuItem{
            std::string(tr.get("report.menu_crashed")), module::ui::menu::Press{},
            module::ui::Glyph{glyph_icon, icon_mail}, open_key, place_top});
    }
    items.push_back(module::ui::MenuItem{std::string(tr.get("report.menu")),
                                         module::ui::menu::Press{}, std::nullopt, open_key,
                                         place_more});
    return items;
}

}  // namespace quenlo::modules::report
