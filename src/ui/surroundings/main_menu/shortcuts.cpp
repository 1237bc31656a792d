#include "ui/surroundings/main_menu/shortcuts.hpp"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/surroundings/target/closure_target.hpp"
#include "ui/window/key_panel.hpp"

namespace quenlo::ui::main_menu {

namespace {

// The installed menu: its entries as actions, each firing its target, and
// the filter that hears the program's key presses.
class Installed final : public QObject {
  public:
    Installed(const i18n::Tr& tr, Actions given, QObject* parent)
        : QObject(parent), actions_(std::move(given)) {
        for (const Entry& e : entries()) {
            if (e.title.empty()) {
                continue;
            }
            const std::string_view title = tr.get(e.title);
            auto* action = new QAction(
                QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), this);
            if (const std::function<void()>* run = action_of(e.command)) {
                (new target::ClosureTarget(*run, action))->target(*action);
            }
            entries_.push_back({&e, action});
        }
        qApp->installEventFilter(this);
    }
    ~Installed() override { stop(); }
    // Hears no key press any more.
    void stop() {
        if (qApp != nullptr) {
            qApp->removeEventFilter(this);
        }
    }
    [[nodiscard]] std::vector<QString> titles() const {
        std::vector<QString> out;
        for (const auto& [entry, action] : entries_) {
            out.push_back(action->text());
        }
        return out;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || forwarding_ || !watched->isWidgetType()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const auto& [entry, action] : entries_) {
            if (entry->keys != pressed) {
                continue;
            }
            switch (entry->command) {
                case Command::Settings:
                case Command::NewTalk:
                case Command::Quit:
                case Command::Close:
                    action->trigger();
                    return true;
                case Command::Cancel:
                    if (!taken(watched, *key)) {
                        action->trigger();
                    }
                    return true;
                case Command::Undo:
                    if (!taken(watched, *key)) {
                        if (auto* panel = dynamic_cast<key_panel::KeyPanel*>(
                                static_cast<QWidget*>(watched)->window())) {
                            panel->undo();
                        }
                    }
                    return true;
                default:
                    return false;  // the focused text view's own
            }
        }
        return false;
    }

  private:
    // Whether the widget (or one of its parents) takes the key itself.
    bool taken(QObject* watched, const QKeyEvent& key) {
        std::unique_ptr<QKeyEvent> copy(key.clone());
        forwarding_ = true;
        QCoreApplication::sendEvent(watched, copy.get());
        forwarding_ = false;
        return copy->isAccepted();
    }
    const std::function<void()>* action_of(Command command) const {
        switch (command) {
            case Command::Settings:
                return &actions_.settings;
            case Command::NewTalk:
                return &actions_.new_talk;
            case Command::Quit:
                return &actions_.quit;
            case Command::Close:
                return &actions_.close;
            case Command::Cancel:
                return &actions_.cancel;
            default:
                return nullptr;
        }
    }

    Actions actions_;
    std::vector<std::pair<const Entry*, QAction*>> entries_;
    bool forwarding_ = false;
};

// The menu that hears the keys now (main thread): the newest one still held.
Installed*& current() {
    static thread_local Installed* menu = nullptr;
    return menu;
}

// What the installer hands out: dropping it takes its menu away. The menu
// itself goes a little later, as one of its actions may be running.
class Held final : public Menu {
  public:
    explicit Held(Installed* menu) : menu_(menu) {}
    ~Held() override {
        if (current() == menu_) {
            current() = nullptr;
        }
        if (menu_ != nullptr) {
            menu_->stop();
            menu_->deleteLater();
        }
    }

  private:
    QPointer<Installed> menu_;
};

}  // namespace

const std::vector<Entry>& entries() {
    using K = QKeySequence;
    static const std::vector<Entry> all = {
        {"core.menu.app", "core.menu.settings", K(Qt::CTRL | Qt::Key_Comma), Command::Settings},
        {"core.menu.app", "core.talk.new", K(Qt::CTRL | Qt::Key_N), Command::NewTalk},
        {"core.menu.app", "", K(), Command::Settings},
        {"core.menu.app", "core.menu.quit", K(Qt::CTRL | Qt::Key_Q), Command::Quit},
        {"core.menu.edit", "core.menu.undo", K(Qt::CTRL | Qt::Key_Z), Command::Undo},
        {"core.menu.edit", "core.menu.redo", K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Command::Redo},
        {"core.menu.edit", "", K(), Command::Settings},
        {"core.menu.edit", "core.menu.cut", K(Qt::CTRL | Qt::Key_X), Command::Cut},
        {"core.menu.edit", "core.menu.copy", K(Qt::CTRL | Qt::Key_C), Command::Copy},
        {"core.menu.edit", "core.menu.paste", K(Qt::CTRL | Qt::Key_V), Command::Paste},
        {"core.menu.edit", "core.menu.select_all", K(Qt::CTRL | Qt::Key_A), Command::SelectAll},
        {"core.menu.window", "core.menu.close", K(Qt::CTRL | Qt::Key_W), Command::Close},
        {"core.menu.window", "core.menu.cancel", K(Qt::Key_Escape), Command::Cancel},
    };
    return all;
}

std::unique_ptr<Menu> install(const i18n::Tr& tr, Actions actions) {
    // Owned by the application too, so that a menu nobody dropped still goes
    // with it rather than outliving it.
    auto* menu = new Installed(tr, std::move(actions), qApp);
    if (current() != nullptr) {
        current()->stop();  // the earlier menu hears no key once the new one is in place
    }
    current() = menu;
    return std::make_unique<Held>(menu);
}

std::vector<QString> titles() {
    return current() != nullptr ? current()->titles() : std::vector<QString>{};
}

}  // namespace quenlo::ui::main_menu
