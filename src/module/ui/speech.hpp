#pragma once
// What a module has the creature say: remarks and glances.

#include <cstdint>
#include <string>
#include <string_view>

namespace quenlo::module::ui {

// A remark for the speech bubble (`Host::remark`).
struct Remark {
    std::string text;
    bool own = false;      // the creature's own words; kept only for the creature module
    bool lasting = false;  // may wait longer for the bubble

    friend bool operator==(const Remark&, const Remark&) = default;
};

// A glance a module offers the glance teller (`Module::glance`).
struct Glance {
    std::string figure;      // shown in the pill badge
    std::string sentence;    // the glance told as a sentence
    std::string_view key;    // names the situation
    std::uint32_t item = 0;  // which instance of it
    bool fresh = false;
    std::uint8_t priority = 0;  // 0 muse only, 1 tell, 2 urgent
    std::uint8_t icon = 0;      // the badge's icon code
    std::uint8_t stage = 0;     // how far the situation has gone

    friend bool operator==(const Glance&, const Glance&) = default;
};

}  // namespace quenlo::module::ui
