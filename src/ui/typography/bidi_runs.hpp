#pragma once
// The direction runs of one line of text, by the Unicode bidi algorithm
// (ICU's): where the text turns right-to-left and back, and the order its
// runs stand in from left to right. An isolate (U+2066 to U+2069) around an
// outside text keeps that text's direction from reordering the words around
// it.

#include <QString>
#include <vector>

namespace quenlo::ui::typography::bidi {

struct Run {
    int start = 0;   // UTF-16 index of its first unit
    int length = 0;  // UTF-16 units
    bool rtl = false;

    friend bool operator==(const Run&, const Run&) = default;
};

// Whether any unit of the text is a right-to-left letter or mark, or a
// control that turns text right-to-left: only then can the runs be more
// than the whole text, left to right.
[[nodiscard]] bool has_rtl(const QString& text);

// The runs in the order they stand, left to right. The line reads left to
// right, as the program's own words do in each of its languages, so an
// outside text that begins right-to-left never turns the program's words
// around it; the right-to-left words within it read right to left. Text
// without a right-to-left unit, or that ICU cannot read, is one
// left-to-right run.
[[nodiscard]] std::vector<Run> visual_runs(const QString& text);

}  // namespace quenlo::ui::typography::bidi
