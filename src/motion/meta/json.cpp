#include "motion/meta/json.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "base/text.hpp"

namespace quenlo::motion::meta::json {

namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::expected<Node, std::string> document() {
        Node root;
        if (!value(root, 0))
            return std::unexpected(error_);
        skip_space();
        if (offset_ < text_.size()) {
            advance();
            return std::unexpected("trailing characters" + at(position_));
        }
        return root;
    }

  private:
    std::string_view text_;
    std::size_t offset_ = 0;
    Position position_;
    std::string error_;

    bool fail(std::string_view what) {
        error_ = std::string(what) + at(position_);
        return false;
    }

    bool done() const { return offset_ >= text_.size(); }
    char peek() const { return text_[offset_]; }

    void advance() {
        if (text_[offset_] == '\n') {
            ++position_.line;
            position_.column = 0;
        } else {
            ++position_.column;
        }
        ++offset_;
    }

    void skip_space() {
        while (!done()) {
            char c = peek();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            advance();
        }
    }

    bool literal(std::string_view word) {
        for (char expected : word) {
            if (done())
                return fail("EOF while parsing a value");
            if (peek() != expected) {
                advance();
                return fail("expected ident");
            }
            advance();
        }
        return true;
    }

    bool value(Node& node, int depth) {
        skip_space();
        if (done())
            return fail("EOF while parsing a value");
        Position before = position_;
        node.start = {before.line, before.column + 1};
        char c = peek();
        bool ok = false;
        switch (c) {
            case 'n':
                node.kind = Kind::null;
                ok = literal("null");
                break;
            case 't':
                node.kind = Kind::boolean;
                node.flag = true;
                ok = literal("true");
                break;
            case 'f':
                node.kind = Kind::boolean;
                node.flag = false;
                ok = literal("false");
                break;
            case '"':
                node.kind = Kind::string;
                ok = string(node.text);
                break;
            case '[':
            case '{':
                if (depth + 1 > max_depth) {
                    advance();
                    return fail("recursion limit exceeded");
                }
                ok = c == '[' ? array(node, depth + 1) : object(node, depth + 1);
                break;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    ok = number(node);
                } else {
                    advance();
                    return fail("expected value");
                }
        }
        node.end = position_;
        return ok;
    }

    bool array(Node& node, int depth) {
        node.kind = Kind::array;
        advance();  // [
        skip_space();
        if (!done() && peek() == ']') {
            advance();
            return true;
        }
        while (true) {
            Node& item = node.items.emplace_back();
            if (!value(item, depth))
                return false;
            skip_space();
            if (done())
                return fail("EOF while parsing a list");
            char c = peek();
            advance();
            if (c == ']')
                return true;
            if (c != ',')
                return fail("expected `,` or `]`");
            skip_space();
            if (!done() && peek() == ']') {
                advance();
                return fail("trailing comma");
            }
        }
    }

    bool object(Node& node, int depth) {
        node.kind = Kind::object;
        advance();  // {
        skip_space();
        if (!done() && peek() == '}') {
            advance();
            return true;
        }
        while (true) {
            skip_space();
            if (done())
                return fail("EOF while parsing an object");
            if (peek() != '"') {
                advance();
                return fail("key must be a string");
            }
            Node::Member& member = node.members.emplace_back();
            if (!string(member.key))
                return false;
            member.key_end = position_;
            skip_space();
            if (done())
                return fail("EOF while parsing an object");
            if (peek() != ':') {
                advance();
                return fail("expected `:`");
            }
            advance();
            if (!value(member.value, depth))
                return false;
            skip_space();
            if (done())
                return fail("EOF while parsing an object");
            char c = peek();
            advance();
            if (c == '}')
                return true;
            if (c != ',')
                return fail("expected `,` or `}`");
            skip_space();
            if (!done() && peek() == '}') {
                advance();
                return fail("trailing comma");
            }
        }
    }

    bool hex4(std::uint32_t& code) {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            if (done())
                return fail("EOF while parsing a string");
            char c = peek();
            advance();
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0)
                return fail("invalid escape");
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    bool string(std::string& out) {
        advance();  // opening quote
        while (true) {
            if (done())
                return fail("EOF while parsing a string");
            char c = peek();
            advance();
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20) {
                return fail("control character (\\u0000-\\u001F) found while parsing a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (done())
                return fail("EOF while parsing a string");
            char e = peek();
            advance();
            if (const auto simple = base::json_simple_escape(e)) {
                out += *simple;
                continue;
            }
            switch (e) {
                case 'u': {
                    std::uint32_t code = 0;
                    if (!hex4(code))
                        return false;
                    if (code >= 0xDC00 && code < 0xE000)
                        return fail("lone leading surrogate in hex escape");
                    if (code >= 0xD800 && code < 0xDC00) {
                        if (offset_ + 1 >= text_.size() || peek() != '\\' ||
                            text_[offset_ + 1] != 'u') {
                            return fail("unexpected end of hex escape");
                        }
                        advance();
                        advance();
                        std::uint32_t low = 0;
                        if (!hex4(low))
                            return false;
                        if (low < 0xDC00 || low >= 0xE000)
                            return fail("lone leading surrogate in hex escape");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    base::append_utf8(out, code);
                    break;
                }
                default:
                    return fail("invalid escape");
            }
        }
    }

    bool digits() {
        if (done() || peek() < '0' || peek() > '9') {
            if (!done())
                advance();
            return fail("invalid number");
        }
        while (!done() && peek() >= '0' && peek() <= '9')
            advance();
        return true;
    }

    bool number(Node& node) {
        std::size_t first = offset_;
        bool integral = true;
        if (peek() == '-')
            advance();
        if (done())
            return fail("EOF while parsing a value");
        if (peek() == '0') {
            advance();
            if (!done() && peek() >= '0' && peek() <= '9') {
                advance();
                return fail("invalid number");
            }
        } else if (!digits()) {
            return false;
        }
        if (!done() && peek() == '.') {
            integral = false;
            advance();
            if (!digits())
                return false;
        }
        if (!done() && (peek() == 'e' || peek() == 'E')) {
            integral = false;
            advance();
            if (!done() && (peek() == '+' || peek() == '-'))
                advance();
            if (!digits())
                return false;
        }
        std::string_view written = text_.substr(first, offset_ - first);
        double value = 0;
        auto parsed = std::from_chars(written.data(), written.data() + written.size(), value);
        if (parsed.ec == std::errc::result_out_of_range) {
            // Past the range of a double: a tiny one reads as 0, a large one as an
            // infinity, which every reader then refuses as not finite.
            bool tiny = written.find("e-") != std::string_view::npos ||
                        written.find("E-") != std::string_view::npos;
            value = tiny ? 0.0 : HUGE_VAL;
            if (written.front() == '-')
                value = -value;
        }
        node.number = value;
        if (integral) {
            node.kind = Kind::integer;
            node.negative = written.front() == '-';
            std::string_view magnitude = node.negative ? written.substr(1) : written;
            auto whole = std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(),
                                         node.magnitude);
            if (whole.ec != std::errc()) {
                node.huge = true;
                node.kind = Kind::floating;
            }
        } else {
            node.kind = Kind::floating;
        }
        return true;
    }
};

std::string float_text(double value) {
    std::string text = fmt::format("{}", value);
    if (std::isfinite(value) && text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace

std::expected<Node, std::string> parse(std::string_view text) {
    return Reader(text).document();
}

std::string describe(const Node& node) {
    switch (node.kind) {
        case Kind::null:
            return "null";
        case Kind::boolean:
            return fmt::format("boolean `{}`", node.flag);
        case Kind::integer:
            return fmt::format("integer `{}{}`", node.negative && node.magnitude != 0 ? "-" : "",
                               node.magnitude);
        case Kind::floating:
            return fmt::format("floating point `{}`", float_text(node.number));
        case Kind::string:
            return fmt::format("string \"{}\"", node.text);
        case Kind::array:
            return "sequence";
        case Kind::object:
            return "map";
    }
    return "value";
}

std::string at(Position position) {
    return fmt::format(" at line {} column {}", position.line, position.column);
}

}  // namespace quenlo::motion::meta::json
