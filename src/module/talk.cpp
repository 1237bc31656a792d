/*
 * Decides how replies are shown, words the length limits and gathers the controls a conversation
 * may offer. `is_long` and `is_rich` classify a reply by its size and its lines, `preview`
 * shortens it to one line, and `aired` breaks long prose into paragraphs. `aired` cuts the text at
 * blank lines, copies the blocks that touch a code fence and passes the others to `air_block`,
 * which groups the sentences found by `sentences_of`. `Survey::offers` turns menu items and card
 * buttons into offers with unique keys. Nothing here keeps state between calls.
 */
#include "module/talk.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <set>

#include "base/i18n.hpp"
#include "module/talk/chars.hpp"

namespace quenlo::module::talk {

// Counts characters, not bytes; a question of exactly QUESTION_LIMIT characters still passes.
bool question_too_long(std::string_view question) {
    return chars::count(question) > QUESTION_LIMIT;
}

std::string question_too_long_words(const i18n::Tr& tr) {
    return tr.with(QUESTION_TOO_LONG, {{"limit", std::to_string(QUESTION_LIMIT)}});
}

std::string question_too_long_line(const i18n::Tr& tr) {
    return tr.with("core.talk.too_long_field", {{"limit", std::to_string(QUESTION_LIMIT)}});
}

std::string paste_cut_line(const i18n::Tr& tr) {
    return tr.with("core.settings.cut", {{"limit", std::to_string(FIELD_ROOM)}});
}

namespace {

constexpr std::string_view fence = "```";

// Matches do not overlap: "````" holds one "```". `what` must not be empty, or the search would
// never move on.
std::size_t count_of(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` starts with one or two ASCII digits followed by one of the
// given two-byte marks (". " or ") ").
bool starts_numbered(std::string_view text, std::initializer_list<std::string_view> marks) {
    std::size_t digits = 0;
    while (digits < text.size() && digits < 3 && is_digit(text[digits]))
        ++digits;
    // Three digits are refused, so "12. " starts a numbered line but "123. " does not.
    if (digits == 0 || digits > 2)
        return false;
    const auto rest = text.substr(digits);
    for (const auto mark : marks)
        if (rest.starts_with(mark))
            return true;
    return false;
}

bool is_list_line(std::string_view line) {
    const auto start = chars::trim_start(line);
    return start.starts_with("- ") || start.starts_with("* ") || start.starts_with("• ") ||
           starts_numbered(start, {". "});
}

// Three bars make at least two cells: "| a | b |" counts, "| a |" does not.
bool is_table_line(std::string_view line) {
    return chars::trim_start(line).starts_with('|') && count_of(line, "|") >= 3;
}

// Trailing spaces, no-break spaces, ",", ".", ":" and ";" removed.
std::string_view without_trailing_marks(std::string_view text) {
    // Marks and spaces may alternate, so the end is tested again after each removal: "so, . "
    // becomes "so".
    for (;;) {
        if (text.ends_with(' ') || text.ends_with(',') || text.ends_with('.') ||
            text.ends_with(':') || text.ends_with(';')) {
            text.remove_suffix(1);
        } else if (text.ends_with("\u00A0")) {
            // A no-break space takes two bytes in UTF-8.
            text.remove_suffix(2);
        } else {
            return text;
        }
    }
}

std::string with_ellipsis(std::string_view text) {
    std::string out(without_trailing_marks(text));
    out += "…";
    return out;
}

// --- Sentences of a reflowed block ---

bool opens(char32_t c) {
    return c == U'(' || c == U'[' || c == U'«' || c == U'“';
}
bool closes(char32_t c) {
    return c == U')' || c == U']' || c == U'»' || c == U'”';
}
bool may_end(char32_t c) {
    return c == U'.' || c == U'!' || c == U'?' || c == U'…';
}
bool extends_end(char32_t c) {
    return c == U'.' || c == U'!' || c == U'?' || c == U'"' || c == U'…' || c == U'’';
}
bool opening_quote(char32_t c) {
    return c == U'"' || c == U'«' || c == U'“';
}

// Whether the word before the full stop at index `dot` of `cs` is an
// abbreviation or an initial, after which a "." ends no sentence. The walk
// back stops past the longest abbreviation, so a long run without white
// space costs no more than a short word.
bool abbreviation_before(const std::vector<chars::Char>& cs, std::size_t dot) {
    constexpr std::size_t longest = 4;
    std::size_t from = dot;
    // The walk may take one character more than `longest`, which is how a word that is too long
    // shows up as length 5 below. Stopping at "(" lets "(cf." be recognised.
    while (from > 0 && dot - from <= longest && !chars::is_space(cs[from - 1].cp) &&
           cs[from - 1].cp != U'(')
        --from;
    const std::size_t length = dot - from;
    // A single capital is taken as an initial, as in "J. Smith".
    if (length == 1 && chars::is_upper(cs[from].cp))
        return true;
    if (length == 0 || length > longest)
        return false;
    std::u32string word;
    for (std::size_t i = from; i < dot; ++i)
        word += static_cast<char32_t>(u_tolower(static_cast<UChar32>(cs[i].cp)));
    static const std::set<std::u32string> known = {
        U"m",  U"p",  U"n",   U"mm",  U"dr",  U"pr",  U"st",  U"ex",   U"cf",
        U"vs", U"no", U"mme", U"ste", U"env", U"e.g", U"i.e", U"mmes", U"mlle",
    };
    return known.contains(word);
}

// Cuts a block into trimmed views of its sentences. A sentence ends at a run of end marks outside
// brackets when white space and then a capital or an opening quote follow. "Yes?! Go on." gives
// "Yes?!" and "Go on.", while "3.5" and "wait... then" stay whole.
std::vector<std::string_view> sentences_of(std::string_view block) {
    const auto cs = chars::decode(block);
    std::vector<std::string_view> out;
    // The bounds are byte offsets into `block`, whereas the loop below counts in decoded
    // characters; `end` of a character converts between the two.
    auto push = [&](std::size_t begin, std::size_t end) {
        const auto sentence = chars::trim(block.substr(begin, end - begin));
        if (!sentence.empty())
            out.push_back(sentence);
    };
    std::size_t start = 0;  // byte where the current sentence begins
    std::size_t depth = 0;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const char32_t c = cs[i].cp;
        if (opens(c)) {
            ++depth;
            continue;
        }
        if (closes(c)) {
            // A closing mark without an opening one is ignored, so `depth` cannot wrap below 0.
            if (depth > 0)
                --depth;
            continue;
        }
        // Nothing ends inside brackets or paired quotes; after one that is never closed, the rest
        // of the block is a single sentence.
        if (depth != 0 || !may_end(c))
            continue;
        if (c == U'.' && abbreviation_before(cs, i))
            continue;
        std::size_t last = i;  // the last character of the end
        while (last + 1 < cs.size() && extends_end(cs[last + 1].cp))
            ++last;
        std::size_t next = last + 1;
        while (next < cs.size() && chars::is_space(cs[next].cp))
            ++next;
        // With no white space after the marks they stand inside a word or number. At the end of
        // the block the final `push` takes the remainder.
        if (next == last + 1 || next == cs.size() ||
            (!chars::is_upper(cs[next].cp) && !opening_quote(cs[next].cp))) {
            // Every later mark of the same run meets the same next character.
            i = last;
            continue;
        }
        push(start, cs[last].end);
        start = cs[last].end;
        i = last;
    }
    // Whatever follows the last end found, even without an end mark, is a sentence too; `push`
    // drops it when blank.
    push(start, block.size());
    return out;
}

// One block outside a fence, reflowed or as it was.
void air_block(std::string_view block, std::string& out) {
    const auto trimmed = chars::trim(block);
    const auto start = chars::trim_start(block);
    // Blocks that look laid out on purpose stay as they are: several lines, or a start that reads
    // as a heading, list, quote or table. The line break is sought in the trimmed text, since a
    // block may begin with one left over from three in a row.
    const bool keep =
        trimmed.find('\n') != std::string_view::npos ||
        (!start.empty() && std::string_view("#*+->|").find(start[0]) != std::string_view::npos) ||
        start.starts_with("•") || starts_numbered(start, {". ", ") "}) ||
        chars::count(trimmed) < 321;
    if (keep) {
        out += block;
        return;
    }
    const auto sentences = sentences_of(block);
    // Fewer than three sentences are not worth dividing, so the original spacing stays.
    if (sentences.size() < 3) {
        out += block;
        return;
    }
    struct Group {
        std::vector<std::string_view> sentences;
        std::size_t length = 0;
    };
    std::vector<Group> groups;
    // Fills each group up to three sentences and 260 characters, counting the joining space.
    // Lengths 120, 100, 80 and 40 give 120 + 1 + 100 = 221; adding 80 would make 302, so 80 opens
    // a second group, which 40 joins at 121. A sentence over 260 gets a group of its own.
    for (const auto sentence : sentences) {
        const std::size_t length = chars::count(sentence);
        if (!groups.empty()) {
            auto& group = groups.back();
            if (group.sentences.size() < 3 && group.length + 1 + length <= 260) {
                group.sentences.push_back(sentence);
                group.length += 1 + length;
                continue;
            }
        }
        groups.push_back(Group{{sentence}, length});
    }
    // A lone closing sentence of at most 49 characters would look stranded, so it joins the group
    // before, whatever that group's size. `length` is not updated because it is not read again.
    if (groups.size() > 1 && groups.back().sentences.size() == 1 && groups.back().length <= 49) {
        auto last = groups.back().sentences.front();
        groups.pop_back();
        groups.back().sentences.push_back(last);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            out += "\n\n";
        for (std::size_t s = 0; s < groups[g].sentences.size(); ++s) {
            if (s > 0)
                out += ' ';
            out += groups[g].sentences[s];
        }
    }
}

}  // namespace

std::string Source::host() const {
    std::string_view rest = url;
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos)
        rest.remove_prefix(at + 1);
    if (rest.size() > 3 && rest.starts_with("www."))
        rest.remove_prefix(4);
    return std::string(rest);
}

std::string Turn::copied() const {
    std::string out = text;
    if (sources.empty())
        return out;
    // This ends the last line of the text; each source then brings its own line break, which
    // leaves one blank line between and none at the end.
    out += '\n';
    for (const auto& source : sources) {
        out += '\n';
        out += source.url;
    }
    return out;
}

bool Offer::same_as(const Offer& other) const {
    return key == other.key && module == other.module && item == other.item &&
           control == other.control && value == other.value && label == other.label &&
           state == other.state && card == other.card;
}

namespace {

std::string offer_key(std::string_view module, const ControlKey& key) {
    std::string out;
    // The 12 covers ".", "#" and the ten digits a 32-bit number can have.
    out.reserve(module.size() + key.id.size() + 12);
    out += module;
    out += '.';
    out += key.id;
    if (key.item != 0) {
        out += '#';
        out += std::to_string(key.item);
    }
    return out;
}

}  // namespace

std::vector<Offer> Survey::offers(std::string_view except) const {
    std::vector<Offer> out;
    std::set<std::string, std::less<>> keys;
    auto add = [&](const Surveyed& surveyed, const ControlKey& key, const std::string& label,
                   Value value, std::optional<bool> state, std::optional<std::string> card) {
        auto made = offer_key(surveyed.id, key);
        // The first offer with a key wins. Menus are walked before cards, so a control found in
        // both keeps its menu form, without a card value.
        if (!keys.insert(made).second)
            return;
        out.push_back(Offer{std::move(made), surveyed.name, label, std::move(card),
                            std::move(value), key.id, key.item, surveyed.id, state});
    };
    for (const auto& surveyed : modules) {
        if (surveyed.id == except)
            continue;
        for (const auto& item : surveyed.menu) {
            if (std::holds_alternative<ui::menu::Press>(item.kind)) {
                add(surveyed, item.key, item.label, Press{}, std::nullopt, std::nullopt);
            } else if (const auto* on = std::get_if<ui::menu::Switch>(&item.kind)) {
                // Pressing a switch sends the opposite of its current state, while `state` carries
                // the current one. Menu items of other kinds are not offered.
                add(surveyed, item.key, item.label, Toggle{!on->on}, on->on, std::nullopt);
            }
        }
        for (const auto& card : surveyed.cards) {
            // The three are counted before disabled buttons are dropped, so a disabled one uses up
            // a place: with the first of four disabled, two are offered.
            const std::size_t shown = std::min<std::size_t>(card.actions.size(), 3);
            for (std::size_t i = 0; i < shown; ++i) {
                const auto& action = card.actions[i];
                if (!action.enabled)
                    continue;
                if (const auto* on = std::get_if<ui::menu::Switch>(&action.kind)) {
                    add(surveyed, action.key, action.label, Toggle{!on->on}, on->on, std::nullopt);
                } else if (const auto* choose = std::get_if<ui::menu::Choose>(&action.kind)) {
                    add(surveyed, action.key, action.label, Choose{choose->index}, std::nullopt,
                        card.value);
                } else {
                    // Any kind other than a switch or a choice is offered as a plain press.
                    add(surveyed, action.key, action.label, Press{}, std::nullopt, card.value);
                }
            }
        }
    }
    return out;
}

bool is_rich(std::string_view text) {
    if (text.find(fence) != std::string_view::npos)
        return true;
    std::size_t list = 0;
    std::size_t table = 0;
    for (const auto line : chars::lines(text)) {
        if (is_list_line(line))
            ++list;
        if (is_table_line(line))
            ++table;
    }
    // A single matching line may be chance, such as a sentence that opens with a dash, so two are
    // needed.
    return list >= 2 || table >= 2;
}

bool is_long(std::string_view text) {
    // A character takes at most four bytes: a long text is not counted.
    if (text.size() > 4 * 219 || chars::count(text) > 219)
        return true;
    std::size_t filled = 0;
    for (const auto line : chars::lines(text))
        if (!chars::is_blank(line))
            ++filled;
    // Blank lines do not count towards the four.
    return filled >= 4 || is_rich(text);
}

// Takes the first line that is not blank; a text without one gives an empty preview.
std::string preview(std::string_view text, std::size_t limit) {
    std::string_view first;
    bool more = false;
    bool found = false;
    for (const auto line : chars::lines(text)) {
        if (chars::is_blank(line))
            continue;
        if (found) {
            more = true;
            break;
        }
        first = chars::trim(line);
        found = true;
    }
    // The line fits, but the ellipsis must still tell that more follows.
    if (more && chars::count(first) <= limit)
        return with_ellipsis(first);
    const auto words = chars::words(first);
    std::string joined;
    for (const auto word : words) {
        if (!joined.empty())
            joined += ' ';
        joined += word;
    }
    if (chars::count(joined) <= limit)
        return joined;
    std::string taken;
    std::size_t taken_chars = 0;
    // Adds whole words while they fit. With limit 8, "one two three" takes "one" (0 + 3 + 1 = 4)
    // and "two" (3 + 3 + 1 = 7), stops at "three" (7 + 5 + 1 = 13) and gives "one two…".
    for (const auto word : words) {
        const std::size_t length = chars::count(word);
        if (taken_chars + length + 1 > limit)
            break;
        if (!taken.empty()) {
            taken += ' ';
            ++taken_chars;
        }
        taken += word;
        taken_chars += length;
    }
    // The first word alone fills the limit, so it is cut inside the word.
    if (taken.empty())
        return with_ellipsis(chars::first(joined, limit));
    return with_ellipsis(taken);
}

std::string aired(std::string_view text) {
    // The byte test comes first because it is cheap and spares counting a large text.
    if (text.size() <= 4 * 320 && chars::count(text) <= 320)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    bool inside = false;  // within a code fence
    bool first = true;
    for (;;) {
        const auto split = text.find("\n\n");
        const auto block = text.substr(0, split);
        if (!first)
            out += "\n\n";
        first = false;
        const std::size_t fences = count_of(block, fence);
        // A fence may span several blocks, so blocks are copied until it closes. An odd number of
        // fence marks flips the state; an even number opens and closes within the block.
        if (inside || fences > 0) {
            out += block;
            if (fences % 2 == 1)
                inside = !inside;
        } else {
            air_block(block, out);
        }
        if (split == std::string_view::npos)
            break;
        text.remove_prefix(split + 2);
    }
    return out;
}

}  // namespace quenlo::module::talk
