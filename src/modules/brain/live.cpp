#include "modules/brain/live.hpp"

#include "base/outside_text.hpp"
#include "modules/brain/letters.hpp"
#include "modules/brain/sources.hpp"

namespace quenlo::modules::brain::live {

namespace {
constexpr std::string_view FENCE = "```";
}  // namespace

std::string shown(std::string_view answer) {
    answer = answer.substr(0, answer.find(FENCE));
    if (const auto header = sources::header_at(answer))
        answer = answer.substr(0, *header);
    return std::string(letters::trim(base::without_controls(answer)));
}

std::string Reading::look(std::string_view answer) {
    if (answer.size() < read_)
        *this = Reading();
    // The complete lines not read yet, up to the first fence.
    while (!fence_) {
        const std::size_t feed = answer.find('\n', read_);
        if (feed == std::string_view::npos)
            break;
        const std::string_view line = answer.substr(read_, feed - read_);
        if (const std::size_t fence = line.find(FENCE); fence != std::string_view::npos) {
            fence_ = read_ + fence;
            break;
        }
        if (sources::is_header(line))
            header_ = clean_.size();
        clean_ += base::without_controls(answer.substr(read_, feed + 1 - read_));
        read_ = feed + 1;
    }
    // The last line: up to the fence where one was seen, else up to one in
    // it; a header there hides itself and what follows.
    std::string_view last = answer.substr(read_, fence_ ? *fence_ - read_ : std::string_view::npos);
    last = last.substr(0, last.find(FENCE));
    std::string text;
    if (sources::is_header(last)) {
        text = clean_;
    } else if (header_) {
        text = clean_.substr(0, *header_);
    } else {
        text = clean_ + base::without_controls(last);
    }
    return std::string(letters::trim(text));
}

}  // namespace quenlo::modules::brain::live
