#include "ui/design/views/links.hpp"

#include <algorithm>

#include "base/text.hpp"

namespace quenlo::ui::design::views::links {

bool is_web(std::string_view address) {
    const std::string lower = base::ascii_lower(address);
    return lower.starts_with("https://") || lower.starts_with("http://");
}

std::vector<Link> web_only(std::vector<Link> links) {
    std::erase_if(links, [](const Link& l) { return !is_web(l.address); });
    return links;
}

}  // namespace quenlo::ui::design::views::links
