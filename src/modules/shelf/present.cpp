// What the shelf shows: its settings, its menu items, its card and the stall
// of tiles its card opens into.

#include <fmt/format.h>

#include <algorithm>

#include "base/outside_text.hpp"
#include "base/text.hpp"
#include "modules/shelf/shelf.hpp"

namespace quenlo::modules::shelf {

namespace {

namespace fs = std::filesystem;
using module::ControlKey;
using module::ui::CardAction;

// Icon codes of the design kit.
constexpr std::uint8_t icon_close = 9;
constexpr std::uint8_t icon_attach = 12;
constexpr std::uint8_t icon_elsewhere = 16;
constexpr std::uint8_t icon_clipboard = 27;

// The module's own group in the creature menu.
constexpr std::uint8_t place_group = 1;

// The longest label a document's drawing shows, characters.
constexpr std::size_t label_length = 4;

// Used both as the key of the toggle and as the anchor of the settings section, so the two always
// match.
constexpr ControlKey on_key{"on", 0};

// A size in bytes as people read it: "512 B", "2.4 MB", "14 GB" (French "2,4 Mo").
std::string size_text(std::uint64_t bytes, const i18n::Tr& tr) {
    constexpr std::string_view keys[] = {"shelf.size_b", "shelf.size_kb", "shelf.size_mb",
                                         "shelf.size_gb"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Steps are of 1000, not 1024, and the last key ends the climb, so very large sizes stay in
    // GB. For 2,400,000 bytes the value goes 2400, then 2.4, with unit 2, which reads "2.4" with
    // the MB key.
    while (value >= 1000 && unit + 1 < std::size(keys)) {
        value /= 1000;
        ++unit;
    }
    // One decimal is shown only below 10 and never for plain bytes: 512 gives "512", 14 GB gives
    // "14".
    std::string number =
        unit == 0 || value >= 10 ? fmt::format("{:.0f}", value) : fmt::format("{:.1f}", value);
    if (tr.lang() == i18n::Lang::Fr)
        std::replace(number.begin(), number.end(), '.', ',');
    return tr.with(keys[unit], {{"n", number}});
}

// A file name's extension in capitals, short: "PDF", "" for none.
std::string extension_label(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    // An extension comes with its dot, so fewer than two characters means there is none, or a name
    // that ends in a dot.
    if (extension.size() < 2)
        return {};
    extension = base::ascii_lower(extension.substr(1));
    // A long extension gives no label rather than a cut one: "report.pdf" gives "PDF",
    // "site.torrent" gives nothing. The length is counted in bytes, so letters outside ASCII use
    // up the limit sooner.
    if (extension.size() > label_length || !base::valid_utf8(extension))
        return {};
    for (char& c : extension)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return extension;
}

// The host of a web address: "example.org" of "https://example.org/a".
std::string host_of(std::string_view url) {
    const auto scheme = url.find("://");
    // An address without "://", such as a "mailto:" one, has no host to pick out, so its beginning
    // stands in for it, at most 60 bytes.
    if (scheme == std::string_view::npos)
        return std::string(url.substr(0, 60));
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos)
        rest.remove_prefix(at + 1);
    return std::string(rest);
}

// A file's name as shown: a name may hold what would show it other than it
// reads ("invoice" RLO "fdp.exe"); the file keeps its own.
std::string shown_name(const Item& item) {
    return base::without_controls(item.name, base::Breaks::ToSpace);
}

std::string title_of(const Item& item) {
    if (item.kind == Kind::Link) {
        // A link has no file name to fall back on, so without a title its host names it.
        return base::without_controls(item.title.empty() ? host_of(item.url) : item.title,
                                      base::Breaks::ToSpace);
    }
    if (item.kind == Kind::Text && !item.title.empty())
        return base::without_controls(item.title, base::Breaks::ToSpace);
    return shown_name(item);
}

std::string subtitle_of(const Entry& e, const i18n::Tr& tr) {
    // A total of 0 would be a division by zero, so such a copy falls through to the plain words
    // for copying.
    if (e.pending && e.copied && e.copied->second > 0) {
        const auto [done, total] = *e.copied;
        // Capped at 99, so a tile that is still pending never claims to be finished: 150 of 200
        // bytes gives 75, 200 of 200 gives 99 until the result arrives.
        const auto percent = std::min<std::uint64_t>(done * 100 / total, 99);
        return tr.with("shelf.copying_part",
                       {{"percent", fmt::to_string(percent)}, {"size", size_text(total, tr)}});
    }
    if (e.pending)
        return std::string(tr.get("shelf.copying"));
    if (e.gone)
        return std::string(tr.get("shelf.gone_sub"));
    const Item& item = e.item;
    switch (item.kind) {
        case Kind::Link:
            return host_of(item.url);
        case Kind::Text:
            return tr.with("shelf.text_sub", {{"size", size_text(item.bytes, tr)}});
        case Kind::Folder:
            return tr.with("shelf.folder_sub", {{"size", size_text(item.bytes, tr)}});
        case Kind::File:
        case Kind::Image:
            break;
    }
    const std::string label = extension_label(item.name);
    const std::string size = size_text(item.bytes, tr);
    return label.empty() ? size : label + " · " + size;
}

module::ui::Art art_of(const Entry& e) {
    namespace art = module::ui::art;
    switch (e.item.kind) {
        case Kind::Folder:
            return art::Folder{};
        case Kind::Link:
            return art::Link{};
        case Kind::Text:
            return art::Other{};
        case Kind::Image:
            // Until the worker's thumbnail arrives, or if none comes, a picture leaves the switch
            // and is drawn as a document with its extension.
            if (e.thumb)
                return art::Picture{e.thumb->string()};
            break;
        case Kind::File:
            break;
    }
    return art::Document{extension_label(e.item.name)};
}

CardAction action(const i18n::Tr& tr, std::string_view label, std::string_view id,
                  std::uint32_t item, std::optional<std::uint8_t> icon, bool enabled = true) {
    return CardAction{
        std::string(tr.get(label)), module::ui::menu::Press{}, {id, item}, enabled, icon};
}

module::ui::StallTile tile_of(const Entry& e, const i18n::Tr& tr) {
    module::ui::StallTile tile;
    const Item& item = e.item;
    tile.art = art_of(e);
    // A pending entry has only the name that Shelf::caught gave it; its title and address are
    // still empty, so title_of would show a pending link as blank.
    tile.title = e.pending ? shown_name(item) : title_of(item);
    // The number travels in the key and comes back as input.key.item when the tile is pressed;
    // Shelf::input finds the entry by it.
    tile.key = {"item", item.number};
    tile.number = item.number;
    tile.subtitle = subtitle_of(e, tr);
    tile.badge = e.unseen ? 1 : 0;
    tile.dimmed = e.pending || e.leaving || e.gone ? 1 : 0;
    // A long copy can be stopped; nothing of it stays.
    if (e.pending && e.copied)
        tile.actions.push_back(action(tr, "shelf.cancel", "cancel", item.number, icon_close));
    // While a thing is being copied or moved to the Trash its other actions would act on a file
    // that is not settled, so at most Cancel is offered.
    if (e.pending || e.leaving)
        return tile;
    tile.help = tr.with("shelf.help");
    if (item.has_file() && !e.gone)
        tile.actions.push_back(action(tr, "shelf.reveal", "reveal", item.number, icon_elsewhere));
    // A gone file's Copy stays, so that pressing it says why nothing is copied.
    tile.actions.push_back(action(tr, item.kind == Kind::Link ? "shelf.copy_link" : "shelf.copy",
                                  "copy", item.number, icon_clipboard));
    // One id serves both labels. Shelf::remove makes the same test: a file that is there goes to
    // the Trash, while a link or a gone file is only taken off the list.
    tile.actions.push_back(action(tr, item.has_file() && !e.gone ? "shelf.trash" : "shelf.forget",
                                  "remove", item.number, icon_close));
    return tile;
}

}  // namespace

std::vector<module::ui::Section> Shelf::settings(const i18n::Tr& tr) const {
    namespace control = module::ui::control;
    module::ui::Section section;
    section.title = std::string(tr.get("shelf.title"));
    section.controls.push_back(
        control::Toggle{tr.with("shelf.on"), tr.with("shelf.on_about"), on_key, prefs_.on});
    section.controls.push_back(control::Toggle{std::string(tr.get("shelf.texts")),
                                               tr.with("shelf.texts_about"),
                                               {"texts", 0},
                                               prefs_.texts});
    // The folder is unknown when start found no support folder; the line is then left out and the
    // switches still work.
    if (folder_) {
        section.controls.push_back(
            control::Line{std::string(tr.get("shelf.folder")), folder_->string(), 0});
    }
    section.controls.push_back(module::ui::Control::card_link(tr));
    section.anchor = on_key;
    section.page = module::ui::Page::Services;
    return {std::move(section)};
}

std::vector<module::ui::MenuItem> Shelf::menu(const i18n::Tr& tr) const {
    if (!prefs_.on || !folder_)
        return {};
    std::vector<module::ui::MenuItem> items;
    // Shelf::input answers "hold_last" with the newest thing that is not pending, so the item is
    // offered only when there is one.
    const bool any =
        std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.pending; });
    if (any) {
        items.push_back({std::string(tr.get("shelf.menu_hold_last")),
                         module::ui::menu::Press{},
                         std::nullopt,
                         {"hold_last", 0},
                         place_group});
    }
    items.push_back({std::string(tr.get("shelf.menu_show")),
                     module::ui::menu::Press{},
                     std::nullopt,
                     {"reveal_folder", 0},
                     place_group});
    return items;
}

std::vector<module::ui::Card> Shelf::cards(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return {};
    module::ui::Card card;
    card.title = std::string(tr.get("shelf.title"));
    card.icon = icon_attach;
    card.key = {"shelf", 0};
    const std::size_t count = entries_.size();
    // The count takes in pending and gone things too, so it matches the number of tiles in the
    // panel.
    if (count == 0) {
        card.value = std::string(tr.get("shelf.empty"));
    } else {
        card.value = tr.with(count == 1 ? "shelf.one_thing" : "shelf.things",
                             {{"count", fmt::to_string(count)}});
        // The newest thing still there is named: a copy deleted or moved out
        // by hand is not.
        const auto last = std::find_if(entries_.rbegin(), entries_.rend(),
                                       [](const Entry& e) { return !e.gone; });
        // A long copy shows how far it has come on the card too.
        card.note = last == entries_.rend() ? std::string(tr.get("shelf.gone_sub"))
                    : !last->pending        ? title_of(last->item)
                    : last->copied          ? subtitle_of(*last, tr)
                                            : shown_name(last->item);
    }
    return {std::move(card)};
}

std::vector<module::pocket::CardInfo> Shelf::catalogue(const i18n::Tr& tr) const {
    return {module::pocket::CardInfo{std::string(tr.get("shelf.title")),
                                     tr.with("shelf.card_about"), "shelf", 0,
                                     module::pocket::Size{1, 1}}};
}

std::optional<module::ui::Panel> Shelf::panel(const i18n::Tr& tr) const {
    if (!prefs_.on)
        return std::nullopt;
    module::ui::Panel panel;
    panel.title = std::string(tr.get("shelf.title"));
    // A missing folder is told before an empty shelf, since the hint to drop something would
    // promise what the shelf cannot do.
    if (!folder_) {
        panel.blocks.push_back(module::ui::block::Hint{std::string(tr.get("shelf.no_folder"))});
        return panel;
    }
    if (entries_.empty()) {
        panel.blocks.push_back(module::ui::block::Hint{
            tr.with(prefs_.texts ? "shelf.empty_hint" : "shelf.empty_files")});
        return panel;
    }
    module::ui::block::Stall stall;
    // The newest first.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        stall.tiles.push_back(tile_of(*e, tr));
    // Links have no file, so a shelf of links alone shows the button for holding everything
    // disabled; so does one whose files are all still being copied.
    const bool any_file = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.pending && e.item.has_file();
    });
    // These actions concern the whole shelf, so they carry item 0, which is no thing's number.
    stall.actions.push_back(action(tr, "shelf.hold_all", "hold_all", 0, std::nullopt, any_file));
    stall.actions.push_back(action(tr, "shelf.reveal_all", "reveal_folder", 0, std::nullopt));
    stall.actions.push_back(action(tr, "shelf.clear", "clear", 0, std::nullopt));
    panel.blocks.push_back(std::move(stall));
    return panel;
}

}  // namespace quenlo::modules::shelf
