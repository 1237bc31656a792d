/*
 * Keeps one open talk and a list of past ones, and stores them as a JSON file. `Book` moves talks
 * between `current` and `past`, with the latest archived in front; that order decides which talks
 * are dropped when there are too many or the file would grow too large. `Shelf` writes through
 * `to_text_within` and reads through `from_text`, which numbers the talks afresh because the file
 * holds no ids. Turns judged secret are written as `HIDDEN`, and `SecretsSeen` carries the
 * verdicts from one save to the next. The functions at the end put times into words.
 */
#include "modules/brain/history.hpp"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "base/dates.hpp"
#include "base/files.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/outside_text.hpp"
#include "module/talk/chars.hpp"
#include "modules/brain/letters.hpp"
#include "modules/brain/memory/secret.hpp"

namespace quenlo::modules::brain::history {

namespace fs = std::filesystem;
namespace chars = module::talk::chars;

// ---------------------------------------------------------------------------
// Talks

void keep_last(std::vector<Said>& turns, std::size_t most) {
    if (turns.size() <= most)
        return;
    // The kept part must not begin with an answer whose question is gone, so leading creature
    // turns are skipped too. Example: of user, creature, user, creature with `most` 3, the last
    // three begin with a creature turn, so two remain. If the last `most` turns are all the
    // creature's, nothing is kept.
    auto first_kept = turns.end() - static_cast<std::ptrdiff_t>(most);
    while (first_kept != turns.end() && first_kept->who == Who::Creature)
        ++first_kept;
    turns.erase(turns.begin(), first_kept);
}

// Titles a talk by its first user turn, or its first turn when the user said nothing. Text of up
// to 46 characters is used whole; longer text is cut to at most 45 so that the ellipsis still fits
// within 46.
std::string Talk::title() const {
    if (turns.empty())
        return {};
    const auto by_user =
        std::find_if(turns.begin(), turns.end(), [](const Said& s) { return s.who == Who::User; });
    const Said& first = by_user != turns.end() ? *by_user : turns.front();
    const std::string text = letters::collapse(first.text);
    if (chars::count(text) <= 46)
        return text;
    std::string out;
    std::size_t out_chars = 0;
    for (const auto word : chars::words(text)) {
        // Counts the joining space as well: after 40 characters a word of 5 would make 46, so the
        // title stops at 40.
        const std::size_t length = chars::count(word) + (out.empty() ? 0 : 1);
        if (out_chars + length > 45)
            break;
        if (!out.empty())
            out += ' ';
        out += word;
        out_chars += length;
    }
    // The first word alone is longer than the limit, so it is cut inside the word.
    if (out.empty())
        out = std::string(chars::first(text, 45));
    // Keeps the ellipsis from following punctuation, as in "well,…".
    while (!out.empty() &&
           (out.back() == ',' || out.back() == '.' || out.back() == ':' || out.back() == ';'))
        out.pop_back();
    return out + "…";
}

// Puts the open talk in front of `past` and leaves an empty one open. A talk in which the user
// said nothing is dropped. A reopened talk already has an id and keeps it, so references to it
// still hold.
void Book::archive() {
    Talk taken = std::move(current);
    // A moved-from talk may still hold its id and times, so a fresh one takes its place.
    current = Talk{};
    const bool user_spoke = std::any_of(taken.turns.begin(), taken.turns.end(),
                                        [](const Said& s) { return s.who == Who::User; });
    if (!user_spoke)
        return;
    if (taken.id == 0)
        taken.id = next_id++;
    // The newest goes in front, so the resize below drops the longest archived talk at the back.
    past.insert(past.begin(), std::move(taken));
    if (past.size() > MOST_PAST)
        past.resize(MOST_PAST);
}

bool Book::reopen(std::uint32_t id) {
    const auto found =
        std::find_if(past.begin(), past.end(), [&](const Talk& t) { return t.id == id; });
    if (found == past.end())
        return false;
    // The chosen talk is taken out before `archive` runs, because that inserts into `past` and may
    // shorten it, which would invalidate `found`. It also frees a place: with `past` full,
    // archiving the open talk then pushes out no other.
    Talk chosen = std::move(*found);
    past.erase(found);
    archive();
    current = std::move(chosen);
    return true;
}

// Looks through `past` alone; the open talk stays even when it has this id.
bool Book::forget(std::uint32_t id) {
    return std::erase_if(past, [&](const Talk& t) { return t.id == id; }) > 0;
}

void Book::prune(std::uint64_t now, std::uint64_t age) {
    // The first test guards the unsigned subtraction: a talk updated later than `now`, after the
    // clock was set back, would otherwise wrap to a huge age. A talk exactly `age` old is kept.
    std::erase_if(past, [&](const Talk& t) { return t.updated < now && now - t.updated > age; });
}

// Gives each past talk without an id a new one. The first pass lifts `next_id` above the ids in
// use before any is handed out, so no number is given twice. Example: past ids 0, 7, 0 with
// `next_id` 1 become 8, 7, 9. An open talk with id 0 stays so until `archive` numbers it.
void Book::number() {
    for (const auto& talk : past)
        next_id = std::max(next_id, talk.id + 1);
    if (current.id != 0)
        next_id = std::max(next_id, current.id + 1);
    for (auto& talk : past)
        if (talk.id == 0)
            talk.id = next_id++;
}

// ---------------------------------------------------------------------------
// The file

namespace {

using Ordered = nlohmann::ordered_json;

// The length of the well-formed UTF-8 sequence at the start of `text`
// (RFC 3629: no overlong form, no surrogate, nothing above U+10FFFF); 0 for
// none.
std::size_t sequence_at(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto follows = [&](std::size_t i, unsigned char low = 0x80, unsigned char high = 0xbf) {
        return i < text.size() && byte(i) >= low && byte(i) <= high;
    };
    // Reads the first byte unchecked, so `text` must not be empty.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return follows(1) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        // The second byte's range depends on the lead: E0 80 80 is refused as overlong and ED A0
        // 80 as the surrogate U+D800.
        const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = lead == 0xed ? 0x9f : 0xbf;
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        // The same for four bytes: F0 needs at least 90 next, and F4 at most 8F, since F4 8F BF BF
        // is U+10FFFF.
        const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

// Appends `text` as a JSON string, as the JSON library writes it. Written
// here since the library's writer decodes every byte: at the caps a save
// holds some 58 MB of turns. A text that is not well-formed UTF-8 is left
// to the library, which replaces what is broken.
void append_string(std::string& out, std::string_view text) {
    // Remembered so that a broken sequence found late can undo all that was appended for this
    // text.
    const std::size_t start = out.size();
    out += '"';
    std::size_t plain = 0;  // the start of the run still to be copied
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++at;
            continue;
        }
        // Copies the run of plain bytes before this one in a single step; `plain` moves past the
        // special byte at the end of the turn.
        out.append(text.substr(plain, at - plain));
        if (c >= 0x80) {
            const std::size_t length = sequence_at(text.substr(at));
            if (length == 0) {
                // Drops the opening quote too, because the library's output brings its own quotes.
                out.resize(start);
                out += Ordered(std::string(text))
                           .dump(-1, ' ', false, Ordered::error_handler_t::replace);
                return;
            }
            out.append(text.substr(at, length));
            at += length;
        } else {
            // The library's short forms, else \u and four hex digits.
            constexpr std::string_view SHORT = "\"\\\b\f\n\r\t";
            constexpr std::string_view WRITTEN = "\"\\bfnrt";
            const std::size_t which = SHORT.find(static_cast<char>(c));
            if (which != std::string_view::npos) {
                out += '\\';
                out += WRITTEN[which];
            } else {
                out += fmt::format("\\u{:04x}", c);
            }
            ++at;
        }
        plain = at;
    }
    out.append(text.substr(plain));
    out += '"';
}

// Writes one talk without its id, which is given anew on reading. A secret turn stays in its place
// with `HIDDEN` as its text, so the order of turns is kept but the words cannot be read back from
// the file. Without `seen`, each turn that is not a failure notice is judged afresh.
void append_talk(std::string& out, const Talk& talk, SecretsSeen* seen) {
    out += fmt::format(R"({{"started":{},"updated":{},"turns":[)", talk.started, talk.updated);
    bool first = true;
    for (const auto& said : talk.turns) {
        out += first ? "" : ",";
        first = false;
        out += said.who == Who::User ? R"({"who":"user","text":)" : R"({"who":"creature","text":)";
        // A failure notice is the program's own sentence ("The API key was
        // turned down…"), its outside reason already checked when it was made.
        const bool hidden = !said.trouble &&
                            (seen != nullptr ? seen->secret(said.text) : memory::secret(said.text));
        append_string(out, hidden ? HIDDEN : std::string_view(said.text));
        out += said.trouble ? R"(,"trouble":true})" : "}";
    }
    out += "]}";
}

// Accepts two spellings of a variant, the plain word "user" and the object {"user": null}. An
// object of another shape falls through to the string test and is refused as the wrong type.
[[nodiscard]] std::expected<Who, std::string> read_who(const json::Value& value) {
    const json::Value* word = &value;
    if (value.is_object() && value.size() == 1 && value.begin().value().is_null()) {
        const std::string& key = value.begin().key();
        if (key == "user")
            return Who::User;
        if (key == "creature")
            return Who::Creature;
        return std::unexpected(
            fmt::format("unknown variant `{}`, expected `user` or `creature`", key));
    }
    if (!word->is_string())
        return std::unexpected(json::invalid_type(value, "variant identifier"));
    const std::string& text = word->get_ref<const std::string&>();
    if (text == "user")
        return Who::User;
    if (text == "creature")
        return Who::Creature;
    return std::unexpected(
        fmt::format("unknown variant `{}`, expected `user` or `creature`", text));
}

}  // namespace

}  // namespace quenlo::modules::brain::history

namespace quenlo::json {
// Lets a record read a `Who` like a built-in type. It must stand ahead of `read_said`, which uses
// it, and in the namespace of the template, hence the break in the surrounding namespace.
template <>
struct Reader<modules::brain::history::Who> {
    [[nodiscard]] static std::expected<modules::brain::history::Who, std::string> read(
        const Value& value) {
        return modules::brain::history::read_who(value);
    }
};
}  // namespace quenlo::json

namespace quenlo::modules::brain::history {

namespace {

[[nodiscard]] std::expected<Said, std::string> read_said(const json::Value& value) {
    Said said;
    json::Record record(value, "Said");
    record.required("who", said.who).required("text", said.text).field("trouble", said.trouble);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    // Turns kept by an older version may hold a server's control characters.
    said.text = base::without_controls(said.text);
    return said;
}

// One bad turn fails the whole list, and through `read_talk`, `read_talks` and `from_text` the
// whole book, so a damaged file is never loaded in part.
[[nodiscard]] std::expected<std::vector<Said>, std::string> read_turns(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<Said> out;
    for (const auto& entry : value) {
        auto said = read_said(entry);
        if (!said)
            return std::unexpected(std::move(said.error()));
        out.push_back(std::move(*said));
    }
    return out;
}

// No id is read: the talk keeps its default until `Book::number` runs.
[[nodiscard]] std::expected<Talk, std::string> read_talk(const json::Value& value) {
    Talk talk;
    json::Record record(value, "Talk");
    record.field("started", talk.started)
        .field("updated", talk.updated)
        .field("turns", talk.turns, read_turns);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return talk;
}

[[nodiscard]] std::expected<std::vector<Talk>, std::string> read_talks(const json::Value& value) {
    if (!value.is_array())
        return std::unexpected(json::invalid_type(value, "a sequence"));
    std::vector<Talk> out;
    for (const auto& entry : value) {
        auto talk = read_talk(entry);
        if (!talk)
            return std::unexpected(std::move(talk.error()));
        out.push_back(std::move(*talk));
    }
    return out;
}

}  // namespace

// Writes the book in at most `most` bytes by leaving out past talks from the back. The open talk
// is written whole whatever its size, so it alone can exceed the limit. `Within::past` counts the
// past talks that went in.
Within to_text_within(const Book& book, std::size_t most, SecretsSeen* seen) {
    constexpr std::string_view END = "]}";
    Within within;
    std::string& out = within.text;
    out = R"({"current":)";
    append_talk(out, book.current, seen);
    out += R"(,"past":[)";
    for (const auto& talk : book.past) {
        const std::size_t before = out.size();
        out += within.past == 0 ? "" : ",";
        append_talk(out, talk, seen);
        // Room for the closing two bytes is counted in: with `most` 100, a text of 98 bytes stays
        // and one of 99 is undone together with its comma. The loop ends there even if an older,
        // shorter talk would fit, so the talks written are the first `past` ones, which
        // `Shelf::write` relies on.
        if (out.size() + END.size() > most) {
            out.resize(before);
            break;
        }
        ++within.past;
    }
    out += END;
    return within;
}

std::string to_text(const Book& book, SecretsSeen* seen) {
    return to_text_within(book, SIZE_MAX, seen).text;
}

std::expected<Book, std::string> from_text(std::string_view text) {
    auto value = json::parse(text);
    if (!value)
        return std::unexpected(std::move(value.error()));
    Book book;
    json::Record record(*value, "Book");
    record.field("current", book.current, read_talk).field("past", book.past, read_talks);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    // Without this the past talks read from the file would have no ids of their own for `reopen`
    // and `forget` to find them by.
    book.number();
    return book;
}

namespace {

// FNV-1a, 64 bits: a second hash beside the standard library's.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        // Unsigned multiplication wraps modulo 2^64, as the hash requires.
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

// Answers from earlier verdicts where it can, looked up by two hashes of the text instead of the
// text itself. A wrong match would need both hashes to agree.
bool SecretsSeen::secret(std::string_view text) {
    const Key key{std::hash<std::string_view>{}(text), fnv1a(text)};
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = now_.find(key); found != now_.end())
            return found->second;
        if (const auto found = last_.find(key); found != last_.end()) {
            // Carried over so that a text still in use survives the next `written`.
            now_.emplace(key, found->second);
            return found->second;
        }
    }
    // Judged without the lock, so other threads can look up verdicts meanwhile. Two threads may
    // judge the same text at once; the second `emplace` then changes nothing.
    const bool found = memory::secret(text);
    const std::lock_guard lock(mutex_);
    now_.emplace(key, found);
    return found;
}

// Ends one round of lookups. Verdicts used in this round stay available for the next, and those
// not asked for are forgotten, so texts deleted from the book do not pile up here.
void SecretsSeen::written() {
    const std::lock_guard lock(mutex_);
    last_ = std::exchange(now_, {});
}

// Without a support folder there is no file: `read` then gives an empty book, while `write` and
// `remove` succeed without doing anything.
std::optional<fs::path> Shelf::path() const {
    if (!support_folder_)
        return std::nullopt;
    return *support_folder_ / FILE_NAME;
}

std::expected<Book, std::string> Shelf::read() const {
    const auto where = path();
    if (!where)
        return Book{};
    auto text = base::read_file(*where, MOST_BYTES);
    if (!text) {
        // A missing file is simply an empty history. Other failures are passed on, so that an
        // unreadable file is not taken for an empty one.
        if (text.error().failure == base::ReadFailure::Missing)
            return Book{};
        return std::unexpected(std::move(text.error().reason));
    }
    return from_text(*text);
}

std::expected<void, std::string> Shelf::write(const Book& book) const {
    const auto where = path();
    if (!where)
        return {};
    // An empty book is kept as no file at all, which `read` turns back into an empty book.
    if (book.current.turns.empty() && book.past.empty())
        return remove();
    const Within within = to_text_within(book, MOST_BYTES, seen_.get());
    // Called even if the write below fails, since the verdicts depend on the texts and not on the
    // file.
    seen_->written();
    auto written = base::write_file(*where, within.text, base::Access::Private, ".new");
    // Talks count as left out only once the shorter file is in place. With 10 past talks and 7
    // written, the ids at indexes 7, 8 and 9 are noted.
    if (written && within.past < book.past.size()) {
        log::note(
            fmt::format("the {} oldest conversations were left out of {}: it holds {} MiB "
                        "at most",
                        book.past.size() - within.past, FILE_NAME, MOST_BYTES >> 20));
        const std::lock_guard lock(left_out_->mutex);
        for (std::size_t i = within.past; i < book.past.size(); ++i)
            left_out_->ids.push_back(book.past[i].id);
    }
    return written;
}

// Hands over the ids gathered since the last call and empties the list. An id appears twice if two
// writes in between both left its talk out.
std::vector<std::uint32_t> Shelf::take_left_out() const {
    const std::lock_guard lock(left_out_->mutex);
    return std::exchange(left_out_->ids, {});
}

// Judges the turns ahead of a save, so that `write` finds the verdicts ready. Failure notices are
// skipped because `append_talk` never asks about them. Once `stopped` answers true, the remaining
// turns are passed over unjudged and are left for the save itself.
void Shelf::learn(const Book& book) const {
    const auto talk = [&](const Talk& t) {
        for (const Said& said : t.turns)
            if (!said.trouble && !seen_->stopped())
                (void)seen_->secret(said.text);
    };
    talk(book.current);
    for (const Talk& t : book.past)
        talk(t);
    seen_->written();
}

std::expected<void, std::string> Shelf::remove() const {
    const auto where = path();
    if (!where)
        return {};
    std::error_code error;
    // Removing a file that does not exist sets no error, so it counts as success.
    fs::remove(*where, error);
    if (error)
        return std::unexpected(base::reason_of(error));
    return {};
}

// ---------------------------------------------------------------------------
// Times in words

namespace {

// None for a time above the signed range, which would turn negative in the conversion, or one
// whose year the calendar fields cannot hold.
std::optional<std::tm> local(std::uint64_t time) {
    if (time > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    const auto seconds = static_cast<time_t>(time);
    std::tm out{};
    if (localtime_r(&seconds, &out) == nullptr)
        return std::nullopt;
    return out;
}

bool same_date(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

std::string replaced(std::string text, std::string_view place, std::string_view value) {
    // The search goes on behind the inserted value, so a value that itself contains `place` is not
    // replaced again. `place` must not be empty.
    for (auto at = text.find(place); at != std::string::npos;
         at = text.find(place, at + value.size()))
        text.replace(at, place.size(), value);
    return text;
}

// Today, yesterday or another day, as `words` say each.
std::string worded(std::uint64_t time, std::uint64_t now, const When& words, bool days_only) {
    // A time that cannot be converted gives an empty text.
    const auto then = local(time);
    const auto today = local(now);
    if (!then || !today)
        return {};
    const std::string clock = dates::written(*then, dates::Form::Time, words.locale);
    if (same_date(*then, *today))
        return days_only ? words.today : clock;
    // Guards the unsigned subtraction for a `now` within the first day of the epoch.
    if (now >= 86400) {
        if (const auto yesterday = local(now - 86400); yesterday && same_date(*then, *yesterday))
            return days_only ? words.yesterday_day : replaced(words.yesterday, "{time}", clock);
    }
    // The year is named only when it differs from the current one. Future days land here too.
    return dates::written(
        *then, then->tm_year == today->tm_year ? dates::Form::DayMonth : dates::Form::DayMonthYear,
        words.locale);
}

}  // namespace

// Gives the clock time for today, the `yesterday` sentence with its "{time}" filled in for the day
// before, and a date otherwise.
std::string when(std::uint64_t time, std::uint64_t now, const When& words) {
    return worded(time, now, words, false);
}

// Leaves the clock time out, so two times on the same date read alike for the same `now`.
std::string day(std::uint64_t time, std::uint64_t now, const When& words) {
    return worded(time, now, words, true);
}

}  // namespace quenlo::modules::brain::history
