/*
 * Loads a JSON settings file into memory and writes sections back through a queue of save jobs.
 * Opening fills the parsed object, the text of each section and the list of flawed sections, then
 * hands the queue a stamp of the file. A write updates memory, numbers the change and queues the
 * texts of all sections; the outcomes come back through `take_saves`, called by `write` itself
 * when saving on the spot and by `poll` otherwise. The generation number ties the two ends
 * together, telling which save answers which change.
 */
#include "base/prefs.hpp"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <mutex>
#include <system_error>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/paths.hpp"
#include "base/prefs_writer.hpp"

namespace quenlo::prefs {

namespace fs = std::filesystem;

namespace {

// A settings file larger than this is not read (it counts as broken content).
constexpr std::size_t max_file_bytes = 64u << 20;

constexpr std::string_view file_name = "settings.json";

// Holds the one warning that settings are not kept, whoever opens them.
void warn_not_kept() {
    static std::once_flag once;
    std::call_once(once, [] {
        log::warn("settings: there is no support folder, so settings will not be kept");
    });
}

}  // namespace

// Sorts failures by what may be done with the file: size, syntax and a non-object top level are
// `Content`, while any other read error is `Access`. A missing file is an outcome of its own, not
// a failure.
Read read_file(const fs::path& path) {
    // A pipe or a device in the file's place is refused by the read, left
    // alone like any file that cannot be read.
    auto bytes = base::read_file(path, max_file_bytes);
    if (!bytes) {
        switch (bytes.error().failure) {
            case base::ReadFailure::Missing:
                return Read{Read::Missing{}};
            case base::ReadFailure::TooLarge:
                // The limit is 64u << 20 = 67,108,864 bytes; the message states it in words, so
                // the two change together.
                return Read{Read::Broken{"larger than 64 MiB", Read::Broken::Fault::Content}};
            case base::ReadFailure::Other:
                break;
        }
        return Read{Read::Broken{bytes.error().reason, Read::Broken::Fault::Access}};
    }
    // Duplicates are noted instead of failing the parse, so one doubled key spoils its own section
    // and the others stay readable.
    auto parsed = json::parse_with(*bytes, json::Options{.duplicates = json::Duplicates::Note});
    if (!parsed)
        return Read{Read::Broken{parsed.error().text, Read::Broken::Fault::Content}};
    if (!parsed->value.is_object()) {
        return Read{Read::Broken{"not a JSON object", Read::Broken::Fault::Content}};
    }
    Read::Found found{std::move(parsed->value), {}, {}};
    for (const json::Duplicate& duplicate : parsed->duplicates) {
        // An empty `top` means the doubled key is itself a section: {"a":1,"a":2} flags "a", while
        // a key "x" doubled inside section "b" flags "b" with "duplicate field `x`".
        const std::string& section = duplicate.top.empty() ? duplicate.key : duplicate.top;
        // `emplace` keeps the first entry, so a section with several doubled keys reports just the
        // first one noted.
        found.flawed.emplace(section, "duplicate field `" + duplicate.key + "`");
    }
    for (const json::Span& member : parsed->members) {
        if (found.flawed.contains(member.key)) {
            found.kept[member.key].push_back(
                bytes->substr(member.begin, member.end - member.begin));
        }
    }
    return Read{std::move(found)};
}

std::expected<void, std::string> save(const fs::path& path, std::string_view text) {
    return base::write_file(path, text, base::Access::Private, ".tmp");
}

std::string PrefsError::display() const {
    switch (kind) {
        case Kind::Unreadable:
            return std::string(file_name) + " cannot be read: " + text;
        case Kind::Misfit:
            return "the " + key + " settings do not fit: " + text;
        case Kind::Unsaved:
            break;
    }
    return std::string(file_name) + " cannot be saved: " + text;
}

// These are defaulted here because the header only declares `writer::Queue`, and destroying a
// `unique_ptr` to it needs the complete type.
Prefs::Prefs() = default;
Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&&) noexcept = default;
Prefs::~Prefs() {
    if (!queue_ || !queue_->behind())
        return;
    // The outcomes can be taken only after the wait; those nobody polled would otherwise vanish
    // without a word, so failures go to the log.
    queue_->settle();
    for (const writer::Done& done : queue_->take()) {
        if (done.failure)
            log::warn("settings: the last changes were not saved: {}", *done.failure);
    }
}

Prefs Prefs::open(const std::optional<fs::path>& support_folder, Saving saving) {
    Prefs prefs;
    if (!support_folder) {
        warn_not_kept();
        // With neither path nor queue set, `write` changes memory alone and `poll` returns
        // nothing.
        return prefs;
    }
    prefs.path_ = *support_folder / file_name;
    Read read = read_file(*prefs.path_);
    // The stamp of the file memory stands for; none when memory does not.
    std::optional<writer::Stamp> known = writer::Stamp{};
    if (auto* found = std::get_if<Read::Found>(&read.outcome)) {
        known = writer::stamp_of(*prefs.path_);
        // The texts are built from the object, so this must come before the object is moved into
        // `map_`.
        if (auto members = text::members_of(found->object, found->kept)) {
            prefs.members_ = std::move(*members);
        } else {
            known.reset();  // the next save reads the file again and says why
        }
        prefs.map_ = std::move(found->object);
        prefs.flawed_ = std::move(found->flawed);
    } else if (auto* broken = std::get_if<Read::Broken>(&read.outcome)) {
        known.reset();
        prefs.error_ = PrefsError{PrefsError::Kind::Unreadable, {}, std::move(broken->text)};
    }
    writer::File file(*prefs.path_, known);
    if (saving == Saving::Behind) {
        try {
            prefs.queue_ =
                std::make_unique<writer::Queue>(std::move(file), writer::Queue::Where::Behind);
            return prefs;
        } catch (const std::system_error& error) {
            log::warn(
                "settings: no thread can be had for saving them ({}); they are saved as they "
                "change",
                error.what());
            // The first `file` was moved from for the attempt that threw, so a new one is made
            // from the same path and stamp.
            file = writer::File(*prefs.path_, known);
        }
    }
    prefs.queue_ = std::make_unique<writer::Queue>(std::move(file), writer::Queue::Where::Here);
    return prefs;
}

Prefs Prefs::open() {
    return open(paths::support_dir(), Saving::Behind);
}

bool Prefs::behind() const {
    return queue_ && queue_->behind();
}

std::expected<const json::Value*, PrefsError> Prefs::section(std::string_view key) const {
    // Flaws are checked first because `map_` still holds a parsed value for a flawed section,
    // which would otherwise pass as good.
    if (const auto flaw = flawed_.find(std::string(key)); flaw != flawed_.end()) {
        return std::unexpected(
            PrefsError{PrefsError::Kind::Misfit, std::string(key), flaw->second});
    }
    const auto found = map_.find(key);
    if (found == map_.end())
        return nullptr;
    // The pointer leads into `map_` and must not be kept across a `write` or a `poll`, which may
    // replace what it points to.
    return &*found;
}

std::expected<void, PrefsError> Prefs::write(std::string_view key, const json::Value& value) {
    auto unsaved = [](std::string text) {
        return std::unexpected(PrefsError{PrefsError::Kind::Unsaved, {}, std::move(text)});
    };
    const std::string name(key);
    // No generation is given out here, so `standing` stays at 0 and 0, which counts as settled.
    if (!path_) {
        map_[name] = value;
        flawed_.erase(name);
        return {};
    }
    // Only the section is rendered: the others' texts are kept.
    auto member = text::member_of(key, value);
    if (!member)
        return unsaved(member.error());
    // What a failed save here gives back.
    struct Before {
        std::optional<json::Value> value;
        text::Member member;
        std::optional<std::string> flaw;
    } before;
    // Only a save made on the spot can be undone here; when writing behind, the outcome comes
    // after the return and memory keeps the new value.
    if (!queue_->behind()) {
        if (const auto found = map_.find(name); found != map_.end())
            before.value = *found;
        if (const auto found = members_.find(name); found != members_.end())
            before.member = found->second;
        if (const auto found = flawed_.find(name); found != flawed_.end())
            before.flaw = found->second;
    }
    map_[name] = value;
    flawed_.erase(name);
    members_.insert_or_assign(name, std::move(*member));
    ++generation_;
    written_by_.insert_or_assign(name, generation_);
    // The job carries the texts of all sections, since the whole file is rewritten, and names the
    // one that changed.
    queue_->put(writer::Job{generation_, members_, {name}});
    if (queue_->behind())
        return {};
    std::optional<PrefsError> failure;
    for (Saved& saved : take_saves()) {
        if (saved.failure)
            failure = std::move(saved.failure);
    }
    if (!failure)
        return {};
    // Value, text and flaw go back together, and a section that did not exist before is erased
    // again. The generation stays advanced, so no number is used twice.
    if (before.value) {
        map_[name] = std::move(*before.value);
    } else {
        map_.erase(name);
    }
    if (before.member) {
        members_.insert_or_assign(name, std::move(before.member));
    } else {
        members_.erase(name);
    }
    if (before.flaw)
        flawed_.insert_or_assign(name, std::move(*before.flaw));
    return std::unexpected(std::move(*failure));
}

std::vector<Saved> Prefs::poll() {
    if (!queue_ || !queue_->behind())
        return {};
    return take_saves();
}

void Prefs::settle() {
    if (queue_)
        queue_->settle();
}

// If the newest change went out as save 5 and the last outcome is of save 3, `told` is 3, the
// section is unsettled and `failure` speaks of save 3.
Standing Prefs::standing(std::string_view key) const {
    Standing out;
    if (const auto asked = written_by_.find(key); asked != written_by_.end())
        out.asked = asked->second;
    if (const auto told = told_.find(key); told != told_.end()) {
        out.told = told->second.generation;
        out.failure = told->second.failure;
    }
    return out;
}

std::vector<Saved> Prefs::take_saves() {
    std::vector<Saved> out;
    for (writer::Done& done : queue_->take()) {
        for (const std::string& section : done.sections) {
            std::optional<std::string> failure;
            // The failure is copied here because each section needs its own text; the original is
            // moved out only after the loop.
            if (done.failure)
                failure = PrefsError{PrefsError::Kind::Unsaved, {}, *done.failure}.display();
            told_.insert_or_assign(section, Told{done.generation, std::move(failure)});
        }
        if (done.failure) {
            out.push_back(
                Saved{std::move(done.sections),
                      PrefsError{PrefsError::Kind::Unsaved, {}, std::move(*done.failure)}});
            // A failed save leaves `error_` standing and adopts nothing.
            continue;
        }
        // This must precede the `push_back` below, which moves `sections` away.
        if (done.found)
            adopt(std::move(*done.found), done.sections, done.generation);
        error_.reset();
        out.push_back(Saved{std::move(done.sections), std::nullopt});
    }
    return out;
}

void Prefs::adopt(text::Contents found, const std::vector<std::string>& carried,
                  std::uint64_t generation) {
    // The carried sections, and those written after the save was asked
    // for, are memory's own; the rest is as the file holds it now.
    std::vector<std::string> own(carried);
    for (const auto& [key, by] : written_by_) {
        if (by > generation)
            own.push_back(key);
    }
    for (const std::string& key : own) {
        if (const auto value = map_.find(key); value != map_.end())
            found.object[key] = std::move(*value);
        if (const auto member = members_.find(key); member != members_.end())
            found.members.insert_or_assign(key, member->second);
        found.flawed.erase(key);
    }
    // The three are replaced whole, so a section that is neither carried nor written since, and
    // that the file no longer has, leaves memory too.
    map_ = std::move(found.object);
    members_ = std::move(found.members);
    flawed_ = std::move(found.flawed);
}

// The view holds a pointer to this object, so it must not outlive it or be used after it is moved
// from.
ModulePrefs Prefs::module(std::string_view id) {
    return ModulePrefs(*this, id);
}

// When writing behind, success means only that the save was queued.
std::expected<void, std::string> ModulePrefs::write_raw(const json::Value& value) {
    auto written = prefs_->write(id_, value);
    if (!written)
        return std::unexpected(written.error().display());
    return {};
}

}  // namespace quenlo::prefs
