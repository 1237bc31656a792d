/*
 * Prepares blocks for display without controls and defines what counts as a line of each kind.
 * Filtering copies the blocks, writes the wrapped line breaks into their texts and, where asked,
 * splits long blocks so that the parts can go to different columns. Counting and cutting then work
 * on the same lines, so the two must agree for every kind. Since wrapping depends on the width, a
 * list holds only for the column width it was made for.
 */
#include "ui/pocket/more/read_only.hpp"

#include <QString>
#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "ui/design/views/styles.hpp"
#include "ui/design/views/text_lines.hpp"

namespace quenlo::ui::pocket::more {

namespace {

namespace block = module::ui::block;
using module::ui::Block;

// Gives at least one line: an empty text is one empty line, and a final line break adds an empty
// last one.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Takes the lines from `from` up to but not including `to`; a `to` past the end is cut back, so
// callers can ask for a full group at the tail.
std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) {
        if (i > from) {
            out += '\n';
        }
        out += lines[i];
    }
    return out;
}

// The text's lines as they would be shown in a column of the width.
std::string rewrapped(const std::string& text, double width) {
    const auto style = text_style();
    std::vector<std::string> lines;
    // Each piece is wrapped by itself, so the text's own line breaks survive. With the wrapped
    // breaks written in as well, counting line breaks counts the lines shown.
    for (const std::string& piece : lines_of(text)) {
        const auto wrapped =
            design::views::text_lines::wrap(QString::fromStdString(piece), style, width);
        if (wrapped.empty()) {
            lines.emplace_back();  // a blank line stays a line
        }
        for (const QString& line : wrapped) {
            lines.push_back(line.toStdString());
        }
    }
    return joined(lines, 0, lines.size());
}

// An empty text is blank too. The unsigned parameter keeps bytes above 127, as in UTF-8 text, from
// turning negative.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

// Names the kinds left out, so a kind added to the variant is shown here until it is listed.
bool shown_read_only(const Block& b) {
    return !(
        std::holds_alternative<block::TextBox>(b) || std::holds_alternative<block::Figure>(b) ||
        std::holds_alternative<block::Actions>(b) || std::holds_alternative<block::Cup>(b) ||
        std::holds_alternative<block::Choice>(b) || std::holds_alternative<block::Toggle>(b) ||
        std::holds_alternative<block::Sentences>(b) || std::holds_alternative<block::Prompt>(b) ||
        std::holds_alternative<block::Checks>(b) || std::holds_alternative<block::Dial>(b));
}

// Items of a list in groups of `per`, each group a block of its own.
template <typename Whole, typename Item>
void split(std::vector<Block>& out, const std::vector<Item>& items, std::size_t per) {
    // `per` must not be 0, or the loop would never advance. Five facts in groups of 2 give blocks
    // of 2, 2 and 1; no items give no block.
    for (std::size_t i = 0; i < items.size(); i += per) {
        Whole part;
        const auto end =
            items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + per));
        if constexpr (std::is_same_v<Whole, block::Rows>) {
            part.rows.assign(items.begin() + static_cast<std::ptrdiff_t>(i), end);
        } else if constexpr (std::is_same_v<Whole, block::Facts>) {
            part.facts.assign(items.begin() + static_cast<std::ptrdiff_t>(i), end);
        } else {
            part.meters.assign(items.begin() + static_cast<std::ptrdiff_t>(i), end);
        }
        out.emplace_back(std::move(part));
    }
}

// Kinds without a test here count as filled. A heading goes by its text alone, whatever follows
// it.
bool empty(const Block& b) {
    return std::visit(
        [](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, block::Rows>) {
                return p.rows.empty();
            } else if constexpr (std::is_same_v<T, block::Facts>) {
                return p.facts.empty();
            } else if constexpr (std::is_same_v<T, block::Meters>) {
                return p.meters.empty();
            } else if constexpr (std::is_same_v<T, block::Shares>) {
                return p.shares.empty();
            } else if constexpr (std::is_same_v<T, block::Heading> ||
                                 std::is_same_v<T, block::Text> || std::is_same_v<T, block::Hint>) {
                return blank(p.text);
            } else {
                return false;
            }
        },
        b);
}

}  // namespace

typography::TextStyle text_style() {
    return design::views::styles::body();
}

std::vector<Block> read_only(const std::vector<Block>& blocks, double width, bool narrow,
                             bool several) {
    std::vector<Block> kept;
    for (const Block& b : blocks) {
        if (!shown_read_only(b)) {
            continue;
        }
        if (const auto* t = std::get_if<block::Text>(&b)) {
            // Wrapping comes before the splitting below, which counts lines by their breaks.
            kept.emplace_back(block::Text{rewrapped(t->text, width)});
        } else if (const auto* h = std::get_if<block::Hint>(&b)) {
            kept.emplace_back(block::Hint{rewrapped(h->text, width)});
        } else if (const auto* r = std::get_if<block::Rows>(&b)) {
            block::Rows bare = *r;
            // Works on a copy, so the caller's rows keep their actions.
            for (auto& row : bare.rows) {
                row.actions.clear();
            }
            kept.emplace_back(std::move(bare));
        } else {
            kept.push_back(b);
        }
    }
    std::vector<Block> out;
    for (Block& b : kept) {
        // The flag is part of each test, so a kind that needs no splitting falls through to the
        // last branch and moves over whole.
        if (const auto* r = std::get_if<block::Rows>(&b); r && several) {
            split<block::Rows>(out, r->rows, 1);
        } else if (const auto* f = std::get_if<block::Facts>(&b); f && several) {
            split<block::Facts>(out, f->facts, 2);
        } else if (const auto* t = std::get_if<block::Text>(&b); t && several) {
            const auto lines = lines_of(t->text);
            for (std::size_t i = 0; i < lines.size(); i += 2) {
                // Five lines become texts of 2, 2 and 1 lines.
                out.emplace_back(block::Text{joined(lines, i, i + 2)});
            }
        } else if (const auto* m = std::get_if<block::Meters>(&b); m && narrow) {
            // Elsewhere two meters make one line; a block with a single meter is one line by
            // itself, as (1 + 1) / 2 = 1.
            split<block::Meters>(out, m->meters, 1);
        } else {
            out.push_back(std::move(b));
        }
    }
    // Comes last because splitting can make new empty blocks, such as a pair of blank lines from
    // the middle of a text. The result may be empty.
    std::erase_if(out, empty);
    return out;
}

// Must count in the same units as `cut`, which takes these numbers. An empty list of rows, facts,
// meters or shares counts 0 lines, a text at least 1.
std::size_t line_count(const Block& b) {
    return std::visit(
        [](const auto& p) -> std::size_t {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, block::Text> || std::is_same_v<T, block::Hint>) {
                auto lines = lines_of(p.text);
                // A final line break does not count as a line: one word and a break is 1 line, not
                // 2.
                if (lines.size() > 1 && lines.back().empty()) {
                    lines.pop_back();
                }
                return std::max<std::size_t>(lines.size(), 1);
            } else if constexpr (std::is_same_v<T, block::Meters>) {
                // Two meters to a line, rounded up: 5 meters take 3 lines.
                return (p.meters.size() + 1) / 2;
            } else if constexpr (std::is_same_v<T, block::Rows>) {
                return p.rows.size();
            } else if constexpr (std::is_same_v<T, block::Facts>) {
                return p.facts.size();
            } else if constexpr (std::is_same_v<T, block::Shares>) {
                return p.shares.size();
            } else {
                return 1;
            }
        },
        b);
}

// Keeps the first `lines` lines and gives a new block of the same kind. Asking for more than there
// are gives all of them. Kinds without lines come back whole even for 0, so blocks that show no
// lines have to be skipped by the caller.
Block cut(const Block& b, std::size_t lines) {
    const auto first = [lines](const auto& items, std::size_t per) {
        std::decay_t<decltype(items)> out(
            items.begin(),
            items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), lines * per)));
        return out;
    };
    return std::visit(
        [&](const auto& p) -> Block {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, block::Text> || std::is_same_v<T, block::Hint>) {
                return T{joined(lines_of(p.text), 0, lines)};
            } else if constexpr (std::is_same_v<T, block::Meters>) {
                // The same two to a line as in the count: 2 lines of 5 meters keep 4, and 3 lines
                // keep all 5.
                return T{first(p.meters, 2)};
            } else if constexpr (std::is_same_v<T, block::Rows>) {
                return T{first(p.rows, 1)};
            } else if constexpr (std::is_same_v<T, block::Facts>) {
                return T{first(p.facts, 1)};
            } else if constexpr (std::is_same_v<T, block::Shares>) {
                return T{first(p.shares, 1)};
            } else {
                return p;
            }
        },
        b);
}

}  // namespace quenlo::ui::pocket::more
