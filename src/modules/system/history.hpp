#pragma once
// The system module's short history of samples (the last 120 of each kind)
// and the figures, words, meters and charts made from the latest sample.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/i18n.hpp"
#include "module/ui.hpp"
#include "modules/system/read.hpp"

namespace quenlo::modules::system {

class History {
  public:
    static constexpr std::size_t KEPT = 120;

    // Keeps what the sample has: its processor share (clamped to 0..1), its
    // disk flow and its network flow.
    void add(const read::Sample& sample);
    void clear();
    void clear_disk() { disk_.clear(); }
    void clear_network() { network_.clear(); }

    // The last `n` processor shares (padded with the oldest), each to the
    // nearest 1/200; nothing while the ring is empty.
    [[nodiscard]] std::vector<float> cpu(std::size_t n) const;
    std::size_t cpu_count() const { return cpu_.size(); }

    // The last 60 flows through `of`, divided by `scale`, each to the nearest 1/200.
    [[nodiscard]] std::vector<float> flow(const std::deque<read::Flow>& ring,
                                          const std::function<double(const read::Flow&)>& of,
                                          double scale) const;

    const std::deque<read::Flow>& disk() const { return disk_; }
    const std::deque<read::Flow>& network() const { return network_; }

  private:
    std::deque<float> cpu_;
    std::deque<read::Flow> disk_;
    std::deque<read::Flow> network_;
};

// "42%" ("42 %"): a share above 0 shows at least 1, at most 100.
[[nodiscard]] std::string percent(const i18n::Tr& tr, float share);
// "12 KB/s", "2.5 MB/s" ("2,5 Mo/s").
[[nodiscard]] std::string rate(const i18n::Tr& tr, double bytes_per_second);

// The load word of a processor share ("system.word_resting" to "system.word_hard").
[[nodiscard]] std::string_view load_word(float share);
// The heat word of a thermal state, none for one not known; state 0 gives
// "Cool", which only the heat meter shows.
[[nodiscard]] std::optional<std::string_view> heat_word(std::uint8_t thermal);

[[nodiscard]] module::ui::Meter memory_meter(std::uint64_t used, std::uint64_t total,
                                             std::uint8_t pressure, const i18n::Tr& tr);
[[nodiscard]] module::ui::Meter cores_meter(std::string_view title_key, float share,
                                            const i18n::Tr& tr);
[[nodiscard]] module::ui::Meter heat_meter(std::uint8_t thermal, const i18n::Tr& tr);
[[nodiscard]] module::ui::Meter battery_meter(const read::Power& power, const i18n::Tr& tr);
[[nodiscard]] module::ui::Share app_share(const read::AppLoad& app, const i18n::Tr& tr);

[[nodiscard]] module::ui::Graph disk_graph(const History& history, const read::Flow& latest,
                                           const i18n::Tr& tr);
[[nodiscard]] module::ui::Graph network_graph(const History& history, const read::Flow& latest,
                                              const i18n::Tr& tr);
[[nodiscard]] module::ui::Graph cpu_graph(const History& history, float share, const i18n::Tr& tr);
[[nodiscard]] module::ui::block::Pulse pulse(const History& history, float share,
                                             const i18n::Tr& tr);

// The panel's bars.
[[nodiscard]] module::ui::FlatBar memory_bar(const module::ui::Meter& memory);
[[nodiscard]] module::ui::FlatBar cores_bar(std::pair<float, float> cores, const i18n::Tr& tr);
[[nodiscard]] module::ui::FlatBar disk_bar(const module::ui::Graph& disk, const read::Flow& latest,
                                           const i18n::Tr& tr);
[[nodiscard]] module::ui::FlatBar network_bar(const module::ui::Graph& network);

}  // namespace quenlo::modules::system
