/*
 * Splits a line into direction runs in two stages: a cheap scan of the UTF-16 units decides
 * whether right-to-left text can occur, and only then does ICU's bidi algorithm run. Each early
 * exit hands back the same single left-to-right run, so empty text gives one run of length zero.
 */
#include "ui/typography/bidi_runs.hpp"

#include <unicode/ubidi.h>

#include <memory>

namespace quenlo::ui::typography::bidi {

bool has_rtl(const QString& text) {
    for (const QChar unit : text) {
        const char16_t u = unit.unicode();
        // Hebrew to Arabic Extended-A; the marks and controls that turn text
        // right-to-left; the Hebrew and Arabic presentation forms; the high
        // surrogates of the right-to-left planes' blocks (U+10800 to
        // U+10FFF, U+1E800 to U+1EFFF).
        if ((u >= 0x0590 && u <= 0x08FF) || u == 0x200F || u == 0x202B || u == 0x202E ||
            u == 0x2067 || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFE) ||
            u == 0xD802 || u == 0xD803 || u == 0xD83A || u == 0xD83B) {
            return true;
        }
    }
    return false;
}

std::vector<Run> visual_runs(const QString& text) {
    const int length = static_cast<int>(text.size());
    const std::vector<Run> whole{Run{0, length, false}};
    if (length == 0 || !has_rtl(text)) {
        return whole;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_openSized(length, 0, &status),
                                                              &ubidi_close);
    if (U_FAILURE(status) || !bidi) {
        return whole;
    }
    // ICU keeps a pointer to the text, not a copy, so it must stay unchanged until the runs are
    // read. A failed status makes the next ICU call return at once, so one check covers both.
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.utf16()), length, UBIDI_LTR,
                  nullptr, &status);
    const int count = ubidi_countRuns(bidi.get(), &status);
    if (U_FAILURE(status) || count <= 0) {
        return whole;
    }
    std::vector<Run> runs;
    runs.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        int start = 0;
        int size = 0;
        // Starts are logical indexes, not places on screen: "ab", two Hebrew letters, "cd" give
        // {0,2}, {2,2,rtl}, {4,2}.
        const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), i, &start, &size);
        runs.push_back({start, size, direction == UBIDI_RTL});
    }
    return runs;
}

}  // namespace quenlo::ui::typography::bidi
