// The welcome page as the program shows it: every step of a welcome with
// every step offered, its screen made by the app core's own builder from a
// plan, the modules' texts and a permission gate answering as on a desktop
// without a calendar service, in the jelly and the tiggy habitats (the light
// or dark set as the gallery runs); the greeting's hatching at a few
// instants, narrow pages, the key help (in French and narrow too), a welcome
// run again, a pasted name cut to fit, and texts in other scripts (typed
// into the name box too).

// clang-format off
// The modules' and the core's headers before Qt's: its keywords would spoil
// their fields.
#include "app/welcome/screen.hpp"
#include "app/welcome/strings.hpp"
#include "modules/all.hpp"
// clang-format on

#include <QWidget>
#include <algorithm>

#include "base/env.hpp"
#include "base/i18n/core.hpp"
#include "creature/kind.hpp"
#include "gallery.hpp"
#include "paste.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/views/text_box.hpp"
#include "ui/detail/welcome/art/pose.hpp"
#include "ui/detail/welcome/inner.hpp"

namespace quenlo::gallery {
namespace {

namespace habitat = ui::design::habitat;
namespace access = modules::access;
namespace plan = app::welcome::plan;
namespace screen = ui::welcome::screen;
using plan::Need;
using plan::Step;

constexpr QSize WIDE{860, 566};
constexpr QSize NARROW{520, 566};

// Calendars and reminders as without a calendar service; the clipboard granted.
class DesktopGate final : public access::Gate {
  public:
    access::Access access(access::Permission permission) override {
        return permission == access::Permission::Pasteboard ? access::Access::Granted
                                                            : access::Access::Unavailable;
    }
    void ask(access::Permission) override {}
    void open(access::Permission) override {}
};

struct Texts {
    i18n::Tr tr;
    app::welcome::Facts facts;
};

// The translator of every module and the welcome, and what the core would
// know of a first start with every kind offered.
Texts texts(i18n::Lang lang, std::string name) {
    static const std::vector<std::unique_ptr<module::Module>> modules =
        modules::all(env::fixed({}));
    std::vector<i18n::Strings> tables{i18n::core::STRINGS, app::welcome::STRINGS};
    for (const auto& held : modules) {
        tables.push_back(held->strings());
    }
    Texts out{i18n::Tr(lang, tables), {}};
    out.tr.name = std::move(name);
    for (const auto& held : modules) {
        out.facts.modules.emplace_back(std::string(held->id()), held->name(out.tr));
    }
    for (const creature::kind::Kind* kind : creature::kind::KINDS) {
        out.facts.kinds.push_back(module::ui::KindOption{kind->key,
                                                         std::string(out.tr.get(kind->name)),
                                                         std::string(out.tr.get(kind->character))});
    }
    out.facts.shortcut = "Ctrl+Alt+Space";
    out.facts.is_on = [](std::string_view id) { return id != "brain"; };
    return out;
}

// A welcome holding every step, the pocket's pick asking for every
// permission unless `pick` says otherwise, on its `step`.
app::welcome::Welcome welcome_on(Step step, bool again = false,
                                 std::optional<plan::Pick> pick = std::nullopt) {
    const plan::Offer offer{true, true, true, true, false};
    plan::Plan p = plan::Plan::make(again, {}, {}, offer);
    p.choose(pick.value_or(plan::Pick::chip(plan::Chip::Everything, true)));
    p.at = 0;
    if (const auto at = std::find(p.steps.begin(), p.steps.end(), step); at != p.steps.end()) {
        p.at = static_cast<std::size_t>(at - p.steps.begin());
    }
    app::welcome::Welcome w(std::move(p), std::make_unique<DesktopGate>(), false, {}, 7);
    for (const Need need : {Need::Calendars, Need::Reminders, Need::Clipboard}) {
        w.answered.emplace_back(need, w.gate->access(app::welcome::permission_of(need)));
    }
    w.login_wanted = true;
    w.brain_choice = 1;
    w.has_ollama = true;
    return w;
}

// The screen the core builds, in the habitat now current.
screen::Screen built(const app::welcome::Welcome& w, std::string_view kind, i18n::Lang lang,
                     std::string name = "Mochi") {
    Texts t = texts(lang, std::move(name));
    t.facts.kind_key = std::string(kind);
    t.facts.kind_chosen = static_cast<std::size_t>(
        std::find_if(creature::kind::KINDS.begin(), creature::kind::KINDS.end(),
                     [kind](const auto* k) { return k->key == kind; }) -
        creature::kind::KINDS.begin());
    return app::welcome::screen(w, t.tr, t.facts);
}

// The page in a habitat, kept until the stage goes; the screen is made
// once the habitat is current, and `then` runs on the page once it shows it.
void page_in(QWidget* stage, std::string_view key,
             const std::function<screen::Screen()>& make_screen,
             const std::function<void(ui::welcome::Inner&)>& then = {}) {
    const habitat::Habitat* before = &habitat::current();
    habitat::set_current(habitat::of(key));
    QObject::connect(stage, &QObject::destroyed, [before] { habitat::set_current(*before); });
    auto page = ui::welcome::Inner::make(stage, QRectF(QPointF(), QSizeF(stage->size())));
    // Kept while the stage lives.
    QObject::connect(stage, &QObject::destroyed, [page]() mutable { page.reset(); });
    page->root->show();
    page->render(make_screen());
    if (then) {
        then(*page);
    }
}

// A step in a habitat; the form of address is only offered in French.
State step_state(std::string_view key, Step step, QSize size = WIDE) {
    const i18n::Lang lang = step == Step::Address ? i18n::Lang::Fr : i18n::Lang::En;
    return {std::string(key) + "-" + std::string(plan::name_of(step)), size,
            [key, step, lang](QWidget* stage) {
                page_in(stage, key, [&] { return built(welcome_on(step), key, lang); });
            }};
}

std::vector<State> states() {
    std::vector<State> out;
    const std::vector<Step> every = welcome_on(Step::Hello).plan.steps;
    for (const std::string_view key : {"jelly", "vuvev"}) {
        for (const Step step : every) {
            out.push_back(step_state(key, step));
        }
    }
    out.push_back({"jelly-pocket-sidekick", WIDE, [](QWidget* stage) {
                       page_in(stage, "jelly", [] {
                           return built(welcome_on(Step::Pocket, false,
                                                   plan::Pick::chip(plan::Chip::Sidekick, true)),
                                        "jelly", i18n::Lang::En);
                       });
                   }});
    out.push_back({"jelly-hello-again", WIDE, [](QWidget* stage) {
                       page_in(stage, "jelly", [] {
                           return built(welcome_on(Step::Hello, true), "jelly", i18n::Lang::En);
                       });
                   }});
    for (const double t : {0.6, 1.4, 1.85, 2.1}) {
        out.push_back(
            {"hatching-" + std::to_string(static_cast<int>(t * 100)), WIDE, [t](QWidget* stage) {
                 page_in(
                     stage, "jelly",
                     [] { return built(welcome_on(Step::Hello), "jelly", i18n::Lang::En); },
                     [t](ui::welcome::Inner& in) {
                         in.art.finish_hatch();
                         in.art.place(in.art.scene, false);
                         in.art.apply(ui::welcome::hatch::pose(t));
                     });
             }});
    }
    State narrow_pocket = step_state("jelly", Step::Pocket, NARROW);
    narrow_pocket.name = "narrow-pocket";
    out.push_back(narrow_pocket);
    State narrow_kind = step_state("verazuv", Step::Kind, NARROW);
    narrow_kind.name = "narrow-kind";
    out.push_back(narrow_kind);
    out.push_back({"key-help", WIDE, [](QWidget* stage) {
                       page_in(
                           stage, "jelly",
                           [] { return built(welcome_on(Step::Colour), "jelly", i18n::Lang::En); },
                           [](ui::welcome::Inner& in) { in.toggle_help(); });
                   }});
    for (const auto& [name, lang, size] : {std::tuple{"key-help-fr", i18n::Lang::Fr, WIDE},
                                           std::tuple{"key-help-narrow", i18n::Lang::En, NARROW}}) {
        out.push_back({name, size, [lang](QWidget* stage) {
                           page_in(
                               stage, "jelly",
                               [lang] { return built(welcome_on(Step::Colour), "jelly", lang); },
                               [](ui::welcome::Inner& in) { in.toggle_help(); });
                       }});
    }
    out.push_back({"name-cut", WIDE, [](QWidget* stage) {
                       page_in(
                           stage, "jelly",
                           [] { return built(welcome_on(Step::Name), "jelly", i18n::Lang::En); },
                           [](ui::welcome::Inner& in) {
                               in.name_box->focus();
                               in.name_box->set_text("");
                               paste_into(*in.name_box->text_view(),
                                          repeated(QStringLiteral("Mochi "), 20));
                           });
                   }});
    for (const auto& [name, typed] : {std::pair{"name-typed-arabic", "مرحبا"},
                                      std::pair{"name-typed-emoji", "👩‍💻 🇫🇷 ❤️"},
                                      std::pair{"name-typed-cyrillic", "Привет, мир"}}) {
        out.push_back(
            {name, WIDE, [typed](QWidget* stage) {
                 page_in(
                     stage, "jelly",
                     [] { return built(welcome_on(Step::Name), "jelly", i18n::Lang::En); },
                     [typed](ui::welcome::Inner& in) {
                         in.name_box->focus();
                         in.name_box->set_text("");
                         paste_into(*in.name_box->text_view(), QString::fromUtf8(typed));
                     });
             }});
    }
    out.push_back({"scripts-hello", WIDE, [](QWidget* stage) {
                       page_in(stage, "zuvur", [] {
                           screen::Screen s =
                               built(welcome_on(Step::Hello), "zuvur", i18n::Lang::En, "もち 🐣");
                           s.page = screen::page::Hello{
                               "やあ、こんにちは！ 👋",
                               "مرحبا! Something just hatched on your desktop. Ελληνικά, 中文, "
                               "עברית 🥚✨",
                               std::get<screen::page::Hello>(s.page).skip_all};
                           return s;
                       });
                   }});
    out.push_back({"scripts-name", WIDE, [](QWidget* stage) {
                       page_in(stage, "zerov", [] {
                           return built(welcome_on(Step::Name), "zerov", i18n::Lang::En, "もち 🐣");
                       });
                   }});
    return out;
}

const Registration registration{"welcome-page", states()};

}  // namespace
}  // namespace quenlo::gallery
