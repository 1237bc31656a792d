// The welcome page in a real window on the display, driven as a user would:
// keys and clicks reach the page through the window, each act goes to the
// handler, and a small stand-in for the app core answers with the next
// screen, until Return, a typed name and the arrows have walked every step.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include "ui/design/views/button.hpp"
#include "ui/design/views/click.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/detail/welcome/page_fixture.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::welcome {
namespace {

using layout::Which;
using screen::Act;

// The core's side: every act is noted; Next and Back move through the
// steps and the page is given the new screen, as the next tick would.
class Walk {
  public:
    Walk() : steps_(testing::every_step()) {
        panel_.resize(860, 566);
        page_ = Inner::make(&panel_, {0, 0, 860, 566});
        panel_.set_on_key([this](QKeyEvent& event) { return page_->key(event); });
        page_->on_act = std::make_shared<std::function<void(Act)>>(
            [this](Act act) { pending_.push_back(std::move(act)); });
        panel_.show();
        page_->render(steps_[0]);
    }
    ~Walk() { page_.reset(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    bool ready() {
        panel_.activateWindow();
        return QTest::qWaitForWindowActive(&panel_);
    }

    // Lets the events posted run, then answers the acts posted meanwhile.
    void tick() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (Act& act : std::exchange(pending_, {})) {
            if (act.kind == Act::Kind::Next && at_ + 1 < steps_.size()) {
                ++at_;
            } else if (act.kind == Act::Kind::Next) {
                finished = true;
            } else if (act.kind == Act::Kind::Back && at_ > 0) {
                --at_;
            } else if (act.kind == Act::Kind::Name) {
                name = act.text;
            } else if (act.kind == Act::Kind::Kind || act.kind == Act::Kind::Colour) {
                std::visit(
                    [&](auto& p) {
                        if constexpr (requires { p.chosen; }) {
                            p.chosen = act.index;
                        }
                    },
                    steps_[at_].page);
            }
            seen.push_back(std::move(act));
        }
        page_->render(steps_[at_]);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    void key(Qt::Key key) {
        QTest::keyClick(
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &panel_, key);
        tick();
    }
    void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        tick();
    }

    [[nodiscard]] Which page() const { return layout::which(steps_[at_].page); }
    Inner& inner() { return *page_; }

    std::vector<Act> seen;
    std::string name;
    bool finished = false;

  private:
    key_panel::KeyPanel panel_{[] {}};
    std::shared_ptr<Inner> page_;
    std::vector<screen::Screen> steps_;
    std::vector<Act> pending_;
    std::size_t at_ = 0;
};

bool saw(const std::vector<Act>& acts, Act::Kind kind) {
    return std::any_of(acts.begin(), acts.end(), [&](const Act& a) { return a.kind == kind; });
}

TEST(WelcomePageGui, ReturnATypedNameAndTheArrowsWalkEveryStep) {
    if (!x11::available()) {
        GTEST_SKIP() << "needs an X display";
    }
    Walk walk;
    ASSERT_TRUE(walk.ready());
    for (int guard = 0; guard < 40 && !walk.finished; ++guard) {
        switch (walk.page()) {
            case Which::Name:
                ASSERT_TRUE(walk.inner().name_box->focused()) << "the name page takes the keys";
                QTest::keyClicks(QApplication::focusWidget(), "Pip?");
                walk.tick();
                EXPECT_EQ(walk.inner().tag_text->text(), "Pip?") << "\"?\" is typed, not help";
                EXPECT_EQ(walk.inner().help, nullptr);
                break;
            case Which::Kind:
            case Which::Colour:
                walk.key(Qt::Key_Down);
                break;
            default:
                break;
        }
        walk.key(Qt::Key_Return);
    }
    EXPECT_TRUE(walk.finished);
    EXPECT_EQ(walk.name, "Pip?");
    EXPECT_TRUE(saw(walk.seen, Act::Kind::Typing));
    EXPECT_TRUE(saw(walk.seen, Act::Kind::Kind));
    EXPECT_TRUE(saw(walk.seen, Act::Kind::Colour));
    EXPECT_EQ(std::count_if(walk.seen.begin(), walk.seen.end(),
                            [](const Act& a) { return a.kind == Act::Kind::Next; }),
              10);
}

TEST(WelcomePageGui, ClicksOnTheButtonsAndRowsPostTheirActs) {
    if (!x11::available()) {
        GTEST_SKIP() << "needs an X display";
    }
    Walk walk;
    ASSERT_TRUE(walk.ready());
    walk.click(walk.inner().next_button);
    ASSERT_EQ(walk.page(), Which::Kind);
    walk.click(walk.inner().options->rows()[2]);
    EXPECT_TRUE(walk.inner().options->rows()[2]->chosen());
    ASSERT_FALSE(walk.seen.empty());
    EXPECT_EQ(walk.seen.back(), (Act{Act::Kind::Kind, 2}));
    walk.click(walk.inner().back_button);
    EXPECT_EQ(walk.page(), Which::Hello);
    // "?" shows the key help and a click on the backdrop closes it.
    walk.key(Qt::Key_Question);
    ASSERT_NE(walk.inner().help, nullptr);
    walk.click(walk.inner().backdrop);
    EXPECT_EQ(walk.inner().help, nullptr);
    walk.click(walk.inner().skip_all_button);
    EXPECT_EQ(walk.seen.back().kind, Act::Kind::Finish);
}

}  // namespace
}  // namespace quenlo::ui::welcome
