/*
 * Keeps the shelf's entries and what the creature holds of them, and turns drops, presses and the
 * worker's answers into changes of both. File work is posted to the worker as jobs; poll drains
 * the results into take_result, which updates the entries, saves the list and tells the host what
 * to redraw. A drop becomes a Batch with pending entries, and finish speaks for it once its last
 * copy is answered. Entries are found by number, since an answer may come after the list has
 * changed. start must run first, and nothing is caught until the saved list is loaded.
 */
#include "modules/shelf/shelf.hpp"

#include <algorithm>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/outside_text.hpp"
#include "base/paths.hpp"
#include "base/safe_boot.hpp"
#include "module/saved.hpp"
#include "modules/shelf/take.hpp"
#include "modules/shelf/worker.hpp"

namespace quenlo::modules::shelf {

namespace {

namespace fs = std::filesystem;

// The most bytes of a kept text put on the clipboard.
constexpr std::size_t max_copied_text = 4u << 20;

// The kind a pending tile shows until the copy says what it is.
Kind kind_guess(const module::carry::Thing& thing) {
    if (std::holds_alternative<module::carry::Link>(thing))
        return Kind::Link;
    if (std::holds_alternative<module::carry::Text>(thing))
        return Kind::Text;
    if (const auto* file = std::get_if<module::carry::File>(&thing)) {
        // The overload with an error code does not throw; a path that cannot be looked at is shown
        // as a file until the copy's result replaces the guess.
        std::error_code error;
        if (fs::is_directory(fs::path(file->path), error))
            return Kind::Folder;
    }
    return Kind::File;
}

// The words of a drop that could not be kept, by why.
std::string_view missed_key(Miss why) {
    switch (why) {
        case Miss::Gone:
            return "shelf.missed";
        case Miss::Room:
            return "shelf.missed_room";
        case Miss::Unreadable:
            return "shelf.missed_unreadable";
        case Miss::Special:
            return "shelf.missed_special";
        case Miss::Other:
        // A cancelled copy does not get this far, as take_result removes its tile without a word;
        // the case is here to keep the switch complete.
        case Miss::Cancelled:
            break;
    }
    return "shelf.missed_other";
}

// What the creature window refused of a drop, in the words of a missed
// copy where there are such: the key of its remark, and the miss it is.
std::optional<Miss> miss_of(module::carry::Unkept::Why why) {
    using Why = module::carry::Unkept::Why;
    switch (why) {
        case Why::Gone:
            return Miss::Gone;
        case Why::Unreadable:
            return Miss::Unreadable;
        case Why::Special:
            return Miss::Special;
        case Why::Room:
            return Miss::Room;
        case Why::Unwritten:
        case Why::Empty:
            break;
    }
    // These two have no matching miss, so caught falls back on unkept_key for their words.
    return std::nullopt;
}

// The words of a refused thing that names no file (a text, a direct save).
std::string_view unkept_key(module::carry::Unkept::Why why) {
    using Why = module::carry::Unkept::Why;
    switch (why) {
        case Why::Unwritten:
            return "shelf.unkept_picture";
        case Why::Room:
            return "shelf.unkept_room";
        case Why::Empty:
        case Why::Gone:
        case Why::Unreadable:
        case Why::Special:
            break;
    }
    return "shelf.unkept_empty";
}

// Says a reply to what the user just did (a drop, a press): it waits for
// the bubble as long as a lasting remark may, and is not held back as the
// creature's own chatter is (never on the first day, once an hour at most).
void say(module::Host& host, std::string text) {
    host.remark(module::ui::Remark{std::move(text), false, true});
}

template <class T>
bool pressed(const module::Input& input) {
    return std::holds_alternative<T>(input.value);
}

}  // namespace

// Only stores what it is given. Without a folder, start looks for one in the support folder; a
// given folder is used as it is.
Shelf::Shelf(std::optional<fs::path> folder, Hands hands)
    : folder_(std::move(folder)), hands_(std::move(hands)) {}

Shelf::~Shelf() = default;

std::string Shelf::name(const i18n::Tr& tr) const {
    return std::string(tr.get("shelf.title"));
}

void Shelf::start(module::Host& host) {
    // Read before the folder is looked for, so the switches show their saved state even when there
    // is no shelf folder.
    prefs_ = module::read_settings<ShelfPrefs>(host);
    if (!folder_) {
        if (const auto support = paths::support_dir())
            folder_ = *support / folder_name;
    }
    if (!folder_) {
        host.problem(std::string(host.tr().get("shelf.no_folder")));
        return;
    }
    // The list lies beside the folder, not in it, so it is never among the shelf's copies.
    list_ = folder_->parent_path() / list_name;
    // The worker gets a copy of its own, because put_files, put_text, now and watch are still
    // called through hands_ here.
    Hands hands = hands_;
    // Safe boot reads no pictures: a picture that crashes its reader stays unread.
    if (safe_boot::enabled())
        hands.thumbnail = nullptr;
    worker_ = std::make_unique<work::Worker>(*folder_, *list_, std::move(hands));
    // The list arrives later as a Loaded result. Until then loaded_ is false and catcher refuses
    // drops, since taking in the list clears entries_ and would wipe a pending tile.
    worker_->post(work::Load{});
}

void Shelf::poll(module::Host& host, module::Instant now) {
    (void)now;
    if (worker_) {
        worker_->drain([&](work::Result result) { take_result(std::move(result), host); });
    }
    const bool open = host.panel_open();
    // The exchange lowers the flag as it reads it, so several changes of the folder between two
    // polls lead to one check.
    if ((open && !panel_was_open_) || std::exchange(*folder_changed_, false))
        check_files();
    panel_was_open_ = open;
    // This runs after the drain, so a thing that arrives while the panel is open is marked as seen
    // in the same poll. The host is told only if a mark was really cleared, not at each poll.
    if (open) {
        bool seen = false;
        for (Entry& e : entries_) {
            seen = seen || e.unseen;
            e.unseen = false;
        }
        if (seen)
            host.changed(module::Part::Cards);
    }
}

void Shelf::take_result(work::Result result, module::Host& host) {
    const i18n::Tr& tr = host.tr();
    if (auto* loaded = std::get_if<work::Loaded>(&result)) {
        if (loaded->trouble) {
            log::warn("shelf: the list of things cannot be read: {}", *loaded->trouble);
            host.problem(tr.with("shelf.list_unreadable"));
        }
        entries_.clear();
        for (Item& item : loaded->items)
            entries_.push_back(Entry{std::move(item)});
        loaded_ = true;
        // Does nothing if the folder does not exist yet; it is tried again after each thing kept.
        follow_folder();
        host.changed(module::Part::Cards);
        host.changed(module::Part::Menu);
    } else if (auto* taken = std::get_if<work::Taken>(&result)) {
        // There may be no batch: caught stores one only when it holds numbered copies, so a
        // promised file dropped alone finds none. Each use below tests for that.
        auto batch = std::find_if(batches_.begin(), batches_.end(),
                                  [&](const Batch& b) { return b.id == taken->batch; });
        // An entry matches when the result bears the name of a copy already on the shelf. The test
        // of taken->item comes first, as a failed result has no item to read.
        const auto kept = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return taken->item && !e.pending && taken->item->has_file() &&
                   e.item.name == taken->item->name;
        });
        if (kept != entries_.end()) {
            // A thing of the shelf dropped on the creature again: held, not kept twice.
            const std::uint16_t number = kept->item.number;
            // The tile made for this drop goes, and the batch gets the older entry's number, so
            // finish holds the thing that was there before.
            std::erase_if(entries_, [&](const Entry& e) {
                return e.pending && e.item.number == taken->number;
            });
            if (batch != batches_.end())
                batch->taken.push_back(number);
        } else if (taken->item) {
            // A promised file gets its number now; a copy fills its pending tile.
            const std::uint16_t number =
                taken->number == 0 ? next_number(numbers()) : taken->number;
            Entry* e = number == 0 ? nullptr : entry(number);
            // A promised file was given no tile when it was dropped, so its entry is added at the
            // end, the place of the newest.
            if (e == nullptr) {
                entries_.push_back(Entry{});
                e = &entries_.back();
            }
            e->item = std::move(*taken->item);
            // Must follow the move above, which replaces the whole item, number included.
            e->item.number = number;
            e->item.added = hands_.now ? hands_.now() : 0;
            e->pending = false;
            e->copied.reset();
            e->unseen = true;
            if (batch != batches_.end())
                batch->taken.push_back(number);
            // Must come after pending is cleared, because save_list leaves pending entries out.
            save_list();
            follow_folder();
        } else if (taken->item.error().why == Miss::Cancelled) {
            // Stopped by the user, who needs no word on it.
            std::erase_if(entries_, [&](const Entry& e) {
                return e.pending && e.item.number == taken->number;
            });
        } else {
            // The log goes into problem reports: no file name in it.
            log::warn("shelf: a dropped thing cannot be kept: {}", taken->item.error().text);
            std::erase_if(entries_, [&](const Entry& e) {
                return e.pending && e.item.number == taken->number;
            });
            if (batch != batches_.end()) {
                batch->missed.emplace_back(taken->what, taken->item.error().why);
            } else {
                // A promised file that never came.
                host.gesture(module::Gesture::Took);
            }
        }
        host.changed(module::Part::Cards);
        host.changed(module::Part::Menu);
        // Only numbered things were counted into left, so a promised file (number 0) must not
        // lower it. A drop of three files goes 3, 2, 1, 0, and finish speaks once at the end.
        if (batch != batches_.end() && taken->number != 0 && --batch->left == 0) {
            // Moved out first, as the erase ends the life of the element that batch points to.
            Batch done = std::move(*batch);
            batches_.erase(batch);
            finish(std::move(done), host);
        }
    } else if (const auto* copying = std::get_if<work::Copying>(&result)) {
        // Progress for a thing that is no longer on the shelf or no longer pending is ignored.
        if (Entry* e = entry(copying->number); e && e->pending) {
            e->copied = std::pair(copying->done, copying->total);
            host.changed(module::Part::Cards);
        }
    } else if (const auto* thumbed = std::get_if<work::Thumbed>(&result)) {
        if (Entry* e = entry(thumbed->number)) {
            e->thumb = thumbed->thumb;
            host.changed(module::Part::Cards);
            // The carry was built without this picture, so it is built again for a thing that is
            // in hand.
            if (std::find(held_.begin(), held_.end(), thumbed->number) != held_.end())
                host.carry(carry_of(held_));
        }
    } else if (const auto* trashed = std::get_if<work::Trashed>(&result)) {
        for (const auto& refused : trashed->kept) {
            // GIO's reasons name the file: they stay out of the log.
            log::warn("shelf: a thing cannot be moved to the Trash");
            say(host, tr.with("shelf.untrashed", {{"what", refused.first}}));
        }
        const auto gone = [&](std::uint16_t n) {
            return std::find(trashed->numbers.begin(), trashed->numbers.end(), n) !=
                   trashed->numbers.end();
        };
        std::erase_if(entries_, [&](const Entry& e) { return gone(e.item.number); });
        // What the Trash refused stays on the shelf as it was.
        for (Entry& e : entries_)
            e.leaving = false;
        // What is in hand must not name a file that has left. hold takes its list by value, so
        // passing held_ itself is fine, and an empty list puts the carry down.
        if (std::erase_if(held_, gone) > 0)
            hold(held_, host);
        save_list();
        host.changed(module::Part::Cards);
        host.changed(module::Part::Menu);
    } else if (const auto* checked = std::get_if<work::Checked>(&result)) {
        bool changed = false;
        // Only the numbers that were asked about are touched; a thing added since the check was
        // posted keeps its state.
        for (const std::uint16_t n : checked->numbers) {
            Entry* e = entry(n);
            if (e == nullptr)
                continue;
            const bool gone =
                std::find(checked->gone.begin(), checked->gone.end(), n) != checked->gone.end();
            // A file put back by hand clears the mark again, so changes are noticed both ways.
            changed = changed || e->gone != gone;
            e->gone = gone;
        }
        if (changed) {
            if (std::erase_if(held_, [&](std::uint16_t n) {
                    const Entry* e = entry(n);
                    return e != nullptr && e->gone;
                }) > 0)
                hold(held_, host);
            host.changed(module::Part::Cards);
        }
    } else if (const auto* trouble = std::get_if<work::Trouble>(&result)) {
        if (trouble->what == "save") {
            log::warn("the shelf list was not saved: {}", trouble->why);
            host.problem(tr.with("shelf.unsaved_list", {{"why", trouble->why}}));
        } else {
            log::warn("shelf: the file manager cannot show the files");
            say(host, tr.with("shelf.unrevealed"));
        }
    }
}

void Shelf::finish(Batch batch, module::Host& host) {
    // One drop can do both: with two files kept and one missed, the two are held and the miss is
    // told. Of several misses only the first is said, so a large drop does not fill the bubble.
    if (!batch.taken.empty()) {
        hold(std::move(batch.taken), host);
        host.gesture(module::Gesture::Took);
    }
    if (!batch.missed.empty()) {
        const auto& [what, why] = batch.missed[0];
        say(host, host.tr().with(missed_key(why), {{"what", what}}));
    }
}

void Shelf::hold(std::vector<std::uint16_t> numbers, module::Host& host) {
    // Callers may pass any numbers, even all of them: unknown, pending and gone ones are sorted
    // out here. If none is left, carry_of gives nothing and the host's carry is cleared.
    std::erase_if(numbers, [&](std::uint16_t n) {
        const Entry* e = entry(n);
        return e == nullptr || e->pending || e->gone;
    });
    held_ = std::move(numbers);
    host.carry(carry_of(held_));
}

std::optional<module::carry::Carry> Shelf::carry_of(
    const std::vector<std::uint16_t>& numbers) const {
    if (numbers.empty())
        return std::nullopt;
    module::carry::Carry carry;
    for (std::uint16_t n : numbers) {
        const Entry* e = entry(n);
        if (e == nullptr)
            continue;
        // The first thing found gives the label, the picture and the sheet for the whole carry;
        // the others add only to the paths and the count.
        if (carry.count == 0) {
            carry.label = e->item.kind == Kind::Link && e->item.title.empty()        ? e->item.url
                          : e->item.kind == Kind::Text || e->item.kind == Kind::Link ? e->item.title
                                                                                     : e->item.name;
            if (e->thumb)
                carry.detail = e->thumb->string();
            carry.sheet = static_cast<std::uint8_t>(e->item.kind);
        }
        // A link counts but has no path: a link and a file held together give a count of 2 and one
        // path.
        if (e->item.has_file())
            carry.paths.push_back(path_of(e->item).string());
        ++carry.count;
    }
    if (carry.count == 0)
        return std::nullopt;
    // The shelf's own copies may be moved out of it, not only copied.
    carry.movable = true;
    return carry;
}

void Shelf::save_list() {
    if (!worker_)
        return;
    std::vector<Item> items;
    for (const Entry& e : entries_) {
        // A half-made copy must not be listed, or the next start would show a thing whose file is
        // not whole. A thing on its way to the Trash stays listed until Trashed says that it left.
        if (!e.pending)
            items.push_back(e.item);
    }
    worker_->post(work::Save{std::move(items)});
}

void Shelf::remove(std::vector<std::uint16_t> numbers, module::Host& host) {
    std::vector<Item> files;
    bool dropped = false;
    for (std::uint16_t n : numbers) {
        Entry* e = entry(n);
        // Skipping what is already leaving keeps a second press from posting the same file to the
        // Trash twice.
        if (e == nullptr || e->pending || e->leaving)
            continue;
        if (e->item.has_file() && !e->gone) {
            // The entry stays, dimmed, until the Trashed result: the Trash may refuse it, and then
            // it is still on the shelf.
            e->leaving = true;
            files.push_back(e->item);
        } else {
            // The loop runs over numbers, not entries_, so erasing here is allowed; e must not be
            // used after it.
            std::erase_if(entries_, [n](const Entry& x) { return x.item.number == n; });
            std::erase(held_, n);
            dropped = true;
        }
    }
    if (!files.empty() && worker_) {
        worker_->post(work::Trash{std::move(files)});
        host.changed(module::Part::Cards);
    }
    if (dropped) {
        hold(held_, host);
        save_list();
        host.changed(module::Part::Cards);
        host.changed(module::Part::Menu);
    }
}

void Shelf::check_files() {
    if (!worker_)
        return;
    std::vector<Item> items;
    for (const Entry& e : entries_) {
        // A file on its way to the Trash would be reported as gone, and a link has no file to look
        // for.
        if (!e.pending && !e.leaving && e.item.has_file())
            items.push_back(e.item);
    }
    if (!items.empty())
        worker_->post(work::Check{std::move(items)});
}

void Shelf::follow_folder() {
    std::error_code error;
    // Starts at most one watch, and only on a folder that exists. If the hand gives no handle,
    // watching_ stays empty and the next call tries again.
    if (watching_ || !hands_.watch || !folder_ || !fs::is_directory(*folder_, error))
        return;
    // The callback captures the flag's pointer, not the shelf, and only raises the flag; the check
    // itself is left to poll.
    watching_ = hands_.watch(*folder_, [changed = folder_changed_] { *changed = true; });
}

bool Shelf::found_gone(Entry& e, module::Host& host) {
    if (!e.item.has_file())
        return false;
    std::error_code error;
    // A look that fails, for instance for lack of permission, also returns false but sets error.
    // Only a plain "not there" counts as gone.
    const bool gone = !fs::exists(path_of(e.item), error) && !error;
    if (gone != e.gone) {
        e.gone = gone;
        host.changed(module::Part::Cards);
    }
    // Said on each call, even if the entry was already marked, because the user has just pressed
    // it and expects an answer. Callers stop when this returns true.
    if (gone) {
        const std::string what = base::without_controls(e.item.name, base::Breaks::ToSpace);
        say(host, host.tr().with("shelf.gone_said", {{"what", what}}));
    }
    return gone;
}

void Shelf::copy(Entry& entry, module::Host& host) {
    // Looked at as it is asked: a link to a file that is gone helps no one.
    if (found_gone(entry, host))
        return;
    Done done;
    const Item& item = entry.item;
    if (item.kind == Kind::Link) {
        done = hands_.put_text(item.url);
    } else if (item.kind == Kind::Text) {
        // A kept text goes on the clipboard as words, not as a file, so it is read back from its
        // copy, with max_copied_text as the limit.
        auto text = base::read_file(path_of(item), max_copied_text);
        done = text ? hands_.put_text(*text) : std::unexpected(text.error().reason);
    } else {
        done = hands_.put_files({path_of(item)});
    }
    if (!done) {
        log::warn("shelf: a thing cannot be copied: {}", done.error());
        say(host, host.tr().with("shelf.uncopied"));
    }
}

void Shelf::set_prefs(ShelfPrefs prefs, module::Host& host) {
    // Setting a switch to the value it has neither writes the settings nor redraws anything.
    if (prefs == prefs_)
        return;
    prefs_ = prefs;
    module::save_settings(host, "shelf", prefs_);
    host.changed(module::Part::Cards);
    host.changed(module::Part::Menu);
    // Switching off only empties the creature's hands; the entries and their files stay for when
    // the shelf is switched on again.
    if (!prefs_.on && !held_.empty()) {
        held_.clear();
        host.carry(std::nullopt);
    }
}

void Shelf::input(module::Input input, module::Host& host) {
    // Clamped before it is narrowed: a plain cast would turn 65537 into 1 and act on the wrong
    // thing.
    const std::uint16_t n =
        static_cast<std::uint16_t>(std::min<std::uint32_t>(input.key.item, 65535));
    const std::string_view key = input.key.id;
    // Handled before the test of prefs_.on below, or a shelf that is off could not be switched on
    // again.
    if (key == "on" || key == "texts") {
        const auto* toggle = std::get_if<module::Toggle>(&input.value);
        if (toggle == nullptr)
            return;
        ShelfPrefs changed = prefs_;
        (key == "on" ? changed.on : changed.texts) = toggle->on;
        set_prefs(changed, host);
        return;
    }
    if (!pressed<module::Press>(input) || !prefs_.on)
        return;
    Entry* e = entry(n);
    if (key == "item" && e != nullptr && !e->pending) {
        if (found_gone(*e, host))
            return;
        // A second press on the one thing in hand puts it down. With 3 and 5 held, pressing 3
        // leaves 3 alone in hand, and pressing it again empties the hand.
        if (held_ == std::vector<std::uint16_t>{n}) {
            held_.clear();
            host.carry(std::nullopt);
        } else {
            hold({n}, host);
        }
    } else if (key == "hold_last") {
        const auto last = std::find_if(entries_.rbegin(), entries_.rend(),
                                       [](const Entry& x) { return !x.pending; });
        if (last == entries_.rend())
            return;
        hold({last->item.number}, host);
    } else if (key == "hold_all") {
        // All numbers are passed, pending ones too; hold drops those that cannot be carried.
        hold(numbers(), host);
    } else if (key == "reveal" && e != nullptr && e->item.has_file() && worker_) {
        worker_->post(work::Reveal{{path_of(e->item)}});
    } else if (key == "reveal_folder" && worker_) {
        Paths paths;
        for (const Entry& x : entries_) {
            if (!x.pending && x.item.has_file())
                paths.push_back(path_of(x.item));
        }
        // With no copies to select, the folder itself is shown. It is set whenever worker_ exists,
        // as start makes the worker only with a folder.
        if (paths.empty())
            paths.push_back(*folder_);
        worker_->post(work::Reveal{std::move(paths)});
    } else if (key == "copy" && e != nullptr && !e->pending) {
        copy(*e, host);
    } else if (key == "cancel" && e != nullptr && e->pending && worker_) {
        // The tile stays until the worker answers with Miss::Cancelled, and the return skips the
        // glad gesture below.
        worker_->cancel(n);
        return;
    } else if (key == "remove" && e != nullptr) {
        remove({n}, host);
    } else if (key == "clear") {
        remove(numbers(), host);
    } else {
        // A key that is unknown, or whose conditions above were not met, ends here without a
        // gesture.
        return;
    }
    host.gesture(module::Gesture::Glad);
}

module::carry::Catching Shelf::catcher() const {
    using module::carry::Catching;
    if (!prefs_.on || !worker_ || !loaded_)
        return Catching::Nothing;
    return prefs_.texts ? Catching::Links : Catching::Files;
}

void Shelf::caught(std::vector<module::carry::Thing> things, module::Host& host) {
    // Past this test worker_ is known to exist, so the posts below need no check of their own.
    if (catcher() == module::carry::Catching::Nothing)
        return;
    Batch batch{next_batch_++, 0, {}, {}};
    for (module::carry::Thing& thing : things) {
        const bool wordy = std::holds_alternative<module::carry::Text>(thing) ||
                           std::holds_alternative<module::carry::Link>(thing);
        if (wordy && !prefs_.texts)
            continue;
        if (std::holds_alternative<module::carry::Promised>(thing)) {
            // Number 0 marks a thing without a tile: it is not counted in left, and take_result
            // numbers it when the file has come.
            worker_->post(work::Take{batch.id, 0, std::move(thing)});
            continue;
        }
        if (const auto* unkept = std::get_if<module::carry::Unkept>(&thing)) {
            // Refused to its source: said with what the drop's copies miss,
            // in words of its own when it names no file.
            const std::string what = what_of(thing);
            if (const auto miss = miss_of(unkept->why); miss && !what.empty())
                batch.missed.emplace_back(what, *miss);
            else
                say(host, host.tr().with(unkept_key(unkept->why)));
            continue;
        }
        // Pending entries count as used, and each one is added before the next number is asked
        // for: with 1 and 2 on the shelf, a drop of two files gets 3 and 4.
        const std::uint16_t number = next_number(numbers());
        if (number == 0) {
            say(host, host.tr().with("shelf.full"));
            // Every number is taken, so the rest of the drop would fare no better; what was posted
            // before it goes on.
            break;
        }
        Entry pending;
        pending.item.number = number;
        pending.item.kind = kind_guess(thing);
        pending.item.name = what_of(thing);
        pending.pending = true;
        entries_.push_back(std::move(pending));
        // Posted last because it moves the thing away; kind_guess and what_of have to read it
        // before that.
        worker_->post(work::Take{batch.id, number, std::move(thing)});
        ++batch.left;
    }
    // With copies under way, refusals already in missed wait in the batch, so the drop is answered
    // once, by finish.
    if (batch.left > 0) {
        batches_.push_back(std::move(batch));
        host.changed(module::Part::Cards);
    } else if (!batch.missed.empty()) {
        finish(std::move(batch), host);  // nothing to copy: said at once
    }
}

void Shelf::gave(module::carry::Given given, module::Host& host) {
    // Only a real move out of the shelf drops entries; after a copy the files are still there.
    // They are matched by the same path strings that carry_of handed out, and no Trash job is
    // posted.
    if (given.moved && !given.kept) {
        std::vector<std::uint16_t> moved;
        for (const Entry& e : entries_) {
            const std::string path = path_of(e.item).string();
            if (e.item.has_file() && !e.pending &&
                std::find(given.paths.begin(), given.paths.end(), path) != given.paths.end()) {
                moved.push_back(e.item.number);
            }
        }
        std::erase_if(entries_, [&](const Entry& e) {
            return std::find(moved.begin(), moved.end(), e.item.number) != moved.end();
        });
        if (!moved.empty()) {
            save_list();
            host.changed(module::Part::Cards);
            host.changed(module::Part::Menu);
        }
    }
    // The creature gave the thing away.
    held_.clear();
    host.carry(std::nullopt);
}

void Shelf::carry_tapped(module::Host& host) {
    if (held_.empty())
        return;
    held_.clear();
    host.carry(std::nullopt);
    host.gesture(module::Gesture::Took);
}

void Shelf::quit(module::Host& host) {
    (void)host;
    // Releasing the handle ends the watch. With worker_ gone too, catcher answers Nothing and the
    // methods that post jobs return or skip them.
    watching_.reset();
    worker_.reset();
}

// The pointer leads into entries_, so use it only until an entry is added or erased.
Entry* Shelf::entry(std::uint16_t number) {
    for (Entry& e : entries_) {
        if (e.item.number == number)
            return &e;
    }
    return nullptr;
}

const Entry* Shelf::entry(std::uint16_t number) const {
    // Lends the search to const callers; the other overload only reads, and the result is const
    // again.
    return const_cast<Shelf*>(this)->entry(number);
}

fs::path Shelf::path_of(const Item& item) const {
    return folder_ ? *folder_ / item.name : fs::path(item.name);
}

std::vector<std::uint16_t> Shelf::numbers() const {
    std::vector<std::uint16_t> out;
    // Pending entries are included, so that next_number cannot give out the number of a copy still
    // being made.
    for (const Entry& e : entries_)
        out.push_back(e.item.number);
    return out;
}

}  // namespace quenlo::modules::shelf
