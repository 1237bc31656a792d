#pragma once
// Welcome screens of every step, as the app core would build them, and a
// page that records the acts its controls send.

#include <QWidget>
#include <memory>
#include <vector>

#include "ui/detail/welcome/inner.hpp"
#include "ui/detail/welcome/layout.hpp"
#include "ui/detail/welcome/screen.hpp"

namespace quenlo::ui::welcome::testing {

// The screen of a page, step `at` of `of`.
[[nodiscard]] screen::Screen screen_of(layout::Which page, std::size_t at = 1, std::size_t of = 10);
// The steps of a whole welcome, in order.
[[nodiscard]] std::vector<screen::Screen> every_step();

struct PageFixture {
    PageFixture();
    ~PageFixture();
    Inner& inner() { return *page; }
    // Renders and lets the column's slide end.
    void render(const screen::Screen& screen);

    std::unique_ptr<QWidget> host;
    std::shared_ptr<Inner> page;
    std::shared_ptr<std::vector<screen::Act>> acts = std::make_shared<std::vector<screen::Act>>();
};

}  // namespace quenlo::ui::welcome::testing
