#pragma once
// The design kit's icons as the one-byte codes module records carry (a card's
// icon, a glance's badge, a meter's mark): each icon's place in the kit's
// closed list. `NONE` stands for no icon in fields that always hold a byte.

#include <cstdint>

namespace quenlo::module::icon {

enum Icon : std::uint8_t {
    CI = 0,
    MAIL = 1,
    CALENDAR = 2,
    TODOS = 3,
    MUSIC = 4,
    CALL = 5,
    SETTINGS = 6,
    YOUR_DAY = 7,
    CHAT = 8,
    CLOSE = 9,
    SEND = 10,
    ADD = 11,
    ATTACH = 12,
    DONE = 13,
    MORE = 14,
    MORE_BELOW = 15,
    OPENS_ELSEWHERE = 16,
    BATTERY = 17,
    CHARGING = 18,
    PROCESSOR = 19,
    TIMER = 20,
    NETWORK = 21,
    DISK = 22,
    KEEP_AWAKE = 23,
    LESS = 24,
    BACK = 25,
    NOTE = 26,
    CLIPBOARD = 27,
    INTERNET = 28,
    REMINDERS = 29,
    CODING_AGENT = 30,
    CODE = 31,
    BATTERY_LOW = 32,
    BATTERY_FULL = 33,
    HEAT = 34,
    MEMORY = 35,
    POCKET = 36,
    PRIVACY = 37,
    SERVICES = 38,
    WATCHES = 39,
    QUENLO = 40,
    VERAZUV = 41,
    VUVEV = 42,
    ZEROV = 43,
    ZUVUR = 44,
    EDIT = 45,
    NONE = 255,
};

}  // namespace quenlo::module::icon
