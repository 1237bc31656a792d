#pragma once
// The status item in the desktop's tray.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quenlo::ui::status_item {

// A separator (no text), or a text with its action.
struct Row {
    std::optional<std::string> text;
    std::function<void()> action;
};

class StatusItem {
  public:
    StatusItem() = default;
    StatusItem(const StatusItem&) = delete;
    StatusItem& operator=(const StatusItem&) = delete;
    virtual ~StatusItem() = default;  // removes the item

    virtual void set_icon(std::uint8_t icon) = 0;
    // Its tooltip and accessibility label.
    virtual void set_label(const std::string& label) = 0;
    virtual void set_rows(std::vector<Row> rows) = 0;
};

}  // namespace quenlo::ui::status_item
