#pragma once
// The module "shelf", the catching module: while it is on, files, folders,
// pictures, links and texts dropped on the creature are kept on the shelf
// (copies in its folder, "shelf" in the support folder, listed in
// "shelf.json"), and the creature holds what it just caught until the user
// taps it or drags it out somewhere. The shelf's card opens into its stall
// of tiles: pressing a tile has the creature hold that thing, to drag it out
// of its hands; a tile's buttons show the file in the file manager, copy it
// to the clipboard or move it to the Trash. Each time the panel opens, and
// each time the folder's entries change, the worker looks whether the
// copies are still in the folder; a thing whose copy is gone says so on its
// tile, is not named on the card, and is neither copied nor held.
//
// Main thread only; the disk work runs on the shelf's worker (worker.hpp).
// Each thing is an `Entry`: its stored `Item` and what only the running
// program knows (still being copied, not seen yet, its thumbnail). A copy the
// user stopped draws no remark.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module/module.hpp"
#include "modules/shelf/hands.hpp"
#include "modules/shelf/item.hpp"
#include "modules/shelf/prefs.hpp"
#include "modules/shelf/worker.hpp"

namespace quenlo::modules::shelf {

// One thing as the shelf shows it.
struct Entry {
    Item item;
    bool pending = false;  // still being copied in
    // How far a long copy has come, once it has told: bytes done of all.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> copied;
    bool leaving = false;  // on its way to the Trash
    bool unseen = false;   // caught since the shelf's panel was last open
    // Its copy was found missing from the folder (deleted or moved by hand):
    // its tile says so and it is not handed out.
    bool gone = false;
    std::optional<std::filesystem::path> thumb;
};

class Shelf final : public module::Module {
  public:
    // Built from its folder (none: it finds "shelf" in the support folder
    // when it starts) and its hands.
    Shelf(std::optional<std::filesystem::path> folder, Hands hands);
    ~Shelf() override;

    std::string_view id() const override { return "shelf"; }
    i18n::Strings strings() const override;
    std::string name(const i18n::Tr& tr) const override;
    // Reads the settings and, with a folder, starts the worker and loads the list.
    void start(module::Host& host) override;
    // Takes the worker's results; marks things seen while the panel is open.
    void poll(module::Host& host, module::Instant now) override;
    void input(module::Input input, module::Host& host) override;
    std::vector<module::ui::Section> settings(const i18n::Tr& tr) const override;
    std::vector<module::ui::MenuItem> menu(const i18n::Tr& tr) const override;
    std::vector<module::ui::Card> cards(const i18n::Tr& tr) const override;
    std::vector<module::pocket::CardInfo> catalogue(const i18n::Tr& tr) const override;
    std::optional<module::ui::Panel> panel(const i18n::Tr& tr) const override;
    // While the shelf is on and has read its list: files, and links and
    // plain text too unless the user keeps to files; else nothing.
    module::carry::Catching catcher() const override;
    void caught(std::vector<module::carry::Thing> things, module::Host& host) override;
    void gave(module::carry::Given given, module::Host& host) override;
    void carry_tapped(module::Host& host) override;
    void quit(module::Host& host) override;

    const std::optional<std::filesystem::path>& folder() const { return folder_; }
    const ShelfPrefs& prefs() const { return prefs_; }
    // The things on the shelf, oldest first.
    const std::vector<Entry>& entries() const { return entries_; }
    // The numbers of the things the creature holds for the shelf.
    const std::vector<std::uint16_t>& held() const { return held_; }
    // Whether the list has been read from the disk.
    bool loaded() const { return loaded_; }

  private:
    // A drop of several things, copied in one by one.
    struct Batch {
        std::uint32_t id = 0;
        std::size_t left = 0;
        std::vector<std::uint16_t> taken;
        // What could not be kept: its name, and why.
        std::vector<std::pair<std::string, Miss>> missed;
    };

    void take_result(work::Result result, module::Host& host);
    void finish(Batch batch, module::Host& host);
    // Has the creature hold these things (none: nothing).
    void hold(std::vector<std::uint16_t> numbers, module::Host& host);
    std::optional<module::carry::Carry> carry_of(const std::vector<std::uint16_t>& numbers) const;
    void save_list();
    void remove(std::vector<std::uint16_t> numbers, module::Host& host);
    void copy(Entry& entry, module::Host& host);
    void set_prefs(ShelfPrefs prefs, module::Host& host);
    // Asks the worker which copies are still in the folder.
    void check_files();
    // Follows the folder once it exists, so that a copy deleted or moved
    // out by hand is known at once, not when the panel next opens.
    void follow_folder();
    // Looks at once whether a thing's copy is missing, marks it, and says
    // so in the bubble when it is; gives whether it is.
    bool found_gone(Entry& entry, module::Host& host);

    Entry* entry(std::uint16_t number);
    const Entry* entry(std::uint16_t number) const;
    std::filesystem::path path_of(const Item& item) const;
    std::vector<std::uint16_t> numbers() const;

    std::optional<std::filesystem::path> folder_;
    std::optional<std::filesystem::path> list_;
    Hands hands_;
    ShelfPrefs prefs_;
    std::unique_ptr<work::Worker> worker_;
    std::vector<Entry> entries_;
    std::vector<Batch> batches_;
    std::vector<std::uint16_t> held_;
    std::uint32_t next_batch_ = 1;
    bool loaded_ = false;
    bool panel_was_open_ = false;
    std::shared_ptr<void> watching_;  // the folder followed, while held
    // Set on the main thread by the watch when the folder's entries changed.
    std::shared_ptr<bool> folder_changed_ = std::make_shared<bool>(false);
};

}  // namespace quenlo::modules::shelf
