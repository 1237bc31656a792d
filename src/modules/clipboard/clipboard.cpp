/*
 * Keeps the recent copied texts, newest first, and runs the module around them. The sampler's
 * readings come in through polling and update the history, the saved settings and the parts of the
 * display that changed; the user's controls come in through input and act on the same state. The
 * history in memory and the one in the settings are separate: the second is a shortened copy,
 * filled only while keeping is on. Trouble with reading the clipboard and trouble with the
 * settings share one problem message.
 */
#include "modules/clipboard/clipboard.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "module/talk/chars.hpp"
#include "modules/access/access.hpp"
#include "modules/clipboard/strings.hpp"

namespace quenlo::modules::clipboard {

namespace {

namespace chars = module::talk::chars;
using module::Part;

// How often the newest's age is read again for the panel.
constexpr auto AGE_CHECK = std::chrono::seconds(60);

}  // namespace

// Puts a text in front and tells whether the list changed. The three lists run in parallel, one
// index for one text, so each step must treat them alike. With a, b, c held, pushing c gives c, a,
// b, and c takes the new time and cut.
bool History::push_at(std::string text, std::optional<std::uint64_t> at,
                      std::optional<std::uint64_t> cut) {
    // A repeat of the newest text changes nothing, not even its time.
    if (!texts.empty() && texts.front() == text)
        return false;
    if (const auto found = std::find(texts.begin(), texts.end(), text); found != texts.end()) {
        // The index is taken before anything is erased, since erasing from `texts` makes `found`
        // invalid.
        const auto at_found = found - texts.begin();
        times.erase(times.begin() + at_found);
        cut_from.erase(cut_from.begin() + at_found);
        texts.erase(found);
    }
    texts.insert(texts.begin(), std::move(text));
    times.insert(times.begin(), at);
    cut_from.insert(cut_from.begin(), cut);
    if (texts.size() > KEPT) {
        texts.resize(KEPT);
        times.resize(KEPT);
        cut_from.resize(KEPT);
    }
    return true;
}

void History::clear() {
    texts.clear();
    times.clear();
    cut_from.clear();
}

json::Value ClipboardPrefs::serialize() const {
    json::Value out = json::Value::object();
    out["on"] = on;
    out["keep"] = keep;
    out["show_on_card"] = show_on_card;
    if (!history.empty())
        out["history"] = history;
    return out;
}

std::expected<ClipboardPrefs, std::string> ClipboardPrefs::deserialize(const json::Value& value) {
    ClipboardPrefs prefs;
    json::Record record(value, "ClipboardPrefs");
    record.field("on", prefs.on)
        .field("keep", prefs.keep)
        .field("show_on_card", prefs.show_on_card)
        .field("history", prefs.history);
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return prefs;
}

Clipboard::Clipboard(board::Starter start_sampler, board::Writer writer, UnixClock now_secs)
    : start_sampler_(std::move(start_sampler)),
      writer_(std::move(writer)),
      now_secs_(std::move(now_secs)) {}

i18n::Strings Clipboard::strings() const {
    return strings::STRINGS;
}

std::string Clipboard::name(const i18n::Tr& tr) const {
    return std::string(tr.get("clipboard.title"));
}

// Only restores what was saved; the sampler waits for the first poll with the module on.
void Clipboard::start(module::Host& host) {
    auto [record, why] = host.prefs().read<ClipboardPrefs>();
    prefs_ = std::move(record);
    if (why) {
        note_ = host.tr().with("clipboard.unreadable", {{"why", *why}});
        tell_problem(host);
    }
    if (prefs_.on && prefs_.keep) {
        // From the oldest, so that the newest ends in front.
        for (auto text = prefs_.history.rbegin(); text != prefs_.history.rend(); ++text) {
            if (chars::is_blank(*text))
                continue;
            // The settings hold no times, so a restored text has none.
            history_.push_at(std::string(first_chars(*text, MOST_CHARS)), std::nullopt);
        }
    } else if (!prefs_.history.empty()) {
        // Nothing outlives a run in which keeping was off.
        prefs_.history.clear();
        save(host);
    }
}

// A successful save also clears an earlier note, including the one about settings that could not
// be read.
void Clipboard::save(module::Host& host) {
    const auto saved = host.prefs().write(prefs_);
    if (saved) {
        note_.reset();
    } else {
        log::warn("the clipboard settings were not saved: {}", saved.error());
        note_ = host.tr().with("clipboard.unsaved", {{"why", saved.error()}});
    }
    tell_problem(host);
    host.changed(Part::Settings);
}

// A refused clipboard goes before a settings note. The note is kept meanwhile and is told again
// once the refusal ends.
void Clipboard::tell_problem(module::Host& host) {
    if (prefs_.on && refused_)
        host.problem(host.tr().with("clipboard.refused"));
    else
        host.problem(note_);
}

void Clipboard::changed_lists(module::Host& host) {
    host.changed(Part::Menu);
    host.changed(Part::Cards);
}

void Clipboard::poll(module::Host& host, module::Instant now) {
    if (!prefs_.on)
        return;
    if (const bool call = host.in_call(); call != in_call_) {
        in_call_ = call;
        host.changed(Part::Cards);
    }
    // Started here and not in `start`, so switching the module back on needs no more than the next
    // poll. If the starter gives none, it is asked again at each poll.
    if (!sampler_ && start_sampler_)
        sampler_ = start_sampler_(own_change_);
    if (sampler_) {
        // Drained before the age check below: a new text clears the time of the next check, so its
        // age is worked out in this same poll.
        sampler_->drain([&](const sensing::Stamped<Seen>& reading) { take(reading.value, host); });
    }
    if (!next_age_check_ || now >= *next_age_check_) {
        next_age_check_ = now + AGE_CHECK;
        std::string shown =
            history_.empty() ? std::string() : age(history_.times.front(), host.tr());
        // The cards are redrawn only when the age reads differently, not at every check.
        if (shown != shown_age_) {
            shown_age_ = std::move(shown);
            host.changed(Part::Cards);
        }
    }
}

void Clipboard::take(const Seen& seen, module::Host& host) {
    switch (seen.kind) {
        case Seen::Kind::Skip:
            return;
        case Seen::Kind::Refused:
            if (refused_)
                return;
            refused_ = true;
            tell_problem(host);
            host.changed(Part::Settings);
            changed_lists(host);
            return;
        case Seen::Kind::Text:
            break;
    }
    // A text that arrives proves the clipboard can be read again, so the refusal is withdrawn,
    // even if the text turns out to be a repeat. A Skip proves nothing here and leaves it
    // standing.
    if (refused_) {
        refused_ = false;
        tell_problem(host);
        host.changed(Part::Settings);
    }
    if (!history_.push_at(seen.text, now_secs_ ? now_secs_() : 0, seen.cut_from))
        return;
    if (prefs_.keep) {
        // Only the saved copy is shortened; the history in memory keeps the text as handed over.
        prefs_.history = for_disk(history_.texts);
        save(host);
    }
    next_age_check_.reset();
    changed_lists(host);
}

// The history keeps its order: an older text copied again does not move to the front.
void Clipboard::copy_again(std::string_view text, module::Host& host) {
    const auto change = writer_ ? writer_(text) : std::nullopt;
    if (!change) {
        log::warn("could not copy the text again");
        // Said where the copy was asked for, as the shelf says its own.
        host.remark(module::ui::Remark{host.tr().with("clipboard.uncopied")});
        return;
    }
    // Stored so that the sampler can tell this change from someone else's copy. A failed copy
    // leaves the earlier number in place.
    own_change_->store(*change);
}

void Clipboard::input(module::Input input, module::Host& host) {
    const auto* toggle = std::get_if<module::Toggle>(&input.value);
    const bool press = std::holds_alternative<module::Press>(input.value);
    if (input.key == key::ON && toggle != nullptr) {
        if (toggle->on == prefs_.on)
            return;
        prefs_.on = toggle->on;
        // Dropped on switching either way. The next poll with the module on starts a new one,
        // whose first look only notes the change count, so a text copied while the module was off
        // is not taken.
        sampler_.reset();
        refused_ = false;
        // Switching off forgets the texts in memory and in the settings alike.
        if (!prefs_.on) {
            history_.clear();
            prefs_.history.clear();
        }
        save(host);
        changed_lists(host);
    } else if (input.key == key::KEEP && toggle != nullptr) {
        prefs_.keep = toggle->on;
        // Switching keeping on saves the texts already held at once; switching it off empties the
        // saved list but leaves those in memory for this run.
        prefs_.history = prefs_.keep ? for_disk(history_.texts) : std::vector<std::string>{};
        save(host);
        changed_lists(host);
    } else if (input.key == key::SHOW && toggle != nullptr) {
        if (toggle->on == prefs_.show_on_card)
            return;
        prefs_.show_on_card = toggle->on;
        // Brought up to date here so that the next poll does not take an old value for a change
        // and redraw the cards again.
        in_call_ = host.in_call();
        save(host);
        changed_lists(host);
    } else if (input.key == key::CLEAR && press) {
        if (history_.empty())
            return;
        history_.clear();
        prefs_.history.clear();
        save(host);
        changed_lists(host);
    } else if (input.key == key::AGAIN && press) {
        if (!history_.empty())
            copy_again(history_.texts.front(), host);
    } else if (input.key.id == "copy" && press) {
        // The key is worked out anew for each held text and compared, so a control for a text that
        // has since left the history finds nothing and does nothing.
        const auto found =
            std::find_if(history_.texts.begin(), history_.texts.end(),
                         [&](const std::string& text) { return copy_key(text) == input.key; });
        if (found != history_.texts.end())
            copy_again(*found, host);
    } else if (input.key == key::PRIVACY && press) {
        (void)access::open(access::Permission::Pasteboard);  // no place to open on Linux
    }
}

}  // namespace quenlo::modules::clipboard
