/*
 * Turns loose text into short memory lines, compares them by the words they share, and picks the
 * few worth sending with a question. New text takes one path: `clean` shapes it, `secret` may
 * refuse it, and then it is checked against what is held, by token sets in `add` and `propose` and
 * by exact text in `import_earlier`. Token lists are rebuilt from the text at each comparison and
 * not stored with it. An answer goes through `found`, which only reads candidates and leaves
 * cleaning and refusal to the store.
 */
#include "modules/brain/memory/store.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

#include "base/daytime.hpp"
#include "base/json.hpp"
#include "base/outside_text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/letters.hpp"
#include "modules/brain/memory/secret.hpp"

namespace quenlo::modules::brain::memory {

namespace chars = module::talk::chars;

std::string_view word(Kind kind) {
    switch (kind) {
        case Kind::About:
            return "about";
        case Kind::Likes:
            return "likes";
        case Kind::Ongoing:
            return "ongoing";
    }
    // Reached only by a value outside the enumerators. With no `default` above, a compiler can
    // warn when a new kind is left out of the switch.
    return "about";
}

std::string_view word(Source source) {
    switch (source) {
        case Source::Asked:
            return "asked";
        case Source::Talk:
            return "talk";
        case Source::Written:
            return "written";
        case Source::Earlier:
            return "earlier";
    }
    return "written";
}

Kind guess(std::string_view text) {
    static constexpr std::array<std::string_view, 15> liking = {
        "like", "love",  "prefer",  "enjoy",   "hate",    "dislike", "favourite", "favorite",
        "aime", "adore", "préfère", "prefere", "déteste", "deteste", "préféré"};
    // The text is lowered but not folded, which is why the list carries both "préfère" and
    // "prefere". Matching inside words lets "love" also catch "loved".
    const std::string lowered = letters::lower(text);
    for (const auto word : liking)
        if (lowered.find(word) != std::string::npos)
            return Kind::Likes;
    return Kind::About;
}

Kind named(std::string_view word) {
    std::string key = base::ascii_lower(base::trim(word));
    if (key == "like" || key == "likes" || key == "preference" || key == "preferences")
        return Kind::Likes;
    if (key == "plan" || key == "event" || key == "ongoing" || key == "project")
        return Kind::Ongoing;
    // Whatever is not recognised becomes About, including the empty word `found` passes when an
    // answer gives no kind.
    return Kind::About;
}

// ---------------------------------------------------------------------------
// Texts

namespace {

bool is_quote(char32_t cp) {
    return cp == U'"' || cp == U'«' || cp == U'»' || cp == U'“' || cp == U'”';
}

// Drops the leading and trailing characters for which `drop` holds.
template <class F>
std::string_view strip(std::string_view text, F&& drop) {
    // Each decoded character carries its byte offsets, so the cut never splits a UTF-8 sequence.
    // The result is a view into `text`, which must outlive it.
    auto cs = chars::decode(text);
    std::size_t begin = 0;
    std::size_t end = cs.size();
    while (begin < end && drop(cs[begin].cp))
        ++begin;
    while (end > begin && drop(cs[end - 1].cp))
        --end;
    // When everything was dropped, `begin` is one past the last character and must not be used as
    // an index below.
    if (begin == end)
        return {};
    return text.substr(cs[begin].begin, cs[end - 1].end - cs[begin].begin);
}

std::string_view without_trailing_stops(std::string_view text) {
    while (text.ends_with('.'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> clean(std::string_view text) {
    const std::string collapsed =
        letters::collapse(base::without_controls(text, base::Breaks::ToSpace));
    // `rest` views `collapsed` from here to the end, so that string has to stay a named local.
    // Quotes go before full stops: for “likes tea.” in quotes, the stop is last only once the
    // closing quote is gone. The result is "Likes tea".
    std::string_view rest = strip(collapsed, is_quote);
    rest = without_trailing_stops(letters::trim(rest));
    rest = letters::trim(rest);
    if (rest.empty())
        return std::nullopt;
    // The cut comes after the trimming, so dropped quotes, stops and spaces do not use up the 160
    // characters. The empty case has already returned, so there is a first character to read.
    rest = chars::first(rest, TEXT_CHARS);
    const chars::Char first = chars::at(rest, 0);
    std::string out;
    if (letters::is_lower(first.cp))
        out = letters::upper(first.cp);
    else
        out = std::string(rest.substr(0, first.end));
    out += rest.substr(first.end);
    return out;
}

// Maps one code point to one code point, so "Été" and "ete" give the same token. The stop words
// are written in this folded form and must stay so.
char32_t fold(char32_t cp) {
    switch (cp) {
        case U'À':
        case U'Â':
        case U'Ä':
        case U'à':
        case U'á':
        case U'â':
        case U'ä':
            return U'a';
        case U'Ç':
        case U'ç':
            return U'c';
        case U'È':
        case U'É':
        case U'Ê':
        case U'Ë':
        case U'è':
        case U'é':
        case U'ê':
        case U'ë':
            return U'e';
        case U'Î':
        case U'Ï':
        case U'í':
        case U'î':
        case U'ï':
            return U'i';
        case U'Ô':
        case U'Ö':
        case U'ó':
        case U'ô':
        case U'ö':
            return U'o';
        case U'Ù':
        case U'Û':
        case U'Ü':
        case U'ù':
        case U'ú':
        case U'û':
        case U'ü':
            return U'u';
        case U'ÿ':
            return U'y';
        default:
            return letters::lower(cp);
    }
}

namespace {

// Compared with whole folded pieces, before the plural "s" is dropped and before the cut to six
// characters. A new entry must therefore be lower case, without accents and unshortened; words
// under three characters need no entry.
constexpr std::array<std::string_view, 102> stop_words = {
    "about",    "after",    "again",  "also", "and",  "any",   "are",   "aux",   "avec",
    "been",     "but",      "can",    "ces",  "cet",  "cette", "comme", "could", "dans",
    "des",      "does",     "doit",   "donc", "elle", "est",   "etait", "etre",  "for",
    "from",     "had",      "has",    "have", "her",  "his",   "how",   "ils",   "just",
    "les",      "leur",     "like",   "mais", "make", "mes",   "moi",   "mon",   "more",
    "most",     "nos",      "notre",  "nous", "now",  "pas",   "peu",   "par",   "plus",
    "pour",     "quand",    "que",    "qui",  "quoi", "said",  "sans",  "ses",   "she",
    "should",   "son",      "sont",   "sur",  "tes",  "that",  "the",   "their", "them",
    "then",     "there",    "they",   "this", "tout", "tres",  "une",   "very",  "vos",
    "votre",    "vous",     "want",   "was",  "what", "when",  "where", "which", "who",
    "will",     "with",     "would",  "you",  "your", "avez",  "etes",  "fait",  "faire",
    "remember", "souviens", "retiens"};

bool is_stop_word(std::string_view piece) {
    return std::find(stop_words.begin(), stop_words.end(), piece) != stop_words.end();
}

}  // namespace

// For example "J'adore les chats noirs" splits into j, adore, les, chats, noirs. The first is too
// short, "les" is a stop word, and the others become adore, chat, noir.
std::vector<std::string> tokens(std::string_view text) {
    std::vector<std::string> out;
    std::string piece;
    std::size_t piece_chars = 0;
    auto close = [&] {
        if (piece_chars >= 3 && !is_stop_word(piece)) {
            // Three-letter words such as "bus" keep their "s". The cut to six characters then
            // brings related forms together: "preferences" and "preferred" both end as "prefer".
            if (piece.size() > 3 && piece.ends_with('s'))
                piece.pop_back();
            out.emplace_back(chars::first(piece, 6));
        }
        piece.clear();
        piece_chars = 0;
    };
    for (const auto& c : chars::decode(text)) {
        const char32_t folded = fold(c.cp);
        if (letters::is_alphabetic(folded) || letters::is_numeric(folded)) {
            piece += letters::utf8(folded);
            ++piece_chars;
        } else {
            close();
        }
    }
    // The last word has no separator after it to close it.
    close();
    // `similar_tokens` and `relevant` rely on this order for their set intersection and binary
    // searches, and on each token appearing once for their counts.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

bool similar_tokens(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // This also keeps the divisions below away from zero. A text made only of stop words or very
    // short words is therefore similar to nothing, not even to itself.
    if (a.empty() || b.empty())
        return false;
    std::vector<std::string> common;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
    const double shared = static_cast<double>(common.size());
    const double larger = static_cast<double>(std::max(a.size(), b.size()));
    const double smaller = static_cast<double>(std::min(a.size(), b.size()));
    // Either three quarters of the larger set is shared, or at least half of it is and the smaller
    // set is wholly contained. With {adore, chat, noir} and {adore, chat}, 2/3 misses 0.75, but
    // 2/2 passes the second test. One token against three gives 1/3 and fails both.
    return shared / larger >= 0.75 || (shared / larger >= 0.5 && shared / smaller >= 0.999);
}

}  // namespace

bool similar(std::string_view a, std::string_view b) {
    return similar_tokens(tokens(a), tokens(b));
}

std::string inline_text(std::string_view text) {
    const auto cs = chars::decode(text);
    if (cs.empty())
        return std::string(text);
    const char32_t first = cs[0].cp;
    const bool second_upper = cs.size() > 1 && letters::is_upper(cs[1].cp);
    // A second capital marks an upper-case word, so "NASA fan" stays as it is while "Likes tea"
    // becomes "likes tea".
    if (!letters::is_upper(first) || first == U'I' || second_upper)
        return std::string(text);
    return letters::lowered(first) + std::string(text.substr(cs[0].end));
}

bool asks_to_remember(std::string_view text) {
    std::string lowered = letters::lower(text);
    // The phrases below use the straight apostrophe, so typographic ones are converted first. The
    // replacement does not contain the searched character, so the loop moves on and ends.
    for (std::size_t at = lowered.find("’"); at != std::string::npos; at = lowered.find("’", at))
        lowered.replace(at, std::string_view("’").size(), "'");
    const std::string_view said = letters::trim(lowered);
    // Tested before the phrases, because "do you remember that..." also contains "remember that".
    static constexpr std::array<std::string_view, 6> questions = {
        "do you remember", "you remember",       "tu te souviens",
        "te souviens-tu",  "vous vous souvenez", "vous souvenez-vous"};
    for (const auto question : questions)
        if (said.starts_with(question))
            return false;
    if (said.starts_with("remember "))
        return true;
    static constexpr std::array<std::string_view, 23> phrases = {
        "remember that",     "remember this",     "remember:",
        "please remember",   "don't forget that", "do not forget that",
        "keep in mind",      "note that i",       "for future reference",
        "souviens-toi",      "souvenez-vous",     "retiens que",
        "retenez que",       "retiens bien",      "retenez bien",
        "mémorise",          "mémorisez",         "n'oublie pas que",
        "n'oubliez pas que", "garde en tête",     "gardez en tête",
        "note que",          "notez que"};
    for (const auto phrase : phrases)
        if (said.find(phrase) != std::string_view::npos)
            return true;
    return false;
}

std::vector<Found> found(std::string_view answer) {
    // Text around the array is tolerated by taking the first "[" to the last "]". Two separate
    // arrays would be read as one span, fail to parse and give no candidates.
    const auto open = answer.find('[');
    const auto close = answer.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open)
        return {};
    const auto value = json::parse(answer.substr(open, close - open + 1));
    if (!value || !value->is_array())
        return {};
    std::vector<Found> out;
    for (const auto& element : *value) {
        // The limit counts accepted candidates, so skipped elements do not use up a place.
        if (out.size() >= MOST_FOUND)
            break;
        Found candidate;
        // A bare string is accepted as a candidate of kind About that replaces nothing.
        if (element.is_string()) {
            candidate.text = element.get<std::string>();
        } else if (element.is_object() && element.contains("text") && element["text"].is_string()) {
            candidate.text = element["text"].get<std::string>();
            const auto kind = element.find("kind");
            candidate.kind =
                named(kind != element.end() && kind->is_string() ? kind->get<std::string>() : "");
            const auto replaces = element.find("replaces");
            // A `replaces` of another type or a blank one is left unset, and the candidate itself
            // is still kept.
            if (replaces != element.end() && replaces->is_string()) {
                const auto trimmed = letters::trim(replaces->get_ref<const std::string&>());
                if (!trimmed.empty())
                    candidate.replaces = std::string(trimmed);
            }
        } else {
            continue;
        }
        if (letters::trim(candidate.text).empty())
            continue;
        out.push_back(std::move(candidate));
    }
    return out;
}

// ---------------------------------------------------------------------------
// The store

std::uint32_t Store::next_id() const {
    // Ids are unique among the current items only: with 1, 2 and 5 the next is 6, but once 5 is
    // removed it is 3. An empty store starts at 1, so 0 is free to mean "no item" in `Added`.
    std::uint32_t most = 0;
    for (const auto& item : items)
        most = std::max(most, item.id);
    return most + 1;
}

Added Store::add(std::string_view text, Kind kind, Source source, std::uint64_t now) {
    const auto cleaned = clean(text);
    if (!cleaned)
        return {Added::What::Empty, 0};
    if (secret(*cleaned))
        return {Added::What::Secret, 0};
    const auto cleaned_tokens = tokens(*cleaned);
    // The first similar item wins and keeps its own text, kind and dates.
    for (const auto& item : items)
        if (similar_tokens(tokens(item.text), cleaned_tokens))
            return {Added::What::Known, item.id};
    const std::uint32_t id = next_id();
    items.push_back(Item{id, *cleaned, kind, now, source, 0});
    // Once the memory is held, a waiting proposal that says the same would ask the user for
    // nothing new.
    std::erase_if(proposed, [&](const Proposed& proposal) {
        return similar_tokens(tokens(proposal.text), cleaned_tokens);
    });
    // A loop and not a single removal, because `import_earlier` appends without applying this
    // limit.
    while (items.size() > MOST_ITEMS) {
        auto oldest = items.end();
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->id == id || it->source == Source::Earlier)
                continue;
            // An item's age counts from its last touch, added or used. One added at 100 and used
            // at 900 outlives one added at 500 and never used. On a tie the one nearer the front
            // goes.
            if (oldest == items.end() ||
                std::max(it->added, it->used) < std::max(oldest->added, oldest->used))
                oldest = it;
        }
        // When only the new item and earlier ones are left, nothing may be dropped. The list then
        // stays above the limit, and `erase` is not called with the end iterator.
        if (oldest == items.end())
            break;
        items.erase(oldest);
    }
    return {Added::What::New, id};
}

// An unknown id also gives true, since false is kept for a refused secret. A successful edit
// changes the text alone; kind, source and times stay.
bool Store::edit(std::uint32_t id, std::string_view text) {
    const auto cleaned = clean(text);
    if (!cleaned) {
        remove(id);
        return true;
    }
    if (secret(*cleaned))
        return false;
    for (auto& item : items) {
        if (item.id == id) {
            item.text = *cleaned;
            break;
        }
    }
    return true;
}

bool Store::remove(std::uint32_t id) {
    return std::erase_if(items, [&](const Item& item) { return item.id == id; }) > 0;
}

void Store::clear() {
    // `next_proposal` is not reset, so an id given before the clearing does not come back for a
    // later proposal.
    items.clear();
    proposed.clear();
}

std::optional<std::uint32_t> Store::known(std::string_view text) const {
    const auto wanted = tokens(text);
    for (const auto& item : items)
        if (similar_tokens(tokens(item.text), wanted))
            return item.id;
    return std::nullopt;
}

bool Store::propose(std::string_view text, Kind kind, std::uint64_t at,
                    std::optional<std::string> replaces) {
    const auto cleaned = clean(text);
    if (!cleaned || secret(*cleaned))
        return false;
    const auto wanted = tokens(*cleaned);
    for (const auto& item : items)
        if (similar_tokens(tokens(item.text), wanted))
            return false;
    for (const auto& proposal : proposed)
        if (similar_tokens(tokens(proposal.text), wanted))
            return false;
    // A full queue turns the newcomer away and leaves the waiting proposals in place.
    if (proposed.size() >= MOST_PROPOSED)
        return false;
    proposed.push_back(Proposed{*cleaned, kind, at, std::move(replaces), next_proposal++});
    return true;
}

bool Store::supersede(std::string_view text, std::uint32_t keep) {
    const auto trimmed = letters::trim(text);
    if (trimmed.empty())
        return false;
    for (const auto& item : items) {
        // The new memory often resembles the one it replaces, so without the `keep` test it could
        // remove itself.
        if (item.id == keep || item.source == Source::Written || item.source == Source::Earlier)
            continue;
        // Exact equality is tested too, because `similar` is false for texts that have no tokens.
        if (item.text == trimmed || similar(item.text, trimmed)) {
            // Removing changes the vector being walked, so the method must return at once. At most
            // one match is superseded.
            remove(item.id);
            return true;
        }
    }
    return false;
}

std::vector<std::uint32_t> Store::relevant(std::string_view question, std::string_view recent,
                                           std::uint64_t now) const {
    const auto asked = tokens(question);
    const auto before = tokens(recent);
    struct Scored {
        double score;
        std::uint32_t id;
        std::size_t length;
    };
    std::vector<Scored> scored;
    for (const auto& item : items) {
        const auto own = tokens(item.text);
        std::size_t q = 0;
        std::size_t r = 0;
        for (const auto& token : own) {
            q += std::binary_search(asked.begin(), asked.end(), token) ? 1 : 0;
            r += std::binary_search(before.begin(), before.end(), token) ? 1 : 0;
        }
        // An item dated after `now`, as when the clock was set back, counts as new; the unsigned
        // subtraction would otherwise wrap to a huge age.
        const std::uint64_t age = now > item.added ? now - item.added : 0;
        // A token shared with the question weighs three times one shared with the recent talk: two
        // of the first and one of the second give 7.
        double score = 3.0 * static_cast<double>(q) + static_cast<double>(r);
        if (item.kind == Kind::Likes)
            score += 0.8;
        // The limit is 21 days here and 2 days for the bonus below.
        if (item.kind == Kind::Ongoing && age < 1814400)
            score += 0.6;
        if (age < 172800)
            score += 0.3;
        // A like passes on its own 0.8, and a plan under two days old on 0.6 + 0.3. An older plan
        // or a plain fact needs at least one shared token.
        if (score >= 0.8)
            scored.push_back(Scored{score, item.id, chars::count(item.text)});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.score != b.score)
            return a.score > b.score;
        // Equal scores put the higher id first. As ids are unique, the order does not vary between
        // calls.
        return a.id > b.id;
    });
    std::vector<std::uint32_t> out;
    std::size_t left = SENT_CHARS;
    for (const auto& entry : scored) {
        if (out.size() >= MOST_SENT)
            break;
        // An entry that does not fit is skipped and the search goes on. With lengths 160, 160,
        // 150, 40 and 10, the first three leave 10, so the 40 is passed over and the 10 still
        // goes. The dash and date added by `lines` are not counted.
        if (entry.length <= left) {
            out.push_back(entry.id);
            left -= entry.length;
        }
    }
    return out;
}

std::string Store::lines(const std::vector<std::uint32_t>& ids) const {
    std::string out;
    for (const std::uint32_t id : ids) {
        const auto item =
            std::find_if(items.begin(), items.end(), [&](const Item& it) { return it.id == id; });
        // Ids that no longer name an item are passed over; the others keep the order given, so the
        // ranking from `relevant` survives.
        if (item == items.end())
            continue;
        if (!out.empty())
            out += '\n';
        out += "- ";
        out += item->text;
        if (const auto date = daytime::date_of(item->added))
            out += fmt::format(" (noted {:04}-{:02}-{:02})", date->year, date->month, date->day);
    }
    return out;
}

void Store::used(const std::vector<std::uint32_t>& ids, std::uint64_t now) {
    // This time is what `add` weighs when it picks an item to forget, so marking keeps useful
    // memories longer.
    for (auto& item : items)
        if (std::find(ids.begin(), ids.end(), item.id) != ids.end())
            item.used = now;
}

bool Store::expire(std::uint64_t now) {
    return std::erase_if(proposed, [&](const Proposed& proposal) {
               // A proposal dated in the future has age 0 and stays. One exactly 604800 seconds
               // old goes.
               const std::uint64_t age = now > proposal.at ? now - proposal.at : 0;
               return age >= PROPOSAL_LIFE;
           }) > 0;
}

const Proposed* Store::proposal(std::uint32_t id) const {
    for (const auto& proposal : proposed)
        if (proposal.id == id)
            return &proposal;
    return nullptr;
}

std::optional<Proposed> Store::take_proposal(std::uint32_t id) {
    for (auto it = proposed.begin(); it != proposed.end(); ++it) {
        if (it->id == id) {
            // Moved out before `erase`, which destroys the element or overwrites it with the next
            // one.
            Proposed taken = std::move(*it);
            proposed.erase(it);
            return taken;
        }
    }
    return std::nullopt;
}

void Store::number_proposals() {
    // The counter is first raised above the ids in use, then the zeros are filled. Ids 0, 4, 0
    // with the counter at 1 become 5, 4, 6. A second call changes nothing.
    for (auto& proposal : proposed)
        next_proposal = std::max(next_proposal, proposal.id + 1);
    for (auto& proposal : proposed)
        if (proposal.id == 0)
            proposal.id = next_proposal++;
}

void Store::import_earlier(std::string_view bytes, std::uint64_t now) {
    // The older file may hold any bytes (another encoding, a cut file, a
    // binary put in its place): a memory is text, so what is not UTF-8
    // becomes U+FFFD and control characters go.
    const std::string line = base::without_controls(bytes, base::Breaks::ToSpace);
    std::vector<std::string> pieces;
    for (const auto word : chars::words(line)) {
        std::string_view rest = word;
        // A word longer than a memory is cut into pieces, so 350 characters give 160, 160 and 30.
        // Each piece then fits into a chunk.
        while (!rest.empty()) {
            const auto piece = chars::first(rest, TEXT_CHARS);
            pieces.emplace_back(piece);
            rest.remove_prefix(piece.size());
        }
    }
    std::vector<std::string> chunks;
    std::string chunk;
    std::size_t chunk_chars = 0;
    for (const auto& piece : pieces) {
        const std::size_t length = chars::count(piece);
        // The 1 is the joining space: 100 characters plus a piece of 59 make exactly 160 and fit,
        // while a piece of 60 starts a new chunk.
        if (!chunk.empty() && chunk_chars + length + 1 > TEXT_CHARS) {
            chunks.push_back(std::move(chunk));
            // A moved-from string has no guaranteed content, so it is emptied before reuse.
            chunk.clear();
            chunk_chars = 0;
        }
        if (!chunk.empty()) {
            chunk += ' ';
            ++chunk_chars;
        }
        chunk += piece;
        chunk_chars += length;
    }
    if (!chunk.empty())
        chunks.push_back(std::move(chunk));
    for (const auto& raw : chunks) {
        const auto cleaned = clean(raw);
        if (!cleaned || secret(*cleaned))
            continue;
        // Only identical text is skipped, so importing the same content again adds nothing while
        // its items are unedited, and neighbouring chunks with many words in common are both kept.
        if (std::any_of(items.begin(), items.end(),
                        [&](const Item& item) { return item.text == *cleaned; }))
            continue;
        // The id is worked out afresh for each chunk, as the previous one has just been appended.
        items.push_back(Item{next_id(), *cleaned, guess(*cleaned), now, Source::Earlier, 0});
    }
}

}  // namespace quenlo::modules::brain::memory
