/*
 * Turns a draw job into a key and stores finished pictures under such keys. rest_key refuses
 * frames with passing effects and flattens the others through Steps into rounded numbers and exact
 * choices. keep and find search with the same alike test, so both agree on which frames count as
 * one. Entries hold only the covered rectangle, which find lays back into a full-size picture, and
 * a counter raised by both methods orders them by last use.
 */
#include "ui/creature/stage/rest_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/pacer.hpp"

namespace quenlo::ui::creature_view {

namespace {

// Appends numbers in steps and choices; false once a number is not finite.
struct Steps {
    std::vector<std::int64_t>& into;
    std::vector<std::int64_t>& choices;
    double step = rest_step;
    bool finite = true;

    void add(float value) {
        // The bound keeps the rounding inside 64 bits: 1.0e9 at the step of 1/2097152 is about
        // 2.1e15 steps, so neither llround nor the subtraction in alike can overflow. A refused
        // value is not pushed, but rest_key then drops the whole key.
        if (!std::isfinite(value) || std::fabs(value) > 1.0e9f) {
            finite = false;
            return;
        }
        into.push_back(std::llround(static_cast<double>(value) / step));
    }
    void add(const glm::vec2& v) {
        add(v.x);
        add(v.y);
    }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const glm::mat4& m) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                add(m[c][r]);
            }
        }
    }
    void choice(std::int64_t value) { choices.push_back(value); }
    void add(const creature::face::Lid& lid) {
        add(lid.upper);
        add(lid.lower);
        add(lid.tilt);
        choice(lid.shape);
    }
};

void add_face(Steps& s, const creature::face::Face& f) {
    // A missing value and a value of 0 both add the number 0, so this choice is what keeps the two
    // faces apart.
    s.choice(f.chase.has_value());
    s.add(f.chase.value_or(0.0f));
    s.add(f.lid_l);
    s.add(f.lid_r);
    s.add(f.gaze);
    s.add(f.pupil);
    s.add(f.mouth.open);
    s.add(f.mouth.curve);
    s.add(f.fx.blush);
    s.add(f.fx.freckles);
    s.add(f.inner);
    s.add(f.film.coverage);
    s.add(f.film.bulge);
    s.add(f.geode);
    s.add(f.tail);
    s.add(f.glasses);
    s.add(f.bloom);
    for (const std::uint8_t c : {f.droop, f.geode_mode, f.film_mode, f.tail_mode, f.mouth_shape}) {
        s.choice(c);
    }
}

}  // namespace

bool RestKey::same_look(const RestKey& x, const RestKey& y) {
    const render::DrawSettings& a = x.settings;
    const render::DrawSettings& b = y.settings;
    return x.width == y.width && x.height == y.height && x.offset == y.offset &&
           x.window == y.window && a.recolor == b.recolor && a.size == b.size &&
           a.palette == b.palette && a.dark == b.dark && a.quality == b.quality &&
           a.scale == b.scale && a.cut == b.cut;
}

bool alike(const RestKey& a, const RestKey& b) {
    if (a.steps.size() != b.steps.size() || a.choices != b.choices || !RestKey::same_look(a, b)) {
        return false;
    }
    for (std::size_t i = 0; i < a.steps.size(); ++i) {
        const std::int64_t d = a.steps[i] - b.steps[i];
        // Values of 2.4 and 2.6 steps round to 2 and 3 and still match. The relation does not
        // chain: 0 matches 1 and 1 matches 2, but 0 does not match 2, so a search takes the first
        // alike entry, not the nearest.
        if (d > 1 || d < -1) {
            return false;
        }
    }
    return true;
}

std::optional<RestKey> rest_key(const DrawJob& job) {
    const creature::frame::CreatureFrame& f = job.frame;
    if (!f.particles.empty() || !f.ripples.empty() || !f.toys.empty() || f.film_pop ||
        f.flash.on != 0 || job.settings.recolor || render::shader_motion(f) != 2) {
        return std::nullopt;
    }
    RestKey key;
    key.settings = job.settings;
    key.settings.time = 0.0f;
    key.window = job.window;
    key.offset = job.offset;
    key.width = job.width;
    key.height = job.height;
    key.steps.reserve(f.skin.size() * 16 + 64);
    key.choices.reserve(16);
    // Steps writes through references into key, so key must stay in place until the last add. The
    // model matrix goes first with its own step, 512 times coarser than rest_step; the switch back
    // must come before the skin.
    Steps s{key.steps, key.choices, rest_model_step};
    s.add(f.model);
    s.step = rest_step;
    for (const glm::mat4& m : f.skin) {
        s.add(m);
    }
    s.add(f.body_height);
    s.add(f.body_point);
    s.add(f.film_coverage);
    s.add(f.film_bulge);
    s.add(f.film_phase);
    s.add(f.glint_phase);
    s.choice(f.standing);
    s.choice(f.wet);
    s.choice(f.film_mode);
    // A held bubble is drawn from its start and age alone.
    s.choice(static_cast<std::int64_t>(f.held.size()));
    for (const creature::frame::HeldParticle& h : f.held) {
        s.choice(h.born.kind);
        s.choice(h.born.glyph);
        s.choice(h.born.seed);
        s.add(h.born.position);
        s.add(h.born.velocity);
        s.add(h.born.size);
        s.add(h.born.life);
        s.add(h.age);
    }
    add_face(s, f.face);
    if (!s.finite) {
        return std::nullopt;
    }
    return key;
}

std::optional<QImage> RestPictures::find(const RestKey& key) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const Entry& e) { return alike(e.key, key); });
    if (found == entries_.end()) {
        return std::nullopt;
    }
    found->used = ++clock_;
    const QImage& part = found->picture;
    // A new picture's pixels are uninitialised and its ratio is 1, so it is cleared and given the
    // kept ratio before the rows go in. The caller may paint on it without changing the entry.
    QImage whole(found->whole, part.format());
    whole.setDevicePixelRatio(part.devicePixelRatio());
    whole.fill(Qt::transparent);
    const auto row = static_cast<std::size_t>(part.width()) * 4;
    for (int y = 0; y < part.height(); ++y) {
        std::memcpy(whole.scanLine(found->at.y() + y) + std::size_t(found->at.x()) * 4,
                    part.constScanLine(y), row);
    }
    return whole;
}

std::size_t RestPictures::bytes() const {
    std::size_t sum = 0;
    for (const Entry& e : entries_) {
        sum += static_cast<std::size_t>(e.picture.sizeInBytes());
    }
    return sum;
}

namespace {

// The rectangle of a picture's pixels that are not clear (a pixel of four
// bytes; all of them zero is clear), at least one pixel.
QRect covered(const QImage& picture) {
    // The edges start inside out, so the first row with a pixel sets all four, and right stays -1
    // when the picture is entirely clear.
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
        int first = 0;
        while (first < picture.width() && line[first] == 0) {
            ++first;
        }
        if (first == picture.width()) {
            continue;
        }
        int last = picture.width() - 1;
        while (line[last] == 0) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) {
        // QImage::copy takes the whole picture when handed a null rectangle, so a clear picture
        // yields one pixel instead.
        return {0, 0, std::min(picture.width(), 1), std::min(picture.height(), 1)};
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

void RestPictures::keep(const RestKey& key, const QImage& picture) {
    if (picture.depth() != 32) {
        return;  // the drawing's pictures are four bytes a pixel
    }
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&key](const Entry& e) { return alike(e.key, key); });
    const QRect part = covered(picture);
    if (found == entries_.end() && entries_.size() < capacity) {
        entries_.push_back({key, picture.copy(part), part.topLeft(), picture.size(), ++clock_});
        return;
    }
    if (found == entries_.end()) {
        found = std::min_element(entries_.begin(), entries_.end(),
                                 [](const Entry& a, const Entry& b) { return a.used < b.used; });
    }
    // The key is replaced along with the pixels: an alike key can differ by a step, and the entry
    // must carry the key its picture was drawn for.
    found->key = key;
    found->used = ++clock_;
    found->at = part.topLeft();
    found->whole = picture.size();
    // The pixels go into the replaced picture's own storage when it has the
    // size: no allocation a frame.
    QImage& kept = found->picture;
    // Writing to a shared picture would first copy it, and raw rows fit only a picture of the same
    // size and format, hence the three conditions.
    if (kept.isDetached() && kept.size() == part.size() && kept.format() == picture.format()) {
        const auto row = static_cast<std::size_t>(part.width()) * 4;
        for (int y = 0; y < part.height(); ++y) {
            std::memcpy(kept.scanLine(y),
                        picture.constScanLine(part.y() + y) + std::size_t(part.x()) * 4, row);
        }
    } else {
        kept = picture.copy(part);
    }
}

}  // namespace quenlo::ui::creature_view
