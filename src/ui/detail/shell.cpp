/*
 * Builds the detail window and runs its opening, closing and change of habitat. The live content
 * sits in stage_; above it lift_ holds one picture of that content, which is animated in its place
 * while the window opens or closes. show and hide both go through play, whose completion either
 * brings the live stage back (go_live) or hides the panel and frees what it held. generation_ goes
 * up with each opening and closing, so a completion that comes late sees that it is outdated and
 * does nothing. Much of the rest hands calls on to the settings, talk and welcome pages.
 */
#include "ui/detail/shell.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/keyframes.hpp"
#include "ui/design/motion.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/detail/flow.hpp"
#include "ui/detail/settings/window_page.hpp"
#include "ui/detail/terrarium/band.hpp"
#include "ui/detail/terrarium/header.hpp"
#include "ui/detail/welcome/welcome_page.hpp"
#include "ui/layer/animation.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/layer/transaction.hpp"
#include "ui/window/first_frame.hpp"
#include "ui/window/floating.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/window/window_watch.hpp"

namespace quenlo::ui::detail {

namespace {

namespace views = design::views;
using design::opening::Frames;
using design::palette::Token;

constexpr double FADE = 0.12;
constexpr double HABITAT_FADE = 0.45;
constexpr int CLOCK_MS = 60'000;

// The visible frame of the screen that holds the point, else of the first
// screen, else a laptop's.
displays::Rect visible_at(double x, double y) {
    const auto screens = displays::current();
    for (const auto& d : screens) {
        // The upper bounds are exclusive, so a point on the edge shared by two adjoining screens
        // belongs to just one of them. Here y grows upwards: top() is the larger bound.
        if (x >= d.frame.x && x < d.frame.right() && y >= d.frame.y && y < d.frame.top()) {
            return d.visible;
        }
    }
    return screens.empty() ? displays::Rect{0, 0, 1440, 900} : screens.front().visible;
}

// Wraps a handler that may be empty, so the result can be called without a check; calling an empty
// std::function would throw.
std::function<void()> or_nothing(std::function<void()> f) {
    return [f = std::move(f)] {
        if (f) {
            f();
        }
    };
}

}  // namespace

Shell::Shell(const i18n::Tr& tr, Handlers handlers) : handlers_(std::move(handlers)) {
    panel_ = std::make_unique<key_panel::KeyPanel>(or_nothing(handlers_.cancel));
    panel_->resize(860, 620);
    floating::dress(*panel_, floating::Kind::Other);
    window_watch::WindowWatch::watch(*panel_, or_nothing(handlers_.key_changed));
    first_frame_ = std::make_unique<first_frame::FirstFrame>(panel_.get(), "detail window");

    stage_ = new QWidget(panel_.get());
    shadow_ = new layer::LayerHost(stage_);
    shadow_shape_ = layer::ShapeLayer::make();
    outline_ = layer::ShapeLayer::make();
    shadow_->root().add(shadow_shape_);
    shadow_->root().add(outline_);
    shadow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    case_ = new layer::LayerHost(stage_, layer::LayerHost::Orientation::flipped);
    scenery_ = scenery::terrarium(case_->root());

    plate_ = views::pebble_view::Pebble::make(case_, {18, 64, 824, 524}, 2, 0, Token::Paper, 3);
    plate_->spill_below_only = true;
    plate_->restyle();
    inner_ = new QWidget(plate_);
    nav_ = terrarium::nav::Nav::make(inner_, {0, 0, 216, 524});
    separator_ = new QWidget(inner_);
    separator_->setAutoFillBackground(true);
    header_ = std::make_unique<terrarium::header::Header>(inner_, QRectF(0, 14, 100, 28));
    pages_view_ = new QWidget(inner_);
    settings_ = pages::settings_page(pages_view_);
    talk_ = pages::talk_page(pages_view_, {handlers_.ask, handlers_.talk_press});
    welcome_ = welcome::welcome_page(pages_view_);
    band_ = std::make_unique<terrarium::band::Band>(case_, QRectF(18, 14, 824, 28),
                                                    or_nothing(handlers_.close));

    // Created after stage_ as a child of the same panel, so it stacks above it. It lets the mouse
    // through and stays hidden until there is a picture to show.
    lift_ = new layer::LayerHost(panel_.get());
    lift_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_ = layer::ImageLayer::make();
    lift_->root().add(picture_);
    lift_->hide();

    // Everything the window registers dies with its panel.
    design::palette::watch(panel_.get(), [this] { restyle(); });
    design::motion::on_change(panel_.get(), [this](bool) {
        if (visible() && !closing_) {
            scenery_->animate();
        }
    });
    nav_->set_pick([this](module::ui::Page page) {
        if (page != module::ui::Page::Talk) {
            show_place(place_of(page));
            return;
        }
        if (!held(Place::Conversation)) {
            return;
        }
        // Asked before show_place, which may move the focus. Someone who walks the navigation by
        // keyboard stays there; otherwise the focus goes to the conversation.
        const bool had = nav_->has_focus();
        show_place(Place::Conversation);
        if (!had) {
            talk_->focus();
        }
    });
    settings_->set_on_refresh([this] { refresh_nav(); });
    panel_->set_on_key(
        [this](QKeyEvent& event) { return current_ == Place::Welcome && welcome_->key(event); });

    // A first placement before any show, at the middle of the screen's lower edge: on the 1440 x
    // 900 fallback the anchor is (720, 0).
    const displays::Rect v = visible_at(0, 0);
    place_over(v, v.x + v.width / 2, v.y);
    layout();
    restring(tr);
}

// Defined here, where the headers of the types held by unique_ptr are included: deleting them
// needs their complete types.
Shell::~Shell() = default;

bool Shell::visible() const {
    return panel_->isVisible();
}

bool Shell::is_key() const {
    return panel_->isVisible() && panel_->isActiveWindow();
}

bool Shell::held(Place place) const {
    return std::ranges::find(places_, place) != places_.end();
}

QWidget& Shell::case_view() const {
    return *case_;
}

QWidget& Shell::plate() const {
    return *plate_;
}

std::optional<module::ui::Page> Shell::current_page() const {
    return settings_->selected();
}

std::optional<displays::Rect> Shell::case_on_screen() const {
    const QRect g = panel_->geometry();
    const QRect primary = QGuiApplication::primaryScreen() != nullptr
                              ? QGuiApplication::primaryScreen()->geometry()
                              : QRect();
    // The panel's geometry is converted to the upward-growing screen coordinates first; case_box_
    // is measured from the window's lower left corner, so its offset can then simply be added.
    const displays::Rect window = displays::from_qt(g.x(), g.y(), g.width(), g.height(), primary);
    return displays::Rect{window.x + case_box_.x, window.y + case_box_.y, case_box_.width,
                          case_box_.height};
}

displays::Rect Shell::content_on_screen() const {
    return case_on_screen().value_or(displays::Rect{});
}

// Reads lift_'s own hidden flag, not whether it is visible on screen, so the answer does not
// depend on the panel being shown. It is also true during the habitat's cross-fade.
bool Shell::playing() const {
    return !lift_->isHidden();
}

QImage Shell::content_picture() const {
    // Drawn on a clear image: outside the case the picture is see-through,
    // as the window is.
    const double dpr = stage_->devicePixelRatioF();
    // The image has device pixels but is painted in the stage's own units: a stage of 860 x 620 at
    // ratio 2 gives 1720 x 1240 pixels.
    QImage image(stage_->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    stage_->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

void Shell::show(Place place, double x, double y) {
    // A window on its way out counts as not open: showing it again starts a new opening, and the
    // new generation keeps the pending end of hide from hiding the panel.
    const bool opening = !visible() || closing_;
    if (opening) {
        first_frame_->arm();
    }
    show_place(place);
    place_over(visible_at(x, y), x, y);
    if (opening) {
        closing_ = false;
        const std::uint64_t n = ++generation_;
        // The stage is hidden while the picture plays, so the focus is only noted here and given
        // in go_live.
        focus_after_ = place;
        const auto live = [this, n] {
            if (generation_ == n && !closing_) {
                go_live();
            }
        };
        if (design::motion::reduced()) {
            // Under reduced motion the picture lies still and only its opacity moves, from 0 to 1.
            // play gets no completion here because fade carries it.
            views::skin::quietly([&] { picture_->set_opacity(0); });
            play({}, {});
            fade(1, live);
        } else {
            views::skin::quietly([&] { picture_->set_opacity(1); });
            play(design::opening::opening(design::habitat::current().emergence), live);
        }
        const auto palette = design::palette::for_view(case_);
        if (scenery_->catch_up(palette)) {
            band_->paint(design::palette::for_view(case_), scenery_->phase());
        }
        scenery_->animate();
        start_clock();
    }
    if (lowered_) {
        set_lowered(false);
    }
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    if (QWindow* window = panel_->windowHandle()) {
        x11::raise(*window);
        // Forgets the region sent last. Otherwise apply_input would find the same boxes and return
        // without telling the window, which may have had no handle when they were stored.
        input_.clear();
    }
    apply_input();
    // With the window already open no go_live follows, so the focus is given at once.
    if (!opening) {
        if (place == Place::Welcome) {
            welcome_->focus();
        } else if (place == Place::Conversation) {
            talk_->focus();
        }
    }
}

void Shell::go_live() {
    lift_->hide();
    release_picture();
    stage_->show();
    // Taken and cleared in one step, so the wish is used once. Only the welcome and conversation
    // places ask for the focus; the others leave it where it is.
    const std::optional<Place> asked = std::exchange(focus_after_, std::nullopt);
    if (asked == Place::Welcome) {
        welcome_->focus();
    } else if (asked == Place::Conversation) {
        talk_->focus();
    }
}

void Shell::hide() {
    if (!visible() || closing_) {
        return;
    }
    // What a text box holds is committed, also when its keys came without
    // the focus (no focus-out would commit it).
    settings_->end_edit();
    if (QWidget* focused = panel_->focusWidget()) {
        focused->clearFocus();
    }
    // From here on a completion left over from an opening no longer matches and cannot bring the
    // live stage back.
    const std::uint64_t n = ++generation_;
    closing_ = true;
    focus_after_.reset();
    apply_input();  // nothing takes the pointer while it goes
    const auto done = [this, n] {
        if (generation_ != n) {
            return;  // a show or hide came since
        }
        panel_->hide();
        closing_ = false;
        if (clock_ != nullptr) {
            clock_->stop();
            delete clock_;
            clock_ = nullptr;
        }
        scenery_->stop();
        // Puts the picture back to its resting state, unturned and opaque, since the closing left
        // it transformed or faded out.
        views::skin::quietly([&] {
            picture_->remove_all_animations();
            picture_->set_transform(layer::Transform3D::identity());
            picture_->set_opacity(1);
        });
        lift_->hide();
        release_picture();
        stage_->show();
        // The pictures its views keep (the scenery's, the cards' shadows)
        // are drawn again at the next showing; hidden, they go.
        // (Layer hosts declare no meta-object of their own: found by type.)
        for (QWidget* widget : panel_->findChildren<QWidget*>()) {
            if (auto* host = dynamic_cast<layer::LayerHost*>(widget)) {
                host->root().forget_pictures();
            }
        }
        panel_->give_back_drawing_surface();
    };
    if (design::motion::reduced()) {
        play({}, {});
        fade(0, done);
    } else {
        play(design::opening::closing(design::habitat::current().emergence), done);
    }
}

// Draws the stage into picture_ and plays the frames on that. An empty list leaves the picture
// still, which is how reduced motion uses it; a fade then follows.
void Shell::play(const Frames& frames, std::function<void()> done) {
    const QSize size = panel_->size();
    QImage image = content_picture();
    picture_->remove_all_animations();
    const double w = size.width();
    const double h = size.height();
    // The anchor as an offset from the window's centre: in a window of 860 x 620 an anchor at
    // (430, 0) gives (0, -310).
    const design::opening::Point d{anchor_.x - w / 2, anchor_.y - h / 2};
    const auto& e = design::habitat::current().emergence;
    std::vector<layer::Transform3D> transforms;
    transforms.reserve(frames.size());
    for (const auto& pair : frames) {
        transforms.push_back(
            design::opening::transform_of(pair, design::opening::angle_of(e, pair), d));
    }
    {
        layer::Transaction transaction;
        layer::Transaction::set_disable_actions(true);
        picture_->set_bounds({0, 0, w, h});
        picture_->set_position({w / 2, h / 2});
        picture_->set_contents(image);
        if (done) {
            layer::Transaction::set_completion(std::move(done));
        }
        // Besides having nothing to play, an empty list must not reach the duration below: size()
        // - 1 would wrap round to a huge number. Otherwise 25 frames have 24 gaps and last 24 /
        // RATE seconds.
        if (transforms.empty()) {
            picture_->set_transform(layer::Transform3D::identity());
        } else {
            design::keyframes::play_transforms(
                *picture_, "transform", transforms, false,
                static_cast<double>(transforms.size() - 1) / design::opening::RATE);
        }
    }
    lift_->setGeometry(0, 0, size.width(), size.height());
    // The picture is up before the stage goes, and it was drawn above while the stage's content
    // was still in place.
    lift_->show();
    lift_->raise();
    stage_->hide();
}

void Shell::release_picture() {
    // A whole window's pixels (3 MB at 988 x 799) held for nothing once the
    // live content shows.
    views::skin::quietly([&] { picture_->set_contents(QImage()); });
}

void Shell::fade(double to, std::function<void()> done) {
    layer::Transaction transaction;
    layer::Transaction::set_disable_actions(true);
    if (done) {
        layer::Transaction::set_completion(std::move(done));
    }
    // Starts from the opacity the picture has on screen at this moment, or from 1 if there is no
    // number to read. The layer's own value is set to `to` as well, so it holds after the
    // animation.
    const double from = layer::number(picture_->presentation_value("opacity")).value_or(1.0);
    picture_->add_animation(layer::BasicAnimation::make("opacity", from, to, FADE), "fade");
    picture_->set_opacity(to);
}

void Shell::start_clock() {
    // One clock at a time: when a closing window is shown again, its clock is still running, since
    // only the end of hide deletes it.
    if (clock_ != nullptr) {
        return;
    }
    // The sky follows the clock while the window is open; a coarse timer
    // lets the system gather its wake-ups.
    clock_ = new QTimer(panel_.get());
    clock_->setInterval(CLOCK_MS);
    clock_->setTimerType(Qt::VeryCoarseTimer);
    QObject::connect(clock_, &QTimer::timeout, panel_.get(), [this] { follow_clock(); });
    clock_->start();
}

void Shell::follow_clock() {
    // The band takes its look from the scenery's phase, so it is painted again only when the
    // scenery reports a change.
    if (scenery_->follow_clock(design::palette::for_view(case_))) {
        band_->paint(design::palette::for_view(case_), scenery_->phase());
    }
}

// True means something was closed or left. In the settings one press does one thing: it closes an
// open sheet, and only without one does it go back a step. The conversation takes nothing here.
bool Shell::escape() {
    switch (current_) {
        case Place::Conversation:
            return false;
        case Place::Welcome:
            return welcome_->hide_help();
        default:
            break;
    }
    return settings_->close_sheet() || settings_->go_back();
}

void Shell::apply_input() {
    std::vector<x11::Box> boxes;
    if (!closing_) {
        // case_box_ counts y upwards from the window's bottom, the input region downwards from its
        // top. In a panel 700 high, a box at y 40 and 600 high starts 60 from the top.
        const double top = panel_->height() - case_box_.y - case_box_.height;
        boxes.push_back({static_cast<int>(std::floor(case_box_.x)),
                         static_cast<int>(std::floor(top)),
                         static_cast<int>(std::ceil(case_box_.width)),
                         static_cast<int>(std::ceil(case_box_.height))});
    }
    // Sends the region only when it changed, as follow_pointer may call this often. While closing
    // the list is empty, so no part of the window takes the pointer.
    if (boxes == input_) {
        return;
    }
    input_ = std::move(boxes);
    if (QWindow* window = panel_->windowHandle()) {
        x11::set_input_region(*window, input_);
    }
}

void Shell::follow_pointer() {
    if (visible()) {
        apply_input();
    }
}

// The same places in the same order change nothing, not even the texts. Otherwise places_ must be
// set first: the current place is chosen from it, and texts, layout and navigation follow.
void Shell::set_places(std::span<const Place> places, const i18n::Tr& tr) {
    if (std::ranges::equal(places, places_)) {
        return;
    }
    places_.assign(places.begin(), places.end());
    current_ = flow::kept_place(places_, current_);
    restring(tr);
    layout();
    refresh_nav();
}

void Shell::take_habitat(bool animate) {
    // While an opening or closing plays, picture_ is in use, so the new look then comes without a
    // cross-fade.
    if (animate && visible() && !closing_ && !playing()) {
        // The old look, as a picture over the new one, fades away.
        const QSize size = panel_->size();
        {
            layer::Transaction transaction;
            layer::Transaction::set_disable_actions(true);
            picture_->remove_all_animations();
            picture_->set_bounds(
                {0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())});
            picture_->set_position({size.width() / 2.0, size.height() / 2.0});
            picture_->set_transform(layer::Transform3D::identity());
            // Must be drawn before scenery_->take_habitat() below, or the picture would already
            // show the new look. Unlike in play, the stage stays shown, so the new look appears
            // under the fading picture.
            picture_->set_contents(content_picture());
            // The fade belongs to the generation it started in. If hide or show begins another one
            // meanwhile, the picture is theirs and this end must not remove it.
            layer::Transaction::set_completion([this, n = generation_] {
                if (generation_ == n && !closing_) {
                    lift_->hide();
                    release_picture();
                }
            });
            picture_->add_animation(layer::BasicAnimation::make("opacity", 1.0, 0.0, HABITAT_FADE),
                                    "habitat");
            picture_->set_opacity(1);
        }
        lift_->setGeometry(0, 0, size.width(), size.height());
        lift_->show();
        lift_->raise();
    }
    scenery_->take_habitat();
    shape_case();
    layout();
    restyle();
    // What the navigation has built still carries the old look, so it is dropped before show
    // builds it again.
    nav_->forget_built();
    nav_->show();
}

void Shell::set_lowered(bool lowered) {
    // Kept even when there is no window handle yet. show reads it and raises a lowered window back
    // above the others.
    lowered_ = lowered;
    if (QWindow* window = panel_->windowHandle()) {
        x11::set_above(*window, !lowered);
    }
}

bool Shell::is_editing() const {
    return settings_->is_editing();
}
bool Shell::pocket_pane_open() const {
    return settings_->pocket_pane_open();
}
void Shell::select_module(std::string_view id) {
    settings_->select_module(id);
}
bool Shell::is_listening() const {
    return settings_->is_listening();
}
void Shell::stop_listening() {
    settings_->stop_listening();
}
void Shell::render_settings(std::vector<Given> givens, InputPoster poster) {
    settings_->render(std::move(givens), std::move(poster));
}
// At quit: a settings box's text goes to its module now, as leaving the
// box would; that leaving waits for the event loop, which a quit no longer
// runs.
void Shell::commit_typing() {
    settings_->end_edit();
}
// Both arguments are moved on through the settings page to the pocket pane, so the shell keeps no
// copy of the editor's data or hooks.
void Shell::render_pocket_editor(ui::pocket::edit::EditorData data,
                                 ui::pocket::edit::EditorHooks hooks) {
    settings_->render_pocket_editor(std::move(data), std::move(hooks));
}
void Shell::render_talk(const module::talk::Conversation& talk, const i18n::Tr& tr) {
    talk_->render(talk, tr);
}
void Shell::start_afresh() {
    talk_->start_afresh();
}
void Shell::mark_waiting(module::ui::Page page) {
    nav_->waiting.insert(page);
    nav_->show();
}

}  // namespace quenlo::ui::detail
