#include "modules/licences/licences.hpp"

#include <fmt/format.h>

#include "base/files.hpp"
#include "base/log.hpp"

namespace quenlo::modules::licences {

namespace {

constexpr module::ControlKey open_key{"open", 0};

constexpr i18n::Pair en[] = {
    {"licences.title", "Licences"},
    {"licences.about",
     "{name} is made with the free software and fonts below. Each keeps its own licence; the "
     "notices file holds their copyright notices and licence texts in full."},
    {"licences.libraries", "Libraries"},
    {"licences.fonts", "Fonts"},
    {"licences.open", "Open"},
    {"licences.open_label", "The notices in full"},
    {"licences.missing", "This copy of {name} has no notices file."},
    {"licences.unread", "The notices file could not be read."},
    {"licences.unopened", "The notices file could not be opened."},
    {"licences.link", "Free software and fonts"},
    {"licences.link_about", "What {name} is made with, and their licences."},
};

constexpr i18n::Pair fr[] = {
    {"licences.title", "Licences"},
    {"licences.about",
     "{name} est fait des logiciels libres et des polices ci-dessous. Chacun garde sa "
     "licence\u00a0; "
     "le fichier des mentions donne leurs avis de droits et leurs licences en entier."},
    {"licences.libraries", "Bibliothèques"},
    {"licences.fonts", "Polices"},
    {"licences.open", "Ouvrir"},
    {"licences.open_label", "Les mentions en entier"},
    {"licences.missing", "Cette copie de {name} n’a pas de fichier de mentions."},
    {"licences.unread", "Le fichier des mentions n’a pas pu être lu."},
    {"licences.unopened", "Le fichier des mentions n’a pas pu être ouvert."},
    {"licences.link", "Logiciels libres et polices"},
    {"licences.link_about", "Ce dont {name} est fait, et leurs licences."},
};

// "name version", or the name alone.
std::string label_of(const Component& part) {
    return part.version.empty() ? part.name : part.name + " " + part.version;
}

module::ui::Section list(const i18n::Tr& tr, std::string_view title,
                         const std::vector<Component>& parts, Kind kind) {
    module::ui::Section section;
    section.title = std::string(tr.get(title));
    for (const Component& part : parts) {
        if (part.kind == kind)
            section.controls.push_back(module::ui::control::Pair{label_of(part), part.licence});
    }
    section.page = module::ui::Page::Licences;
    return section;
}

}  // namespace

i18n::Strings Licences::strings() const {
    return i18n::Strings{en, fr};
}

std::string Licences::name(const i18n::Tr& tr) const {
    return std::string(tr.get("licences.title"));
}

void Licences::start(module::Host& host) {
    (void)host;
    // Where the notices come from, in the log: an install that lost them
    // (or reads them from an unexpected place) shows there.
    if (!file_) {
        log::note("licences: this copy has no notices file");
        return;
    }
    const auto text = base::read_file(*file_, max_bytes);
    if (!text) {
        log::warn("licences: the notices cannot be read: {}", text.error().reason);
        unread_ = true;
        return;
    }
    parts_ = components(*text);
    log::note(fmt::format("licences: {} parts from {}", parts_.size(), file_->string()));
}

void Licences::input(module::Input input, module::Host& host) {
    if (input.key != open_key || !std::holds_alternative<module::Press>(input.value) || !file_)
        return;
    const auto opened = open_ ? open_(*file_) : std::unexpected(std::string("no opener"));
    if (!opened) {
        log::warn("could not open {}: {}", file_->string(), opened.error());
    }
    // Said on the Open row itself, not as the module's problem: that one
    // would stand on every page the module has a section on (About too).
    if (unopened_ != !opened) {
        unopened_ = !opened;
        host.changed(module::Part::Settings);
    }
}

namespace {

// The Licences page stays out of the navigation: About leads to it.
module::ui::Section link_on_about(const i18n::Tr& tr) {
    module::ui::Section section;
    section.title = std::string(tr.get("licences.title"));
    section.page = module::ui::Page::About;
    section.controls.push_back(module::ui::control::Link{
        std::string(tr.get("licences.link")), tr.with("licences.link_about"),
        module::ui::link::Page{module::ui::Page::Licences}, std::nullopt});
    return section;
}

}  // namespace

std::vector<module::ui::Section> Licences::settings(const i18n::Tr& tr) const {
    module::ui::Section head;
    head.title = std::string(tr.get("licences.title"));
    head.page = module::ui::Page::Licences;
    head.controls.push_back(module::ui::control::Say{tr.with("licences.about")});
    if (!file_) {
        head.controls.push_back(module::ui::control::Say{tr.with("licences.missing")});
        return {std::move(head), link_on_about(tr)};
    }
    if (unread_)
        head.controls.push_back(module::ui::control::Say{tr.with("licences.unread")});
    std::optional<std::string> open_about;
    if (unopened_)
        open_about = std::string(tr.get("licences.unopened"));
    head.controls.push_back(module::ui::control::Press{std::string(tr.get("licences.open_label")),
                                                       std::string(tr.get("licences.open")),
                                                       std::move(open_about), open_key});
    std::vector<module::ui::Section> sections{std::move(head)};
    for (const auto& [title, kind] : {std::pair{"licences.libraries", Kind::Library},
                                      std::pair{"licences.fonts", Kind::Font}}) {
        module::ui::Section section = list(tr, title, parts_, kind);
        if (!section.controls.empty())
            sections.push_back(std::move(section));
    }
    sections.push_back(link_on_about(tr));
    return sections;
}

}  // namespace quenlo::modules::licences
