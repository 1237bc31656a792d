/*
 * Builds what the page shows for the current step: `screen` adds the common words and position to
 * the one page that `page_of` selects. Each page builder fills its texts through the translator
 * and takes the rest from `Facts`, the plan or the running welcome. Choices are identified only by
 * their position, and `welcome_act` reads the same positions back, so their order here is part of
 * the contract between the two.
 */
#include "app/welcome/screen.hpp"

#include <variant>

#include "creature/kind.hpp"
#include "module/setup.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/icons.hpp"

namespace quenlo::app::welcome {

namespace {

namespace page = ui::welcome::screen::page;
using i18n::Address;
using plan::Step;
using ui::design::icons::Icon;
using ui::welcome::screen::Choice;
using ui::welcome::screen::Tip;

// The name a creature has until the user gives it one.
constexpr std::string_view default_name = "Quenlo";

std::uint8_t icon(Icon i) {
    return static_cast<std::uint8_t>(i);
}

std::string text(const i18n::Tr& tr, std::string_view key) {
    return tr.with(key);
}

ui::welcome::screen::Words words(const plan::Plan& plan, const i18n::Tr& tr) {
    ui::welcome::screen::Words w;
    // Written as an addition so that no subtraction from an unsigned size is needed. The greeting
    // is tested before this, so the first step says "begin" whatever the length of the list.
    const bool last = plan.at + 1 == plan.steps.size();
    w.next = text(tr, plan.current() == Step::Hello ? "welcome.begin"
                      : last                        ? "welcome.finish"
                                                    : "welcome.next");
    w.back = text(tr, "welcome.back");
    w.skip = text(tr, "welcome.skip");
    // `at` counts from 0 but is shown from 1: index 2 in a list of 7 reads as 3 of 7.
    const std::string at = std::to_string(plan.at + 1);
    const std::string of = std::to_string(plan.steps.size());
    w.progress = tr.with("welcome.progress", {{"at", at}, {"of", of}});
    w.keys = text(tr, "welcome.keys");
    // Each name completes two text keys, for example "welcome.key.tab" for the key and
    // "welcome.keys.tab" for its line. A new name here needs both texts.
    for (const std::string_view key : {"return", "tab", "escape", "help"}) {
        w.key_lines.emplace_back(text(tr, std::string("welcome.key.").append(key)),
                                 text(tr, std::string("welcome.keys.").append(key)));
    }
    w.keys_hint = text(tr, "welcome.keys_hint");
    w.more = text(tr, "welcome.more");
    return w;
}

page::Hello hello_page(const plan::Plan& plan, const i18n::Tr& tr) {
    return {text(tr, plan.again ? "welcome.again.title" : "welcome.hello.title"),
            text(tr, plan.again ? "welcome.again.body" : "welcome.hello.body"),
            text(tr, "welcome.skip_all")};
}

page::Kind kind_page(const i18n::Tr& tr, const Facts& facts) {
    // `kind_chosen` is an index into `facts.kinds`, so the choices below must keep that order,
    // with none left out.
    page::Kind out{text(tr, "welcome.kind.title"), {}, {}, facts.kind_chosen};
    for (const module::ui::KindOption& kind : facts.kinds) {
        out.choices.push_back(Choice{kind.name, kind.about, std::nullopt});
    }
    return out;
}

// The pieces between bars, untrimmed, empty ones kept.
std::vector<std::string> split_ideas(std::string_view ideas) {
    // "a||b" gives "a", "" and "b"; an empty text gives one empty piece, so the result is never
    // empty.
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t bar = ideas.find('|', from);
        // At the last piece there is no bar, and npos as the length takes everything that is left.
        out.emplace_back(ideas.substr(from, bar == std::string_view::npos ? bar : bar - from));
        if (bar == std::string_view::npos) {
            return out;
        }
        // After a closing bar this equals the size of the text, which `substr` accepts: "a|" ends
        // with an empty piece.
        from = bar + 1;
    }
}

page::Name name_page(const i18n::Tr& tr) {
    return {text(tr, "welcome.name.title"),
            {},
            tr.name == default_name ? std::string() : tr.name,
            std::string(default_name),
            split_ideas(tr.get("welcome.name.ideas")),
            text(tr, "welcome.name.label"),
            tr.with("core.settings.cut", {{"limit", std::to_string(module::Setup::name_limit)}}),
            tr.with("core.talk.too_long_field",
                    {{"limit", std::to_string(module::Setup::name_limit)}})};
}

page::Address address_page(const i18n::Tr& tr) {
    page::Address out{text(tr, "welcome.address.title"), {}, {}, 0};
    // The order gives the meaning of the index: 0 is tu, 1 is vous. `welcome_act` compares that
    // index with the number of the stored address.
    for (const auto& [label, address] : {std::pair{"creature.address_tu", Address::Tu},
                                         {"creature.address_vous", Address::Vous}}) {
        // Each sample line is worded in its own form of address through `with_as`, not in the one
        // now in use, so that the two can be compared.
        out.choices.push_back(
            Choice{text(tr, label), tr.with_as(address, "welcome.address.line"), std::nullopt});
    }
    out.chosen = tr.address == Address::Vous ? 1 : 0;
    return out;
}

page::Colour colour_page(const i18n::Tr& tr, const Facts& facts) {
    // The variants depend on the kind whose habitat is current. A key that matches no kind gives
    // null, and jelly stands in so that there are names to list.
    const creature::kind::Kind* kind = creature::kind::of(ui::design::habitat::current().key);
    if (kind == nullptr) {
        kind = &creature::kind::jelly;
    }
    page::Colour out{text(tr, "welcome.colour.title"), {}, {}, facts.theme};
    // The position of a variant is the theme number sent back when it is clicked, and
    // `facts.theme` marks the current one by the same count.
    for (const creature::kind::Variant& variant : kind->variants) {
        out.names.push_back(text(tr, variant.label));
    }
    return out;
}

page::Login login_page(const Welcome& welcome, const i18n::Tr& tr) {
    // With no choice made yet, "no" is shown as chosen. "Yes" is index 0, which `welcome_act`
    // turns into `login_wanted`.
    const bool wanted = welcome.login_wanted.value_or(false);
    page::Login out{text(tr, "welcome.login.title"), {}, {}, {}, wanted ? 0u : 1u};
    out.choices.push_back(
        Choice{text(tr, "welcome.login.yes"), text(tr, "welcome.login.yes_note"), std::nullopt});
    out.choices.push_back(Choice{text(tr, "welcome.login.no"), std::nullopt, std::nullopt});
    // True only when the switch was read and is on; off and unknown both leave the detail unset.
    // With the switch on, wanting it means it is already done, and not wanting it means it will be
    // removed.
    if (welcome.login_switch == true) {
        out.detail =
            text(tr, wanted ? "welcome.login.detail_already" : "welcome.login.detail_remove");
    }
    return out;
}

page::Tips tips_page(const i18n::Tr& tr, const Facts& facts) {
    page::Tips out{text(tr, "welcome.tips.title"), text(tr, "welcome.tips.body"), {}};
    out.tips.push_back(
        {text(tr, "welcome.tips.click"), text(tr, "welcome.tips.click_does"), icon(Icon::YourDay)});
    out.tips.push_back({text(tr, "welcome.tips.right"), text(tr, "welcome.tips.right_does"),
                        icon(Icon::Settings)});
    out.tips.push_back(
        {text(tr, "welcome.tips.drag"), text(tr, "welcome.tips.drag_does"), icon(Icon::More)});
    // This tip is kept without a shortcut too, with other words, so the number of tips stays the
    // same.
    out.tips.push_back(
        facts.shortcut
            ? Tip{*facts.shortcut, text(tr, "welcome.tips.shortcut_does"), icon(Icon::Charging)}
            : Tip{text(tr, "welcome.tips.no_shortcut"), text(tr, "welcome.tips.no_shortcut_does"),
                  icon(Icon::Charging)});
    out.tips.push_back(
        {text(tr, "welcome.tips.edit"), text(tr, "welcome.tips.edit_does"), icon(Icon::Pocket)});
    out.tips.push_back(
        {text(tr, "welcome.tips.talk"),
         text(tr, facts.on("brain") ? "welcome.tips.talk_on_does" : "welcome.tips.talk_does"),
         icon(Icon::Chat)});
    return out;
}

ui::welcome::screen::Page page_of(const Welcome& welcome, const i18n::Tr& tr, const Facts& facts) {
    const plan::Plan& plan = welcome.plan;
    const Step step = plan.current();
    // Steps that stand for a need are taken out first, so the switch has no cases for them.
    if (const auto need = plan::need_of(step)) {
        return need_page(welcome, *need, tr, facts);
    }
    switch (step) {
        case Step::Kind:
            return kind_page(tr, facts);
        case Step::Name:
            return name_page(tr);
        case Step::Address:
            return address_page(tr);
        case Step::Colour:
            return colour_page(tr, facts);
        case Step::Pocket:
            return pocket_page(welcome, tr, facts);
        case Step::Brain:
            return brain_page(welcome, tr, facts);
        case Step::Login:
            return login_page(welcome, tr);
        case Step::Tips:
            return tips_page(tr, facts);
        // The greeting comes through here, and so would a step without a case of its own.
        default:
            break;
    }
    return hello_page(plan, tr);
}

}  // namespace

std::string Facts::module_name(const i18n::Tr& tr, std::string_view id) const {
    // Tested before the list, so a name given there for "system" is not used.
    if (id == "system") {
        return tr.with("welcome.pocket.system");
    }
    for (const auto& [module, name] : modules) {
        if (module == id) {
            return name;
        }
    }
    return std::string(id);
}

ui::welcome::screen::Screen screen(const Welcome& welcome, const i18n::Tr& tr, const Facts& facts) {
    const plan::Plan& plan = welcome.plan;
    ui::welcome::screen::Screen out;
    out.words = words(plan, tr);
    out.page = page_of(welcome, tr, facts);
    out.name = tr.name;
    out.step = std::string(plan::name_of(plan.current()));
    out.kind = facts.kind_key;
    // Still counted from 0, unlike the position inside the progress text.
    out.at = plan.at;
    out.of = plan.steps.size();
    out.theme = facts.theme;
    return out;
}

}  // namespace quenlo::app::welcome
