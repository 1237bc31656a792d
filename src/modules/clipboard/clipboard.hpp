#pragma once
// The module "clipboard": once the user turns it on, it keeps the last 20
// texts copied in other apps from then on, newest first, offers them again
// from its pocket card, its panel and the creature's menu, and forgets them
// when the program quits unless the user asks to keep them (then they are
// saved in the settings file, which only the user can read). Texts are
// hidden while the creature holds still for a call, a game or a full-screen
// film. The sampler and its rules are `board`; the views are in show.cpp.

#include <atomic>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "module/module.hpp"
#include "modules/clipboard/board.hpp"
#include "modules/clocks.hpp"

namespace quenlo::modules::clipboard {

// The most texts kept.
inline constexpr std::size_t KEPT = 20;

// The keys of the module's card and controls.
namespace key {
inline constexpr module::ControlKey CARD{"clipboard", 0};
inline constexpr module::ControlKey ON{"on", 0};
inline constexpr module::ControlKey KEEP{"keep", 0};
inline constexpr module::ControlKey SHOW{"show_card", 0};
inline constexpr module::ControlKey CLEAR{"clear", 0};
inline constexpr module::ControlKey AGAIN{"again", 0};
inline constexpr module::ControlKey PRIVACY{"open_privacy", 0};
}  // namespace key

// The kept copies, newest first.
struct History {
    std::vector<std::string> texts;
    std::vector<std::optional<std::uint64_t>> times;  // none: restored from the settings
    // Of a copy kept cut (longer than MOST_CHARS), how many characters it had.
    std::vector<std::optional<std::uint64_t>> cut_from;

    // Puts a text in front; the same text as the newest changes nothing (its
    // time is not renewed); an older equal text moves to the front with the
    // new time. Gives whether the history changed.
    bool push_at(std::string text, std::optional<std::uint64_t> at,
                 std::optional<std::uint64_t> cut = std::nullopt);
    void clear();
    bool empty() const { return texts.empty(); }
};

// The section "clipboard" of the settings file.
struct ClipboardPrefs {
    bool on = false;
    bool keep = false;                 // keep the history after the program quits
    bool show_on_card = false;         // show the copied text on the card (dots otherwise)
    std::vector<std::string> history;  // the saved texts, newest first

    json::Value serialize() const;
    [[nodiscard]] static std::expected<ClipboardPrefs, std::string> deserialize(
        const json::Value& value);
    friend bool operator==(const ClipboardPrefs&, const ClipboardPrefs&) = default;
};

class Clipboard final : public module::Module {
  public:
    Clipboard(board::Starter start_sampler, board::Writer writer, UnixClock now_secs);

    std::string_view id() const override { return "clipboard"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;

    const ClipboardPrefs& prefs() const { return prefs_; }
    const History& history() const { return history_; }
    bool refused() const { return refused_; }
    const OwnChange& own_change() const { return own_change_; }

  private:
    void save(module::Host& host);
    void tell_problem(module::Host& host);
    void copy_again(std::string_view text, module::Host& host);
    void take(const Seen& seen, module::Host& host);
    void changed_lists(module::Host& host);
    // A clip of the kept text `i` as the panel shows it.
    [[nodiscard]] module::ui::Clip clip(std::size_t i, const i18n::Tr& tr) const;
    // A line of the kept text `i`, with the word that it was kept cut when
    // it was: in few words where it is shown, in full where it is spoken.
    enum class Said : std::uint8_t { Shown, Spoken };
    [[nodiscard]] std::string cut_said(std::size_t i, std::string line, Said said,
                                       const i18n::Tr& tr) const;
    // How long ago a time was, in the module's words; "" without a time.
    [[nodiscard]] std::string age(std::optional<std::uint64_t> at, const i18n::Tr& tr) const;
    [[nodiscard]] bool shown_on_card() const { return prefs_.show_on_card && !in_call_; }

    std::optional<sensing::Sampler<Seen>> sampler_;
    ClipboardPrefs prefs_;
    History history_;
    std::optional<std::string> note_;
    board::Starter start_sampler_;
    board::Writer writer_;
    UnixClock now_secs_;
    OwnChange own_change_ = std::make_shared<std::atomic<std::int64_t>>(-1);
    bool refused_ = false;
    bool in_call_ = false;
    // The newest's age as the panel last showed it, read again each minute.
    std::optional<module::Instant> next_age_check_;
    std::string shown_age_;
};

}  // namespace quenlo::modules::clipboard
