#include "motion/meta/json.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace quenlo::motion::meta::json {

namespace {

using Value = quenlo::json::Value;

// Builds the tree as the shared reader meets the values.
class Tree final : public quenlo::json::Builder {
  public:
    explicit Tree(std::string_view text) : lines_(text) {}

    Node take() { return std::move(root_); }

    void scalar(Value value, std::size_t begin, std::size_t end) override {
        Node& node = place(begin);
        node.end = lines_.at(end - 1);
        switch (value.type()) {
            case Value::value_t::boolean:
                node.kind = Kind::boolean;
                node.flag = value.get<bool>();
                break;
            case Value::value_t::number_integer: {
                const auto n = value.get<std::int64_t>();
                node.kind = Kind::integer;
                node.negative = n < 0;
                // Negated in unsigned arithmetic, so that the lowest value has its magnitude.
                node.magnitude = node.negative ? 0 - static_cast<std::uint64_t>(n)
                                               : static_cast<std::uint64_t>(n);
                node.number = static_cast<double>(n);
                break;
            }
            case Value::value_t::number_unsigned:
                node.kind = Kind::integer;
                node.magnitude = value.get<std::uint64_t>();
                node.number = static_cast<double>(node.magnitude);
                break;
            case Value::value_t::number_float:
                node.kind = Kind::floating;
                node.number = value.get<double>();
                break;
            case Value::value_t::string:
                node.kind = Kind::string;
                node.text = std::move(value.get_ref<std::string&>());
                break;
            default:
                node.kind = Kind::null;
                break;
        }
    }

    void open(bool array, std::size_t begin) override {
        Node& node = place(begin);
        node.kind = array ? Kind::array : Kind::object;
        open_.push_back(&node);
    }

    void close(std::size_t end) override {
        open_.back()->end = lines_.at(end - 1);
        open_.pop_back();
    }

    std::optional<std::string> key(std::string key, std::size_t, std::size_t end) override {
        // Keys given twice are kept: records refuse them, maps keep the later value.
        open_.back()->members.push_back(Node::Member{std::move(key), lines_.at(end - 1), {}});
        return std::nullopt;
    }

  private:
    // The node of the value beginning at `begin`. Only the innermost open
    // container grows, so the pointers to those around it stay valid.
    Node& place(std::size_t begin) {
        Node* node = &root_;
        if (!open_.empty()) {
            Node& container = *open_.back();
            node = container.kind == Kind::array ? &container.items.emplace_back()
                                                 : &container.members.back().value;
        }
        node->start = lines_.at(begin);
        return *node;
    }

    quenlo::json::Lines lines_;
    Node root_;
    std::vector<Node*> open_;  // innermost last
};

std::string float_text(double value) {
    std::string text = fmt::format("{}", value);
    if (std::isfinite(value) && text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace

std::expected<Node, std::string> parse(std::string_view text) {
    Tree tree(text);
    // A number past a double's range is left to the typed reading, which
    // refuses it as not finite where it matters.
    const quenlo::json::Options options{.huge = quenlo::json::Huge::Infinity};
    if (auto done = quenlo::json::read(text, tree, options); !done)
        return std::unexpected(std::move(done.error().text));
    return tree.take();
}

std::string describe(const Node& node) {
    switch (node.kind) {
        case Kind::null:
            return "null";
        case Kind::boolean:
            return fmt::format("boolean `{}`", node.flag);
        case Kind::integer:
            return fmt::format("integer `{}{}`", node.negative ? "-" : "", node.magnitude);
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
    return quenlo::json::located("", position);
}

}  // namespace quenlo::motion::meta::json
