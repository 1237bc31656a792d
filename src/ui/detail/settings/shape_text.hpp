#pragma once
// Builds the shape texts the pane compares: every field is written with its
// length (texts) or as a tagged number, so that no two different shapes can
// give one text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::ui::settings_page {

class ShapeText {
  public:
    void text(std::string_view text) {
        out_ += std::to_string(text.size());
        out_ += ':';
        out_ += text;
    }
    void number(std::uint64_t n) {
        out_ += '#';
        out_ += std::to_string(n);
        out_ += ';';
    }
    void count(std::size_t n) {
        out_ += '[';
        out_ += std::to_string(n);
        out_ += ';';
    }
    void flag(bool on) { out_ += on ? '+' : '0'; }
    void none() { out_ += '-'; }
    void list(const std::vector<std::string>& texts) {
        count(texts.size());
        for (const auto& one : texts)
            text(one);
    }
    [[nodiscard]] std::string done() && { return std::move(out_); }

  private:
    std::string out_;
};

}  // namespace quenlo::ui::settings_page
