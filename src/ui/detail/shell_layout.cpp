// The detail window's layout, looks and navigation: placing the case over a
// point, laying its insides out for its size, showing a place, restyling,
// and the navigation's groups.

// clang-format off
// The window's header first: the pocket's headers it holds come before Qt's keywords.
#include "ui/detail/shell.hpp"
// clang-format on

#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/design/habitat.hpp"
#include "ui/design/palette.hpp"
#include "ui/design/pebble_outline.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/side_entry.hpp"
#include "ui/design/views/skin.hpp"
#include "ui/detail/covered.hpp"
#include "ui/detail/flow.hpp"
#include "ui/detail/terrarium/band.hpp"
#include "ui/detail/terrarium/header.hpp"
#include "ui/layer/image_layer.hpp"
#include "ui/layer/layer_host.hpp"
#include "ui/layer/shape_layer.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/window/tab_order.hpp"

namespace quenlo::ui::detail {

namespace {

namespace views = design::views;
using design::palette::Token;

// The radii for a layer whose y grows downward: the top corners' radii go
// to the bottom and back.
design::pebble::Radii mirrored(const design::pebble::Radii& r) {
    design::pebble::Radii out = r;
    const auto& a = r.radii;
    out.radii = {a[6], a[7], a[4], a[5], a[2], a[3], a[0], a[1]};
    return out;
}

QRectF rect(const geometry::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Clips a top-down layer to the pebble outline of its bounds: a plain
// rounded rectangle by its corner radius, any other outline by a mask.
void clip_case(layer::Layer& layer, const QRectF& bounds, const design::pebble::Radii& radii) {
    const auto& r = radii.radii;
    const bool plain =
        radii.shape == 0 && std::ranges::all_of(r, [&](double v) { return v == r[0]; });
    if (plain) {
        layer.set_mask(nullptr);
        layer.set_corner_radius(r[0]);
        layer.set_masks_to_bounds(true);
        return;
    }
    layer.set_corner_radius(0);
    layer.set_masks_to_bounds(false);
    auto mask = layer::ShapeLayer::make();
    mask->set_frame(bounds);
    mask->set_path(design::pebble::path(QRectF(QPointF(0, 0), bounds.size()), mirrored(radii)));
    mask->set_fill(Qt::black);
    layer.set_mask(mask);
}

}  // namespace

void Shell::place_over(const displays::Rect& visible, double a, double b) {
    const auto& e = design::habitat::current().emergence;
    const geometry::Box c =
        geometry::place_case({visible.x, visible.y, visible.width, visible.height}, a, b, e.lift);
    const design::opening::Around around = design::opening::around(c, e, a, b);
    const bool resized = c.width != case_box_.width || c.height != case_box_.height;
    const auto& w = around.window;
    const QRect frame = displays::qt_geometry({w.x, w.y, w.width, w.height});
    // The window manager is told the one size the case needs, as its least
    // and its most: a window manager that resized it would crop the case.
    panel_->setFixedSize(frame.size());
    panel_->setGeometry(frame);
    const QRect all(0, 0, static_cast<int>(w.width), static_cast<int>(w.height));
    stage_->setGeometry(all);
    shadow_->setGeometry(all);
    lift_->setGeometry(all);
    anchor_ = around.anchor;
    case_box_ = around.case_box;
    const double top = w.height - case_box_.y - case_box_.height;
    case_->setGeometry(QRectF(case_box_.x, top, case_box_.width, case_box_.height).toAlignedRect());
    shape_case();
    views::skin::quietly([&] { picture_->set_transform(layer::Transform3D::identity()); });
    if (resized) {
        layout();
    } else {
        // The screens' pixel ratios may have changed since the last layout.
        cover_case();
    }
}

void Shell::shape_case() {
    const auto& forms = design::habitat::current().forms;
    const QRectF bounds(0, 0, case_box_.width, case_box_.height);
    // The shadow view is y up, like the window.
    const QRectF in_window(case_box_.x, case_box_.y, case_box_.width, case_box_.height);
    views::skin::quietly([&] {
        clip_case(case_->root(), bounds, forms.case_radii);
        const double depth = forms.cast_depths[4];
        outline_->set_path(design::pebble::path(in_window.translated(0, -depth), forms.case_radii));
        layer::Layer::Shadow shadow;
        shadow.opacity = 0.4;
        shadow.radius = 20;
        shadow.offset = {0, -18};
        shadow.path = design::pebble::path(in_window, forms.case_radii);
        shadow.color = design::palette::for_view(case_).color(Token::Cast);
        shadow_shape_->set_shadow(shadow);
    });
    // The case's scenery fills its outline: the shadow and rim beneath
    // never show there, so a repaint inside the case draws none of them.
    const QPainterPath outline =
        design::pebble::path(QRectF(QPointF(0, 0), case_->size()), mirrored(forms.case_radii));
    const QRegion covered_in_window =
        covered::inside(outline, covered::whole_pixel_ratios()).translated(case_->pos());
    shadow_->set_covered(covered_in_window);
    // Nor does Qt hand the shadow view a repaint there: a mote's repaint in
    // the case then leaves it out.
    shadow_->setMask(QRegion(shadow_->rect()) - covered_in_window);
}

QPainterPath Shell::plate_outline() const {
    return design::pebble::path(QRectF(0, 0, insides_.plate.width, insides_.plate.height),
                                mirrored(plate_->radii()));
}

void Shell::cover_case() {
    // The plate's paper hides the scenery behind it: motes rising there,
    // and their repaints' margins, repaint neither the case nor the plate.
    case_->set_covered(covered::inside(plate_outline(), covered::whole_pixel_ratios())
                           .translated(QPointF(insides_.plate.x, insides_.plate.y).toPoint()));
}

void Shell::layout() {
    ++layouts_;
    const auto& forms = design::habitat::current().forms;
    geometry::Facts facts;
    facts.width = case_box_.width;
    facts.height = case_box_.height;
    facts.nav = flow::nav_shows(places_, current_);
    facts.talk = current_ == Place::Conversation;
    facts.ground_height = forms.ground.numbers[5];
    facts.ground_rise = forms.ground.numbers[4];
    insides_ = geometry::lay_out(facts);
    nav_shown_ = facts.nav;
    scenery_->layout(case_box_.width, case_box_.height, insides_.ground_line);

    plate_->set_frame(rect(insides_.plate));
    const QRect inner(views::View::child_origin(), QSize(static_cast<int>(insides_.plate.width),
                                                         static_cast<int>(insides_.plate.height)));
    inner_->setGeometry(inner);
    // The plate's outline clips what scrolls under its corners, clear of
    // the paper's antialiased edge: the tufts swaying behind the edge,
    // covered by the paper there, repaint none of the page's views.
    inner_->setMask(covered::clear_of_edge(plate_outline(), covered::whole_pixel_ratios()));
    cover_case();

    nav_->scroll().setGeometry(QRectF(0, 0, insides_.nav_width, insides_.plate.height).toRect());
    nav_->scroll().setVisible(nav_shown_);
    separator_->setGeometry(rect(insides_.separator).toRect());
    separator_->setVisible(nav_shown_);
    nav_->layout();
    header_->set_frame(rect(insides_.header));
    pages_view_->setGeometry(rect(insides_.pages).toRect());
    const QRectF page(0, 0, insides_.pages.width, insides_.pages.height);
    settings_->set_frame(QRectF(0, 0, std::max(page.width(), 1.0), page.height()));
    talk_->set_frame(page);
    welcome_->set_frame(page);
    band_->set_frame(rect(insides_.band));
    band_->view().raise();
}

void Shell::show_place(Place place) {
    const flow::Resolved r = flow::resolve(place);
    if (r.select) {
        settings_->select(*r.select);
    }
    current_ = r.current;
    const auto palette = design::palette::for_view(case_);
    const bool talk = current_ == Place::Conversation;
    if (talk) {
        nav_->waiting.erase(module::ui::Page::Talk);
        header_->show(talk_title_, std::nullopt, palette);
    } else {
        header_->show({}, std::nullopt, palette);
    }
    header_->view().setVisible(talk);
    band_->set_name(band_name_);
    band_->paint(palette, scenery_->phase());

    // The keyboard leaves a page that goes.
    if (QWidget* focused = panel_->focusWidget()) {
        const std::array<std::pair<QWidget*, Place>, 3> roots{
            std::pair{settings_->root(), Place::Settings},
            std::pair{talk_->root(), Place::Conversation},
            std::pair{welcome_->root(), Place::Welcome}};
        for (const auto& [root, at] : roots) {
            if (at != current_ && root->isAncestorOf(focused)) {
                focused->clearFocus();
                break;
            }
        }
    }
    settings_->root()->setVisible(current_ == Place::Settings);
    talk_->root()->setVisible(talk);
    welcome_->root()->setVisible(current_ == Place::Welcome);
    const bool nav = flow::nav_shows(places_, current_);
    if (talk != header_shown_ || nav != nav_shown_) {
        header_shown_ = talk;
        layout();
    }
    refresh_nav();
}

void Shell::refresh_nav() {
    std::vector<terrarium::nav::Titled> groups;
    if (held(Place::Conversation)) {
        groups.push_back({{module::ui::Page::Talk}, 0, talk_title_, {talk_title_}});
    }
    for (auto& item : settings_->nav_items()) {
        groups.push_back(std::move(item));
    }
    nav_->set_groups(std::move(groups));
    if (current_ == Place::Conversation) {
        nav_->selected = module::ui::Page::Talk;
    } else if (const auto page = settings_->selected()) {
        nav_->selected = page;
    }
    nav_->show();
    order_tabs();
}

// On the settings, Tab reads the window in one order however its views were
// made: the close button over the page, the page top down, then the
// sidebar's entries.
void Shell::order_tabs() {
    if (current_ != Place::Settings) {
        return;
    }
    std::vector<QWidget*> stops{&band_->button()};
    for (QWidget* stop : settings_->tab_stops()) {
        stops.push_back(stop);
    }
    for (const auto& [line, entry] : nav_->entries()) {
        stops.push_back(entry);
    }
    const bool same = std::ranges::equal(
        stops, tab_stops_, [](QWidget* a, const QPointer<QWidget>& b) { return a == b.data(); });
    if (same) {
        return;
    }
    tab_order::chain(stops);
    tab_stops_.assign(stops.begin(), stops.end());
}

void Shell::restring(const i18n::Tr& tr) {
    band_name_ = tr.name;
    band_->set_spoken(std::string(tr.get("core.detail.close")));
    const std::string_view sections = tr.get("core.detail.nav");
    nav_->scroll().document()->setAccessibleName(
        QString::fromUtf8(sections.data(), static_cast<qsizetype>(sections.size())));
    nav_->set_waiting_words(std::string(tr.get("core.detail.nav_waiting")));
    talk_title_ = std::string(tr.get("core.group.talk"));
    settings_->restring(tr);
    show_place(current_);
    restyle();
}

void Shell::restyle() {
    const auto palette = design::palette::for_view(case_);
    scenery_->paint(palette);
    band_->paint(palette, scenery_->phase());
    header_->paint(palette);
    QPalette colours = separator_->palette();
    colours.setColor(QPalette::Window, palette.color(Token::Surface));
    separator_->setPalette(colours);
    views::skin::quietly([&] { outline_->set_fill(palette.color(Token::Cast)); });
    shape_case();
    stage_->update();
}

}  // namespace quenlo::ui::detail
