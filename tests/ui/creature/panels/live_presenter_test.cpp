#include "ui/creature/panels/live_presenter.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <memory>

#include "ui/creature/footprint_fixture.hpp"
#include "ui/creature/panels/prop_panel.hpp"

namespace quenlo::ui::creature_window {
namespace {

// A live view whose next picture the test sets; it counts what the window
// tells it was painted.
class FakeLive final : public creature_view::Live {
  public:
    FakeLive() = default;
    // `alive` counts the views that exist.
    explicit FakeLive(int* alive) : alive_(alive) { ++*alive_; }
    ~FakeLive() override {
        if (alive_ != nullptr) {
            --*alive_;
        }
    }
    QImage next;
    bool fresh = false;  // `next` not yet collected
    std::uint64_t handed = 0;
    std::uint64_t shown = 0;

    std::expected<bool, std::string> present(const creature_view::Shown&,
                                             const creature_view::Present&) override {
        ++handed;
        return true;
    }
    std::expected<bool, std::string> collect() override {
        if (!fresh) {
            return false;
        }
        fresh = false;
        image_ = next;
        collected_ = handed;
        return true;
    }
    void wait() override {}
    const QImage& image() const override { return image_; }
    std::uint64_t submitted() const override { return handed; }
    std::uint64_t presented() const override { return shown; }
    void painted() override { shown = collected_; }
    void forget() override {}

  private:
    QImage image_;
    std::uint64_t collected_ = 0;
    int* alive_ = nullptr;
};

// A window that paints the presenter's picture and counts its paints.
class Host final : public QWidget {
  public:
    explicit Host(LivePresenter& presenter) : presenter_(presenter) { resize(40, 40); }
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        presenter_.painted();
    }

  private:
    LivePresenter& presenter_;
};

QImage filled(QRgb colour) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(LivePresenter, APictureTheSameAsTheOneOnScreenIsNotPaintedAgain) {
    LivePresenter presenter;
    Host host(presenter);
    host.show();
    QCoreApplication::processEvents();
    FakeLive* live = nullptr;
    StageView stage;
    stage.generation = 1;
    stage.live = [&live]() -> creature_view::LiveAnswer {
        auto made = std::make_unique<FakeLive>();
        live = made.get();
        return made;
    };
    const creature_view::Shown shown;
    // A tick: the view collects `picture` (when given) and hands a frame over.
    const auto tick = [&](std::optional<QImage> picture) {
        if (picture && live != nullptr) {
            live->next = *picture;
            live->fresh = true;
        }
        ASSERT_TRUE(presenter.present(shown, stage, host, Origin{}, 1.0) || live != nullptr);
        QCoreApplication::processEvents();
    };
    tick(std::nullopt);  // makes the live view
    ASSERT_NE(live, nullptr);

    const int before = host.paints;
    tick(filled(qRgba(10, 20, 30, 255)));
    EXPECT_EQ(host.paints, before + 1) << "a first picture is painted";

    // The breath came back to the same pose: the same bytes, a new image.
    tick(filled(qRgba(10, 20, 30, 255)));
    EXPECT_EQ(host.paints, before + 1) << "the same picture is not painted again";
    EXPECT_EQ(live->presented(), live->submitted() - 1)
        << "yet it counts as on screen, so a window waiting for a frame still shows";

    tick(filled(qRgba(10, 20, 31, 255)));
    EXPECT_EQ(host.paints, before + 2) << "a picture one level apart is painted";

    tick(std::nullopt);
    EXPECT_EQ(host.paints, before + 2) << "nothing new, nothing painted";

    // Hidden and shown again, the window paints what it has on showing.
    host.hide();
    tick(filled(qRgba(10, 20, 31, 255)));
    host.show();
    QCoreApplication::processEvents();
    EXPECT_GT(host.paints, before + 2);
}

TEST(PropPanel, APropPutAwayGivesItsLiveViewBackAndGetsANewOneWhenItComesBack) {
    int made = 0;
    int alive = 0;
    PropPanel prop(Role::Prop, test_support::jelly_footprint(), {});
    prop.set_stage([&] {
        StageView stage;
        stage.generation = 1;
        stage.live = [&]() -> creature_view::LiveAnswer {
            ++made;
            return std::make_unique<FakeLive>(&alive);
        };
        return stage;
    });
    const behavior::toys::ToyView pose;
    prop.show_prop(pose, 1.0);
    prop.order_front();
    prop.show_prop(pose, 1.0);
    EXPECT_EQ(made, 1) << "one view while the prop shows";
    EXPECT_TRUE(prop.has_live());

    prop.order_out();
    EXPECT_FALSE(prop.has_live());
    EXPECT_EQ(alive, 0) << "the view put away is gone, not kept";
    prop.order_out();  // the tick puts it away again while it stays away
    EXPECT_EQ(made, 1);

    prop.show_prop(pose, 1.0);
    prop.order_front();
    EXPECT_EQ(made, 2) << "back on stage, the prop has a view again";
    EXPECT_EQ(alive, 1);
}

}  // namespace
}  // namespace quenlo::ui::creature_window
