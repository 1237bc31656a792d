#pragma once
// The settings page over every module's settings as at a first start, with
// its pocket pane given five pockets, for the gallery's settings and pocket
// pane pages; optionally in another habitat than the gallery's own.

#include <functional>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "ui/detail/settings/given.hpp"
#include "ui/detail/settings/page.hpp"
#include "ui/detail/settings/pocket_pane/pane.hpp"
#include "ui/detail/settings/selection.hpp"

class QWidget;

namespace quenlo::gallery::settings_sample {

// The page showing `id` inside the stage. With a habitat key, the page and
// the stage's paper are that habitat's (its first theme) until the stage
// goes. `change` adjusts the pocket pane's data before it is rendered, and
// `given` what the modules give the page (a state a module reaches only
// through its services, as a key no keyring could keep).
using Adjust = std::function<void(std::vector<ui::settings_page::Given>&, const i18n::Tr&)>;
ui::settings_page::SettingsPage& draw(
    QWidget* stage, const ui::settings_page::EntryId& id, std::string_view habitat = {},
    const std::function<void(ui::pocket_editor::EditorData&)>& change = {},
    const Adjust& given = {});

// The habitat `key` (its first theme) is the current one until the stage
// goes: the views read the current habitat whenever they restyle.
void take_habitat(QWidget* stage, std::string_view key);

// Shows every control within `content` (a card's content) as focused
// from the keyboard, so the rings along the card's edges show.
void focus_controls(QWidget* content);

}  // namespace quenlo::gallery::settings_sample
