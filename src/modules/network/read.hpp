#pragma once
// Byte counters and rates of the network, and how a rate is written for the
// user: pure computation, shared by the network and system modules.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quenlo::modules::network::read {

// One interface's byte counters since it came up (64 bits: they do not wrap).
struct Counter {
    std::string name;  // "wlan0", "enp3s0"
    std::uint64_t in = 0;
    std::uint64_t out = 0;
    friend bool operator==(const Counter&, const Counter&) = default;
};

// Bytes per second coming in (down) and going out (up).
struct Rates {
    double down = 0;
    double up = 0;
    friend bool operator==(const Rates&, const Rates&) = default;
};

// Why a connection that is up does not reach the internet, as NetworkManager
// tells it.
enum class Hindrance : std::uint8_t { None, Portal, Limited };

// What one sampler turn found.
struct Sample {
    std::optional<Rates> rates;  // none on the first turn and without a measured time
    bool online = false;
    Hindrance hindrance = Hindrance::None;  // only while not online
    friend bool operator==(const Sample&, const Sample&) = default;
};

// The rates between two readings `seconds` apart: each current interface
// against the first earlier one of its name; a counter that went back (the
// interface was reset) counts 0, however fast the traffic. None when the
// time is not a positive finite number.
[[nodiscard]] std::optional<Rates> rates(std::span<const Counter> before,
                                         std::span<const Counter> now, double seconds);

// The units of a rate: 0 kilobytes, 1 megabytes, 2 gigabytes per second (decimal).
enum class Unit : std::uint8_t { KB = 0, MB = 1, GB = 2 };

// A rate's number and unit: whole kilobytes up to 999, then megabytes and
// gigabytes with one decimal below 10 ("2.5"), whole above; a negative rate
// or one that is not a number counts as 0. French writes a decimal comma.
[[nodiscard]] std::pair<std::string, Unit> rate(bool french, double bytes_per_second);

}  // namespace quenlo::modules::network::read
