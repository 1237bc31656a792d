/*
 * Reduces a block to its kind and to a shape, the part of its content that decides which views it
 * needs. Two blocks with equal shapes can share a view, with the newer content shown in place, so
 * what is left out of a shape is what may change without a rebuild. Lists are reduced to a count,
 * to keys or to flags, depending on what their views are tied to. A value that makes a view gain
 * or lose a part has to be in here.
 */
#include "ui/pocket/panel/shape.hpp"

#include <algorithm>

#include "ui/design/icons.hpp"
#include "ui/pocket/blocks/meters.hpp"

namespace quenlo::ui::pocket::panel {

namespace {

namespace block = module::ui::block;

// Picks the alternative by number, not by type, since several kinds carry the same sort of value.
// Two facts and two shares both hold the count 2, yet differ as alternatives 4 and 10.
template <std::size_t N, typename... Args>
BlockShape at(Args&&... args) {
    return BlockShape(std::in_place_index<N>, std::forward<Args>(args)...);
}

// Keeps which of the three places are filled, not how many: first and third filled gives true,
// false, true, which differs from first and second.
template <typename Optionals>
shapes::Buttons present(const Optionals& buttons) {
    return {buttons[0].has_value(), buttons[1].has_value(), buttons[2].has_value()};
}

}  // namespace

Kind kind_of(const module::ui::Block& b) {
    // The block's own order, mapped to the views' order.
    static constexpr std::array<Kind, KIND_COUNT> KINDS = {
        Kind::TextBox, Kind::Rows,   Kind::Facts,     Kind::Heading, Kind::Figure,   Kind::Actions,
        Kind::Text,    Kind::Hint,   Kind::Graph,     Kind::Meters,  Kind::Shares,   Kind::Cup,
        Kind::Choice,  Kind::Toggle, Kind::Sentences, Kind::Prompt,  Kind::Pulse,    Kind::Bars,
        Kind::Busiest, Kind::Charge, Kind::Chips,     Kind::Flows,   Kind::Capacity, Kind::Checks,
        Kind::Day,     Kind::Dial,   Kind::Pace,      Kind::Note,    Kind::Clips,    Kind::Stall,
    };
    // The table is read by the variant's index, so its entries must stand in the order of the
    // alternatives of `module::ui::Block`: index 3 gives Heading. An alternative inserted midway
    // needs its entry at the same place, or each later kind is mistaken for its neighbour. The
    // numbers given to `at` below follow another order, where Heading is 5.
    return KINDS[b.index()];
}

BlockShape shape(const module::ui::Block& b) {
    return std::visit(
        [](const auto& p) -> BlockShape {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, block::TextBox>) {
                // The key alone, so typing or a newly loaded text keeps the shape, while a box
                // with another key does not.
                return at<0>(p.key);
            } else if constexpr (std::is_same_v<T, block::Rows>) {
                std::vector<shapes::Row> rows;
                rows.reserve(p.rows.size());
                for (const auto& r : p.rows) {
                    // Keys are kept in order, so swapping two rows makes a new shape even when
                    // they look alike. Five actions count as 2, the number of buttons `RowsBlock`
                    // makes, which also keeps the cast from losing anything.
                    rows.push_back(
                        {r.key, r.detail.has_value(),
                         static_cast<std::uint8_t>(std::min<std::size_t>(r.actions.size(), 2))});
                }
                return at<1>(std::move(rows));
            } else if constexpr (std::is_same_v<T, block::Figure>) {
                return at<2>(present(p.buttons));
            } else if constexpr (std::is_same_v<T, block::Actions>) {
                return at<3>(p.actions.size());
            } else if constexpr (std::is_same_v<T, block::Facts>) {
                return at<4>(p.facts.size());
            } else if constexpr (std::is_same_v<T, block::Heading>) {
                return at<5>();
            } else if constexpr (std::is_same_v<T, block::Text>) {
                return at<6>();
            } else if constexpr (std::is_same_v<T, block::Hint>) {
                return at<7>();
            } else if constexpr (std::is_same_v<T, block::Graph>) {
                // A mark beyond the known icons counts as no mark. The presence test comes first
                // because the comparison reads the value.
                return at<8>(p.graph.mark.has_value() && *p.graph.mark < design::icons::ICON_COUNT);
            } else if constexpr (std::is_same_v<T, block::Meters>) {
                std::vector<bool> icons;
                for (const auto& m : p.meters) {
                    // One flag per meter, in order: exchanging one icon for another keeps the
                    // shape, gaining or losing one changes it.
                    icons.push_back(blocks::meter_icon(m).has_value());
                }
                return at<9>(std::move(icons));
            } else if constexpr (std::is_same_v<T, block::Shares>) {
                return at<10>(p.shares.size());
            } else if constexpr (std::is_same_v<T, block::Cup>) {
                return at<11>();
            } else if constexpr (std::is_same_v<T, block::Choice>) {
                // The options themselves are held, not their number, so replacing one option with
                // another is a new shape even at the same count.
                return at<12>(p.options);
            } else if constexpr (std::is_same_v<T, block::Toggle>) {
                return at<13>(p.detail.has_value());
            } else if constexpr (std::is_same_v<T, block::Sentences>) {
                std::vector<module::ui::SentenceShape> sentences;
                for (const auto& s : p.sentences) {
                    sentences.push_back(module::ui::shape_of(s));
                }
                return at<14>(std::move(sentences));
            } else if constexpr (std::is_same_v<T, block::Prompt>) {
                return at<15>(p.buttons.size());
            } else if constexpr (std::is_same_v<T, block::Pulse>) {
                return at<16>();
            } else if constexpr (std::is_same_v<T, block::Bars>) {
                return at<17>(p.bars.size());
            } else if constexpr (std::is_same_v<T, block::Busiest>) {
                return at<18>(p.shares.size());
            } else if constexpr (std::is_same_v<T, block::Charge>) {
                return at<19>();
            } else if constexpr (std::is_same_v<T, block::Chips>) {
                return at<20>(p.facts.size());
            } else if constexpr (std::is_same_v<T, block::Flows>) {
                return at<21>();
            } else if constexpr (std::is_same_v<T, block::Capacity>) {
                return at<22>();
            } else if constexpr (std::is_same_v<T, block::Checks>) {
                std::vector<module::ControlKey> ticks;
                for (const auto& c : p.checks) {
                    // A check without a tick still adds an entry, a default key, so the list stays
                    // as long as the checks. Skipping it would make three checks with the middle
                    // one untickable equal to two tickable ones.
                    ticks.push_back(c.tick ? c.tick->key : module::ControlKey{});
                }
                return at<23>(std::move(ticks));
            } else if constexpr (std::is_same_v<T, block::Day>) {
                // Lines and events are counted apart: 2 and 3 must not equal 3 and 2, as a sum
                // would.
                return at<24>(shapes::Pair{p.day.lines.size(), p.day.events.size()});
            } else if constexpr (std::is_same_v<T, block::Dial>) {
                return at<25>(present(p.buttons));
            } else if constexpr (std::is_same_v<T, block::Pace>) {
                return at<26>(shapes::Pair{p.windows.size(), p.note ? 1u : 0u});
            } else if constexpr (std::is_same_v<T, block::Note>) {
                return at<27>(p.key);
            } else if constexpr (std::is_same_v<T, block::Clips>) {
                // `hidden` is reduced to 1 or 0, so only its coming or going changes the shape.
                return at<28>(shapes::Pair{p.clips.size(), p.hidden ? 1u : 0u});
            } else {
                // Stops the build when a block type has no branch above, instead of treating it as
                // a Stall.
                static_assert(std::is_same_v<T, block::Stall>);
                std::vector<module::ControlKey> tiles;
                for (const auto& t : p.tiles) {
                    tiles.push_back(t.key);
                }
                return at<29>(shapes::Stall{std::move(tiles), p.actions.size()});
            }
        },
        b);
}

}  // namespace quenlo::ui::pocket::panel
