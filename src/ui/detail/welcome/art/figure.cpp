/*
 * Maps a key to its figure by trying four known keys in turn and falling back to the jelly, so
 * every key gives a figure.
 */
#include "ui/detail/welcome/art/figure.hpp"

#include <QByteArrayView>

#include "ui/design/habitat.hpp"

namespace quenlo::ui::welcome::art {

namespace {

bool same(std::string_view a, std::string_view b) {
    // The length test settles unequal keys before the bytes are compared.
    return a.size() == b.size() &&
           QByteArrayView(a).compare(QByteArrayView(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

Figure figure_of(std::string_view key) {
    if (same(key, "verazuv")) {
        return Figure::Stone;
    }
    if (same(key, "zerov")) {
        return Figure::Melon;
    }
    if (same(key, "zuvur")) {
        return Figure::Sprig;
    }
    if (same(key, "vuvev")) {
        return Figure::Cub;
    }
    return Figure::Jelly;
}

Figure current_figure() {
    return figure_of(design::habitat::current().key);
}

}  // namespace quenlo::ui::welcome::art
