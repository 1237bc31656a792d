#include "base/json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text.hpp"

namespace quenlo::json {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The byte length of the UTF-8 sequence a lead byte announces (1 for a byte
// that cannot lead one, so that the check below fails on it).
std::size_t sequence_length(unsigned char lead) {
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
    if (base::valid_utf8(text))
        return std::nullopt;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = sequence_length(static_cast<unsigned char>(text[i]));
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
    const std::size_t mark = written.find_first_of("eE");
    const std::string_view mantissa = written.substr(0, mark);
    std::int64_t exponent = 0;
    if (mark != std::string_view::npos) {
        std::string_view digits = written.substr(mark + 1);
        const bool down = digits.starts_with('-');
        if (down || digits.starts_with('+'))
            digits.remove_prefix(1);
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

// One open array or object while reading.
struct Frame {
    Value* container;
    std::size_t member_begin = 0;  // top-level object: where the current member's value began
    std::string key;               // object: the key whose value comes next
};

class Parser {
  public:
    Parser(std::string_view text, const Options& options) : text_(text), options_(options) {}

    [[nodiscard]] std::expected<Parsed, ParseError> run() {
        if (auto bad = first_bad_utf8(text_)) {
            pos_ = *bad;
            return fault("invalid UTF-8");
        }
        if (text_.starts_with("\xEF\xBB\xBF"))
            pos_ = 3;
        Parsed parsed;
        if (auto done = document(parsed); !done)
            return std::unexpected(std::move(done.error()));
        return parsed;
    }

  private:
    using Step = std::expected<void, ParseError>;

    std::unexpected<ParseError> fault(std::string_view what) const { return fault_at(pos_, what); }
    std::unexpected<ParseError> fault_at(std::size_t offset, std::string_view what) const {
        const Position at = position_of(offset);
        return std::unexpected(
            ParseError{fmt::format("{} at line {} column {}", what, at.line, at.column), at});
    }

    // Counts lines from the last place asked for when it lies before, so that
    // many noted duplicates cost one pass over the text.
    Position position_of(std::size_t offset) const {
        if (offset < counted_) {
            counted_ = 0;
            counted_at_ = Position{};
        }
        for (; counted_ < offset && counted_ < text_.size(); ++counted_) {
            if (text_[counted_] == '\n') {
                ++counted_at_.line;
                counted_at_.column = 1;
            } else {
                ++counted_at_.column;
            }
        }
        return counted_at_;
    }

    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
    void skip_space() {
        while (!at_end() && is_space(peek()))
            ++pos_;
    }

    // Reads the whole text; containers are kept on an explicit stack, so the
    // depth costs heap, never the call stack.
    [[nodiscard]] Step document(Parsed& parsed) {
        std::vector<Frame> stack;
        Value* slot = &parsed.value;  // where the next scalar or container goes
        for (;;) {
            skip_space();
            if (at_end()) {
                return fault(stack.empty()                        ? "EOF while parsing a value"
                             : stack.back().container->is_array() ? "EOF while parsing a list"
                                                                  : "EOF while parsing an object");
            }
            const char c = peek();
            if (c == '[' || c == '{') {
                if (static_cast<int>(stack.size()) >= options_.max_depth) {
                    return fault(
                        fmt::format("nested more than {} levels deep", options_.max_depth));
                }
                ++pos_;
                *slot = c == '[' ? Value::array() : Value::object();
                stack.push_back(Frame{slot});
                skip_space();
                const char close = c == '[' ? ']' : '}';
                if (!at_end() && peek() == close) {
                    ++pos_;
                    stack.pop_back();
                } else if (c == '[') {
                    slot = &open_array_slot(stack.back());
                    continue;
                } else {
                    auto opened = open_member(stack, parsed);
                    if (!opened)
                        return std::unexpected(std::move(opened.error()));
                    slot = *opened;
                    continue;
                }
            } else {
                if (auto done = scalar(*slot); !done)
                    return done;
            }
            // After a value: close containers or move to the next entry.
            for (;;) {
                if (stack.empty()) {
                    skip_space();
                    if (!at_end())
                        return fault("trailing characters");
                    return {};
                }
                Frame& frame = stack.back();
                if (stack.size() == 1 && frame.container->is_object()) {
                    parsed.members.push_back(Span{frame.key, frame.member_begin, pos_});
                }
                skip_space();
                const bool array = frame.container->is_array();
                if (at_end())
                    return fault(array ? "EOF while parsing a list"
                                       : "EOF while parsing an object");
                const char next = peek();
                if (next == (array ? ']' : '}')) {
                    ++pos_;
                    stack.pop_back();
                    continue;
                }
                if (next != ',')
                    return fault(array ? "expected `,` or `]`" : "expected `,` or `}`");
                ++pos_;
                skip_space();
                if (!at_end() && peek() == (array ? ']' : '}'))
                    return fault("trailing comma");
                if (array) {
                    slot = &open_array_slot(frame);
                } else {
                    auto opened = open_member(stack, parsed);
                    if (!opened)
                        return std::unexpected(std::move(opened.error()));
                    slot = *opened;
                }
                break;
            }
        }
    }

    static Value& open_array_slot(Frame& frame) {
        frame.container->push_back(Value());
        return frame.container->back();
    }

    // Reads `"key":` inside the innermost object and gives the slot for its value.
    [[nodiscard]] std::expected<Value*, ParseError> open_member(std::vector<Frame>& stack,
                                                                Parsed& parsed) {
        Frame& frame = stack.back();
        skip_space();
        if (at_end())
            return fault("EOF while parsing an object");
        if (peek() != '"')
            return fault("key must be a string");
        const std::size_t key_begin = pos_;
        std::string key;
        if (auto done = string_body(key); !done)
            return std::unexpected(std::move(done.error()));
        if (frame.container->contains(key)) {
            if (options_.duplicates == Duplicates::Refuse) {
                return fault_at(key_begin, fmt::format("duplicate field `{}`", key));
            }
            std::string top = stack.size() == 1 ? std::string() : stack[0].key;
            parsed.duplicates.push_back(Duplicate{std::move(top), key, position_of(key_begin)});
        }
        skip_space();
        if (at_end())
            return fault("EOF while parsing an object");
        if (peek() != ':')
            return fault("expected `:`");
        ++pos_;
        skip_space();
        frame.member_begin = pos_;
        frame.key = key;
        Value& slot = (*frame.container)[key];
        slot = Value();
        return &slot;
    }

    [[nodiscard]] Step scalar(Value& out) {
        const char c = peek();
        if (c == '"') {
            std::string text;
            if (auto done = string_body(text); !done)
                return done;
            out = std::move(text);
            return {};
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return number(out);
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
            out = value;
            return {};
        }
        return fault("expected value");
    }

    [[nodiscard]] Step number(Value& out) {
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
        if (whole) {
            if (negative) {
                std::int64_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc()) {
                    out = n;
                    return {};
                }
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(first, last, n).ec == std::errc()) {
                    out = n;
                    return {};
                }
            }
            // Beyond 64 bits: kept as the nearest float, as other readers do.
        }
        double d = 0;
        const auto [end, error] = std::from_chars(first, last, d);
        if (error == std::errc::result_out_of_range && end == last && below_doubles(written)) {
            out = negative ? -0.0 : 0.0;
            return {};
        }
        if (error != std::errc() || end != last || !std::isfinite(d)) {
            pos_ = begin;
            return fault("number out of range");
        }
        out = d;
        return {};
    }

    // Reads a string from its opening quote through its closing one.
    [[nodiscard]] Step string_body(std::string& out) {
        ++pos_;  // the opening quote
        for (;;) {
            if (at_end())
                return fault("EOF while parsing a string");
            const char c = peek();
            if (c == '"') {
                ++pos_;
                return {};
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return fault("control character (\\u0000-\\u001F) found while parsing a string");
            }
            if (c != '\\') {
                // Plain bytes up to the next quote, escape or control byte, in one go.
                const std::size_t from = pos_;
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
                    --pos_;
                    return fault("invalid escape");
            }
        }
    }

    [[nodiscard]] std::expected<std::uint32_t, ParseError> hex4() {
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
    Options options_;
    std::size_t pos_ = 0;
    mutable std::size_t counted_ = 0;
    mutable Position counted_at_;
};

}  // namespace

std::expected<Parsed, ParseError> parse_with(std::string_view text, const Options& options) {
    return Parser(text, options).run();
}

std::expected<Value, std::string> parse(std::string_view text) {
    auto parsed = parse_with(text, Options{});
    if (!parsed)
        return std::unexpected(std::move(parsed.error().text));
    return std::move(parsed->value);
}

namespace {

// Whether no array or object lies deeper than `limit` levels; walked with an
// explicit stack, as the value may be deeper than the call stack allows.
bool within_depth(const Value& value, int limit) {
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

std::expected<std::string, std::string> pretty(const Value& value) {
    // What is written must read back: the reader stops at this depth.
    if (!within_depth(value, Options{}.max_depth)) {
        return std::unexpected(fmt::format("nested more than {} levels deep", Options{}.max_depth));
    }
    try {
        std::string text = value.dump(2, ' ', false, Value::error_handler_t::strict);
        text += '\n';
        return text;
    } catch (const nlohmann::json::exception&) {
        return std::unexpected(std::string("a text is not valid UTF-8"));
    }
}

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
    return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                      : std::to_string(value.get<std::int64_t>());
}

namespace {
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
    if (fields.empty())
        return fmt::format("unknown field `{}`, there are no fields", key);
    return fmt::format("unknown field `{}`, {}", key, one_of(fields));
}

}  // namespace detail

Record::Record(const Value& value, std::string_view name, Unknown unknown)
    : value_(value), name_(name), unknown_(unknown) {
    if (!value.is_object() && !value.is_array()) {
        fail(invalid_type(value, "struct " + name_));
    }
}

const Value* Record::next(std::string_view key) {
    asked_.emplace_back(key);
    if (error_)
        return nullptr;
    if (value_.is_array()) {
        const std::size_t index = index_++;
        return index < value_.size() ? &value_[index] : nullptr;
    }
    const auto found = value_.find(key);
    return found == value_.end() ? nullptr : &*found;
}

void Record::missing(std::string_view key) {
    if (value_.is_array()) {
        fail(fmt::format("invalid length {}, expected struct {} with {} elements", value_.size(),
                         name_, asked_.size()));
    } else {
        fail(fmt::format("missing field `{}`", key));
    }
}

std::expected<void, std::string> Record::finish() const {
    if (error_)
        return std::unexpected(*error_);
    if (value_.is_array() && value_.size() > asked_.size()) {
        return std::unexpected(
            fmt::format("invalid length {}, expected fewer elements in array", value_.size()));
    }
    if (value_.is_object() && unknown_ == Unknown::Refuse) {
        for (const auto& [key, entry] : value_.items()) {
            bool known = false;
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
