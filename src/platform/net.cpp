/*
 * Gathers interface and routing facts from getifaddrs, sysfs and procfs. `default_route` runs
 * `any_line` over the IPv4 and the IPv6 table, with `fields_of` cutting each line into columns and
 * `hex` reading the numbers in them. A column that does not parse makes its line fail the test
 * instead of ending the search.
 */
#include "platform/net.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/sysfs.hpp"

namespace quenlo::platform::net {

namespace {

// The fields are views into `line`, so the text behind it must outlive them. A run of blanks
// counts as one gap.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> out;
    while (!line.empty()) {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty())
            break;
        std::size_t end = 0;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        out.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return out;
}

// Takes bare digits only: "0003" gives 3, while an empty field, a "0x" prefix or trailing text
// gives none.
std::optional<unsigned long> hex(std::string_view text) {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

constexpr unsigned long ROUTE_UP = 0x0001;
constexpr unsigned long ROUTE_REJECT = 0x0200;

// A default route that is up, not a reject route and not on the loopback.
template <class Test>
std::optional<bool> any_line(const std::string& path, Test&& test) {
    const auto text = sysfs::slurp(path, 1u << 20);
    // None says that the table could not be read, false that no line of it passed.
    if (!text)
        return std::nullopt;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        if (test(fields_of(rest.substr(0, end))))
            return true;
        // The last line may lack its newline; npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return false;
}

}  // namespace

std::expected<std::vector<Entry>, std::string> table() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::unexpected("the interface table cannot be read: " +
                               std::string(std::strerror(errno)));
    std::vector<Entry> out;
    for (const ifaddrs* at = list; at != nullptr; at = at->ifa_next) {
        if (at->ifa_name == nullptr)
            continue;
        // The name is copied into the entry, so it outlives freeifaddrs(). `ifa_addr` may be null
        // for an interface without an address.
        out.push_back(Entry{at->ifa_name, at->ifa_flags,
                            at->ifa_addr != nullptr ? at->ifa_addr->sa_family : 0});
    }
    ::freeifaddrs(list);
    return out;
}

std::optional<Counters> counters(const std::string& name, const std::string& root) {
    const std::string folder = root + "/" + name + "/statistics/";
    const auto in = sysfs::number(folder + "rx_bytes");
    const auto out = sysfs::number(folder + "tx_bytes");
    // Checked before the casts, which would turn -1 into a huge count.
    if (!in || !out || *in < 0 || *out < 0)
        return std::nullopt;
    return Counters{static_cast<std::uint64_t>(*in), static_cast<std::uint64_t>(*out)};
}

bool bridged(const std::string& name, const std::string& root) {
    std::error_code error;
    const std::filesystem::path folder = root + "/" + name;
    // With an error_code, exists() gives false instead of throwing when the folder cannot be
    // examined.
    return std::filesystem::exists(folder / "bridge", error) ||
           std::filesystem::exists(folder / "brport", error);
}

std::optional<bool> default_route(const std::string& root) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    const auto v4 = any_line(root + "/net/route", [](const std::vector<std::string_view>& f) {
        if (f.size() < 8 || f[0] == "lo")
            return false;
        const auto destination = hex(f[1]);
        const auto flags = hex(f[3]);
        const auto mask = hex(f[7]);
        return destination == 0ul && mask == 0ul && flags && (*flags & ROUTE_UP) != 0 &&
               (*flags & ROUTE_REJECT) == 0;
    });
    // destination prefix source prefix next-hop metric refcount use flags device
    const auto v6 = any_line(root + "/net/ipv6_route", [](const std::vector<std::string_view>& f) {
        if (f.size() < 10 || f[9] == "lo")
            return false;
        const auto flags = hex(f[8]);
        // The destination is compared as text because its 32 hex digits are 128 bits, too many for
        // `hex`.
        return f[0] == std::string_view("00000000000000000000000000000000") && f[1] == "00" &&
               flags && (*flags & ROUTE_UP) != 0 && (*flags & ROUTE_REJECT) == 0;
    });
    // One readable table is enough for an answer; the unreadable one then counts as having no
    // default route.
    if (!v4 && !v6)
        return std::nullopt;
    return v4.value_or(false) || v6.value_or(false);
}

}  // namespace quenlo::platform::net
