// The settings page as the detail window holds it: the window's interface
// over the page.

#include "ui/detail/settings/window_page.hpp"

#include "ui/detail/settings/inner.hpp"
#include "ui/detail/settings/page.hpp"
#include "ui/detail/settings/pocket_pane/pane.hpp"

namespace quenlo::ui::detail::pages {

namespace {

// Most calls pass straight through to page_. Three do more: nav_items reshapes the page's list,
// render_pocket_editor repacks its data and hooks for the pane, and restring also renews words_.
class SettingsOnPage final : public Settings {
  public:
    explicit SettingsOnPage(QWidget* parent) : page_(parent) {}

    QWidget* root() const override { return page_.root(); }
    void set_frame(const QRectF& frame) override { page_.set_frame(frame); }
    std::optional<module::ui::Page> selected() const override { return page_.selected(); }
    void select(module::ui::Page page) override { page_.select(page); }
    void select_module(std::string_view id) override { page_.select_module(id); }
    // Splits each item's (page, name) pairs into two parallel lists: pages[i] and names[i] belong
    // together, so an item with three pages gives three entries in both. The order of the items is
    // kept.
    std::vector<terrarium::nav::Titled> nav_items() const override {
        std::vector<terrarium::nav::Titled> out;
        for (const auto& item : page_.nav_items()) {
            terrarium::nav::Titled titled;
            titled.number = item.group;
            titled.title = item.title;
            for (const auto& [page, name] : item.pages) {
                titled.pages.push_back(page);
                titled.names.push_back(name);
            }
            out.push_back(std::move(titled));
        }
        return out;
    }
    void set_on_refresh(std::function<void()> refresh) override {
        page_.set_on_refresh(std::move(refresh));
    }
    bool sheet_open() const override { return page_.sheet_open(); }
    bool close_sheet() override { return page_.close_sheet(); }
    bool go_back() override { return page_.go_back(); }
    bool is_editing() const override { return page_.is_editing(); }
    void end_edit() override { page_.end_edit(); }
    std::vector<QWidget*> tab_stops() const override { return page_.tab_stops(); }
    // A chosen pocket part alone does not count as open: the pane's view must be visible at this
    // moment too. The view is asked only once there is a part.
    bool pocket_pane_open() const override {
        const auto& inner = page_.inner();
        return inner->pocket_part.has_value() && inner->pocket_pane->view()->isVisible();
    }
    bool is_listening() const override { return page_.inner()->pocket_pane->is_listening(); }
    void stop_listening() override { page_.inner()->pocket_pane->stop_listening(); }
    void render(std::vector<Given> givens, InputPoster poster) override {
        page_.render(std::move(givens), std::move(poster));
    }
    void render_pocket_editor(ui::pocket::edit::EditorData data,
                              ui::pocket::edit::EditorHooks hooks) override {
        const auto& inner = page_.inner();
        // The texts are made at the first render that finds a translator, and later renders share
        // them. Without a translator words_ stays null, and so does shown.words.
        if (!words_ && inner->tr)
            words_ = std::make_shared<const pocket_editor::words::Words>(
                pocket_editor::words::Words::make(*inner->tr));
        pocket_editor::EditorData shown;
        shown.pocket = std::move(data.pocket);
        shown.offers = std::move(data.catalogue.offers);
        shown.available = std::move(data.catalogue.available);
        shown.names = std::move(data.names);
        shown.words = words_;
        shown.brain = data.talk;
        shown.ask_opens = data.talk_shortcut;
        shown.taken = data.refused_shortcut;
        shown.denied = data.denied_shortcut;
        // An empty hook must stay nullopt. Assigned as it is, it would give an optional that holds
        // an empty function, which looks present but throws when called.
        std::optional<std::function<void(bool)>> ask_opens;
        if (hooks.talk_shortcut)
            ask_opens = std::move(hooks.talk_shortcut);
        inner->pocket_pane->render(std::move(shown), std::move(hooks.edit),
                                   std::move(hooks.edit_in_place), std::move(ask_opens));
    }
    // Makes a new Words object instead of changing the old one, so whoever still holds the old
    // pointer keeps a consistent set of texts. This method does not hand the new set to the pane;
    // render_pocket_editor does that at its next call.
    void restring(const i18n::Tr& tr) override {
        page_.restring(tr);
        words_ = std::make_shared<const pocket_editor::words::Words>(
            pocket_editor::words::Words::make(tr));
    }

  private:
    settings_page::SettingsPage page_;
    // The pocket pane's texts, made anew with each new lookup.
    std::shared_ptr<const pocket_editor::words::Words> words_;
};

}  // namespace

std::unique_ptr<Settings> settings_page(QWidget* parent) {
    return std::make_unique<SettingsOnPage>(parent);
}

}  // namespace quenlo::ui::detail::pages
