// Big pocket cards with their read-only more part: a two-by-two card with
// its meters and shares in one column under the face, a wide card with its
// part in two columns beside the face, and a card too short for its part,
// whose last block is cut at a row of tiles; keep awake's card after the
// desktop refused to keep the computer awake, in English and French.

#include <QWidget>
#include <memory>
#include <vector>

#include "base/i18n.hpp"
#include "gallery.hpp"
#include "module/ui/block.hpp"
#include "module/ui/card.hpp"
#include "modules/keep_awake/strings.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/pocket/card/card_view.hpp"

namespace quenlo::gallery {
namespace {

namespace block = module::ui::block;
using module::ui::Block;
using module::ui::Card;
using ui::pocket::CardLook;
using ui::pocket::card::CardView;

class CardHolder : public QWidget {
  public:
    using QWidget::QWidget;
    std::vector<std::unique_ptr<CardView>> cards;
};

Card system_card() {
    Card c;
    c.title = "System";
    c.value = "Calm";
    c.note = "Nothing is working hard";
    c.key = {"card", 0};
    return c;
}

std::vector<Block> system_blocks() {
    block::Meters meters;
    meters.meters = {{"Processor", "12 %", "4 cores", 0.12f, 1, 0, 0},
                     {"Memory", "6.1 GB", "of 16 GB", 0.38f, 1, 0, 0},
                     {"Heat", "48 °C", "cool", 0.3f, 1, 0, 0},
                     {"Swap", "0 B", "unused", 0.0f, 1, 0, 0}};
    block::Shares shares;
    shares.shares = {{"Firefox", "8 %", std::nullopt, 0.08f},
                     {"Terminal", "2 %", std::nullopt, 0.02f},
                     {"Files", "1 %", std::nullopt, 0.01f}};
    block::Facts facts;
    facts.facts = {module::ui::Fact::make("Up for", "3 days"),
                   module::ui::Fact::make("Load", "0.42")};
    return {meters, block::Heading{"Busiest now"}, shares, facts};
}

// Keep awake's card and more part as the module gives them after a refused
// hold (its length until turned off, the battery holding it).
std::pair<Card, std::vector<Block>> refused(i18n::Lang lang) {
    const i18n::Tr tr(lang, {modules::keep_awake::strings::STRINGS});
    Card c;
    c.title = std::string(tr.get("keep_awake.title"));
    c.value = std::string(tr.get("keep_awake.could_not"));
    c.key = {"keep_awake", 0};
    block::Facts facts;
    facts.facts = {
        module::ui::Fact::make(tr.get("keep_awake.more_now"), tr.get("keep_awake.could_not")),
        module::ui::Fact::make(tr.get("keep_awake.length"), tr.get("keep_awake.until_off")),
        module::ui::Fact::make(tr.get("keep_awake.more_battery"), tr.get("keep_awake.more_holds"))};
    return {c, {facts}};
}

// A card of the look drawn at its fitted height, or at `height` when given.
void draw(QWidget* stage, CardLook look, double width, std::optional<double> height,
          const std::pair<Card, std::vector<Block>>& shown = {system_card(), system_blocks()},
          double top = 20) {
    auto* holder = new CardHolder(stage);
    holder->setGeometry(stage->rect());
    auto view = std::make_unique<CardView>(holder, "system", shown.first, look, false, 0,
                                           [](std::string_view, module::Input) {});
    view->set_more(shown.second);
    const double fitted = view->fit(width);
    view->pebble()->set_frame({20, top, width, height.value_or(fitted)});
    view->place();
    view->pebble()->show();
    holder->cards.push_back(std::move(view));
    holder->show();
}

CardLook spanning(std::uint8_t columns, std::uint8_t rows) {
    CardLook look;
    look.columns = columns;
    look.rows = rows;
    return look;
}

const Registration registration{
    "pocket_more",
    {{"one_column", {442, 520}, [](QWidget* s) { draw(s, spanning(2, 2), 402, std::nullopt); }},
     {"two_columns", {648, 360}, [](QWidget* s) { draw(s, spanning(3, 1), 608, std::nullopt); }},
     {"cut", {442, 300}, [](QWidget* s) { draw(s, spanning(2, 2), 402, 250); }},
     {"keep-awake-refused", {442, 600}, [](QWidget* s) {
          draw(s, spanning(2, 2), 402, std::nullopt, refused(i18n::Lang::En));
          draw(s, spanning(2, 2), 402, std::nullopt, refused(i18n::Lang::Fr), 310);
      }}}};

}  // namespace
}  // namespace quenlo::gallery
