#pragma once
// What shows of an answer while it streams: the words before a code fence
// and before the last sources header, without control characters, trimmed.
// The answer is looked at after every piece that comes, so the reading keeps
// what it made of the complete lines and reads each of them once: a piece
// costs the answer's last line, not its length. Cleaning a text that ends
// with a line feed leaves nothing pending, so the lines clean apart.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quenlo::modules::brain::live {

// The shown text of a whole answer so far, read from its start.
[[nodiscard]] std::string shown(std::string_view answer);

// The same, kept up as one answer grows.
class Reading {
  public:
    // The shown text of `answer`, which starts with the one given before
    // (an answer that did not grow is read afresh).
    [[nodiscard]] std::string look(std::string_view answer);

  private:
    std::size_t read_ = 0;               // the bytes of the complete lines read
    std::string clean_;                  // those lines cleaned
    std::optional<std::size_t> header_;  // clean_'s length before the last header line
    std::optional<std::size_t> fence_;   // where a code fence starts in those lines
};

}  // namespace quenlo::modules::brain::live
