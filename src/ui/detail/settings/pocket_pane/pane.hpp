#pragma once
// The pocket pane: the content of the settings' three pocket pages (Layout,
// Pockets and Shortcut), one view tree of which one part shows. The
// settings page hosts it (hooks for its sheets, a relayout when its height
// changes, the part to show, the width); the app core renders it with fresh
// data. Every control ends in one pocket edit, applied at once to the pane's
// own copy and sent to the creature module; the core's next rendering then
// shows what the module kept.
//
//   PocketEditor pane(page_document);
//   pane.set_hooks({.choose = open_sheet});
//   pane.set_resized(relayout);
//   pane.show_part(Part::Pockets);
//   pane.render(data, send, edit_in_place, ask_opens);
//   const double height = pane.inner()->fit(width);
//
// Main thread only. Every callback it installs holds the pane weakly.

#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// clang-format off
// Qt's "slots" keyword macro would break the pocket model's fields of that name.
#ifdef slots
#undef slots
#endif
// clang-format on

#include "module/pocket/card_info.hpp"
#include "module/pocket/edit.hpp"
#include "module/pocket/pocket.hpp"
#include "module/ui/section.hpp"
#include "ui/design/views/option_list.hpp"
#include "ui/detail/settings/pocket_pane/block.hpp"
#include "ui/detail/settings/pocket_pane/recorder.hpp"
#include "ui/detail/settings/pocket_pane/vignette.hpp"
#include "ui/detail/settings/pocket_pane/words.hpp"
#include "ui/pocket_editing.hpp"

namespace quenlo::ui::design::views {
namespace toggle {
class Toggle;
}
}  // namespace quenlo::ui::design::views
namespace quenlo::ui::design::habitat {
struct Habitat;
}

namespace quenlo::ui::design::views::text_box {
class TextBox;
enum class Capped : std::uint8_t;
}  // namespace quenlo::ui::design::views::text_box
namespace quenlo::ui::design::views::paragraph {
class Paragraph;
}
namespace quenlo::ui::design::views::top_down {
class TopDownView;
}

namespace quenlo::ui::pocket_editor {

enum class Part : std::uint8_t { Layout = 0, Pockets = 1, Shortcut = 2 };

// What the pane is rendered with.
struct EditorData {
    module::pocket::Pocket pocket;
    std::vector<ui::pocket::edit::Offer> offers;
    std::vector<module::pocket::Available> available;
    std::vector<std::string> names;  // each profile's display name, in order
    std::shared_ptr<const words::Words> words;
    bool brain = false;      // the AI conversation is on
    bool ask_opens = false;  // the shortcut opens the Ask field
    bool taken = false;      // registering the shortcut failed: another program holds it
    bool denied = false;     // ... the desktop refused it instead

    // The texts compare by what they say.
    friend bool operator==(const EditorData& a, const EditorData& b) {
        const bool same_words = a.words == b.words || (a.words && b.words && *a.words == *b.words);
        return same_words && a.pocket == b.pocket && a.offers == b.offers &&
               a.available == b.available && a.names == b.names && a.brain == b.brain &&
               a.ask_opens == b.ask_opens && a.taken == b.taken && a.denied == b.denied;
    }
};

// A choice sheet the pane asks its page to open.
struct Choose {
    std::optional<std::size_t> chosen;
    std::string title;
    std::vector<design::views::option_list::Opt> options;
    Picked picked;
    QPointer<QWidget> from;  // the button it opens from
};

struct PageHooks {
    std::function<void(Choose)> choose;
    std::function<void(const module::ui::Link&)> link;  // kept for the page
};

using Send = std::function<void(module::pocket::edit::PocketEdit)>;

// The card ids a profile can open on: its slots' ids in order, without the
// chat card and choice tiles.
[[nodiscard]] std::vector<module::pocket::CardId> cards_of(
    const std::vector<module::pocket::Slot>& slots);
// A card's title: its offer's, else its available card's, else its id.
[[nodiscard]] std::string title_of(const EditorData& data, const module::pocket::CardId& card);
// The active profile's index: the one whose id is the active id, else 0.
[[nodiscard]] std::size_t active_index(const module::pocket::Pocket& pocket);

// The controls every refresh updates.
struct Live {
    QPointer<design::views::toggle::Toggle> ask_field;
    QPointer<design::views::settings_row::SettingsRow> ask_field_row;
    QPointer<design::views::toggle::Toggle> shortcut;
    QPointer<design::views::settings_row::SettingsRow> shortcut_row;
    QPointer<design::views::settings_row::SettingsRow> keys_row;
    std::size_t keys_index = 0;
    QPointer<design::views::toggle::Toggle> ask_opens;
    QPointer<design::views::settings_row::SettingsRow> ask_opens_row;
    std::shared_ptr<Choice> density;
    std::shared_ptr<Choice> position;
    std::shared_ptr<Choice> opens_on;
};

struct Pockets {
    design::views::top_down::TopDownView* list = nullptr;
    design::views::button::PebbleButton* rename = nullptr;
    design::views::button::PebbleButton* reset = nullptr;
    design::views::button::PebbleButton* remove = nullptr;
    design::views::text_box::TextBox* name_box = nullptr;
    // Says that a pasted name was cut to fit, or that typing stopped at the
    // name's room, until the next rename or edit.
    design::views::paragraph::Paragraph* cut_note = nullptr;
    std::vector<vignette::Vignette*> vignettes;
    std::vector<vignette::Shows> shown;
    std::vector<QPointer<vignette::Vignette>> retired;
    bool renaming = false;
    // The id of the pocket the name box names while it shows.
    std::string renamed;
};

class Inner {
  public:
    explicit Inner(QWidget* parent);
    ~Inner();
    Inner(const Inner&) = delete;
    Inner& operator=(const Inner&) = delete;

    std::weak_ptr<Inner> me;

    void refresh();
    void resize();
    void send(module::pocket::edit::PocketEdit edit);
    void open_choice(const Choice& choice);
    // Lays the pane out for the width; gives its height.
    double fit(double width);
    // Commits a name being typed (the box's save sends it).
    void end_name_edit();

    // The parts (pane_parts.cpp).
    void build_layout();
    void build_opening();
    void wire_pockets();
    void update_blocks();
    void update_pockets();
    void choose_pocket(std::size_t index);
    void new_pocket();
    void start_renaming();
    void save_name(const std::string& text);
    // Shows or takes back the note that a name met its room.
    void say_name_capped(design::views::text_box::Capped capped);
    // The name box goes once its edit ends (Return, Escape or the keyboard
    // leaving it); the keyboard, when no other control took it, goes back
    // to Rename.
    void stop_renaming();
    // The name box closes when the pocket it names is no longer the chosen one.
    void close_stale_rename();
    // Reset and Delete ask first, naming the pocket.
    void ask_reset();
    void ask_delete();
    void reset_pocket(const std::string& id);
    void delete_pocket(const std::string& id);
    void keys_heard(const recorder::Typed& typed);

    design::views::top_down::TopDownView* root = nullptr;
    std::unique_ptr<Block> layout_block;
    Pockets pockets;
    std::unique_ptr<Block> opening_block;
    std::optional<EditorData> data;
    std::shared_ptr<const Send> on_send;
    std::shared_ptr<const std::function<void()>> on_edit;
    std::shared_ptr<const std::function<void(bool)>> on_ask_opens;
    std::optional<PageHooks> hooks;
    std::shared_ptr<const std::function<void()>> on_resized;
    double width = 400;
    std::shared_ptr<const words::Words> last_words;
    // The habitat whose faces measured the views built for `last_words`.
    const design::habitat::Habitat* built_look = nullptr;
    std::shared_ptr<recorder::Recorder> recorder;
    Live live;
    bool refused = false;
    Part part = Part::Layout;
};

class PocketEditor {
  public:
    explicit PocketEditor(QWidget* parent);

    void set_hooks(PageHooks hooks);
    void set_resized(std::function<void()> resized);
    void show_part(Part part);
    void render(EditorData data, Send send, std::function<void()> edit,
                std::optional<std::function<void(bool)>> ask_opens);
    [[nodiscard]] bool is_listening() const;
    void stop_listening();
    // The name box is being typed in, or the recorder listens.
    [[nodiscard]] bool is_editing() const;
    // The page hides the pane: a name typed is committed, a recording ends.
    void leave();

    [[nodiscard]] QWidget* view() const;
    [[nodiscard]] const std::shared_ptr<Inner>& inner() const { return inner_; }

  private:
    std::shared_ptr<Inner> inner_;
};

}  // namespace quenlo::ui::pocket_editor
