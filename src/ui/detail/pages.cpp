// The bare pages: what the window shows at a place whose page is not built.

#include "ui/detail/pages.hpp"

#include <QWidget>
#include <array>

#include "ui/design/views/skin.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/design/views/view.hpp"
#include "ui/layer/text_layer.hpp"
#include "ui/talk_page/talk_page.hpp"

namespace quenlo::ui::detail::pages {

namespace {

using design::palette::Token;
using module::ui::Page;
namespace views = design::views;

struct GroupWords {
    std::uint8_t number;
    std::string_view title;
    std::vector<Page> pages;
};

const std::array<std::string_view, module::ui::page_count> PAGE_KEYS{
    "core.page.talk",          "core.page.looks",    "core.page.character", "core.page.reactions",
    "core.page.hiding",        "core.page.layout",   "core.page.pockets",   "core.page.shortcut",
    "core.page.services",      "core.page.mind",     "core.page.memory",    "core.page.memories",
    "core.page.conversations", "core.page.captures", "core.page.outgoing",  "core.page.permissions",
    "core.page.language",      "core.page.startup",  "core.page.energy",    "core.page.updates",
    "core.page.about",         "core.page.licences"};

const std::vector<GroupWords>& groups() {
    static const std::vector<GroupWords> all{
        {1, "core.group.quenlo", {Page::Looks, Page::Character, Page::Reactions, Page::Hiding}},
        {2, "core.group.pocket", {Page::Layout, Page::Pockets, Page::Shortcut}},
        {3, "core.group.services", {Page::Services}},
        {4, "core.group.brain", {Page::Mind, Page::Memory, Page::Memories, Page::Conversations}},
        {5, "core.group.privacy", {Page::Captures, Page::Outgoing, Page::Permissions}},
        {6,
         "core.group.general",
         {Page::Language, Page::Startup, Page::Energy, Page::Updates, Page::About, Page::Licences}},
    };
    return all;
}

class BareSettings final : public Settings {
  public:
    explicit BareSettings(QWidget* parent)
        : view_(new views::View(parent)), title_(views::styles::title()) {
        view_->content().add(std::static_pointer_cast<layer::Layer>(title_.layer()));
        design::palette::watch(view_, [this] { paint(); });
    }
    QWidget* root() const override { return view_; }
    void set_frame(const QRectF& frame) override {
        view_->set_frame(frame);
        paint();
    }
    std::optional<Page> selected() const override { return selected_; }
    void select(Page page) override {
        if (page == selected_) {
            return;
        }
        selected_ = page;
        paint();
    }
    void select_module(std::string_view) override {}
    std::vector<terrarium::nav::Titled> nav_items() const override { return items_; }
    void set_on_refresh(std::function<void()> refresh) override { refresh_ = std::move(refresh); }
    bool sheet_open() const override { return false; }
    bool close_sheet() override { return false; }
    bool go_back() override { return false; }
    bool is_editing() const override { return false; }
    bool pocket_pane_open() const override { return false; }
    bool is_listening() const override { return false; }
    void stop_listening() override {}
    void render(std::vector<Given>, InputPoster) override {}
    void render_pocket_editor(ui::pocket::edit::EditorData,
                              ui::pocket::edit::EditorHooks) override {}
    void restring(const i18n::Tr& tr) override {
        std::vector<terrarium::nav::Titled> items;
        for (const GroupWords& g : groups()) {
            terrarium::nav::Titled t;
            t.number = g.number;
            t.title = tr.with(g.title);
            t.pages = g.pages;
            for (const Page p : g.pages) {
                t.names.push_back(tr.with(PAGE_KEYS[static_cast<std::size_t>(p)]));
            }
            items.push_back(std::move(t));
        }
        names_.clear();
        for (const std::string_view key : PAGE_KEYS) {
            names_.push_back(tr.with(key));
        }
        const bool changed = items != items_;
        items_ = std::move(items);
        paint();
        if (changed && refresh_) {
            const auto refresh = refresh_;
            refresh();
        }
    }

  private:
    void paint() {
        const auto p = design::palette::for_view(view_);
        const auto i = static_cast<std::size_t>(selected_);
        title_.set_style(views::styles::title());
        title_.set_rgb(i < names_.size() ? names_[i] : std::string(), p.rgb(Token::Ink));
        views::skin::quietly([&] {
            title_.limit(std::max(view_->size().width() - 40, 0.0));
            title_.place(20, view_->size().height() - 28);
        });
    }

    views::View* view_;
    views::skin::Line title_;
    Page selected_ = Page::Looks;
    std::vector<terrarium::nav::Titled> items_;
    std::vector<std::string> names_;
    std::function<void()> refresh_;
};

// The conversation page itself.
class Conversation final : public Talk {
  public:
    Conversation(QWidget* parent, TalkHooks hooks)
        : page_(parent, {std::move(hooks.ask), std::move(hooks.press)}) {}
    QWidget* root() const override { return page_.root(); }
    void set_frame(const QRectF& frame) override { page_.set_frame(frame); }
    void render(const module::talk::Conversation& talk, const i18n::Tr& tr) override {
        page_.render(talk, tr);
    }
    void start_afresh() override { (void)page_.start_afresh(); }
    void focus() override { page_.focus_chat(); }

  private:
    ui::talk_page::TalkPage page_;
};

class BareWelcome final : public Welcome {
  public:
    explicit BareWelcome(QWidget* parent) : root_(new QWidget(parent)) {}
    QWidget* root() const override { return root_; }
    void set_frame(const QRectF& frame) override { root_->setGeometry(frame.toAlignedRect()); }
    bool key(QKeyEvent&) override { return false; }
    bool hide_help() override { return false; }
    void focus() override {}
    void render(const ui::welcome::screen::Screen&) override {}
    void rewind() override {}
    void set_handler(ui::welcome::ActHandler handler) override { handler_ = std::move(handler); }
    std::optional<ui::welcome::Stage> stage_on_screen() const override { return std::nullopt; }
    void set_live(bool) override {}

  private:
    QWidget* root_;
    ui::welcome::ActHandler handler_;
};

}  // namespace

std::unique_ptr<Settings> bare_settings(QWidget* parent) {
    return std::make_unique<BareSettings>(parent);
}

std::unique_ptr<Talk> talk_page(QWidget* parent, TalkHooks hooks) {
    return std::make_unique<Conversation>(parent, std::move(hooks));
}

std::unique_ptr<Welcome> bare_welcome(QWidget* parent) {
    return std::make_unique<BareWelcome>(parent);
}

}  // namespace quenlo::ui::detail::pages
