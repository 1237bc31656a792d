#include "modules/agenda/upkeep.hpp"

namespace quenlo::modules::agenda {

namespace ui = module::ui;

namespace {

// "agenda" and "title" give "agenda.title".
std::string key(std::string_view id, std::string_view what) {
    return std::string(id) + "." + std::string(what);
}

}  // namespace

// An access problem hides `otherwise`: when on and denied, a message about an unsaved change gives
// way to the refusal. When off, or with access unset, not yet decided or granted, `otherwise`
// comes back unchanged, even if it is none.
std::optional<std::string> problem_line(const i18n::Tr& tr, std::string_view id, bool on,
                                        std::optional<access::Access> access,
                                        const std::optional<std::string>& otherwise) {
    if (on && access == access::Access::Unavailable)
        return tr.with(key(id, "no_app"));
    if (on && access == access::Access::Denied)
        return tr.with(key(id, "refused"));
    return otherwise;
}

std::optional<ui::Card> waiting_card(const i18n::Tr& tr, std::string_view id,
                                     std::optional<access::Access> access, bool listed) {
    ui::Card card;
    card.title = tr.with(key(id, "title"));
    card.key = module::ControlKey{id, 0};
    if (access == access::Access::NotYet) {
        card.value = tr.with(key(id, "asking"));
        card.note = tr.with(key(id, "asking_detail"));
    } else if (access == access::Access::Denied || access == access::Access::Unavailable) {
        card.value = tr.with(key(id, "cannot_see"));
        card.note = tr.with(key(id, "cannot_detail"));
    } else if (!listed) {
        // Reached when access is granted or still unset, as an empty optional equals none of the
        // states above. The list is tested last, so a denial shows even when an earlier list is
        // held.
        card.value = tr.with(key(id, "looking"));
    } else {
        return std::nullopt;
    }
    return card;
}

std::optional<std::vector<ui::Block>> waiting_blocks(const i18n::Tr& tr, std::string_view id,
                                                     std::optional<access::Access> access,
                                                     bool listed) {
    if (access == access::Access::NotYet)
        return std::vector<ui::Block>{ui::block::Hint{tr.with(key(id, "asking_detail"))}};
    if (access == access::Access::Denied) {
        return std::vector<ui::Block>{
            ui::block::Text{tr.with(key(id, "refused"))},
            ui::block::Actions{{ui::CardAction{tr.with(key(id, "open_privacy")), ui::menu::Press{},
                                               module::ControlKey{"open_privacy", 0}}}}};
    }
    if (access == access::Access::Unavailable)
        return std::vector<ui::Block>{ui::block::Text{tr.with(key(id, "no_app"))}};
    // Same order of tests as in `waiting_card`, so card and blocks agree on the state they show.
    if (!listed)
        return std::vector<ui::Block>{ui::block::Hint{tr.with(key(id, "looking"))}};
    return std::nullopt;
}

std::vector<ui::Section> day_sections(const i18n::Tr& tr, std::string_view id, std::uint8_t icon,
                                      access::Permission permission, bool on,
                                      std::optional<access::Access> access, bool unopened,
                                      std::vector<ui::Control> extra) {
    const access::Access state = access.value_or(access::Access::NotYet);
    const std::string what = "core.access." + std::string(access::word(permission)) + ".what";
    ui::Section own;
    own.title = tr.with(key(id, "title"));
    // Off wins over whatever access says; when on, anything but granted shows as waiting, a denial
    // included.
    own.note = ui::SectionNote{access::capitalized(tr.get(what)),
                               !on                                 ? ui::Status::Off
                               : access == access::Access::Granted ? ui::Status::On
                                                                   : ui::Status::Waiting,
                               ui::Shelf::Apps, icon};
    own.anchor = module::ControlKey{"on", 0};
    own.controls.push_back(ui::control::Toggle{tr.with(key(id, "on")), tr.with(key(id, "on_about")),
                                               module::ControlKey{"on", 0}, on});
    // While off, the section holds just the switch and the card link, and `extra` is dropped.
    if (on) {
        for (auto& control : access::controls(tr, permission, state, unopened))
            own.controls.push_back(std::move(control));
        for (auto& control : extra)
            own.controls.push_back(std::move(control));
    }
    own.controls.push_back(ui::Control::card_link(tr));
    // While off, the access section is given no state, even when one is known.
    return {std::move(own),
            access::section(tr, permission, on ? std::optional(state) : std::nullopt,
                            tr.get(key(id, "title")), ui::link::Service{id})};
}

}  // namespace quenlo::modules::agenda
