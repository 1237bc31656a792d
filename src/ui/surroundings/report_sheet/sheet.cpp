/*
 * Builds the report sheet's panel and keeps its card laid out. The constructor makes the views and
 * measures them once; lay_out() turns those measures into positions and arrange() applies them,
 * and fit() repeats just these two steps under a height limit. Showing the log and saving run on
 * the global thread pool through shared functions, and their results are queued back to the
 * application object's thread, where the button's words change. The close button and the panel
 * share one close action, which hides the panel and then tells the on_close callback.
 */
#include "ui/surroundings/report_sheet/sheet.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

#include "base/daytime.hpp"
#include "base/log.hpp"
#include "platform/file_manager.hpp"
#include "platform/open.hpp"
#include "ui/design/habitat.hpp"
#include "ui/design/views/button.hpp"
#include "ui/design/views/page_scroll.hpp"
#include "ui/design/views/paragraph.hpp"
#include "ui/design/views/pebble_view.hpp"
#include "ui/design/views/styles.hpp"
#include "ui/displays.hpp"
#include "ui/surroundings/report_sheet/save.hpp"
#include "ui/window/floating.hpp"
#include "ui/window/key_panel.hpp"
#include "ui/window/pasteboard.hpp"
#include "ui/window/x11.hpp"

namespace quenlo::ui::report_sheet {

namespace {

namespace views = design::views;
using design::palette::Token;
using views::button::ButtonKind;
using views::button::PebbleButton;
using views::paragraph::Paragraph;

constexpr double GAP = 8;
// Leaves 12 points on either side of the report inside its box, matching the x of 12 that
// arrange() gives it.
constexpr double REPORT_WIDTH = TEXT_WIDTH - 24;

// The saved word with its folder.
std::string fill_folder(std::string text, const std::string& folder) {
    // 8 is the length of "{folder}". Only the first one is filled in, and a text without it comes
    // back unchanged.
    if (const auto at = text.find("{folder}"); at != std::string::npos)
        text.replace(at, 8, folder);
    return text;
}

std::filesystem::path home_folder() {
    return std::filesystem::path(QFile::encodeName(QDir::homePath()).toStdString());
}

typography::TextStyle report_style() {
    typography::TextStyle s = views::styles::text(11, 16, 7);
    s.face = 2;
    return s;
}

// The card with a report box of that height.
Layout with_box(const Measured& m, double box_height) {
    Layout l;
    l.box_height = box_height;
    // The title stands 24 below the card's top, with 8 points between it and the intro. Each later
    // position adds the height of the view above and a gap.
    l.intro = m.title + 24 + 8;
    l.box = l.intro + m.intro + 12;
    l.none = l.box + l.box_height + 12;
    l.to = l.none + m.none + 4;
    l.buttons = l.to + m.to + 16;
    const auto count = static_cast<double>(m.buttons.size());
    double together = std::max(count - 1, 0.0) * GAP;
    for (double w : m.buttons) {
        together += w;
    }
    // Four buttons of 120 need 480 + 3 * 8 = 504 and share a row; four of 125 need 524, more than
    // 512, so each gets a row of its own.
    l.one_row = together <= TEXT_WIDTH;
    const double row =
        l.one_row ? m.button_height : count * m.button_height + std::max(count - 1, 0.0) * GAP;
    // Rounded up to a whole number, so that arrange() loses nothing when it casts the panel's
    // height to int.
    l.card_height = std::ceil(l.buttons + row + 24);
    return l;
}

}  // namespace

// With a report 400 high the box wants 424 and gets 300. If the card then comes to 620 and `most`
// is 560, the box gives up 60 and is laid out again at 240. Without a limit `over` is negative and
// the first layout stands.
Layout lay_out(const Measured& m, double most) {
    const Layout l = with_box(m, std::clamp(m.report + 24, BOX_MIN, BOX_MAX));
    // Past `most` the report's box gives up the room: the report scrolls in
    // it, and nothing else on the card can spare any.
    const double over = l.card_height - most;
    if (!(over > 0) || l.box_height <= BOX_LEAST)
        return l;
    // The floor wins over the limit: once the box is at BOX_LEAST the card may still be higher
    // than `most`.
    return with_box(m, std::max(l.box_height - std::ceil(over), BOX_LEAST));
}

std::expected<void, std::string> reveal(const std::filesystem::path& path) {
    std::error_code error;
    // A path that can't be examined counts as gone, and its folder is opened instead.
    if (std::filesystem::exists(path, error))
        return platform::file_manager::show({path});
    // A bare file name has no parent, and the root is its own parent; neither leaves a folder to
    // open.
    if (path.has_parent_path() && path.parent_path() != path)
        return platform::open::file(path.parent_path());
    return std::unexpected(std::string("no folder"));
}

Sheet::Sheet(Words words, std::string text, std::optional<std::filesystem::path> log)
    : saver_(std::make_shared<Saver>([folder = report_folder()](const std::string& report) {
          // The folder was chosen when the sheet was built, but the time is read at each save, so
          // a later press writes another file.
          return save_report(report, folder, daytime::now_secs());
      })) {
    // The close button and Escape hold the panel only weakly.
    auto shown = std::make_shared<QPointer<key_panel::KeyPanel>>();
    // The panel's constructor needs this action before the panel exists, so the action holds a
    // shared pointer that is filled in right afterwards. Sharing `closed_` likewise lets it see a
    // callback set later.
    const auto close = [shown, closed = closed_] {
        if (*shown) {
            (*shown)->hide();
            // Called through a copy, so a callback that sets another one with on_close() doesn't
            // destroy itself while it runs.
            if (const auto told = *closed)
                told();
        }
    };
    panel_ = std::make_unique<key_panel::KeyPanel>(close);
    *shown = panel_.get();
    floating::dress(*panel_, floating::Kind::Other);
    panel_->setWindowTitle(QString::fromStdString(words.title));

    // The height of 100 and the box's first sizes are provisional; arrange() sets the real ones
    // before the constructor ends.
    auto* card = views::pebble_view::Pebble::make(panel_.get(), {MARGIN, MARGIN, CARD_WIDTH, 100},
                                                  2, 2, Token::Paper, 4);
    card->set_label(QString::fromStdString(words.title));
    title_ = Paragraph::make(card, words.title, views::styles::heading(), Token::Ink, false);
    auto* intro = Paragraph::make(card, words.intro, views::styles::body(), Token::Ink, true);
    auto* none = Paragraph::make(card, words.none, views::styles::caption(), Token::InkSoft, true);
    auto* to = Paragraph::make(card, words.to, views::styles::caption(), Token::InkSoft, true);
    auto* box = views::pebble_view::Pebble::make(card, {0, 0, TEXT_WIDTH, BOX_MIN}, 1, 0,
                                                 Token::Surface, 0);
    auto* page = views::page_scroll::PageScroll::make(box, {0, 0, TEXT_WIDTH, BOX_MIN - 12});
    auto* report = Paragraph::make(page->document(), text, report_style(), Token::Ink, true);
    report->setAccessibleName(QString::fromStdString(words.text_label));
    copy_ = PebbleButton::make(card, ButtonKind::Primary, {words.copy, {}, {}});
    // Without a save word there is no such button and `save_` stays null, which the steps below
    // check.
    if (!words.save.empty())
        save_ = PebbleButton::make(card, ButtonKind::Secondary, {words.save, {}, {}});
    log_ = PebbleButton::make(card, ButtonKind::Secondary, {words.show_log, {}, {}});
    close_ = PebbleButton::make(card, ButtonKind::Secondary, {words.close, {}, {}});
    // This order is also the order on the card, and `Measured::buttons` must follow it, as
    // arrange() pairs the two by index.
    std::vector<PebbleButton*> buttons{copy_};
    if (save_ != nullptr)
        buttons.push_back(save_);
    buttons.push_back(log_);
    buttons.push_back(close_);

    Measured m;
    // Heights depend on the width the text wraps at, so each text is fitted to its final width
    // before anything is laid out. The report's is narrower than the others'.
    m.title = title_->fit(TEXT_WIDTH);
    m.intro = intro->fit(TEXT_WIDTH);
    m.report = report->fit(REPORT_WIDTH);
    m.none = none->fit(TEXT_WIDTH);
    m.to = to->fit(TEXT_WIDTH);
    for (const PebbleButton* button : buttons) {
        double room = button->size().width();
        // The save button keeps the room its later words need: it grows
        // into it without reaching the next button.
        if (button == save_)
            for (const std::string& later :
                 {fill_folder(words.saved, folder_name(report_folder(), home_folder())),
                  words.save_failed})
                room =
                    std::max(room, views::button::fitting_width_of(ButtonKind::Secondary, later));
        // This is the room reserved, not always the present width: a save button 90 wide whose
        // later words need 180 is entered as 180.
        m.buttons.push_back(room);
        m.button_height = std::max(m.button_height, button->size().height());
    }
    measured_ = m;
    views_ = {card, intro, none, to, box, page, report, buttons};
    // lay_out() needs the measures, and arrange() reads `measured_`, `views_` and `layout_`, so
    // all three are set before it is called.
    layout_ = lay_out(m);
    arrange();

    close_->set_action(close);
    copy_->set_action([button = QPointer<PebbleButton>(copy_), text, copied = words.copied] {
        // The word changes only when the copy succeeded; otherwise the button keeps its title.
        if (pasteboard::copy(text) && button) {
            button->set_content({copied, {}, {}});
        }
    });
    if (log) {
        log_->set_action([button = QPointer<PebbleButton>(log_), path = *log, revealer = revealer_,
                          shown = words.show_log, unshown = words.unshown] {
            // The file manager may take seconds to answer, and the bus is
            // asked whether it runs: never on the main thread.
            QThreadPool::globalInstance()->start([=] {
                const auto revealed = (*revealer)(path);
                if (!revealed)
                    log::warn("report: no file manager could show the log");
                // The button says it where it was pressed, until a press works.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [button, title = revealed ? shown : unshown] {
                        // By now the sheet may have gone and taken the button with it, which
                        // leaves the pointer null.
                        if (button)
                            button->set_content({title, {}, {}});
                    },
                    Qt::QueuedConnection);
            });
        });
    } else {
        // Without a log path there is nothing to show: the button keeps its place but can't be
        // pressed.
        log_->set_enabled(false);
    }
    if (save_ != nullptr) {
        save_->set_action([button = QPointer<PebbleButton>(save_), text, saver = saver_,
                           saved = words.saved, failed = words.save_failed] {
            // A file written through to the disk: never on the main thread.
            QThreadPool::globalInstance()->start([=] {
                const auto file = (*saver)(text);
                if (!file)
                    log::warn("report: the report was not saved: {}", file.error());
                // The folder named is that of the file actually written, so a replaced saver is
                // reported correctly too.
                const std::string title =
                    file ? fill_folder(saved, folder_name(file->parent_path(), home_folder()))
                         : failed;
                // Widgets may be touched only on the main thread, so the outcome is queued to the
                // application object. The tooltip gets the file's whole path, or the failure words
                // when there is no file.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [button, title, spoken = file ? file->string() : title] {
                        if (button) {
                            button->set_content({title, {}, {}});
                            const QRectF at = button->frame();
                            // The button widens to its new words but keeps its corner and height.
                            // The row needs no new layout, because the buttons after it were
                            // placed past the room reserved for these words.
                            button->set_frame(
                                {at.x(), at.y(), button->fitting_width(), at.height()});
                            button->setToolTip(QString::fromStdString(spoken));
                        }
                    },
                    Qt::QueuedConnection);
            });
        });
    }
}

void Sheet::arrange() {
    const Measured& m = measured_;
    const Views& v = views_;
    v.card->set_frame({MARGIN, MARGIN, CARD_WIDTH, layout_.card_height});
    views::place(title_, {INSET, 24}, title_->size());
    views::place(v.intro, {INSET, layout_.intro}, v.intro->size());
    views::place(v.box, {INSET, layout_.box}, {TEXT_WIDTH, layout_.box_height});
    views::place(v.none, {INSET, layout_.none}, v.none->size());
    views::place(v.to, {INSET, layout_.to}, v.to->size());
    // The box keeps 6 points free above and below the page: a box of 120 holds a page of 108.
    v.page->resize(static_cast<int>(TEXT_WIDTH), static_cast<int>(layout_.box_height - 12));
    views::place(v.page, {0, 6}, {});
    v.report->set_frame({12, 6, v.report->size().width(), v.report->size().height()});
    // The document is the report plus 6 points above and below it, so a report of 400 scrolls over
    // 412.
    v.page->finish(m.report + 12);
    if (layout_.one_row) {
        // In a row from the left, Close at the right end.
        double x = INSET;
        for (std::size_t i = 0; i < v.buttons.size(); ++i) {
            PebbleButton* button = v.buttons[i];
            // Close is placed from the right edge: 80 wide, it stands at 24 + 512 - 80 = 456,
            // whatever room the others leave.
            const double at = button == close_ ? INSET + TEXT_WIDTH - button->size().width() : x;
            views::place(button, {at, layout_.buttons}, button->size());
            // Steps by the reserved room, not by the button's present width, so the save button
            // can grow later.
            x += m.buttons[i] + GAP;
        }
    } else {
        double top = layout_.buttons;
        for (PebbleButton* button : v.buttons) {
            views::place(button, {INSET, top}, button->size());
            // The same step as in with_box(), whose card height counts on it; change both
            // together.
            top += m.button_height + GAP;
        }
    }
    panel_->resize(static_cast<int>(width()), static_cast<int>(height()));
}

void Sheet::fit(double most_height) {
    // The limit is for the whole panel, so both margins come off first: 600 leaves 568 for the
    // card. The layout starts again from the measures, not from the last box height, so a larger
    // limit lets a shrunken box grow back.
    layout_ = lay_out(measured_, most_height - 2 * MARGIN);
    arrange();
}

// Writes into the shared function instead of replacing the pointer, since the close action made in
// the constructor holds that same function. An empty one means nobody is told.
void Sheet::on_close(std::function<void()> closed) {
    *closed_ = std::move(closed);
}

// Defined here because destroying `panel_` needs the complete KeyPanel, which the header only
// declares.
Sheet::~Sheet() = default;

double Sheet::width() const {
    return CARD_WIDTH + 2 * MARGIN;
}

double Sheet::height() const {
    return layout_.card_height + 2 * MARGIN;
}

void Sheet::place(double x, double y) {
    // Converts the rectangle at its present size, so the height last set by fit() goes into it.
    panel_->move(displays::qt_geometry({x, y, width(), height()}).topLeft());
}

void Sheet::show() {
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    // A widget may have no native window before it is shown, so the handle is asked for after
    // show() and checked.
    if (QWindow* window = panel_->windowHandle()) {
        x11::raise(*window);
    }
}

}  // namespace quenlo::ui::report_sheet
