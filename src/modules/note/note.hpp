#pragma once
// The module "note": a sticky note in the pocket. Its card shows the note's
// first line; the card opens into the note sheet, where the user writes up to
// `limit` characters. The text is kept in the module's settings section and
// saved as the sheet hands it over (once typing pauses, when the edit ends,
// at quit). A save that failed (a full disk) is tried again every
// `RETRY_AFTER` until one holds, with the next change and at quit. Main
// thread only; no thread.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "module/module.hpp"
#include "module/save_retry.hpp"
#include "modules/note/prefs.hpp"

namespace quenlo::modules::note {

class Note final : public module::Module {
  public:
    // From its defaults: on, with an empty note, until `start` reads the record.
    Note() = default;

    std::string_view id() const override { return "note"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    void start(module::Host& host) override;
    // "text" (a `Text`): the edited note, cut to `limit` characters;
    // "clear" (a press): empties the note; "on" (a `Toggle`).
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::ui::Block> card_more(const module::ControlKey& card,
                                             const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    // Saves what a failed save left unsaved.
    void quit(module::Host& host) override;
    // Meanwhile tries again every `RETRY_AFTER`.
    void poll(module::Host& host, module::Instant now) override;
    static constexpr std::chrono::seconds RETRY_AFTER{5};
    // A save written behind that failed keeps the card's and the sheet's
    // message; the first one that holds takes it away.
    void saved(const std::optional<std::string>& failure, module::Host& host) override;

    const NotePrefs& prefs() const { return prefs_; }
    // Whether the note holds what its last save could not write.
    bool unsaved() const { return unsaved_.has_value(); }

  private:
    // The note sheet's one block.
    module::ui::Block sheet(const i18n::Tr& tr) const;
    void save(module::Host& host);

    NotePrefs prefs_;
    // Why the last save failed, while what it could not write is kept.
    std::optional<std::string> unsaved_;
    module::SaveRetry retry_{RETRY_AFTER};
};

// The text a note keeps of `text`: its first `limit` characters.
std::string kept(std::string_view text);

// The card's reading of a note: its first line that is not blank, its white
// space made single spaces, shortened to `most` characters with "…".
std::string first_line(std::string_view text, std::size_t most);

}  // namespace quenlo::modules::note
