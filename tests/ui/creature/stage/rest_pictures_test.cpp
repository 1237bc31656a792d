// The resting live view's kept pictures: what makes two frames one picture
// (their numbers rounded to a step) and how many are kept.

#include "ui/creature/stage/rest_pictures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quenlo::ui::creature_view {
namespace {

constexpr float step = static_cast<float>(rest_step);
constexpr float model_step = static_cast<float>(rest_model_step);

// A resting frame whose numbers sit on whole steps, so a change of under
// half a step either way stays within its step.
DrawJob plain_job() {
    DrawJob job;
    job.width = 180;
    job.height = 270;
    job.settings.quality = render::Quality::Battery;
    job.frame.model = glm::mat4(150.0f);
    job.frame.model[3] = glm::vec4(90.0f, 200.0f, 0.0f, 1.0f);  // whole model steps
    job.frame.skin.assign(3, glm::mat4(1.0f));
    job.frame.skin[1][3] = glm::vec4(0.0f, 400.0f * step, 0.0f, 1.0f);
    job.frame.face.gaze = {120.0f * step, -64.0f * step};
    job.frame.face.lid_l.upper = 2048.0f * step;
    return job;
}

QImage filled(QRgb colour) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(RestKey, FramesWithinAStepAreOnePicture) {
    struct Case {
        const char* name;
        std::function<void(DrawJob&)> change;
        bool same;
    };
    const std::vector<Case> cases = {
        {"a joint moved by under half a step",
         [](DrawJob& j) { j.frame.skin[1][3].y += 0.45f * step; }, true},
        {"and the other way", [](DrawJob& j) { j.frame.skin[1][3].y -= 0.45f * step; }, true},
        {"a joint moved by a step and a half",
         [](DrawJob& j) { j.frame.skin[1][3].y += 1.5f * step; }, false},
        {"a glance of under half a step", [](DrawJob& j) { j.frame.face.gaze.x += 0.3f * step; },
         true},
        {"a glance of two steps", [](DrawJob& j) { j.frame.face.gaze.x += 2.0f * step; }, false},
        {"a lid closing by a step and a half",
         [](DrawJob& j) { j.frame.face.lid_l.upper += 1.5f * step; }, false},
        {"the window's place moved", [](DrawJob& j) { j.frame.model[3].x += 1.5f * model_step; },
         false},
        {"by under half its step", [](DrawJob& j) { j.frame.model[3].x += 0.4f * model_step; },
         true},
        {"another lid shape", [](DrawJob& j) { j.frame.face.lid_r.shape = 2; }, false},
        {"another mouth", [](DrawJob& j) { j.frame.face.mouth_shape = 3; }, false},
        {"the shaders' clock later", [](DrawJob& j) { j.settings.time = 40.0f; }, true},
        // The film flows by the frame's phase: a resting slot later it is
        // another picture.
        {"a film's flow a slot later",
         [](DrawJob& j) { j.frame.film_phase = motion::rest::turns(1) * motion::rest::step; },
         false},
        {"the glints a slot later",
         [](DrawJob& j) { j.frame.glint_phase = motion::rest::turns(1) * motion::rest::step; },
         false},
        {"dark", [](DrawJob& j) { j.settings.dark = true; }, false},
        {"another pixel size", [](DrawJob& j) { j.width = 181; }, false},
        {"another quality", [](DrawJob& j) { j.settings.quality = render::Quality::Effects; },
         false},
        {"another colour", [](DrawJob& j) { j.settings.palette.body.r += 10; }, false},
        {"a joint fewer", [](DrawJob& j) { j.frame.skin.pop_back(); }, false},
    };
    const auto base = rest_key(plain_job());
    ASSERT_TRUE(base.has_value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawJob job = plain_job();
        c.change(job);
        const auto key = rest_key(job);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(*key == *base, c.same);
    }
}

// A frame is shown a kept picture whose numbers are each within a step of
// its own: one that lands by a hair on the other side of a step's middle is
// the same picture, two steps away or with another choice it is not.
TEST(RestPictures, AFrameIsShownThePictureOfNumbersWithinAStep) {
    struct Case {
        const char* name;
        std::function<void(DrawJob&)> change;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"a joint over a step's middle", [](DrawJob& j) { j.frame.skin[1][3].y += 0.55f * step; },
         true},
        {"and the other way", [](DrawJob& j) { j.frame.skin[1][3].y -= 0.55f * step; }, true},
        {"many numbers a step off",
         [](DrawJob& j) {
             j.frame.skin[1][3].y += step;
             j.frame.face.gaze.x -= step;
             j.frame.model[3].x += model_step;
         },
         true},
        {"a joint two steps off", [](DrawJob& j) { j.frame.skin[1][3].y += 2.0f * step; }, false},
        {"the window's place two steps off",
         [](DrawJob& j) { j.frame.model[3].x -= 2.0f * model_step; }, false},
        {"the next lid shape", [](DrawJob& j) { j.frame.face.lid_l.shape += 1; }, false},
        {"the next mode of the crystals", [](DrawJob& j) { j.frame.face.geode_mode = 1; }, false},
        {"standing no more", [](DrawJob& j) { j.frame.standing = false; }, false},
        {"another pixel size", [](DrawJob& j) { j.width += 1; }, false},
    };
    RestPictures pictures;
    pictures.keep(*rest_key(plain_job()), filled(qRgba(7, 0, 0, 255)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawJob job = plain_job();
        c.change(job);
        const auto key = rest_key(job);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(alike(*key, *rest_key(plain_job())), c.shown);
        const auto found = pictures.find(*key);
        EXPECT_EQ(found.has_value(), c.shown);
        if (found) {
            EXPECT_EQ(qRed(found->pixel(0, 0)), 7);
        }
    }
}

// Frames whose picture depends on more than their numbers are never kept.
TEST(RestKey, FramesThatAnimateOnTheirOwnHaveNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::pair<const char*, std::function<void(DrawJob&)>>> cases = {
        {"particles spawned", [](DrawJob& j) { j.frame.particles.emplace_back(); }},
        {"a ripple", [](DrawJob& j) { j.frame.ripples.emplace_back(); }},
        {"a toy", [](DrawJob& j) { j.frame.toys.emplace_back(); }},
        {"a film popping", [](DrawJob& j) { j.frame.film_pop = creature::frame::FilmPop{}; }},
        {"a flash", [](DrawJob& j) { j.frame.flash.on = 1; }},
        {"chewing", [](DrawJob& j) { j.frame.face.mouth_shape = 5; }},
        {"recolouring",
         [](DrawJob& j) {
             j.settings.recolor = std::pair{creature::palette::Palette{}, 0.5f};
         }},
        {"a number not finite", [nan](DrawJob& j) { j.frame.skin[2][0].x = nan; }},
        {"a number out of range", [](DrawJob& j) { j.frame.model[3].x = 1.0e12f; }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        DrawJob job = plain_job();
        change(job);
        EXPECT_FALSE(rest_key(job).has_value());
    }
}

RestKey key_of(int n) {
    DrawJob job = plain_job();
    job.frame.face.gaze.x = static_cast<float>(n) * 4.0f * step;
    return *rest_key(job);
}

TEST(RestPictures, TheLeastLatelyUsedGoesPastTheBound) {
    RestPictures pictures;
    const auto n = static_cast<int>(RestPictures::capacity);
    for (int i = 0; i < n; ++i) {
        pictures.keep(key_of(i), filled(qRgba(i, 0, 0, 255)));
    }
    EXPECT_EQ(pictures.kept(), RestPictures::capacity);
    ASSERT_TRUE(pictures.find(key_of(0)).has_value()) << "the oldest, used again now";
    pictures.keep(key_of(n), filled(qRgba(n, 0, 0, 255)));
    EXPECT_EQ(pictures.kept(), RestPictures::capacity) << "the bound holds";
    EXPECT_FALSE(pictures.find(key_of(1)).has_value()) << "the least lately used went";
    for (const int i : {0, 2, n - 1, n}) {
        SCOPED_TRACE(i);
        const auto found = pictures.find(key_of(i));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(qRed(found->pixel(0, 0)), i) << "each key keeps its own picture";
    }
    // Kept again under a key it has, a picture replaces the old one.
    pictures.keep(key_of(2), filled(qRgba(99, 0, 0, 255)));
    EXPECT_EQ(pictures.kept(), RestPictures::capacity);
    EXPECT_EQ(qRed(pictures.find(key_of(2))->pixel(0, 0)), 99);
    pictures.clear();
    EXPECT_EQ(pictures.kept(), 0u);
    EXPECT_FALSE(pictures.find(key_of(0)).has_value());
}

// A kept picture is the pixels as they were: neither the drawing's picture
// drawn over later nor a replacement changes one shown meanwhile.
TEST(RestPictures, KeptPixelsStayAsTheyWere) {
    RestPictures pictures;
    QImage drawing = filled(qRgba(10, 0, 0, 255));
    pictures.keep(key_of(0), drawing);
    drawing.fill(qRgba(20, 0, 0, 255));  // the next frame drawn into it
    const QImage shown = *pictures.find(key_of(0));
    EXPECT_EQ(qRed(shown.pixel(0, 0)), 10);
    pictures.keep(key_of(0), drawing);  // its storage is shown: a new one
    EXPECT_EQ(qRed(shown.pixel(0, 0)), 10);
    EXPECT_EQ(qRed(pictures.find(key_of(0))->pixel(0, 0)), 20);
}

}  // namespace
}  // namespace quenlo::ui::creature_view

namespace quenlo::ui::creature_view {
namespace {

// A picture is kept cut to the rectangle its creature covers, and shown
// again whole: the same pixels, clear around them.
TEST(RestPictures, APictureIsKeptCutToWhatItCovers) {
    QImage drawing(120, 200, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    for (int y = 40; y < 90; ++y) {
        for (int x = 30; x < 70; ++x) {
            drawing.setPixel(x, y, qRgba(x, y, 0, 255));
        }
    }
    drawing.setPixel(75, 130, qRgba(0, 0, 9, 9));  // a faint edge far off
    RestPictures pictures;
    const RestKey key = *rest_key(plain_job());
    pictures.keep(key, drawing);
    EXPECT_EQ(pictures.bytes(), std::size_t(46 * 91 * 4)) << "columns 30-75, rows 40-130";
    const auto shown = pictures.find(key);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, drawing);

    // All clear, it keeps a pixel.
    QImage clear(120, 200, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    pictures.keep(key, clear);
    EXPECT_EQ(pictures.bytes(), std::size_t(4));
    EXPECT_EQ(*pictures.find(key), clear);
}

}  // namespace
}  // namespace quenlo::ui::creature_view
