#pragma once
// The links a selectable paragraph keeps: only web pages. Other schemes
// (mail, files, programs) are dropped silently, so a text can never make a
// click open something other than a browser.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::ui::design::views::links {

struct Link {
    // UTF-16 units of the paragraph's text.
    std::size_t location = 0;
    std::size_t length = 0;
    std::string address;
    bool operator==(const Link&) const = default;
};

// The address starts with "http://" or "https://", in any ASCII case.
[[nodiscard]] bool is_web(std::string_view address);
[[nodiscard]] std::vector<Link> web_only(std::vector<Link> links);

}  // namespace quenlo::ui::design::views::links
