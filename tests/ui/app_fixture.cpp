// One QApplication for the whole test binary (widgets, fonts and the
// offscreen platform need it), and a hand-stepped clock.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/layer/clock.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
class Application : public testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        quenlo::ui::layer::set_clock(nullptr);
#if defined(__SANITIZE_ADDRESS__)
        // Under the leak checker, check before the application closes its
        // display: that unloads the GL driver, and the tables the driver keeps
        // for the process would then read as leaks no stack can name.
        __lsan_do_leak_check();
#endif
        delete app_;
    }

  private:
    QApplication* app_ = nullptr;
};

const auto* const registered = testing::AddGlobalTestEnvironment(new Application);
}  // namespace
