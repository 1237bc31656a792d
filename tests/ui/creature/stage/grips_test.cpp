/*
 * Covers where a model holds and reaches things, and the painted figure that can be drawn from a
 * Shown alone. Small models and a bind-pose frame are built by hand; anchors are looked up by
 * name, turned into grips and spots, and placed through the frame's matrices. The figure tests go
 * from Shown to Figure to pixels in an image, and check that a Figure changes when the picture
 * visibly does and stays equal for tiny changes.
 */
#include "ui/creature/stage/grips.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <glm/gtc/matrix_transform.hpp>

#include "ui/creature/footprint_fixture.hpp"
#include "ui/creature/stage/placeholder.hpp"

namespace quenlo::ui::creature_view {
namespace {

using creature::asset::CreatureAsset;

// Joints placed by their inverse bind matrices (bind translation t gives an
// inverse bind of -t); sockets 0.01 m above their joint.
CreatureAsset model(const std::vector<std::pair<std::string, glm::vec3>>& joints,
                    const std::vector<std::pair<std::string, std::uint32_t>>& sockets) {
    CreatureAsset asset;
    for (const auto& [name, at] : joints) {
        creature::asset::Joint joint;
        joint.name = name;
        joint.inverse_bind = glm::translate(glm::mat4(1.0f), -at);
        asset.skeleton.joints.push_back(joint);
    }
    for (const auto& [name, bone] : sockets) {
        creature::asset::Socket socket;
        socket.name = name;
        socket.bone = bone;
        socket.offset.translation = {0.0f, 0.01f, 0.0f};
        asset.sockets.push_back(socket);
    }
    return asset;
}

// A frame 100 points per metre in the bind pose.
creature::frame::CreatureFrame frame_of(std::size_t joints) {
    creature::frame::CreatureFrame frame;
    frame.model = glm::scale(glm::mat4(1.0f), glm::vec3(100.0f));
    // One identity matrix per joint leaves the joints where the bind pose has them, so 0.3 m in
    // the model comes out as 30 points. The length of skin is the number of joints the frame
    // knows.
    frame.skin.assign(joints, glm::mat4(1.0f));
    return frame;
}

TEST(Grips, AnchorsFromSocketsElseJoints) {
    // Joint 1 bears the name socket_hand_L itself, while socket_hand_R exists just as a socket on
    // joint 0, so the two lookups below take different ways.
    const auto asset =
        model({{"root", {0, 0, 0}}, {"socket_hand_L", {0.3f, 0.4f, 0}}}, {{"socket_hand_R", 0}});
    const auto left = find_anchor(asset, "socket_hand_L");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->joint, 1u);
    EXPECT_NEAR(left->position.x, 0.3f, 1e-6);  // the joint's origin in the bind pose
    const auto right = find_anchor(asset, "socket_hand_R");
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->position.y, 0.01f, 1e-6);  // the socket's local point on joint 0
    EXPECT_FALSE(find_anchor(asset, "socket_mouth"));
    auto broken = asset;
    // This skeleton has joints 0 and 1. A socket that names a joint past the end gives no anchor.
    broken.sockets[0].bone = 7;
    EXPECT_FALSE(find_anchor(broken, "socket_hand_R"));
}

TEST(Grips, KindsOfModel) {
    struct Case {
        const char* name;
        std::vector<std::string> sockets;
        GripKind kind;
    };
    // Film wins over a mouth, a mouth needs a tail tip, and leaves and palms need both sides. An
    // incomplete pair passes the choice on, so one leaf with both palms gives Palms, and one palm
    // alone gives None.
    const std::vector<Case> cases = {
        {"film first", {"film_center", "socket_mouth", "socket_tail_tip"}, GripKind::Film},
        {"mouth with a tail tip", {"socket_mouth", "socket_tail_tip"}, GripKind::Mouth},
        {"mouth without a tail tip", {"socket_mouth"}, GripKind::None},
        {"hands with glasses", {"socket_hand_L", "socket_glasses"}, GripKind::Hands},
        {"both leaves", {"socket_leaf_L", "socket_leaf_R"}, GripKind::Leaves},
        {"one leaf, both palms",
         {"socket_leaf_L", "socket_palm_L", "socket_palm_R"},
         GripKind::Palms},
        {"one palm", {"socket_palm_L"}, GripKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::uint32_t>> sockets;
        for (const auto& s : c.sockets) {
            sockets.emplace_back(s, 0);
        }
        const auto asset = model({{"root", {0, 0, 0}}}, sockets);
        EXPECT_EQ(grip_kind(asset, grips(asset)), c.kind);
    }
}

TEST(Grips, GripPointsInTheFrame) {
    const auto asset = model({{"root", {0, 0, 0}},
                              {"socket_hand_L", {-0.3f, 0.3f, 0}},
                              {"socket_hand_R", {0.3f, 0.3f, 0}},
                              {"socket_mouth", {0, 0.5f, 0}},
                              {"socket_leaf_L", {-0.2f, 0.6f, 0}},
                              {"socket_leaf_R", {0.2f, 0.8f, 0}}},
                             {});
    const Grips g = grips(asset);
    const auto frame = frame_of(6);
    const auto facing_right = grip(frame, g, GripKind::Hands, true);
    ASSERT_TRUE(facing_right && facing_right->two);
    EXPECT_LT(facing_right->a.x, 0);  // the near hand is the left one
    EXPECT_GT(facing_right->b.x, 0);
    // A model of kind None still gets a grip by hand. Facing left, b lies on the right hand, 0.3 m
    // * 100 = 30 points from the middle.
    const auto facing_left = grip(frame, g, GripKind::None, false);
    ASSERT_TRUE(facing_left);
    EXPECT_NEAR(facing_left->b.x, 30, 1e-3);
    const auto leaves = grip(frame, g, GripKind::Leaves, true);
    ASSERT_TRUE(leaves);
    EXPECT_NEAR(leaves->b.x, 0, 1e-3);
    // The leaves lie 40 points apart across and 20 in height. The rise is shortened by the cosine
    // of 6 degrees to about 19.89, which gives 0.4615 rad; without it the angle would be 0.4636,
    // and the tolerance of 0.001 tells the two apart.
    EXPECT_NEAR(leaves->angle, std::atan2(20.0 * std::cos(6 * M_PI / 180), 40.0), 1e-3);
    // Too few joints in the frame: no grip for kinds needing those anchors.
    EXPECT_FALSE(grip(frame_of(2), g, GripKind::Leaves, true));
    // The near hand missing: the mouth alone.
    Grips no_left = g;
    // Entry 0 is the left hand, the near one when facing right. Without it the grip falls back to
    // a single point, b, at the mouth.
    no_left[0].reset();
    const auto mouth = grip(frame, no_left, GripKind::Mouth, true);
    ASSERT_TRUE(mouth);
    EXPECT_FALSE(mouth->two);
    EXPECT_NEAR(mouth->b.x, 0, 1e-3);
}

TEST(Grips, ReachCountsTheEdge) {
    Reach reach;
    reach[1] = Spot{{10, 10}, 5};
    EXPECT_TRUE(reaches(reach, 15, 10));
    EXPECT_TRUE(reaches(reach, 10, 5));
    EXPECT_FALSE(reaches(reach, 15.01, 10));
    EXPECT_FALSE(reaches(Reach{}, 10, 10));
    const auto asset = model({{"socket_hand_L", {0.1f, 0, 0}}}, {});
    const auto spots_of = spots(asset);
    // The function is named in full because the local variable reach hides it. Spots are found
    // from the model first and then placed in a frame; entry 1, the left hand, is set, and entry 0
    // stays empty as the model has nothing for it.
    const Reach in_frame = creature_view::reach(frame_of(1), spots_of);
    ASSERT_TRUE(in_frame[1]);
    EXPECT_NEAR(in_frame[1]->radius, 6.0, 1e-4);  // 0.06 m at 100 points a metre
    EXPECT_FALSE(in_frame[0]);
}

TEST(Grips, CopyFrameReusesStorage) {
    auto big = frame_of(40);
    auto small = frame_of(3);
    small.body_height = 0.25f;
    creature::frame::CreatureFrame to = big;
    // Room for 40 matrices is already there, so copying 3 need not allocate. An unchanged data
    // pointer shows that it did not; a move or a swap would bring other storage along.
    const auto* storage = to.skin.data();
    copy_frame(to, small);
    EXPECT_EQ(to.skin.size(), 3u);
    EXPECT_EQ(to.skin.data(), storage);
    EXPECT_EQ(to.body_height, 0.25f);
}

QImage placeholder(const Shown& shown) {
    const auto fp = test_support::jelly_footprint();
    QImage image(180, 252, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves its pixels unset until they are filled. The transparent ground is also what
    // lets the belly window be checked as a hole.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, figure(shown, fp), fp, 252, 0, 27);
    painter.end();
    return image;
}

TEST(Placeholder, FigureAndEyes) {
    Shown shown;
    shown.palette.body = {200, 40, 40};
    shown.palette.lining = {10, 10, 200};
    shown.palette.iris_l = shown.palette.iris_r = {0, 200, 0};
    // Points of the figure in the image: the body beside the belly window,
    // the window's middle and the right eye's white above its iris.
    const auto at = [](double x, double y) {
        // The figure stands at x = 90 and 27 up from the bottom edge, with 150 points to a unit:
        // (0.25, 0.31) becomes 127.5 and 225 - 46.5 = 178.5, cut to pixel (127, 178).
        return QPoint(static_cast<int>(90 + x * 150), static_cast<int>(252 - 27 - y * 150));
    };
    const QImage awake = placeholder(shown);
    EXPECT_EQ(QColor(awake.pixel(at(0.25, 0.31))).red(), 200);
    EXPECT_EQ(qAlpha(awake.pixel(at(0, 0.31))), 0);  // the belly window is a hole
    EXPECT_EQ(QColor(awake.pixel(at(0.098, 0.655))), QColor(0xFF, 0xF7, 0xEC));
    shown.scene.state = creature::scene::State::Nap;  // asleep without a frame: closed eyes
    const QImage asleep = placeholder(shown);
    EXPECT_NE(QColor(asleep.pixel(at(0.098, 0.655))), QColor(0xFF, 0xF7, 0xEC));
}

// The window repaints the figure only when its figure changes: a breath
// changes it in steps, not at every tick; a change that shows changes it, a
// change below half a point does not.
TEST(Placeholder, TheFigureChangesOnlyWhenItLooksDifferent) {
    const auto fp = test_support::jelly_footprint();
    Shown shown;
    int changes = 0;
    Figure last = figure(shown, fp);
    for (int tick = 1; tick <= 90; ++tick) {  // one breath of 3 s at 30 ticks a second
        shown.scene.state_time = static_cast<float>(tick) / 30.0f;
        // Each figure is compared with the one before it, not with the first, so the count is that
        // of the repaints a window would make during the breath.
        const Figure now = figure(shown, fp);
        changes += now != last ? 1 : 0;
        last = now;
    }
    EXPECT_GE(changes, 4) << "it still breathes";
    EXPECT_LE(changes, 30) << "at most every third tick";

    struct Case {
        const char* name;
        void (*change)(Shown&);
        bool shows;
        bool body;  // and the body, without the face and the sign, changes too
    };
    const Case cases[] = {
        {"asleep", [](Shown& s) { s.scene.state = creature::scene::State::Nap; }, true, true},
        {"lifted ten points", [](Shown& s) { s.scene.position.y = 10.0f; }, true, true},
        {"facing the viewer", [](Shown& s) { s.scene.lean = 0.0f; }, true, true},
        {"excited", [](Shown& s) { s.scene.excitement = 0.5f; }, true, true},
        {"a pointer to the right",
         [](Shown& s) {
             s.scene.pointer_known = 1;
             s.scene.pointer = {400.0f, 90.0f};
         },
         true, false},
        {"another body colour",
         [](Shown& s) {
             s.palette.body = {1, 2, 3};
         },
         true, true},
        {"a thinking sign", [](Shown& s) { s.overhead.kind = creature::scene::Sign::Thinking; },
         true, false},
        {"lifted a tenth of a point", [](Shown& s) { s.scene.position.y = 0.1f; }, false, false},
        {"a millisecond later", [](Shown& s) { s.scene.state_time += 0.001f; }, false, false},
        {"turned a thousandth", [](Shown& s) { s.scene.lean -= 0.001f; }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shown before;
        before.scene.state_time = 0.75f;  // the top of a breath, where it moves least
        Shown after = before;
        c.change(after);
        EXPECT_EQ(figure(before, fp) != figure(after, fp), c.shows);
        // The body is compared without the face and the sign, so a moved pointer or a thinking
        // sign changes the figure but not the body, which then need not be painted again.
        EXPECT_EQ(body_of(figure(before, fp)) != body_of(figure(after, fp)), c.body);
        // Equal figures need no look at the pixels, since both images are drawn from the figure
        // and the same footprint.
        if (c.shows) {
            EXPECT_NE(placeholder(before), placeholder(after)) << "and the pixels differ";
        }
    }
}

TEST(Placeholder, RestingScenes) {
    creature::scene::Scene scene;
    EXPECT_FALSE(resting(scene));
    scene.state = creature::scene::State::Nap;
    EXPECT_TRUE(resting(scene));
    scene.reaction = creature::reaction::Id::Nudge;
    EXPECT_FALSE(resting(scene));
    // Starts afresh, so that neither the nap nor the reaction counts towards the out-of-view case.
    scene = {};
    scene.state = creature::scene::State::OutOfView;
    scene.peek_phase = creature::scene::PeekPhase::Hidden;
    scene.peek_flag = creature::scene::PeekFlag::Plain;
    // A small remainder of the peek, 0.01, still counts as resting, while 0.2 does not.
    scene.peek_amount = 0.01f;
    EXPECT_TRUE(resting(scene));
    scene.peek_amount = 0.2f;
    EXPECT_FALSE(resting(scene));
}

}  // namespace
}  // namespace quenlo::ui::creature_view
