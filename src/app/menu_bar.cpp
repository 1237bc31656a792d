/*
 * Builds the status item's menu in two steps: one picks and words the entries for a presence, the
 * other binds each entry to the signal it posts. The entries are plain data that can be compared
 * with ==, while the bound rows hold callbacks. Both steps keep the list's order.
 */
#include "app/menu_bar.hpp"

#include "app/menu.hpp"

namespace quenlo::app::menu_bar {

namespace {
namespace sig = signals::signal;
using Kind = Entry::Kind;

Entry text_entry(const i18n::Tr& tr, Kind kind, std::string_view key) {
    return Entry{kind, tr.with(key), {}};
}
}  // namespace

std::vector<Entry> entries(const i18n::Tr& tr, Presence state,
                           const std::optional<Action>& action) {
    std::vector<Entry> out;
    switch (state) {
        case Presence::Present:
            out.push_back(text_entry(tr, Kind::Hide, "core.bar.hide"));
            out.push_back(text_entry(tr, Kind::Sleep, "core.bar.sleep"));
            out.push_back(text_entry(tr, Kind::Pocket, "core.bar.pocket"));
            break;
        case Presence::Hidden:
            out.push_back(text_entry(tr, Kind::Show, "core.bar.show"));
            out.push_back(text_entry(tr, Kind::Pocket, "core.bar.pocket"));
            break;
        case Presence::Away:
            out.push_back(text_entry(tr, Kind::Welcome, "core.bar.welcome"));
            break;
    }
    // A default Entry has the kind Separator and no text.
    out.push_back(Entry{});
    out.push_back(text_entry(tr, Kind::Settings, "core.menu.settings"));
    if (action) {
        // The pair holds the key first and the label second, so they swap places to fit Entry's
        // order of text, then key.
        out.push_back(Entry{Kind::Module, action->second, action->first});
    }
    out.push_back(Entry{});
    out.push_back(text_entry(tr, Kind::Quit, "core.menu.quit"));
    return out;
}

std::vector<ui::status_item::Row> rows(const std::vector<Entry>& entries,
                                       const signals::Sender& sender) {
    using menu::posting;
    std::vector<ui::status_item::Row> out;
    for (const Entry& entry : entries) {
        std::function<void()> run;
        switch (entry.kind) {
            case Kind::Show:
                run = posting(sender, sig::ComeBack{});
                break;
            case Kind::Hide:
                // Hide and Sleep post the same signal and differ only in how long the creature
                // stays away.
                run = posting(sender, sig::Hide{HideFor::UntilCalled});
                break;
            case Kind::Sleep:
                run = posting(sender, sig::Hide{HideFor::Hour});
                break;
            case Kind::Pocket:
            case Kind::Welcome:
                run = posting(sender, sig::OpenPocket{});
                break;
            case Kind::Settings:
                run = posting(sender, sig::OpenDetail{ui::detail::Place::Settings});
                break;
            case Kind::Module:
                // The press goes to the updates module under the entry's key; the callback holds
                // its own copy of the signal.
                run = posting(sender,
                              sig::Input{"updates", module::Input{entry.key, module::Press{}}});
                break;
            case Kind::Quit:
                run = posting(sender, sig::Quit{});
                break;
            case Kind::Separator:
                out.push_back(ui::status_item::Row{});
                // Goes on to the next entry, so the push after the switch adds no second row for a
                // separator.
                continue;
        }
        out.push_back(ui::status_item::Row{entry.text, std::move(run)});
    }
    return out;
}

}  // namespace quenlo::app::menu_bar
