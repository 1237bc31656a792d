/*
 * Checks that the engines' key reader passes on what a secrets store says, with a map in memory in
 * place of the keyring. A reader made by reader_of asks the store at each call, so a key removed
 * later is gone for a reader made earlier. A key that is absent and a store that fails remain two
 * different results.
 */
#include "modules/brain/secrets.hpp"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace quenlo::modules::brain::secrets {
namespace {

// A store in memory, as the brain's tests use in place of the keyring.
class Memory final : public Secrets {
  public:
    // An unknown account is a success with an empty optional. The account name "locked" is
    // reserved here to play a keyring that cannot be read.
    std::expected<std::optional<std::string>, std::string> get(
        std::string_view account) const override {
        const std::lock_guard guard(lock_);
        if (account == "locked")
            return std::unexpected(std::string("reading the key: keyring error: locked"));
        const auto found = keys_.find(std::string(account));
        return found == keys_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::expected<void, std::string> set(std::string_view account,
                                         std::string_view value) const override {
        const std::lock_guard guard(lock_);
        keys_[std::string(account)] = std::string(value);
        return {};
    }
    // Removing an account that has no key succeeds as well.
    std::expected<void, std::string> remove(std::string_view account) const override {
        const std::lock_guard guard(lock_);
        keys_.erase(std::string(account));
        return {};
    }

  private:
    // Mutable because the interface declares its writing methods const too.
    mutable std::mutex lock_;
    mutable std::map<std::string, std::string> keys_;
};

TEST(Secrets, TheEnginesReadThroughTheSharedStore) {
    auto store = std::make_shared<Memory>();
    ASSERT_TRUE(store->set("openai", "sk-one"));
    const openai::KeyReader read = reader_of(store);
    EXPECT_EQ(read("openai").value(), std::optional<std::string>("sk-one"));
    EXPECT_EQ(read("anthropic").value(), std::nullopt);
    EXPECT_EQ(read("locked").error(), "reading the key: keyring error: locked");
    ASSERT_TRUE(store->remove("openai"));
    EXPECT_EQ(read("openai").value(), std::nullopt);
    // A reader made without a store reports no key instead of failing.
    EXPECT_EQ(reader_of(nullptr)("openai").value(), std::nullopt);
}

}  // namespace
}  // namespace quenlo::modules::brain::secrets
