/*
 * Reads JSON text strictly, builds values from it, writes them back and words the errors met on
 * the way. TextReader checks the UTF-8, walks the text once and reports each value, key and
 * container to a Builder; ValueBuilder is the one that assembles a Value for parse_with() and
 * parse(). Errors carry a position that Lines works out from a byte offset. Record then reads a
 * parsed object or array as a struct: ask for the fields with next(), in order, and call finish()
 * last, since it judges leftovers by what was asked.
 */
#include "base/json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text.hpp"

namespace quenlo::json {

namespace {

// Just the four characters JSON allows between tokens; std::isspace would also take others, such
// as the vertical tab, and depends on the locale.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The byte length of the UTF-8 sequence a lead byte announces (1 for a byte
// that cannot lead one, so that the check below fails on it).
std::size_t sequence_length(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xE2 masked with 0xF0 is 0xE0, so three
    // bytes.
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// The offset of the first byte that does not start a well-formed UTF-8
// character, or none.
std::optional<std::size_t> first_bad_utf8(std::string_view text) {
    // The whole text is checked in one go first; the slower walk runs only to place the error.
    if (base::valid_utf8(text))
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequence_length(static_cast<unsigned char>(text[i]));
        // substr stops at the end of the text, so a character cut short there is checked with
        // fewer bytes than it announces and fails.
        if (!base::valid_utf8(text.substr(i, length)))
            return i;
        i += length;
    }
    return std::nullopt;
}

// Whether a well-formed number that a double cannot hold is too small for
// one rather than too large: its first significant digit stands at a
// negative power of ten. The exponent saturates, so any length is safe.
bool below_doubles(std::string_view written) {
    // Adds the decimal power of the first significant digit to the written exponent.
    // "0.00123e-400" has that digit at index 4 and its point at 1, so -3 - 400 = -403: too small.
    // "123e400" gives 2 + 400 = 402: too large.
    const std::size_t mark = written.find_first_of("eE");
    const std::string_view mantissa = written.substr(0, mark);
    std::int64_t exponent = 0;
    if (mark != std::string_view::npos) {
        std::string_view digits = written.substr(mark + 1);
        const bool down = digits.starts_with('-');
        if (down || digits.starts_with('+'))
            digits.remove_prefix(1);
        // Capped at each digit, so the product stays near ten thousand million at most and cannot
        // overflow 64 bits.
        for (char c : digits)
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
        if (down)
            exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t whole_end = point == std::string_view::npos ? mantissa.size() : point;
    const std::size_t lead = mantissa.find_first_of("123456789");
    if (lead == std::string_view::npos)
        return true;  // zero itself
    const auto power = lead < whole_end ? static_cast<std::int64_t>(whole_end - lead) - 1
                                        : -static_cast<std::int64_t>(lead - whole_end);
    return power + exponent < 0;
}

// Reads the whole text, handing each value to the builder; open containers
// are kept on an explicit stack, so the depth costs heap, never the call stack.
class TextReader {
  public:
    // Keeps a view of the text and a reference to the builder; both must outlive the reader.
    TextReader(std::string_view text, Builder& builder, const Options& options)
        : text_(text), builder_(builder), options_(options), lines_(text) {}

    [[nodiscard]] std::expected<void, ParseError> run() {
        // Checked before anything is parsed, so string_body() can copy raw bytes without looking
        // at their encoding again.
        if (auto bad = first_bad_utf8(text_)) {
            pos_ = *bad;
            return fault("invalid UTF-8");
        }
        // A leading byte order mark is skipped, but offsets still count its three bytes.
        if (text_.starts_with("\xEF\xBB\xBF"))
            pos_ = 3;
        return document();
    }

  private:
    using Step = std::expected<void, ParseError>;

    std::unexpected<ParseError> fault(std::string_view what) { return fault_at(pos_, what); }
    std::unexpected<ParseError> fault_at(std::size_t offset, std::string_view what) {
        const Position at = lines_.at(offset);
        return std::unexpected(ParseError{located(what, at), at});
    }

    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
    void skip_space() {
        while (!at_end() && is_space(peek()))
            ++pos_;
    }

    // Each turn of the outer loop reads one value or opens one container; the inner loop then
    // deals with what follows a finished value. For "[1,[2]]": open, read 1, the comma leads back
    // out, open, read 2, then the inner loop closes both brackets and finds the end of the text.
    [[nodiscard]] Step document() {
        for (;;) {
            skip_space();
            if (at_end())
                return fault("EOF while parsing a value");
            const char c = peek();
            if (c == '[' || c == '{') {
                // Checked before the container is opened: with a limit of 2, the third bracket of
                // "[[[" is refused, and the error points at that bracket.
                if (static_cast<int>(open_.size()) >= options_.max_depth) {
                    return fault(
                        fmt::format("nested more than {} levels deep", options_.max_depth));
                }
                const bool array = c == '[';
                builder_.open(array, pos_);
                ++pos_;
                open_.push_back(array);
                // An empty container must be closed here, because both ways on from this point
                // expect a value or a key and would refuse the closing bracket.
                skip_space();
                if (!at_end() && peek() == (array ? ']' : '}')) {
                    ++pos_;
                    open_.pop_back();
                    // Control falls through to the inner loop, as an empty container is a finished
                    // value like a scalar.
                    builder_.close(pos_);
                } else if (array) {
                    continue;
                } else {
                    if (auto done = member_key(); !done)
                        return done;
                    continue;
                }
            } else if (auto done = scalar(); !done) {
                return done;
            }
            // After a value: close containers or move to the next entry.
            for (;;) {
                // An empty stack means the outermost value is complete; only white space may
                // follow it.
                if (open_.empty()) {
                    skip_space();
                    if (!at_end())
                        return fault("trailing characters");
                    return {};
                }
                skip_space();
                const bool array = open_.back();
                if (at_end())
                    return fault(array ? "EOF while parsing a list"
                                       : "EOF while parsing an object");
                const char next = peek();
                if (next == (array ? ']' : '}')) {
                    ++pos_;
                    open_.pop_back();
                    builder_.close(pos_);
                    // The container just closed is itself a finished value of the one around it,
                    // so the same checks run again.
                    continue;
                }
                if (next != ',')
                    return fault(array ? "expected `,` or `]`" : "expected `,` or `}`");
                ++pos_;
                skip_space();
                // Caught here so that "[1,]" is reported as a trailing comma; otherwise the
                // bracket would be met where a value is expected.
                if (!at_end() && peek() == (array ? ']' : '}'))
                    return fault("trailing comma");
                if (!array) {
                    if (auto done = member_key(); !done)
                        return done;
                }
                // Leaves only the inner loop: pos_ now stands before the next value, which the
                // outer loop reads.
                break;
            }
        }
    }

    // Reads `"key":` inside the innermost object, up to its value.
    [[nodiscard]] Step member_key() {
        // Used both after an opening brace and after a comma. On success pos_ is just past the
        // colon, and the builder has the key before it gets the value.
        skip_space();
        if (at_end())
            return fault("EOF while parsing an object");
        if (peek() != '"')
            return fault("key must be a string");
        // The range given to the builder includes both quotes.
        const std::size_t key_begin = pos_;
        std::string key;
        if (auto done = string_body(key); !done)
            return done;
        // A refusal by the builder is placed at the key's opening quote, since pos_ has already
        // moved past the key.
        if (auto refused = builder_.key(std::move(key), key_begin, pos_))
            return fault_at(key_begin, *refused);
        skip_space();
        if (at_end())
            return fault("EOF while parsing an object");
        if (peek() != ':')
            return fault("expected `:`");
        ++pos_;
        return {};
    }

    [[nodiscard]] Step scalar() {
        // Needs a character at pos_. The builder is told only once the scalar has been read
        // completely, with an end offset one past its last byte.
        const std::size_t begin = pos_;
        const char c = peek();
        if (c == '"') {
            std::string text;
            if (auto done = string_body(text); !done)
                return done;
            builder_.scalar(Value(std::move(text)), begin, pos_);
            return {};
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            auto value = number();
            if (!value)
                return std::unexpected(std::move(value.error()));
            builder_.scalar(std::move(*value), begin, pos_);
            return {};
        }
        // The three words begin with different letters, so the first letter picks the word and a
        // later mismatch is final: "trux" fails at the x. What follows a complete word is left to
        // document(), which refuses the x of "truex".
        for (auto [word, value] : {std::pair{std::string_view("true"), Value(true)},
                                   std::pair{std::string_view("false"), Value(false)},
                                   std::pair{std::string_view("null"), Value()}}) {
            if (c != word[0])
                continue;
            for (char expected : word) {
                if (at_end())
                    return fault("EOF while parsing a value");
                if (peek() != expected)
                    return fault("expected ident");
                ++pos_;
            }
            builder_.scalar(std::move(value), begin, pos_);
            return {};
        }
        return fault("expected value");
    }

    [[nodiscard]] std::expected<Value, ParseError> number() {
        // Walks the JSON grammar first and converts afterwards, as from_chars alone would accept
        // forms that JSON forbids, such as "01". A number written with a point or an exponent
        // becomes a float even when its value is whole: "1e2" is 100.0.
        const std::size_t begin = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (!at_end() && peek() >= '0' && peek() <= '9')
                ++pos_;
            return pos_ - from;
        };
        const bool negative = peek() == '-';
        if (negative)
            ++pos_;
        if (at_end())
            return fault("EOF while parsing a value");
        // A leading zero must stand alone before the point or exponent: "0" and "0.5" pass, "01"
        // does not.
        if (peek() == '0') {
            ++pos_;
            if (!at_end() && peek() >= '0' && peek() <= '9')
                return fault("invalid number");
        } else if (digits() == 0) {
            return fault("invalid number");
        }
        bool whole = true;
        if (!at_end() && peek() == '.') {
            ++pos_;
            whole = false;
            if (digits() == 0)
                return fault(at_end() ? "EOF while parsing a value" : "invalid number");
        }
        if (!at_end() && (peek() == 'e' || peek() == 'E')) {
            ++pos_;
            whole = false;
            if (!at_end() && (peek() == '+' || peek() == '-'))
                ++pos_;
            if (digits() == 0)
                return fault(at_end() ? "EOF while parsing a value" : "invalid number");
        }
        const std::string_view written = text_.substr(begin, pos_ - begin);
        const char* first = written.data();
        const char* last = written.data() + written.size();
        // Negative integers are stored signed and the others unsigned, which makes both 64-bit
        // ranges usable. 18446744073709551615 still fits; one more fails the conversion and goes
        // on to the float below.
        if (whole) {
            if (negative) {
                std::int64_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc())
                    return Value(n);
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc())
                    return Value(n);
            }
            // Beyond 64 bits: kept as the nearest float, as other readers do.
        }
        double d = 0;
        const auto [end, error] = std::from_chars(first, last, d);
        // from_chars reports the same error for too large and too small and leaves d untouched, so
        // the written digits must tell them apart. "1e-400" becomes zero with its sign kept;
        // "1e400" becomes infinity only if the options ask for it, and is otherwise refused below.
        if (error == std::errc::result_out_of_range && end == last) {
            if (below_doubles(written))
                return Value(negative ? -0.0 : 0.0);
            if (options_.huge == Huge::Infinity)
                return Value(negative ? -HUGE_VAL : HUGE_VAL);
        }
        // Placed at the number's first character, as pos_ already stands behind it.
        if (error != std::errc() || end != last || !std::isfinite(d))
            return fault_at(begin, "number out of range");
        return Value(d);
    }

    // Reads a string from its opening quote through its closing one.
    [[nodiscard]] Step string_body(std::string& out) {
        // The caller has seen the quote at pos_. Text is appended to `out`, which may hold a part
        // of the string when this fails; on success pos_ is just past the closing quote.
        ++pos_;  // the opening quote
        for (;;) {
            if (at_end())
                return fault("EOF while parsing a string");
            const char c = peek();
            if (c == '"') {
                ++pos_;
                return {};
            }
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return fault("control character (\\u0000-\\u001F) found while parsing a string");
            }
            if (c != '\\') {
                // Plain bytes up to the next quote, escape or control byte, in one go.
                const std::size_t from = pos_;
                // Bytes of multi-byte characters are all 0x80 or above, so none is mistaken for a
                // quote or backslash. The first byte is already known to be plain, so each run
                // moves pos_ on.
                while (!at_end() && peek() != '"' && peek() != '\\' &&
                       static_cast<unsigned char>(peek()) >= 0x20) {
                    ++pos_;
                }
                out.append(text_.substr(from, pos_ - from));
                continue;
            }
            ++pos_;
            if (at_end())
                return fault("EOF while parsing a string");
            const char e = peek();
            ++pos_;
            if (const auto simple = base::json_simple_escape(e)) {
                out += *simple;
                continue;
            }
            switch (e) {
                case 'u': {
                    auto code = hex4();
                    if (!code)
                        return std::unexpected(std::move(code.error()));
                    std::uint32_t value = *code;
                    // A trailing surrogate is valid only as the second half of a pair, which is
                    // read below, so meeting one first is an error.
                    if (value >= 0xDC00 && value <= 0xDFFF) {
                        return fault("lone trailing surrogate in hex escape");
                    }
                    if (value >= 0xD800 && value <= 0xDBFF) {
                        if (!text_.substr(pos_).starts_with("\\u")) {
                            return fault("lone leading surrogate in hex escape");
                        }
                        pos_ += 2;
                        auto low = hex4();
                        if (!low)
                            return std::unexpected(std::move(low.error()));
                        if (*low < 0xDC00 || *low > 0xDFFF) {
                            return fault("lone leading surrogate in hex escape");
                        }
                        value = 0x10000 + ((value - 0xD800) << 10) + (*low - 0xDC00);
                    }
                    base::append_utf8(out, value);
                    break;
                }
                default:
                    // Steps back onto the letter after the backslash, so that the error points at
                    // it.
                    --pos_;
                    return fault("invalid escape");
            }
        }
    }

    [[nodiscard]] std::expected<std::uint32_t, ParseError> hex4() {
        // Reads exactly four digits, in either case: "00e9" gives 14 * 16 + 9 = 233. On a bad
        // digit pos_ stays on it; a fifth digit is left as ordinary text.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at_end())
                return fault("EOF while parsing a string");
            const char c = peek();
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return fault("invalid escape");
            }
            value = value * 16 + digit;
            ++pos_;
        }
        return value;
    }

    std::string_view text_;
    Builder& builder_;
    Options options_;
    Lines lines_;
    // Byte offset of the next unread character, and the default place of an error.
    std::size_t pos_ = 0;
    std::vector<bool> open_;  // the open containers, innermost last: true for an array
};

// Builds the `Value` of `parse_with`, with the keys given twice and where the
// top-level members were written.
class ValueBuilder final : public Builder {
  public:
    ValueBuilder(std::string_view text, Duplicates duplicates)
        : duplicates_(duplicates), lines_(text) {}

    // Moves the result out, so it is for one call, after the reading has succeeded.
    Parsed take() { return std::move(parsed_); }

    void scalar(Value value, std::size_t begin, std::size_t end) override {
        place(begin) = std::move(value);
        finished(end);
    }

    void open(bool array, std::size_t begin) override {
        // The pointer stays good while the container is open: the parent gets its next entry only
        // after this one has closed and left the stack, so nothing moves it in between.
        Value& slot = place(begin);
        slot = array ? Value::array() : Value::object();
        open_.push_back(&slot);
    }

    void close(std::size_t end) override {
        // Popped before finished() looks at the stack, so that a container is treated there like a
        // scalar in the same place.
        open_.pop_back();
        finished(end);
    }

    std::optional<std::string> key(std::string key, std::size_t begin, std::size_t) override {
        Value& object = *open_.back();
        // A repeated key is refused or noted, depending on the options. When it is noted, the last
        // value wins.
        if (object.contains(key)) {
            if (duplicates_ == Duplicates::Refuse)
                return fmt::format("duplicate field `{}`", key);
            // Names the top-level member the repeat lies in: for {"a":{"b":1,"b":2}} it is "a"
            // with key "b", and for a repeat at the top level it is empty.
            std::string top = open_.size() == 1 ? std::string() : top_key_;
            parsed_.duplicates.push_back(Duplicate{std::move(top), key, lines_.at(begin)});
        }
        Value& slot = object[key];
        // Clears what an earlier member of the same name left in the slot.
        slot = Value();
        // Used by place() for the value that comes next. A nested object overwrites it, which does
        // no harm: the outer object gets another key before its next value.
        member_ = &slot;
        // The key is moved from last, after the message, the duplicate and the slot have used it.
        if (open_.size() == 1)
            top_key_ = std::move(key);
        return std::nullopt;
    }

  private:
    // Where the value beginning at `begin` goes.
    Value& place(std::size_t begin) {
        if (open_.empty())
            return parsed_.value;
        // Only values directly inside the outermost container set the start, so the contents of a
        // nested one leave it alone until finished() needs it.
        if (open_.size() == 1)
            member_begin_ = begin;
        Value& container = *open_.back();
        if (!container.is_array())
            return *member_;
        container.push_back(Value());
        return container.back();
    }

    // A value ended just before `end`.
    void finished(std::size_t end) {
        // One open container means the value that just ended was a direct member of the top-level
        // object. A key given twice there leaves two spans, in the order written.
        if (open_.size() == 1 && open_.front()->is_object())
            parsed_.members.push_back(Span{top_key_, member_begin_, end});
    }

    Duplicates duplicates_;
    Lines lines_;
    Parsed parsed_;
    std::vector<Value*> open_;  // the open containers, innermost last
    Value* member_ = nullptr;   // the slot of the innermost object's current member
    std::string top_key_;       // the top-level object's current key
    // Where the value of top_key_ begins, not the key itself.
    std::size_t member_begin_ = 0;
};

}  // namespace

std::string located(std::string_view what, Position at) {
    return fmt::format("{} at line {} column {}", what, at.line, at.column);
}

// Resumes from the last offset asked for, so rising offsets cost one pass over the text in total;
// a smaller one starts again from the beginning. Columns count bytes, not characters, and only
// '\n' ends a line. An offset past the end gives the position of the end.
Position Lines::at(std::size_t offset) {
    if (offset < counted_) {
        counted_ = 0;
        position_ = Position{};
    }
    for (; counted_ < offset && counted_ < text_.size(); ++counted_) {
        if (text_[counted_] == '\n') {
            ++position_.line;
            position_.column = 1;
        } else {
            ++position_.column;
        }
    }
    return position_;
}

std::expected<void, ParseError> read(std::string_view text, Builder& builder,
                                     const Options& options) {
    return TextReader(text, builder, options).run();
}

std::expected<Parsed, ParseError> parse_with(std::string_view text, const Options& options) {
    // The builder takes the duplicates rule, while the reader applies the depth limit and the rule
    // for huge numbers. After an error the partly built value is dropped.
    ValueBuilder builder(text, options.duplicates);
    if (auto done = read(text, builder, options); !done)
        return std::unexpected(std::move(done.error()));
    return builder.take();
}

std::expected<Value, std::string> parse(std::string_view text) {
    auto parsed = parse_with(text, Options{});
    // Only the text is passed on; it already names the line and column.
    if (!parsed)
        return std::unexpected(std::move(parsed.error().text));
    return std::move(parsed->value);
}

namespace {

// Whether no array or object lies deeper than `limit` levels; walked with an
// explicit stack, as the value may be deeper than the call stack allows.
bool within_depth(const Value& value, int limit) {
    // Each entry holds a value and the number of containers around it. For [[1]] the outer array
    // counts as level 1 and the inner as 2, so a limit of 2 passes and 1 fails; scalars add no
    // level.
    std::vector<std::pair<const Value*, int>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [next, depth] = open.back();
        open.pop_back();
        if (!next->is_structured())
            continue;
        if (depth + 1 > limit)
            return false;
        for (const Value& inner : *next)
            open.emplace_back(&inner, depth + 1);
    }
    return true;
}

}  // namespace

// `outer` is the number of levels set aside for containers the text will be placed in; the value
// may use only what remains of max_depth. The check comes before dump(), which recurses into
// nested values.
std::expected<std::string, std::string> pretty(const Value& value, int outer) {
    // What is written must read back: the reader stops at this depth.
    if (!within_depth(value, max_depth - outer))
        return std::unexpected(fmt::format("nested more than {} levels deep", max_depth));
    try {
        // Indents by two and writes non-ASCII characters as they are. The strict handler throws on
        // invalid UTF-8 instead of writing altered text.
        std::string text = value.dump(2, ' ', false, Value::error_handler_t::strict);
        text += '\n';
        return text;
    } catch (const nlohmann::json::exception&) {
        // The same words are a key in the table of reasons.cpp; changed here alone, the reason
        // would stay in English for French users.
        return std::unexpected(std::string("a text is not valid UTF-8"));
    }
}

// Scalars are shown with their value, containers by kind only, which keeps a message short however
// large the container is.
std::string describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::boolean:
            return value.get<bool>() ? "boolean `true`" : "boolean `false`";
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned:
            return "integer `" + detail::integer_text(value) + "`";
        case Value::value_t::number_float:
            return fmt::format("floating point `{}`", value.dump());
        case Value::value_t::string:
            // Replaces invalid bytes instead of throwing, so that describing a bad value cannot
            // itself fail; dump() also adds the quotes and escapes.
            return "string " + value.dump(-1, ' ', false, Value::error_handler_t::replace);
        case Value::value_t::array:
            return "sequence";
        case Value::value_t::object:
            return "map";
        default:
            return "a value";
    }
}

std::string invalid_type(const Value& found, std::string_view expected) {
    return fmt::format("invalid type: {}, expected {}", describe(found), expected);
}

namespace detail {

std::string integer_text(const Value& value) {
    // Values above the signed maximum would come out negative if read as int64, so unsigned ones
    // take their own path.
    return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                      : std::to_string(value.get<std::int64_t>());
}

namespace {
// Gives "expected `a`" for one code and "expected one of `a`, `b`" for two.
std::string one_of(std::span<const std::string_view> codes) {
    if (codes.empty())
        return "there are no variants";
    std::string text = codes.size() == 1 ? "expected " : "expected one of ";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i)
            text += ", ";
        text += fmt::format("`{}`", codes[i]);
    }
    return text;
}
}  // namespace

std::string unknown_variant(std::string_view text, std::span<const std::string_view> codes) {
    return fmt::format("unknown variant `{}`, {}", text, one_of(codes));
}

std::string unknown_field(std::string_view key, std::span<const std::string_view> fields) {
    // Handled here because one_of() would speak of variants for an empty list.
    if (fields.empty())
        return fmt::format("unknown field `{}`, there are no fields", key);
    return fmt::format("unknown field `{}`, {}", key, one_of(fields));
}

}  // namespace detail

Record::Record(const Value& value, std::string_view name, Unknown unknown)
    : value_(value), name_(name), unknown_(unknown) {
    // An array is accepted too: its elements are then taken as the fields, by position.
    if (!value.is_object() && !value.is_array()) {
        fail(invalid_type(value, "struct " + name_));
    }
}

const Value* Record::next(std::string_view key) {
    // Noted even after an error or for an absent field, as missing() and finish() rely on the full
    // list of keys asked for.
    asked_.emplace_back(key);
    if (error_)
        return nullptr;
    if (value_.is_array()) {
        // For an array the key plays no part in the lookup: the order of the calls alone decides
        // which element is given, and the index moves on even past the end. A null pointer means
        // the field is absent.
        const std::size_t index = index_++;
        return index < value_.size() ? &value_[index] : nullptr;
    }
    const auto found = value_.find(key);
    return found == value_.end() ? nullptr : &*found;
}

void Record::missing(std::string_view key) {
    if (value_.is_array()) {
        // The element count is the number of keys asked for so far, the absent one included.
        fail(fmt::format("invalid length {}, expected struct {} with {} elements", value_.size(),
                         name_, asked_.size()));
    } else {
        fail(fmt::format("missing field `{}`", key));
    }
}

std::expected<void, std::string> Record::finish() const {
    if (error_)
        return std::unexpected(*error_);
    // Three elements with two fields asked for is an error whatever the rule for unknown fields,
    // since a surplus element has no name to ignore it by.
    if (value_.is_array() && value_.size() > asked_.size()) {
        return std::unexpected(
            fmt::format("invalid length {}, expected fewer elements in array", value_.size()));
    }
    if (value_.is_object() && unknown_ == Unknown::Refuse) {
        for (const auto& [key, entry] : value_.items()) {
            bool known = false;
            // Anything not asked for counts as unknown, so calling finish() before the last next()
            // would refuse valid fields.
            for (const std::string& asked : asked_)
                known = known || asked == key;
            if (!known) {
                std::vector<std::string_view> fields(asked_.begin(), asked_.end());
                return std::unexpected(detail::unknown_field(key, fields));
            }
        }
    }
    return {};
}

}  // namespace quenlo::json
