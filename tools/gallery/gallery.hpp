#pragma once
// The gallery's registry of views. Each view's page file registers its
// states once, from a static object:
//
//   const gallery::Registration pebble{"pebble", {
//       {"casts", {560, 140}, [](QWidget* stage) { ... }},
//   }};
//
// A state's maker builds the view, in that state, inside the stage (a
// widget of the state's size, filled with the Paper token); the gallery
// then lets every animation settle and draws the stage into
// "<view>-<state>.png". A view joins with one file, pages/<view>.cpp, which
// CMake picks up; sheet.hpp is a y-up canvas for pages that draw layers.
// tests/tools/gallery_test.cpp runs the gallery and checks that every
// picture is written, listed and not blank; add a view's pages to its list
// when they matter.

#include <QSize>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace quenlo::gallery {

struct State {
    std::string name;
    // Points.
    QSize size;
    std::function<void(QWidget* stage)> make;
};

struct Page {
    std::string view;
    std::vector<State> states;
};

class Registration {
  public:
    Registration(std::string view, std::vector<State> states);
};

// Every registered page, by view name.
[[nodiscard]] std::vector<Page> pages();

}  // namespace quenlo::gallery
