// The detail window: its case in the current habitat on the settings and on
// the conversation, at night, dawn, day and dusk, and the opening's frames
// at a few instants (the picture the frames scale and turn about the point
// over the creature).

// clang-format off
// The modules' headers before Qt's: its keywords would spoil their fields.
#include "modules/all.hpp"
#include "ui/detail/shell.hpp"
#include "base/env.hpp"
#include "base/i18n/core.hpp"
#include "gallery.hpp"
#include "module/talk.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/opening.hpp"
// clang-format on

#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <memory>

namespace quenlo::gallery {
namespace {

using ui::design::sky::SkyPhase;
using ui::detail::Place;
using ui::detail::Shell;

// Keeps the shell alive as long as the page; made before the shell's
// content moves onto the stage, so that the shell goes first.
class ShellHolder : public QWidget {
  public:
    using QWidget::QWidget;
    // Every module, for the settings page (their sections outlive the shell).
    std::vector<std::unique_ptr<module::Module>> modules;
    std::unique_ptr<Shell> shell;
};

constexpr QSize WINDOW{1000, 800};

Shell& make(QWidget* stage, Place place, SkyPhase phase) {
    ui::design::palette::set_phase(phase);
    auto* holder = new ShellHolder(stage);
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    holder->shell = std::make_unique<Shell>(tr, ui::detail::Handlers{});
    Shell& shell = *holder->shell;
    const std::vector<Place> both{Place::Conversation, Place::Settings};
    shell.set_places(both, tr);
    shell.place_over({0, 0, 1440, 900}, 700, 60);
    shell.show_place(place);
    module::talk::Conversation talk;
    module::talk::Turn asked;
    asked.text = "How is my computer doing?";
    module::talk::Turn answer;
    answer.text = "All calm: the battery is at 82 % and the disk has room to spare.";
    answer.who = 1;
    talk.turns = {asked, answer};
    shell.render_talk(talk, tr);
    holder->modules = modules::all(env::fixed({}));
    std::vector<i18n::Strings> tables{i18n::core::STRINGS};
    for (const auto& held : holder->modules)
        tables.push_back(held->strings());
    i18n::Tr all(i18n::Lang::En, tables);
    all.name = "Olive";
    std::vector<ui::detail::Given> givens;
    for (const auto& held : holder->modules)
        givens.push_back({std::string(held->id()), held->settings(all), std::nullopt});
    shell.restring(all);
    shell.render_settings(std::move(givens), [](std::string_view, module::Input) {});
    shell.show_place(place);
    shell.scenery().freeze(phase, ui::design::palette::for_view(&shell.case_view()));
    shell.restyle();
    return shell;
}

void on_stage(QWidget* stage, Shell& shell) {
    QWidget& content = shell.stage();
    content.setParent(stage);
    content.move(0, 0);
    content.show();
}

// The window's picture as the opening shows it `frame` frames in.
void opening_at(QWidget* stage, std::size_t frame) {
    Shell& shell = make(stage, Place::Settings, SkyPhase::Day);
    const QImage picture = shell.content_picture();
    const auto& e = ui::design::habitat::current().emergence;
    const auto frames = ui::design::opening::opening(e);
    const auto pair = frames[std::min(frame, frames.size() - 1)];
    const double w = picture.width() / picture.devicePixelRatio();
    const double h = picture.height() / picture.devicePixelRatio();
    const auto anchor = shell.anchor();
    // The anchor in the picture's top-down space.
    const QPointF at(anchor.x, h - anchor.y);
    const double angle = ui::design::opening::angle_of(e, pair);
    QImage shown(picture.size(), QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(picture.devicePixelRatio());
    shown.fill(Qt::transparent);
    {
        QPainter p(&shown);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(at);
        // Counter-clockwise in y-up space is clockwise on a top-down canvas.
        p.rotate(-angle * 180 / 3.14159265358979);
        p.scale(pair.first, pair.second);
        p.translate(-at);
        p.drawImage(QRectF(0, 0, w, h), picture);
    }
    auto* label = new QLabel(stage);
    label->setPixmap(QPixmap::fromImage(shown));
    label->setGeometry(0, 0, static_cast<int>(w), static_cast<int>(h));
}

const Registration registration{
    "detail_window",
    {
        {"settings", WINDOW,
         [](QWidget* stage) { on_stage(stage, make(stage, Place::Settings, SkyPhase::Day)); }},
        {"talk", WINDOW,
         [](QWidget* stage) { on_stage(stage, make(stage, Place::Conversation, SkyPhase::Day)); }},
        {"night", WINDOW,
         [](QWidget* stage) { on_stage(stage, make(stage, Place::Settings, SkyPhase::Night)); }},
        {"dawn", WINDOW,
         [](QWidget* stage) { on_stage(stage, make(stage, Place::Settings, SkyPhase::Dawn)); }},
        {"dusk", WINDOW,
         [](QWidget* stage) { on_stage(stage, make(stage, Place::Settings, SkyPhase::Dusk)); }},
        {"opening-1", WINDOW, [](QWidget* stage) { opening_at(stage, 1); }},
        {"opening-6", WINDOW, [](QWidget* stage) { opening_at(stage, 6); }},
        {"opening-14", WINDOW, [](QWidget* stage) { opening_at(stage, 14); }},
        {"opening-30", WINDOW, [](QWidget* stage) { opening_at(stage, 30); }},
    }};

}  // namespace
}  // namespace quenlo::gallery
