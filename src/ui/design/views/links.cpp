#include "ui/design/views/links.hpp"

#include <algorithm>

#include "base/text.hpp"

namespace quenlo::ui::design::views::links {

namespace {

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// UTF-16 units of the UTF-8 bytes [from, to), which start on a character.
std::size_t units(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = from; i < to; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!continuation(byte)) {
            // A four-byte sequence lies outside the Basic Multilingual Plane.
            n += byte >= 0xF0 ? 2 : 1;
        }
    }
    return n;
}

bool on_boundary(std::string_view text, std::size_t at) {
    return at == text.size() || !continuation(static_cast<unsigned char>(text[at]));
}

}  // namespace

bool is_web(std::string_view address) {
    const std::string lower = base::ascii_lower(address);
    return lower.starts_with("https://") || lower.starts_with("http://");
}

std::vector<Link> web_only(std::vector<Link> links) {
    std::erase_if(links, [](const Link& l) { return !is_web(l.address); });
    return links;
}

std::optional<std::pair<std::size_t, std::size_t>> utf16_range(std::string_view text,
                                                               const Link& link) {
    if (link.start > link.end || link.end > text.size() || !on_boundary(text, link.start) ||
        !on_boundary(text, link.end)) {
        return std::nullopt;
    }
    return std::pair{units(text, 0, link.start), units(text, link.start, link.end)};
}

}  // namespace quenlo::ui::design::views::links
