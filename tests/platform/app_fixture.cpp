// One QCoreApplication for the test binary (D-Bus delivery needs it).
#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {
class Application : public testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        app_ = new QCoreApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

  private:
    QCoreApplication* app_ = nullptr;
};

const auto* const registered = testing::AddGlobalTestEnvironment(new Application);
}  // namespace
