// The pocket's cards as the shell lays them out: a reading with its gauge and
// buttons, words first, a fix-it card, an urgent mark, in the card tints and
// at both densities; keep awake when the desktop would not keep the computer
// awake or nothing holds it any more, in English and French; the clipboard's
// card with a copy that has no space to break at.

#include <QWidget>
#include <memory>
#include <vector>

#include "app/pocket.hpp"
#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/ui/card.hpp"
#include "modules/keep_awake/strings.hpp"
#include "modules/reminders/strings.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"

namespace quenlo::gallery {
namespace {

using module::ui::Card;
using module::ui::CardAction;
using ui::pocket::CardLook;
using ui::pocket::card::CardView;

// Keeps the card views alive as long as the page.
class CardHolder : public QWidget {
  public:
    using QWidget::QWidget;
    std::vector<std::unique_ptr<CardView>> cards;
};

struct Shown {
    const char* module;
    Card card;
    CardLook look;
};

CardAction press(const char* label, const char* id) {
    CardAction action;
    action.label = label;
    action.key = {id, 0};
    return action;
}

std::vector<Shown> typical() {
    std::vector<Shown> out;
    Card battery;
    battery.title = "Battery";
    battery.value = "82 %";
    battery.note = "About 4 h 10 min left";
    battery.gauge = module::ui::gauge::Ring{0.82f, false};
    out.push_back({"battery", battery, CardLook{}});
    Card timer;
    timer.title = "Timer";
    timer.value = "25 min";
    timer.note = "Ready when you are";
    timer.gauge = module::ui::gauge::Labelled{"", 0};
    timer.actions = {press("Start", "start")};
    CardLook tinted;
    tinted.tint = 1;
    out.push_back({"timer", timer, tinted});
    Card disk;
    disk.title = "Disk";
    disk.value = "Nearly full";
    disk.note = "3 GB left of 256 GB";
    disk.gauge = module::ui::gauge::Bar{0.99f};
    disk.urgent = 1;
    CardLook words;
    words.lead = 1;
    words.tint = 4;
    out.push_back({"disk", disk, words});
    Card fix;
    fix.title = "Calendar";
    fix.value = "No calendar service";
    fix.note = "Install Evolution Data Server to see your day";
    CardLook stand_in;
    stand_in.stand_in = 1;
    stand_in.gauge_hidden = 1;
    out.push_back({"agenda", fix, stand_in});
    return out;
}

// The slot of a Claude account whose folder is not found, as the pocket
// fills it.
Shown not_found(i18n::Lang lang) {
    const i18n::Tr tr(lang, {i18n::core::STRINGS});
    CardLook look;
    look.stand_in = 1;
    look.gauge_hidden = 1;
    return {"agents", app::pocket::not_found("Claude · work", 0, tr), look};
}

// The keep-awake card as the module shows it after a refused hold.
Shown refused(i18n::Lang lang) {
    const i18n::Tr tr(lang, {modules::keep_awake::strings::STRINGS});
    Card card;
    card.title = std::string(tr.get("keep_awake.title"));
    card.value = std::string(tr.get("keep_awake.could_not"));
    return {"keep_awake", card, CardLook{}};
}

// The reminders card showing a reminder whose tick the calendar refused.
Shown not_done(i18n::Lang lang) {
    const i18n::Tr tr(lang, {modules::reminders::strings::STRINGS});
    Card card;
    card.title = std::string(tr.get("reminders.title"));
    card.value = tr.with("reminders.was_due", {{"title", "Call the bank"}, {"time", "9:00"}});
    card.note = std::string(tr.get("reminders.not_done_note"));
    card.actions = {press(std::string(tr.get("reminders.done")).c_str(), "done")};
    card.urgent = 1;
    return {"reminders", card, CardLook{}};
}

// The keep-awake card while its hold is asked for but nothing holds (the
// screen saver gone, no logind).
Shown not_held(i18n::Lang lang) {
    const i18n::Tr tr(lang, {modules::keep_awake::strings::STRINGS});
    Card card;
    card.title = std::string(tr.get("keep_awake.title"));
    card.value = std::string(tr.get("keep_awake.reading_lost"));
    card.urgent = 2;
    return {"keep_awake", card, CardLook{}};
}

// The clipboard's card with a copy that has no space to break at.
Shown clipboard_long_line(const char* title, const char* note) {
    Card card;
    card.title = title;
    card.value = "https://example.org/2026/12/2…";
    card.note = note;
    card.actions = {press("Copy again", "again")};
    return {"clipboard", card, CardLook{}};
}

void draw(QWidget* stage, bool compact, const std::vector<Shown>& shown = typical()) {
    auto* holder = new CardHolder(stage);
    holder->setGeometry(stage->rect());
    const double width = compact ? 150 : 180;
    const double gap = 12;
    double x = 20;
    std::size_t index = 0;
    for (const Shown& s : shown) {
        auto view = std::make_unique<CardView>(holder, s.module, s.card, s.look, compact, index++,
                                               [](std::string_view, module::Input) {});
        const double height = view->fit(width);
        view->pebble()->set_frame({x, 20, width, height});
        view->place();
        view->pebble()->show();
        holder->cards.push_back(std::move(view));
        x += width + gap;
    }
    holder->show();
}

const Registration registration{
    "pocket_card",
    {{"cards", {820, 200}, [](QWidget* s) { draw(s, false); }},
     {"compact", {720, 180}, [](QWidget* s) { draw(s, true); }},
     {"keep-awake-refused",
      {420, 200},
      [](QWidget* s) {
          draw(s, false, {refused(i18n::Lang::En), refused(i18n::Lang::Fr)});
      }},
     {"keep-awake-refused-compact",
      {380, 180},
      [](QWidget* s) {
          draw(s, true, {refused(i18n::Lang::En), refused(i18n::Lang::Fr)});
      }},
     {"reminder-not-done",
      {420, 220},
      [](QWidget* s) {
          draw(s, true, {not_done(i18n::Lang::En), not_done(i18n::Lang::Fr)});
      }},
     {"keep-awake-not-held",
      {420, 200},
      [](QWidget* s) {
          draw(s, false, {not_held(i18n::Lang::En), not_held(i18n::Lang::Fr)});
      }},
     {"clipboard-long-line",
      {420, 240},
      [](QWidget* s) {
          draw(s, false,
               {clipboard_long_line("Clipboard", "3 more"),
                clipboard_long_line("Presse-papiers", "3 autres")});
      }},
     {"clipboard-long-line-compact",
      {380, 220},
      [](QWidget* s) {
          draw(s, true,
               {clipboard_long_line("Clipboard", "3 more"),
                clipboard_long_line("Presse-papiers", "3 autres")});
      }},
     {"account-not-found", {420, 200}, [](QWidget* s) {
          draw(s, false, {not_found(i18n::Lang::En), not_found(i18n::Lang::Fr)});
      }}}};

}  // namespace
}  // namespace quenlo::gallery
