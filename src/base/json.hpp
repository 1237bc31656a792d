#pragma once
// JSON over nlohmann::json: a reader that says where a fault is, a pretty
// writer with a stable form, and small helpers for reading records.
//
// The reader is our own, the one every JSON text of the program goes through,
// and iterative: it refuses a key given twice (or notes it, for files where
// one section's fault must not cost the others), keeps whole numbers apart
// from fractions, refuses bytes that are not UTF-8 and stops at one depth
// limit instead of overflowing the stack. `parse_with` builds a `Value`;
// `read` hands what it meets to a `Builder` of one's own, with byte offsets,
// for readers that keep where each value was written.
//
// Records (a module's settings, a stored list) are read with `Record`: fields
// by name from an object or in declaration order from an array, missing fields
// keeping their defaults. Error texts follow one wording everywhere:
//   invalid type: string "x", expected a boolean
//   invalid value: integer `300`, expected u8
//   duplicate field `on`        missing field `id`
//   unknown field `x`, expected one of `a`, `b`
//   invalid length 3, expected fewer elements in array

#include <concepts>
#include <cstdint>
#include <expected>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/text.hpp"

namespace quenlo::json {

using Value = nlohmann::json;

// Where a byte lies: lines count from 1, columns are bytes from 1 on that
// line (at the end of the text, one past its last byte).
struct Position {
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    bool operator==(const Position&) const = default;
};

// "{what} at line {} column {}": how every fault of a JSON text ends.
std::string located(std::string_view what, Position at);

// The positions of byte offsets in one text. Asking in ascending order costs
// one pass over the text in all; an earlier offset starts the count afresh.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}
    Position at(std::size_t offset);

  private:
    std::string_view text_;
    std::size_t counted_ = 0;  // `position_` is that of this offset
    Position position_;
};

// Arrays and objects nested deeper than this fail a text: the one limit of
// every reader, and of what `pretty` writes.
inline constexpr int max_depth = 128;

// What to do with a key given twice in one object.
enum class Duplicates : std::uint8_t {
    Refuse,  // the text fails: "duplicate field `{}` at line {} column {}"
    Note,    // the later value wins and the key is listed in `Parsed::duplicates`
};

// What to do with a number too large for a double ("1e400"); one too small
// for it always reads as zero with its sign.
enum class Huge : std::uint8_t {
    Refuse,    // the text fails: "number out of range at line {} column {}"
    Infinity,  // it reads as an infinity, for readers that then refuse it alone
};

struct Options {
    // Arrays and objects nested deeper than this fail the text (a test may
    // lower it; nothing raises it).
    int max_depth = json::max_depth;
    Duplicates duplicates = Duplicates::Refuse;
    Huge huge = Huge::Refuse;
};

// A key met twice (with `Duplicates::Note`).
struct Duplicate {
    std::string top;  // the top-level key it lies under, "" for the top-level object itself
    std::string key;
    Position at;
};

// Where one member of the top-level object was written: bytes [begin, end)
// of its value in the text. One entry per occurrence, in text order.
struct Span {
    std::string key;
    std::size_t begin = 0;
    std::size_t end = 0;
};

struct Parsed {
    Value value;
    std::vector<Duplicate> duplicates;
    std::vector<Span> members;  // empty unless the top-level value is an object
};

struct ParseError {
    std::string text;  // "expected `,` or `}` at line 3 column 7"
    Position at;
};

// Reads one JSON value followed only by white space (space, tab, line feed,
// carriage return); a leading UTF-8 byte-order mark is skipped.
[[nodiscard]] std::expected<Parsed, ParseError> parse_with(std::string_view text,
                                                           const Options& options);

// What the reader meets, in text order. Offsets are bytes into the text: a
// value written at [begin, end) has its last byte at end - 1.
class Builder {
  public:
    virtual ~Builder() = default;
    // A string, number, boolean or null.
    virtual void scalar(Value value, std::size_t begin, std::size_t end) = 0;
    // An array or an object opens at `begin`; its entries follow.
    virtual void open(bool array, std::size_t begin) = 0;
    // The innermost array or object closes just before `end`.
    virtual void close(std::size_t end) = 0;
    // The key of the innermost object's next member, quotes at [begin, end);
    // its value follows. A text given back fails the reading there.
    virtual std::optional<std::string> key(std::string key, std::size_t begin, std::size_t end) = 0;
};

// Reads as `parse_with` does, handing the values to `builder` (which decides
// about keys given twice: `options.duplicates` is not looked at).
[[nodiscard]] std::expected<void, ParseError> read(std::string_view text, Builder& builder,
                                                   const Options& options);

// `parse_with` with the default options, giving only the value or the text.
[[nodiscard]] std::expected<Value, std::string> parse(std::string_view text);

// The stable written form: two-space indentation, keys in ascending byte order
// at every depth, UTF-8 kept as it is, a final line feed. Fails on a text that
// is not UTF-8 and on nesting deeper than the reader accepts, so that whatever
// is written reads back. `outer` counts the levels the value is written
// inside of (a member of the top-level object is 1 deep).
[[nodiscard]] std::expected<std::string, std::string> pretty(const Value& value, int outer = 0);

// How a value reads in an error text: "string \"30\"", "integer `5`",
// "floating point `12.5`", "boolean `true`", "null", "sequence", "map".
std::string describe(const Value& value);

// "invalid type: {found}, expected {expected}".
std::string invalid_type(const Value& found, std::string_view expected);

// Whether the number was written as a whole number (no fraction, no exponent)
// that fits 64 bits.
inline bool is_whole(const Value& value) {
    return value.is_number_integer();
}

// ---------------------------------------------------------------------------
// Typed values

template <class T>
struct Reader;  // Reader<T>::read(const Value&) -> std::expected<T, std::string>

// Reads a value as T: bool, std::string, every integer type (whole numbers in
// range), float and double (any number), Value (anything), std::optional<U>
// (null gives none), std::vector<U> (every entry must read),
// std::map<std::string, U> (a repeated key keeps the later value).
template <class T>
[[nodiscard]] std::expected<T, std::string> as(const Value& value) {
    return Reader<T>::read(value);
}

// The entries of an array that read as T, in order: a bad entry is dropped
// alone. A value that is not an array fails. `read` defaults to `as<T>`.
template <class T, class F = std::expected<T, std::string> (*)(const Value&)>
[[nodiscard]] std::expected<std::vector<T>, std::string> good_entries(const Value& value,
                                                                      F&& read = &as<T>);

// ---------------------------------------------------------------------------
// Code words

template <class E>
struct Word {
    std::string_view code;
    E value;
};

// A table of words: any range of `Word<E>` (a plain array, a span, a vector).
template <class Table>
using WordOf = std::remove_cvref_t<decltype(std::begin(std::declval<const Table&>())->value)>;

// Trims ASCII white space, compares without ASCII case; none for an unknown word.
template <class Table>
std::optional<WordOf<Table>> word_of(std::string_view text, const Table& words);

// Compares exactly; none for an unknown word.
template <class Table>
std::optional<WordOf<Table>> exact_word_of(std::string_view text, const Table& words);

// The code of a value, "" when the table lacks it.
template <class Table>
std::string_view code_of(WordOf<Table> value, const Table& words);

// ---------------------------------------------------------------------------
// Records

// Keys a record does not know.
enum class Unknown : std::uint8_t { Ignore, Refuse };

// How a code word is matched.
enum class Words : std::uint8_t {
    Lenient,  // trimmed, any ASCII case; an unknown word keeps the default
    Exact,    // exactly; an unknown word fails: "unknown variant `x`, expected one of `a`, `b`"
};

// Reads one record's fields over their defaults. Call the field functions in
// the record's declaration order (the array form depends on it), then
// `finish`. The first fault is kept; later fields are then left alone.
//
//   BatteryPrefs prefs;
//   json::Record record(value, "BatteryPrefs");
//   record.field("on", prefs.on).field("react", prefs.react);
//   if (auto done = record.finish(); !done) return std::unexpected(done.error());
class Record {
  public:
    // A value that is neither an object nor an array fails with
    // "invalid type: {found}, expected struct {name}".
    Record(const Value& value, std::string_view name, Unknown unknown = Unknown::Ignore);
    // The record keeps a reference to the value: a temporary would not outlive it.
    Record(Value&&, std::string_view, Unknown = Unknown::Ignore) = delete;

    // Missing: the default stays. Present: must read as T.
    template <class T>
    Record& field(std::string_view key, T& out) {
        return field(key, out, &as<T>);
    }

    // The same with a reader of one's own: (const Value&) -> expected<T, string>.
    template <class T, class F>
    Record& field(std::string_view key, T& out, F&& read) {
        if (const Value* found = next(key))
            take(*found, out, read);
        return *this;
    }

    // Missing fails with "missing field `{}`".
    template <class T>
    Record& required(std::string_view key, T& out) {
        if (const Value* found = next(key)) {
            take(*found, out, &as<T>);
        } else if (!error_) {
            missing(key);
        }
        return *this;
    }

    // Missing or of another form: the default stays, without a fault.
    template <class T>
    Record& loose(std::string_view key, T& out) {
        if (const Value* found = next(key)) {
            if (auto read = as<T>(*found))
                out = std::move(*read);
        }
        return *this;
    }

    // A code word (a JSON string) from the table.
    template <class E, class Table>
    Record& word(std::string_view key, E& out, const Table& words, Words match = Words::Lenient);

    // A list whose bad entries are dropped alone; a value that is not an
    // array still fails.
    template <class T>
    Record& list(std::string_view key, std::vector<T>& out) {
        return list(key, out, &as<T>);
    }
    template <class T, class F>
    Record& list(std::string_view key, std::vector<T>& out, F&& read);

    // The first fault met, or success. Also fails for an array longer than the
    // fields asked for, and, with `Unknown::Refuse`, for a key not asked for.
    [[nodiscard]] std::expected<void, std::string> finish() const;

    bool failed() const { return error_.has_value(); }

  private:
    // The field's value, or null when it is missing or a fault is already kept.
    const Value* next(std::string_view key);
    void fail(std::string text) {
        if (!error_)
            error_ = std::move(text);
    }
    void missing(std::string_view key);

    template <class T, class F>
    void take(const Value& found, T& out, F&& read) {
        auto got = read(found);
        if (got) {
            out = std::move(*got);
        } else {
            fail(std::move(got.error()));
        }
    }

    const Value& value_;
    std::string name_;
    Unknown unknown_;
    std::size_t index_ = 0;           // array form: the next element
    std::vector<std::string> asked_;  // the keys asked for, in order
    std::optional<std::string> error_;
};

// ---------------------------------------------------------------------------
// Implementation of the templates

namespace detail {
std::string integer_text(const Value& value);
template <class T>
constexpr std::string_view integer_name() {
    constexpr bool s = std::is_signed_v<T>;
    switch (sizeof(T)) {
        case 1:
            return s ? "i8" : "u8";
        case 2:
            return s ? "i16" : "u16";
        case 4:
            return s ? "i32" : "u32";
        default:
            return s ? "i64" : "u64";
    }
}
std::string unknown_variant(std::string_view text, std::span<const std::string_view> codes);
}  // namespace detail

template <>
struct Reader<Value> {
    [[nodiscard]] static std::expected<Value, std::string> read(const Value& value) {
        return value;
    }
};

template <>
struct Reader<bool> {
    [[nodiscard]] static std::expected<bool, std::string> read(const Value& value) {
        if (!value.is_boolean())
            return std::unexpected(invalid_type(value, "a boolean"));
        return value.get<bool>();
    }
};

template <>
struct Reader<std::string> {
    [[nodiscard]] static std::expected<std::string, std::string> read(const Value& value) {
        if (!value.is_string())
            return std::unexpected(invalid_type(value, "a string"));
        return value.get<std::string>();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Reader<T> {
    [[nodiscard]] static std::expected<T, std::string> read(const Value& value) {
        constexpr std::string_view name = detail::integer_name<T>();
        if (!value.is_number_integer())
            return std::unexpected(invalid_type(value, name));
        bool fits = false;
        if (value.is_number_unsigned()) {
            fits = value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        } else {
            const auto n = value.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                fits = n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
            } else {
                fits = n >= 0 && static_cast<std::uint64_t>(n) <= std::numeric_limits<T>::max();
            }
        }
        if (!fits) {
            return std::unexpected("invalid value: integer `" + detail::integer_text(value) +
                                   "`, expected " + std::string(name));
        }
        return value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                          : static_cast<T>(value.get<std::int64_t>());
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct Reader<T> {
    [[nodiscard]] static std::expected<T, std::string> read(const Value& value) {
        if (!value.is_number()) {
            return std::unexpected(invalid_type(value, sizeof(T) == 4 ? "f32" : "f64"));
        }
        return static_cast<T>(value.get<double>());
    }
};

template <class T>
struct Reader<std::optional<T>> {
    [[nodiscard]] static std::expected<std::optional<T>, std::string> read(const Value& value) {
        if (value.is_null())
            return std::optional<T>();
        auto inner = Reader<T>::read(value);
        if (!inner)
            return std::unexpected(std::move(inner.error()));
        return std::optional<T>(std::move(*inner));
    }
};

template <class T>
struct Reader<std::vector<T>> {
    [[nodiscard]] static std::expected<std::vector<T>, std::string> read(const Value& value) {
        if (!value.is_array())
            return std::unexpected(invalid_type(value, "a sequence"));
        std::vector<T> out;
        out.reserve(value.size());
        for (const Value& entry : value) {
            auto read = Reader<T>::read(entry);
            if (!read)
                return std::unexpected(std::move(read.error()));
            out.push_back(std::move(*read));
        }
        return out;
    }
};

template <class T>
struct Reader<std::map<std::string, T>> {
    [[nodiscard]] static std::expected<std::map<std::string, T>, std::string> read(
        const Value& value) {
        if (!value.is_object())
            return std::unexpected(invalid_type(value, "a map"));
        std::map<std::string, T> out;
        for (const auto& [key, entry] : value.items()) {
            auto read = Reader<T>::read(entry);
            if (!read)
                return std::unexpected(std::move(read.error()));
            out.insert_or_assign(key, std::move(*read));
        }
        return out;
    }
};

template <class Table>
std::optional<WordOf<Table>> word_of(std::string_view text, const Table& words) {
    text = base::trim(text);
    for (const auto& word : words) {
        if (base::equals_ignoring_ascii_case(text, word.code))
            return word.value;
    }
    return std::nullopt;
}

template <class Table>
std::optional<WordOf<Table>> exact_word_of(std::string_view text, const Table& words) {
    for (const auto& word : words) {
        if (word.code == text)
            return word.value;
    }
    return std::nullopt;
}

template <class Table>
std::string_view code_of(WordOf<Table> value, const Table& words) {
    for (const auto& word : words) {
        if (word.value == value)
            return word.code;
    }
    return {};
}

template <class E, class Table>
Record& Record::word(std::string_view key, E& out, const Table& words, Words match) {
    const Value* found = next(key);
    if (!found)
        return *this;
    if (!found->is_string()) {
        fail(invalid_type(*found, "a string"));
        return *this;
    }
    const auto& text = found->get_ref<const std::string&>();
    if (match == Words::Lenient) {
        if (auto known = word_of(text, words))
            out = *known;
        return *this;
    }
    if (auto known = exact_word_of(text, words)) {
        out = *known;
        return *this;
    }
    std::vector<std::string_view> codes;
    for (const auto& word : words)
        codes.push_back(word.code);
    fail(detail::unknown_variant(text, codes));
    return *this;
}

template <class T, class F>
std::expected<std::vector<T>, std::string> good_entries(const Value& value, F&& read) {
    if (!value.is_array())
        return std::unexpected(invalid_type(value, "a sequence"));
    std::vector<T> kept;
    for (const Value& entry : value) {
        if (auto got = read(entry))
            kept.push_back(std::move(*got));
    }
    return kept;
}

template <class T, class F>
Record& Record::list(std::string_view key, std::vector<T>& out, F&& read) {
    if (const Value* found = next(key))
        take(*found, out, [&](const Value& v) { return good_entries<T>(v, read); });
    return *this;
}

}  // namespace quenlo::json
