/*
 * Builds the creature's menu and, alongside it, a text signature describing what went in.
 * `creature_items` sets the order of the whole menu: it picks module items by their place, has
 * `module_item` turn each into a menu item, and puts the core's own entries between them. Choosing
 * an entry sends a signal through the `Sender`; nothing is carried out here. The signature grows
 * in the same pass as the items, so moving a step changes both.
 */
#include "app/menu.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace quenlo::app::menu {

namespace {

namespace sig = signals::signal;
namespace kind = ui::creature_menu::model::kind;
using module::ui::MenuItem;
using ui::creature_menu::model::Glyph;

// The newline keeps neighbouring texts apart: "ab" then "c" would otherwise read the same as "a"
// then "bc".
void line(std::string& signature, std::string text) {
    signature += text;
    signature += '\n';
}

Glyph icon(std::uint8_t number) {
    return Glyph{Glyph::icon, number};
}

// Renames the module's `code` and `payload` into the menu's own `Glyph`; no glyph stays no glyph,
// so that callers can choose a fallback.
std::optional<Glyph> glyph_of(const MenuItem& item) {
    if (!item.glyph) {
        return std::nullopt;
    }
    return Glyph{item.glyph->code, item.glyph->payload};
}

// What a module item's line adds after its label: its key and glyph.
std::string marks(const MenuItem& item) {
    // A missing glyph is written as "-", so it differs from a glyph whose numbers are both zero.
    // An item with key id "hide_how", item 0 and no glyph gives " [hide_how#0 -]".
    const std::optional<Glyph> g = glyph_of(item);
    return g ? fmt::format(" [{}#{} {}/{}]", item.key.id, item.key.item, g->code, g->value)
             : fmt::format(" [{}#{} -]", item.key.id, item.key.item);
}

// The input is put together while the menu is built, not when the entry is chosen, so the value
// sent is the one that fitted the menu at that time. The module's id is copied into the signal.
std::function<void()> posting_input(const signals::Sender& sender, std::string_view module,
                                    module::ControlKey key, module::Value value) {
    return posting(sender, sig::Input{std::string(module), module::Input{key, std::move(value)}});
}

// The module gives its place as a plain number. An item whose number matches none of the places
// asked for is left out of the menu.
bool at(const MenuItem& item, Place place) {
    return item.place == static_cast<std::uint8_t>(place);
}

// Every module's items at `place`, modules in order.
void items_at(const i18n::Tr& tr, std::vector<Item>& out, std::span<const Entry> modules,
              Place place, const signals::Sender& sender, std::string& signature) {
    for (const Entry& entry : modules) {
        for (const MenuItem& item : entry.items) {
            if (at(item, place)) {
                out.push_back(module_item(tr, entry.id, item, sender, signature));
            }
        }
    }
}

// Asked before a submenu is started, so that a place without items adds neither an empty submenu
// nor a title line to the signature.
bool any_at(std::span<const Entry> modules, Place place) {
    return std::any_of(modules.begin(), modules.end(), [place](const Entry& entry) {
        return std::any_of(entry.items.begin(), entry.items.end(),
                           [place](const MenuItem& item) { return at(item, place); });
    });
}

// The groups come in this order: the timer, the shelf, keep-awake, then the
// others as the registry has them.
int group_rank(std::string_view id) {
    if (id == "timer") {
        return 0;
    }
    if (id == "shelf") {
        return 1;
    }
    if (id == "keep_awake") {
        return 2;
    }
    return 3;
}

signals::signal::Play::Item play_item(creature::kind::Way way) {
    using Item = signals::signal::Play::Item;
    // `Suds` is the one way whose play item has a different name, `Hiccup`. A value outside the
    // enum falls through the switch and plays as a dish.
    switch (way) {
        case creature::kind::Way::Dish:
            return Item::Dish;
        case creature::kind::Way::Ball:
            return Item::Ball;
        case creature::kind::Way::Suds:
            return Item::Hiccup;
    }
    return Item::Dish;
}

Item action(std::string title, std::function<void()> run,
            std::optional<Glyph> glyph = std::nullopt) {
    return Item{std::move(title), kind::Action{std::move(run)}, glyph};
}

Item note(std::string title) {
    return Item{std::move(title), kind::Note{}, {}};
}

std::vector<Item> hide_submenu(const i18n::Tr& tr, const signals::Sender& sender, bool whole,
                               std::string& signature) {
    std::vector<Item> items;
    items.push_back(note(tr.with("core.menu.hide.how")));
    const std::pair<std::string_view, bool> hows[] = {{"core.menu.hide.peek", !whole},
                                                      {"core.menu.hide.whole", whole}};
    // The position in `hows` is the index sent to the "hide_how" control, so the order of the
    // array matters: 0 is peek, 1 is whole. With `whole` true the rows are selected false, true,
    // and the option glyph gets the values 0 and 1.
    for (std::size_t i = 0; i < 2; ++i) {
        const auto [key, selected] = hows[i];
        std::string title = tr.with(key);
        line(signature, fmt::format("  choose {} {}", title, selected));
        items.push_back(Item{
            std::move(title),
            kind::Option{selected, false,
                         posting_input(sender, "creature", {"hide_how", 0}, module::Choose{i})},
            Glyph{Glyph::option, static_cast<std::uint8_t>(selected)}});
    }
    items.push_back(Item::separator());
    items.push_back(note(tr.with("core.menu.hide.long")));
    const std::pair<std::string_view, HideFor> lengths[] = {
        {"core.menu.hide.quarter", HideFor::QuarterHour},
        {"core.menu.hide.hour", HideFor::Hour},
        {"core.menu.hide.until_called", HideFor::UntilCalled}};
    // Each row sends a definite length, never `HideFor::Setting`. The signature line is written
    // before the title is moved into the item, since the moved string can no longer be relied on.
    for (const auto& [key, length] : lengths) {
        std::string title = tr.with(key);
        line(signature, fmt::format("  do {}", title));
        items.push_back(action(std::move(title), posting(sender, sig::Hide{length})));
    }
    return items;
}

}  // namespace

// Separates blocks without knowing whether the block before added anything: nothing happens at the
// top of the list or right after another separator. With no items for the top and no brain
// submenu, the first gap adds nothing and the play submenu opens the menu. The signature gets its
// line only when a separator really goes in.
void gap(std::vector<Item>& items, std::string& signature) {
    if (items.empty() || items.back().is_separator()) {
        return;
    }
    items.push_back(Item::separator());
    line(signature, "gap");
}

// Writes the item's signature line and builds the item in one branch, so a new kind of item needs
// both. The line carries the state that the item shows, such as a switch's `on` or an option's
// `selected`.
Item module_item(const i18n::Tr& tr, std::string_view module, const MenuItem& item,
                 const signals::Sender& sender, std::string& signature) {
    // Options and swatches are told whether they stand in the looks submenu; the other kinds do
    // not carry this.
    const bool looks = at(item, Place::Looks);
    const std::optional<Glyph> glyph = glyph_of(item);
    namespace m = module::ui::menu;
    return std::visit(
        [&](const auto& how) -> Item {
            using K = std::decay_t<decltype(how)>;
            if constexpr (std::is_same_v<K, m::Press>) {
                line(signature, fmt::format("do {}{}", item.label, marks(item)));
                return action(item.label, posting_input(sender, module, item.key, module::Press{}),
                              glyph);
            } else if constexpr (std::is_same_v<K, m::Switch>) {
                line(signature, fmt::format("switch {} {}{}", item.label, how.on, marks(item)));
                // The entry asks for the opposite of the state shown: a switch built with `on`
                // true sends `Toggle{false}`. That value is fixed until the menu is built again.
                return Item{item.label,
                            kind::Switch{how.on, posting_input(sender, module, item.key,
                                                               module::Toggle{!how.on})},
                            glyph};
            } else if constexpr (std::is_same_v<K, m::Choose>) {
                line(signature,
                     fmt::format("choose {} {}{}", item.label, how.selected, marks(item)));
                // An option without a glyph of its own gets the option mark, with value 1 when
                // selected and 0 when not. The signature still shows "-" for it, but has
                // `selected` beside the label.
                const Glyph mark = glyph_of(item).value_or(
                    Glyph{Glyph::option, static_cast<std::uint8_t>(how.selected)});
                return Item{item.label,
                            kind::Option{
                                how.selected, looks,
                                posting_input(sender, module, item.key, module::Choose{how.index})},
                            mark};
            } else if constexpr (std::is_same_v<K, m::Swatches>) {
                line(signature, fmt::format("swatches {} {} {}{}", item.label, how.kind, how.index,
                                            marks(item)));
                std::vector<std::string> names;
                // An unknown kind leaves `names` empty; the swatches item is still made, with its
                // index and kind.
                if (const creature::kind::Kind* found = creature::kind::of(how.kind)) {
                    for (const creature::kind::Variant& variant : found->variants) {
                        names.push_back(tr.with(variant.label));
                    }
                }
                const module::ControlKey key = item.key;
                auto pick = [sender, module, key](std::size_t index) {
                    sender.send(signals::Signal(sig::Input{
                        std::string(module), module::Input{key, module::Choose{index}}}));
                };
                return Item{
                    item.label,
                    kind::Swatches{std::move(names), how.index, looks, pick, std::string(how.kind)},
                    std::nullopt};
            } else if constexpr (std::is_same_v<K, m::Note>) {
                line(signature, fmt::format("note {}", item.label));
                return note(item.label);
            } else {
                // The remaining kind is a separator, added even next to another one. A `gap` that
                // comes straight after it finds a separator at the end and adds nothing.
                line(signature, "gap");
                return Item::separator();
            }
        },
        item.kind);
}

Built creature_items(const i18n::Tr& tr, std::span<const creature::kind::Plaything> toys,
                     std::span<const Entry> modules, const signals::Sender& sender, bool hidden,
                     bool whole) {
    Built built;
    std::vector<Item>& items = built.items;
    std::string& signature = built.signature;

    items_at(tr, items, modules, Place::Top, sender, signature);

    // At least one module item comes before the separator below, so that one is pushed directly
    // instead of through `gap`.
    if (any_at(modules, Place::Brain)) {
        std::string title = tr.with("core.menu.brain");
        line(signature, fmt::format("mind {}", title));
        std::vector<Item> brain;
        items_at(tr, brain, modules, Place::Brain, sender, signature);
        brain.push_back(Item::separator());
        std::string settings = tr.with("core.menu.brain_settings");
        line(signature, fmt::format("  do {}", settings));
        brain.push_back(action(std::move(settings), posting(sender, sig::OpenModule{"brain"})));
        items.push_back(Item::submenu(std::move(title), std::move(brain), icon(19)));
    }
    gap(items, signature);

    {
        std::string title = tr.with("core.menu.play");
        line(signature, fmt::format("play {}", title));
        std::vector<Item> play;
        for (const creature::kind::Plaything& toy : toys) {
            std::string name = tr.with(toy.name);
            line(signature,
                 fmt::format("  do {} [{} {}]", name, toy.look, static_cast<int>(toy.way)));
            // Toys carry their look in the glyph's code, not its value: look 2 gives the code
            // `Glyph::toy + 2` with value 0. The sum is cut to one byte.
            play.push_back(action(std::move(name),
                                  posting(sender, sig::Play{play_item(toy.way), toy.look}),
                                  Glyph{static_cast<std::uint8_t>(Glyph::toy + toy.look), 0}));
        }
        items.push_back(Item::submenu(std::move(title), std::move(play), Glyph{Glyph::play, 0}));
    }

    std::vector<const Entry*> grouped;
    for (const Entry& entry : modules) {
        grouped.push_back(&entry);
    }
    // The sort must be stable, because all ids without a rank of their own share rank 3 and keep
    // their registry order only that way. The ids "notes", "shelf", "music", "timer" come out as
    // "timer", "shelf", "notes", "music". Pointers are sorted, so the caller's entries stay where
    // they are.
    std::stable_sort(grouped.begin(), grouped.end(), [](const Entry* a, const Entry* b) {
        return group_rank(a->id) < group_rank(b->id);
    });
    for (const Entry* entry : grouped) {
        std::vector<const MenuItem*> own;
        for (const MenuItem& item : entry->items) {
            if (at(item, Place::Group)) {
                own.push_back(&item);
            }
        }
        // A module with a single group item has it placed straight in the menu; two or more go
        // into a submenu under the module's name, and none adds nothing.
        if (own.size() == 1) {
            items.push_back(module_item(tr, entry->id, *own.front(), sender, signature));
        } else if (own.size() > 1) {
            line(signature, fmt::format("group {}", entry->name));
            std::optional<Glyph> glyph;
            // The submenu takes the first glyph found among its items, in their order, and has
            // none when no item brings one.
            for (const MenuItem* item : own) {
                if (auto g = glyph_of(*item)) {
                    glyph = *g;
                    break;
                }
            }
            std::vector<Item> group;
            for (const MenuItem* item : own) {
                group.push_back(module_item(tr, entry->id, *item, sender, signature));
            }
            items.push_back(Item::submenu(entry->name, std::move(group), glyph));
        }
    }
    gap(items, signature);

    // One of two entries fills this spot with the same glyph: the hide submenu while the creature
    // is out, or the call to come back while it is hidden.
    if (!hidden) {
        std::string title = tr.with("core.menu.hide");
        line(signature, fmt::format("hide {} whole={}", title, whole));
        std::vector<Item> hide = hide_submenu(tr, sender, whole, signature);
        items.push_back(Item::submenu(std::move(title), std::move(hide), Glyph{Glyph::hiding, 0}));
    } else {
        std::string title = tr.with("core.menu.come_back");
        line(signature, fmt::format("do {}", title));
        items.push_back(
            action(std::move(title), posting(sender, sig::ComeBack{}), Glyph{Glyph::hiding, 0}));
    }
    // No gap comes before these, so they sit in one block with the hide entry.
    items_at(tr, items, modules, Place::AfterHide, sender, signature);
    gap(items, signature);
    items_at(tr, items, modules, Place::Lower, sender, signature);

    if (any_at(modules, Place::Looks)) {
        std::string title = tr.with("core.menu.looks");
        line(signature, fmt::format("looks {}", title));
        // The looks show the chosen kind's picture when an option shows one.
        Glyph glyph = icon(40);
        for (const Entry& entry : modules) {
            for (const MenuItem& item : entry.items) {
                const auto* choose = std::get_if<module::ui::menu::Choose>(&item.kind);
                const auto g = glyph_of(item);
                // `icon(40)` is both the default and the sign that nothing was found yet, so the
                // first selected option with an icon wins: icons 41 and then 42 give 41. An option
                // that itself shows icon 40 leaves the search open for a later one.
                if (at(item, Place::Looks) && choose != nullptr && choose->selected && g &&
                    g->code == Glyph::icon && glyph == icon(40)) {
                    glyph = *g;
                }
            }
        }
        std::vector<Item> looks;
        items_at(tr, looks, modules, Place::Looks, sender, signature);
        items.push_back(Item::submenu(std::move(title), std::move(looks), glyph));
    }

    std::string settings = tr.with("core.menu.settings");
    line(signature, fmt::format("do {}", settings));
    items.push_back(action(std::move(settings),
                           posting(sender, sig::OpenDetail{ui::detail::Place::Settings}), icon(6)));
    // This gap sets off the more submenu, or the quit entry directly when no module has items for
    // it.
    gap(items, signature);

    if (any_at(modules, Place::More)) {
        std::string title = tr.with("core.menu.more");
        line(signature, fmt::format("more {}", title));
        std::vector<Item> more;
        items_at(tr, more, modules, Place::More, sender, signature);
        items.push_back(Item::submenu(std::move(title), std::move(more), Glyph{Glyph::more, 0}));
    }

    // Quit is added whatever the modules bring, so the menu never ends in a separator.
    std::string quit = tr.with("core.menu.quit");
    line(signature, fmt::format("do {}", quit));
    items.push_back(action(std::move(quit), posting(sender, sig::Quit{}), Glyph{Glyph::quit, 0}));
    return built;
}

}  // namespace quenlo::app::menu
