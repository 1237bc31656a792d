#pragma once
// A shelf over a temporary support folder, with hands that note what they
// are asked (the worker's from its own thread) and a host whose pocket panel
// a test may open.

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "modules/module_bench.hpp"
#include "modules/shelf/shelf.hpp"

namespace quenlo::modules::shelf::testing {

namespace fs = std::filesystem;

struct Noted {
    std::mutex lock;
    std::vector<Paths> revealed;
    std::vector<Paths> files_put;
    std::vector<std::string> texts_put;
    std::vector<fs::path> trashed;
    std::vector<fs::path> thumbs;
    bool trash_fails = false;
    bool reveal_fails = false;
    // The bytes free on the disk, as the shelf is told; none: not known.
    std::optional<std::uint64_t> free_bytes;
    // Called on the worker each time it asks for the free bytes (before each
    // file it copies), outside the lock: a test's way into a copy under way.
    std::function<void()> on_free;
    // The worker's steady clock, which only the test moves.
    std::atomic<std::int64_t> steady_ms{0};
    // What the shelf's watch of its folder calls at a change (main thread),
    // and the folder it follows.
    std::function<void()> folder_changed;
    fs::path followed;

    void set_free(std::optional<std::uint64_t> bytes) {
        std::lock_guard guard(lock);
        free_bytes = bytes;
    }

    template <class T>
    T read(T Noted::*field) {
        std::lock_guard guard(lock);
        return this->*field;
    }
};

inline Hands noting(std::shared_ptr<Noted> noted) {
    Hands hands;
    hands.reveal = [noted](const Paths& paths) -> Done {
        std::lock_guard guard(noted->lock);
        if (noted->reveal_fails)
            return std::unexpected(std::string("no file manager"));
        noted->revealed.push_back(paths);
        return {};
    };
    hands.put_files = [noted](const Paths& paths) -> Done {
        std::lock_guard guard(noted->lock);
        noted->files_put.push_back(paths);
        return {};
    };
    hands.put_text = [noted](std::string_view text) -> Done {
        std::lock_guard guard(noted->lock);
        noted->texts_put.emplace_back(text);
        return {};
    };
    hands.now = [] { return std::uint64_t{1'700'000'000}; };
    hands.trash = [noted](const fs::path& path) -> Done {
        std::lock_guard guard(noted->lock);
        if (noted->trash_fails)
            return std::unexpected(std::string("no Trash on this disk"));
        noted->trashed.push_back(path);
        std::error_code ignored;
        fs::remove_all(path, ignored);
        return {};
    };
    hands.thumbnail = [noted](const fs::path& source, const fs::path& target, int) -> Done {
        std::lock_guard guard(noted->lock);
        noted->thumbs.push_back(source);
        return base::write_file(target, "thumb", base::Access::Private);
    };
    hands.steady = [noted] {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(noted->steady_ms));
    };
    hands.free_space = [noted](const fs::path&) -> std::expected<std::uint64_t, std::string> {
        if (noted->on_free)
            noted->on_free();
        std::lock_guard guard(noted->lock);
        if (!noted->free_bytes)
            return std::unexpected(std::string("not measured"));
        return *noted->free_bytes;
    };
    hands.watch = [noted](const fs::path& folder,
                          std::function<void()> changed) -> std::shared_ptr<void> {
        noted->followed = folder;
        noted->folder_changed = std::move(changed);
        return std::make_shared<int>(0);
    };
    return hands;
}

class PanelHost : public test_support::RecordingHost {
  public:
    using RecordingHost::RecordingHost;
    bool panel_open() const override { return open; }
    bool open = false;
};

struct ShelfBench {
    explicit ShelfBench(std::optional<std::string> settings = std::nullopt) {
        if (settings) {
            const auto written =
                base::write_file(support() / "settings.json", *settings, base::Access::Private);
            if (!written)
                throw std::runtime_error(written.error());
        }
        make();
    }

    // A fresh shelf over the same folders, as at the next start.
    void make() {
        if (shelf)
            shelf->quit(*host);
        shelf = std::make_unique<Shelf>(folder(), noting(noted));
        file_prefs = std::make_unique<prefs::Prefs>(prefs::Prefs::open(support()));
        tr = std::make_unique<i18n::Tr>(i18n::Lang::En,
                                        std::initializer_list<i18n::Strings>{shelf->strings()});
        tr->name = "Olive";
        host = std::make_unique<PanelHost>(*file_prefs, *tr, "shelf");
    }

    ~ShelfBench() {
        if (shelf)
            shelf->quit(*host);
    }

    fs::path support() const { return temp.path(); }
    fs::path folder() const { return temp.path() / "shelf"; }
    fs::path outside() const { return temp.path() / "elsewhere"; }
    fs::path list() const { return temp.path() / "shelf.json"; }

    // Polls until `done` holds, at most 10 s; gives whether it held.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            shelf->poll(*host, {});
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    bool started() {
        shelf->start(*host);
        return until([&] { return shelf->loaded(); });
    }
    // Drops the things and waits until nothing is pending.
    bool drop(std::vector<module::carry::Thing> things) {
        shelf->caught(std::move(things), *host);
        return settled();
    }
    bool settled() {
        return until([&] {
            return std::none_of(shelf->entries().begin(), shelf->entries().end(),
                                [](const Entry& e) { return e.pending; });
        });
    }
    void carry_tapped() { shelf->carry_tapped(*host); }
    void press(std::string_view key, std::uint32_t item = 0) {
        shelf->input(module::Input{{key, item}, module::Press{}}, *host);
    }
    // A file of the given text outside the shelf.
    fs::path made(const std::string& name, std::string_view text = "bytes") {
        const fs::path path = outside() / name;
        if (auto written = base::write_file(path, text, base::Access::Private); !written)
            throw std::runtime_error(written.error());
        return path;
    }
    const Entry* find(std::string_view name) const {
        for (const Entry& e : shelf->entries()) {
            if (e.item.name == name)
                return &e;
        }
        return nullptr;
    }

    test_support::TempFolder temp;
    std::shared_ptr<Noted> noted = std::make_shared<Noted>();
    std::unique_ptr<Shelf> shelf;
    std::unique_ptr<prefs::Prefs> file_prefs;
    std::unique_ptr<i18n::Tr> tr;
    std::unique_ptr<PanelHost> host;
};

}  // namespace quenlo::modules::shelf::testing
