#pragma once
// The store of the brain's API keys: never the settings file, always the
// desktop's keyring (the Secret Service), one item per account name the
// brain chooses (one per API preset), keyed by the application's id.
//
// Every operation blocks on D-Bus and may bring up the desktop's unlock
// prompt: call them on a worker thread (the engines read their key on the
// answering thread; saving and forgetting belong on a thread of the brain's).

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "modules/brain/openai/request.hpp"

namespace quenlo::modules::brain::secrets {

// The service every item of this program is stored under and looked up by.
// Not the desktop application id (base/app_id.hpp): the keys a user stored
// are found under this name whatever that id becomes.
inline constexpr std::string_view SERVICE = "quenlo";

class Secrets {
  public:
    Secrets() = default;
    Secrets(const Secrets&) = delete;
    Secrets& operator=(const Secrets&) = delete;
    virtual ~Secrets() = default;

    // The stored key, none when there is none, or an error text.
    [[nodiscard]] virtual std::expected<std::optional<std::string>, std::string> get(
        std::string_view account) const = 0;
    // Stores the key, replacing what was there.
    [[nodiscard]] virtual std::expected<void, std::string> set(std::string_view account,
                                                               std::string_view value) const = 0;
    // Removes the key; a key never saved is no error.
    [[nodiscard]] virtual std::expected<void, std::string> remove(
        std::string_view account) const = 0;
};

// The Secret Service store. It holds no mutable state: any thread may use it.
class Keyring final : public Secrets {
  public:
    explicit Keyring(std::string service = std::string(SERVICE)) : service_(std::move(service)) {}

    [[nodiscard]] std::expected<std::optional<std::string>, std::string> get(
        std::string_view account) const override;
    [[nodiscard]] std::expected<void, std::string> set(std::string_view account,
                                                       std::string_view value) const override;
    [[nodiscard]] std::expected<void, std::string> remove(std::string_view account) const override;

  private:
    std::string service_;
};

// The key reader the HTTP engines take, over a shared store.
[[nodiscard]] openai::KeyReader reader_of(std::shared_ptr<const Secrets> secrets);

}  // namespace quenlo::modules::brain::secrets
