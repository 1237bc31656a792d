// What the network module shows: its card with a small chart, the more
// view, the panel with the last minute both ways, the glance while offline,
// its settings and card-picker entry.
#include <algorithm>
#include <cmath>

#include "module/icon.hpp"
#include "modules/network/network.hpp"

namespace quenlo::modules::network {

namespace {

namespace ui = module::ui;

// Charts never scale below this many bytes per second, so a quiet computer
// draws low, flat lines.
constexpr double FLOOR = 200'000;
// Below this both ways, the card says all is quiet.
constexpr double QUIET = 2'000;

// ln(301): the log scale of the panel's flows.
constexpr double LN_301 = 5.707110264748875;

// Rounds to the nearest 0.02, so 0.333 becomes 16.65, then 17, then 0.34. The cast to float comes
// before the multiplication, so a value near a tie is rounded by what float can hold.
float fiftieths(double fraction) {
    return static_cast<float>(std::round(static_cast<double>(static_cast<float>(fraction)) * 50) /
                              50);
}

// 30 values: the ring, preceded by copies of its oldest value (0 for none).
std::vector<double> padded(const std::deque<double>& ring) {
    // With 4 readings this starts with 26 copies of the oldest, and the ring fills the rest. The
    // std::min keeps the unsigned subtraction from wrapping if the ring is ever longer than RING.
    std::vector<double> out(Network::RING - std::min(ring.size(), Network::RING),
                            ring.empty() ? 0 : ring.front());
    out.insert(out.end(), ring.begin(), ring.end());
    return out;
}

// The empty test has to come first, since max_element would return end() and reading through it is
// undefined.
double peak(const std::deque<double>& ring) {
    return ring.empty() ? 0 : *std::max_element(ring.begin(), ring.end());
}

std::string text(const i18n::Tr& tr, std::string_view key) {
    return std::string(tr.get(key));
}

}  // namespace

// Maps each rate to 0..1 on a log scale, so small flows stay visible beside large ones. At a scale
// of 200,000, a rate of 2,000 gives x = 0.01, ln(4) / ln(301) = 0.243, drawn as 0.24; a rate equal
// to the scale gives exactly 1.
std::vector<float> mirrored(const std::deque<double>& ring, double scale) {
    std::vector<float> out;
    for (double v : padded(ring)) {
        const double x = v / scale;
        // The clamp keeps the logarithm's argument within 1 to 301. The finite test comes first
        // because a NaN or infinity is drawn as 0, not as a full bar.
        const double f =
            std::isfinite(x) ? std::log(1 + 300 * std::min(std::max(x, 0.0), 1.0)) / LN_301 : 0;
        out.push_back(static_cast<float>(std::round(f * 50) / 50));
    }
    return out;
}

// Needs two readings to draw a line; with fewer, the callers leave out the gauge or the graph.
std::optional<std::vector<float>> Network::chart() const {
    if (down_.size() < 2)
        return std::nullopt;
    // The factor leaves headroom: the highest reading lands near 0.87, rounded to 0.86. With a
    // peak of 100,000 the floor takes over, the scale is 230,000 and the peak draws at 0.44.
    const double scale = 1.15 * std::max(FLOOR, peak(down_));
    std::vector<float> out;
    for (double v : padded(down_))
        out.push_back(fiftieths(v / scale));
    return out;
}

std::vector<ui::Card> Network::cards(const i18n::Tr& tr) const {
    if (!shown())
        return {};
    const bool online = state_ == State::Online;
    ui::Card card;
    card.title = text(tr, "network.title");
    // The hindrance is looked at only when not online, and whatever is neither a portal nor a
    // limited connection reads as offline.
    card.value = text(tr, online                                   ? "network.online"
                          : hindrance_ == read::Hindrance::Portal  ? "network.portal"
                          : hindrance_ == read::Hindrance::Limited ? "network.limited"
                                                                   : "network.offline");
    // Online but without rates yet, neither branch runs and the note keeps its default.
    if (!online) {
        card.note = text(tr, "network.watching");
    } else if (rates_) {
        // Both directions must be under the threshold: 500 down with 2,000 up already shows the
        // two rates.
        card.note = rates_->down < QUIET && rates_->up < QUIET
                        ? text(tr, "network.quiet")
                        : tr.with("network.rates",
                                  {{"down", rate(tr, rates_->down)}, {"up", rate(tr, rates_->up)}});
    }
    if (auto series = chart())
        card.gauge = ui::gauge::Line{std::move(*series)};
    card.key = module::ControlKey{"network", 0};
    card.urgent = online ? 0 : 1;
    card.urgency = online ? 0 : 2;
    return {std::move(card)};
}

std::vector<ui::Block> Network::card_more(const module::ControlKey&, const i18n::Tr& tr) const {
    if (!shown())
        return {};
    std::vector<ui::Block> blocks;
    if (state_ == State::Offline) {
        // The count never shows less than 1: 59 seconds offline divide to 0 and are raised to 1,
        // while 150 seconds give 2. It also stays at 1 when the start is unknown or the clock
        // reads 0.
        std::uint64_t minutes = 1;
        const std::uint64_t now = now_secs_();
        // If the clock was set back behind the start, the elapsed time counts as 0; a plain
        // unsigned subtraction would wrap to a huge number.
        if (offline_since_ && now > 0)
            minutes = std::max<std::uint64_t>(
                1, (now > *offline_since_ ? now - *offline_since_ : 0) / 60);
        blocks.emplace_back(ui::block::Facts{
            {ui::Fact::make(tr.get("network.more_offline"),
                            tr.with("network.more_minutes", {{"m", std::to_string(minutes)}}))}});
        // Returning here keeps the chart and rates out of the offline view, even if older readings
        // are still held.
        return blocks;
    }
    if (auto series = chart()) {
        ui::Graph graph;
        graph.title = text(tr, "network.more_lately");
        graph.caption = rates_ ? rate(tr, rates_->down) : std::string();
        graph.spoken = graph.title + ": " + graph.caption;
        graph.samples = std::move(*series);
        graph.top = 2.0F;
        graph.tint = 1;
        blocks.emplace_back(ui::block::Graph{std::move(graph)});
    }
    if (rates_) {
        blocks.emplace_back(
            ui::block::Facts{{ui::Fact::make(tr.get("network.more_down"), rate(tr, rates_->down)),
                              ui::Fact::make(tr.get("network.more_up"), rate(tr, rates_->up))}});
    }
    return blocks;
}

std::optional<ui::Panel> Network::panel(const i18n::Tr& tr) const {
    if (!shown())
        return std::nullopt;
    ui::Panel panel;
    panel.width = 402;
    panel.title = text(tr, "network.title");
    if (state_ == State::Offline) {
        // The key only satisfies the signature, as card_more does not read it.
        panel.blocks = card_more(module::ControlKey{"network", 0}, tr);
        return panel;
    }
    // Everything below dereferences rates_, so this test must stay ahead of it.
    if (!rates_)
        return std::nullopt;
    // One scale serves both directions, so their heights can be compared. It covers both peaks
    // without the chart's headroom, so the largest reading above the floor reaches exactly 1.
    const double scale = std::max({FLOOR, peak(down_), peak(up_)});
    auto [down_number, down_unit] = rate_parts(tr, rates_->down);
    auto [up_number, up_unit] = rate_parts(tr, rates_->up);
    ui::block::Flows flows;
    flows.down = ui::Flow{std::move(down_number), std::move(down_unit), mirrored(down_, scale)};
    flows.up = ui::Flow{std::move(up_number), std::move(up_unit), mirrored(up_, scale)};
    flows.left = text(tr, "network.online");
    flows.right = text(tr, "network.last_minute");
    flows.spoken =
        tr.with("network.spoken", {{"down", rate(tr, rates_->down)}, {"up", rate(tr, rates_->up)}});
    flows.top = 2.0F;
    panel.blocks.emplace_back(std::move(flows));
    return panel;
}

std::optional<ui::Glance> Network::glance(const i18n::Tr& tr) const {
    // Stricter than the card, which marks every state other than Online as urgent: the glance
    // appears for State::Offline alone.
    if (!prefs_.on || state_ != State::Offline)
        return std::nullopt;
    ui::Glance glance;
    glance.figure = text(tr, "network.glance_figure");
    glance.sentence = tr.with("network.glance_offline");
    glance.key = "network";
    glance.priority = 1;
    glance.icon = module::icon::NETWORK;
    return glance;
}

std::vector<ui::Section> Network::settings(const i18n::Tr& tr) const {
    ui::Section section;
    section.title = text(tr, "network.title");
    section.controls.emplace_back(ui::control::Toggle{text(tr, "network.on"),
                                                      tr.with("network.on_about"),
                                                      module::ControlKey{"on", 0}, prefs_.on});
    // The reaction toggle is offered only while the module is on; the "on" toggle above stays, so
    // it can be turned back on.
    if (prefs_.on) {
        section.controls.emplace_back(
            ui::control::Toggle{text(tr, "network.react"), text(tr, "network.react_about"),
                                module::ControlKey{"react", 0}, prefs_.react});
    }
    section.controls.push_back(ui::Control::card_link(tr));
    section.note = ui::SectionNote{std::nullopt, prefs_.on ? ui::Status::On : ui::Status::Off,
                                   ui::Shelf::Advanced, module::icon::INTERNET};
    section.anchor = module::ControlKey{"on", 0};
    section.page = ui::Page::Services;
    return {std::move(section)};
}

std::vector<module::pocket::CardInfo> Network::catalogue(const i18n::Tr& tr) const {
    // The id and item repeat the key that cards() puts on its card; change them together.
    return {module::pocket::CardInfo{text(tr, "network.title"), text(tr, "network.card_about"),
                                     "network", 0, module::pocket::Size{1, 1}}};
}

}  // namespace quenlo::modules::network
