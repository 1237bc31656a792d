/*
 * Keeps recent processor, disk and network readings in three rings and turns the latest reading
 * into localized words, figures, meters and charts. A chart function takes the peak of a ring,
 * derives a scale from it and has History::flow divide the ring by that scale, so that its samples
 * land within 0..1. The bars at the end are built from finished meters and graphs, so a panel and
 * its bars show the same texts. The graph functions only read the history: the sample must have
 * been added before for the curve to include it.
 */
#include "modules/system/history.hpp"

#include <algorithm>
#include <cmath>

#include "module/icon.hpp"
#include "modules/network/read.hpp"

namespace quenlo::modules::system {

namespace {

namespace ui = module::ui;

// Charts never scale below these many bytes per second.
constexpr double DISK_FLOOR = 2'000'000;
// The floors keep an almost idle curve near the bottom, and keep the scale above zero for the
// division in History::flow.
constexpr double NETWORK_FLOOR = 200'000;

// Rounds to steps of 0.005: 0.1234 * 200 is 24.68, which rounds to 25 and gives 0.125.
float two_hundredths(double value) {
    return static_cast<float>(std::round(value * 200) / 200);
}

template <class T>
void push(std::deque<T>& ring, T value) {
    // New values go in at the back and old ones leave at the front, so a ring runs from oldest to
    // newest.
    ring.push_back(value);
    while (ring.size() > History::KEPT)
        ring.pop_front();
}

// Looks at the newest 60 values only, the same window that History::flow returns: a spike that has
// left the chart no longer flattens it, though the ring still holds it. An empty ring gives 0.
double peak(const std::deque<read::Flow>& ring,
            const std::function<double(const read::Flow&)>& of) {
    double out = 0;
    const std::size_t from = ring.size() > 60 ? ring.size() - 60 : 0;
    for (std::size_t i = from; i < ring.size(); ++i)
        out = std::max(out, of(ring[i]));
    return out;
}

std::string text(const i18n::Tr& tr, std::string_view key) {
    return std::string(tr.get(key));
}

}  // namespace

// A part the sample lacks leaves its ring untouched, so the rings can differ in length and the
// same index need not mean the same moment in two of them.
void History::add(const read::Sample& sample) {
    if (sample.processor) {
        // NaN has to be caught first: its comparisons are false, so std::clamp would let it
        // through into the ring.
        const float share =
            std::isnan(*sample.processor) ? 0.0F : std::clamp(*sample.processor, 0.0F, 1.0F);
        push(cpu_, share);
    }
    if (sample.disk)
        push(disk_, *sample.disk);
    if (sample.network)
        push(network_, *sample.network);
}

void History::clear() {
    cpu_.clear();
    disk_.clear();
    network_.clear();
}

std::vector<float> History::cpu(std::size_t n) const {
    const std::vector<float> all(cpu_.begin(), cpu_.end());
    // Rounding is done on this copy; the ring keeps the exact shares.
    std::vector<float> out = read::last(all, n);
    for (float& v : out)
        v = two_hundredths(v);
    return out;
}

// The ring is passed in, so one method serves disk and network, and the network ring twice with a
// different `of`. `scale` must not be zero.
std::vector<float> History::flow(const std::deque<read::Flow>& ring,
                                 const std::function<double(const read::Flow&)>& of,
                                 double scale) const {
    std::vector<float> all;
    all.reserve(ring.size());
    for (const read::Flow& f : ring)
        all.push_back(static_cast<float>(of(f) / scale));
    std::vector<float> out = read::last(all, 60);
    for (float& v : out)
        v = two_hundredths(v);
    return out;
}

// The lower bound of 1 applies only above zero: 0.004 would round to 0 but shows 1, while 0 stays
// 0 and 1.3 shows 100. NaN fails the comparison and shows 0.
std::string percent(const i18n::Tr& tr, float share) {
    long n = 0;
    if (share > 0)
        n = std::max(1L, std::lround(std::min(share, 1.0F) * 100));
    return tr.with("system.percent", {{"n", std::to_string(n)}});
}

std::string rate(const i18n::Tr& tr, double bytes_per_second) {
    const auto [number, unit] = network::read::rate(tr.lang() == i18n::Lang::Fr, bytes_per_second);
    // The unit's numeric value is the index here, so the order of the keys must follow the order
    // of the units.
    constexpr std::string_view keys[] = {"system.kbs", "system.mbs", "system.gbs"};
    return tr.with(keys[static_cast<int>(unit)], {{"n", number}});
}

// Each limit belongs to the word above it: 0.15 is already light and 0.4 already busy.
std::string_view load_word(float x) {
    if (x < 0.15F)
        return "system.word_resting";
    if (x < 0.4F)
        return "system.word_light";
    if (x < 0.75F)
        return "system.word_busy";
    return "system.word_hard";
}

// States above 3 have no word, so a caller that dereferences the result must limit the state
// first, as heat_meter does.
std::optional<std::string_view> heat_word(std::uint8_t thermal) {
    switch (thermal) {
        case 0:
            return "system.word_cool";
        case 1:
            return "system.word_warm";
        case 2:
            return "system.word_hot";
        case 3:
            return "system.word_very_hot";
        default:
            return std::nullopt;
    }
}

ui::Meter memory_meter(std::uint64_t used, std::uint64_t total, std::uint8_t pressure,
                       const i18n::Tr& tr) {
    // A total of zero gives an empty meter instead of a division by zero.
    const float fraction =
        total == 0 ? 0.0F
                   : static_cast<float>(static_cast<double>(used) / static_cast<double>(total));
    int level = 0;  // plenty, filling, full
    // A pressure of 0 to 2 is the level itself and overrules the fraction: at pressure 0, memory
    // that is 95 % used still reads as plenty. Any other value falls back to the fraction, where
    // 12 of 16 GB is 0.75 and so filling.
    if (pressure <= 2)
        level = pressure;
    else
        level = fraction < 0.75F ? 0 : fraction < 0.92F ? 1 : 2;
    constexpr std::string_view words[] = {"system.mem_plenty", "system.mem_filling",
                                          "system.mem_full"};
    const bool french = tr.lang() == i18n::Lang::Fr;
    const std::string total_text = tr.with("system.gb", {{"n", read::gigabytes(total, french)}});
    ui::Meter meter;
    meter.title = text(tr, "system.fact_memory");
    meter.value = text(tr, words[level]);
    // The total already carries its unit from "system.gb"; the used figure is a bare number.
    meter.caption = tr.with("system.mem_figure",
                            {{"used", read::gigabytes(used, french)}, {"total", total_text}});
    meter.fraction = fraction;
    // Filling keeps the same tone as plenty; only full changes it.
    meter.tone = level == 2 ? 2 : 1;
    meter.mark = module::icon::MEMORY;
    meter.style = 0;
    return meter;
}

ui::Meter cores_meter(std::string_view title_key, float share, const i18n::Tr& tr) {
    return ui::Meter{text(tr, title_key),
                     text(tr, load_word(share)),
                     percent(tr, share),
                     share,
                     1,
                     module::icon::PROCESSOR,
                     0};
}

ui::Meter heat_meter(std::uint8_t thermal, const i18n::Tr& tr) {
    // The limit guarantees that heat_word has an answer to dereference below. It also makes any
    // larger number read as state 3, so a caller must leave out an unknown state itself. The
    // fraction goes up in quarters, from 0.25 for state 0 to 1 for state 3.
    const std::uint8_t state = std::min<std::uint8_t>(thermal, 3);
    return ui::Meter{text(tr, "system.fact_heat"),
                     text(tr, *heat_word(state)),
                     std::string(),
                     0.25F * static_cast<float>(state + 1),
                     static_cast<std::uint8_t>(state >= 2 ? 2 : 1),
                     module::icon::HEAT,
                     4};
}

ui::Meter battery_meter(const read::Power& power, const i18n::Tr& tr) {
    // Charging is tested first, since a charging battery normally has external power too and would
    // otherwise read as merely plugged in.
    const std::string_view words = power.charging == 1   ? "system.battery_charging"
                                   : power.external == 1 ? "system.battery_plugged"
                                                         : "system.battery_on";
    // The low icon and the tone of 2 below share the limit of 20: a level of 19 gets both, 20 gets
    // neither.
    const std::uint8_t icon = power.level < 20   ? module::icon::BATTERY_LOW
                              : power.level < 80 ? module::icon::BATTERY
                                                 : module::icon::BATTERY_FULL;
    return ui::Meter{text(tr, "system.fact_battery"),
                     text(tr, words),
                     tr.with("system.percent", {{"n", std::to_string(power.level)}}),
                     static_cast<float>(power.level) / 100.0F,
                     static_cast<std::uint8_t>(power.level < 20 ? 2 : 1),
                     icon,
                     0};
}

ui::Share app_share(const read::AppLoad& app, const i18n::Tr& tr) {
    return ui::Share{app.name, percent(tr, app.share), app.bundle, app.share};
}

ui::Graph disk_graph(const History& history, const read::Flow& latest, const i18n::Tr& tr) {
    const double total = latest.total();
    const std::string_view words = total < 500'000       ? "system.flow_quiet"
                                   : total < 100'000'000 ? "system.flow_busy"
                                                         : "system.flow_very_busy";
    auto of_total = [](const read::Flow& f) { return f.total(); };
    // The 15 % of headroom keeps the peak off the top: a peak of 10 MB/s gives a scale of 11.5
    // MB/s and is drawn at 0.87. With a peak of 100 KB/s the floor wins, and it is drawn at 0.05.
    const double scale = std::max(peak(history.disk(), of_total) * 1.15, DISK_FLOOR);
    ui::Graph graph;
    graph.title = text(tr, "system.fact_disk");
    graph.value = text(tr, words);
    graph.caption = rate(tr, total);
    // The spoken text reuses title, value and caption, so those must be filled in before it.
    graph.spoken =
        tr.with("system.spoken",
                {{"label", graph.title}, {"words", graph.value}, {"figure", graph.caption}}) +
        ", " +
        tr.with("system.disk_spoken",
                {{"read", rate(tr, latest.first)}, {"written", rate(tr, latest.second)}});
    graph.samples = history.flow(history.disk(), of_total, scale);
    graph.top = 1;
    graph.tint = 1;
    graph.mark = module::icon::DISK;
    return graph;
}

ui::Graph network_graph(const History& history, const read::Flow& latest, const i18n::Tr& tr) {
    const double in = latest.first;
    const double out = latest.second;
    // Quiet is tested first, so 15,000 in and nothing out is quiet, not down. After that one
    // direction must be more than twice the other: 300,000 in and 100,000 out is down, 150,000 in
    // and 100,000 out is both.
    const std::string_view words = in + out < 20'000 ? "system.flow_quiet"
                                   : in > 2 * out    ? "system.flow_down"
                                   : out > 2 * in    ? "system.flow_up"
                                                     : "system.flow_both";
    // The larger direction of each flow sets one scale for both curves, so their heights can be
    // compared.
    const double scale = std::max(
        peak(history.network(), [](const read::Flow& f) { return std::max(f.first, f.second); }) *
            1.15,
        NETWORK_FLOOR);
    const std::string down = rate(tr, in);
    const std::string up = rate(tr, out);
    ui::Graph graph;
    graph.title = text(tr, "system.fact_network");
    graph.value = text(tr, words);
    graph.caption = tr.with("system.network_figure", {{"down", down}, {"up", up}});
    graph.spoken =
        graph.title + ", " + tr.with("system.network_spoken", {{"down", down}, {"up", up}});
    graph.samples = history.flow(
        history.network(), [](const read::Flow& f) { return f.first; }, scale);
    graph.second = history.flow(
        history.network(), [](const read::Flow& f) { return f.second; }, scale);
    graph.top = 1;
    graph.tint = 1;
    graph.mark = module::icon::INTERNET;
    return graph;
}

ui::Graph cpu_graph(const History& history, float share, const i18n::Tr& tr) {
    ui::Graph graph;
    graph.title = text(tr, "system.fact_cpu");
    graph.value = text(tr, load_word(share));
    graph.caption = percent(tr, share);
    graph.spoken =
        tr.with("system.spoken",
                {{"label", graph.title}, {"words", graph.value}, {"figure", graph.caption}});
    // Shares are within 0..1 already, so unlike the flows they need no scale.
    graph.samples = history.cpu(60);
    graph.top = 1;
    graph.tint = 1;
    graph.mark = module::icon::PROCESSOR;
    return graph;
}

// Takes its texts and samples from cpu_graph, so the two cannot disagree; the graph's title
// survives only inside the spoken text.
ui::block::Pulse pulse(const History& history, float share, const i18n::Tr& tr) {
    const ui::Graph graph = cpu_graph(history, share, tr);
    // The pulse carries the figure, the words, its caption and the spoken text.
    return ui::block::Pulse{graph.caption,
                            graph.value,
                            text(tr, "system.pulse_caption"),
                            graph.spoken,
                            graph.samples,
                            1,
                            1};
}

ui::FlatBar memory_bar(const ui::Meter& memory) {
    return ui::FlatBar{memory.title, memory.caption, std::nullopt, memory.fraction, memory.tone};
}

// Only the first share sets the bar's length; the second appears in the text alone.
ui::FlatBar cores_bar(std::pair<float, float> cores, const i18n::Tr& tr) {
    return ui::FlatBar{text(tr, "system.fact_cores"),
                       tr.with("system.cores_both", {{"fast", percent(tr, cores.first)},
                                                     {"efficient", percent(tr, cores.second)}}),
                       std::nullopt, cores.first, 1};
}

// `disk` must be the graph made from the same `latest`: the words come from the graph, but the
// figure is computed again here.
ui::FlatBar disk_bar(const ui::Graph& disk, const read::Flow& latest, const i18n::Tr& tr) {
    return ui::FlatBar{disk.title,
                       tr.with("system.flow_caption",
                               {{"figure", rate(tr, latest.total())}, {"words", disk.value}}),
                       ui::Series{disk.samples, {}, disk.spoken}, 0, 1};
}

ui::FlatBar network_bar(const ui::Graph& network) {
    // Works on its own copy, so the graph keeps its linear samples. The logarithm lifts small
    // flows while 0 stays 0 and 1 stays 1: 0.01 gives ln 4 / ln 301 = 0.243, rounded to the
    // nearest 1/50 as 0.24, and 0.1 gives 0.6.
    auto logged = [](std::vector<float> series) {
        for (float& v : series) {
            const double x = std::min(std::max(static_cast<double>(v), 0.0), 1.0);
            const double f = std::log(1 + 300 * x) / std::log(301.0) * 50;
            // NaN passes through the min and max above, and is turned into 0 here.
            v = std::isfinite(f) ? static_cast<float>(std::round(f) / 50) : 0.0F;
        }
        return series;
    };
    return ui::FlatBar{network.title, network.caption,
                       ui::Series{logged(network.samples), logged(network.second), network.spoken},
                       0, 1};
}

}  // namespace quenlo::modules::system
