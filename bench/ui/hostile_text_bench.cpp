// Text nobody writes but a server or a paste can send: how long the main
// thread is held at once. Each benchmark plays what the program does with
// the text (the pocket hidden with its chat card, the conversation page open
// in its window, the speech bubble asked whether the answer is too long, a
// portrait arriving and restyling every view, the page and the pocket opened
// afresh) and reports the longest of those steps in milliseconds
// ("longest_ms", with one counter per kind of step); the target is 50.
//
// - BM_HostileAnswer: a 64 KiB word without a break point streamed in
//   chunks of 1000 characters.
// - BM_HostileQuestion: a 100 KiB question pasted into the page's chat field
//   and sent (0: one unbroken word; 1: words with spaces).
// - BM_StreamedAnswerChunk: one chunk of an ordinary answer arriving at
//   1 KiB and at 60 KiB of answer, while the pocket is hidden and the page
//   shows it: per chunk the cost must not grow with the answer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/i18n/core.hpp"
#include "offscreen_app.hpp"
#include "ui/creature/bubble/layout.hpp"
#include "ui/design/palette_listeners.hpp"
#include "ui/design/views/chat_field.hpp"
#include "ui/detail/talk/inner.hpp"
#include "ui/detail/talk/talk_page.hpp"
#include "ui/pocket/shell/shell.hpp"

namespace {

using namespace quenlo;
using ui::pocket::Shell;
using ui::talk_page::TalkPage;

i18n::Tr english() {
    i18n::Tr tr(i18n::Lang::En, {i18n::core::STRINGS});
    tr.name = "Olive";
    return tr;
}

module::talk::Turn said(std::uint8_t who, std::string text) {
    module::talk::Turn t;
    t.text = std::move(text);
    t.who = who;
    return t;
}

module::talk::Conversation conversation() {
    module::talk::Conversation c;
    c.title = "Ask Olive anything";
    c.fresh = module::ControlKey{"fresh_talk", 0};
    c.history = module::talk::History{};
    return c;
}

module::ui::Card card(const char* title, std::string value) {
    module::ui::Card c;
    c.title = title;
    c.value = std::move(value);
    c.key = {"card", 0};
    return c;
}

// The pocket with two cards over its chat card, as a user who chats in the
// pocket has it; hidden until `open`.
struct Pocket {
    Shell shell{english(), {}};

    Pocket() {
        ui::pocket::Look look;
        look.talk = 2;
        shell.set_look(look);
        ui::pocket::Shown shown;
        shown.cards = {{"battery", card("Battery", "82 %")}, {"disk", card("Disk", "120 GB free")}};
        shown.spots = std::vector<module::pocket::place::Span>{{0, 0, 1, 1}, {1, 0, 1, 1}};
        shown.grid.chat = module::pocket::place::Span{0, 1, 2, 2};
        shown.grid.columns = 2;
        shell.render(shown, {});
    }
    void open() {
        shell.show(600, 600);
        QCoreApplication::processEvents();
    }
};

// The conversation page in its window, shown and painted.
struct Page {
    QWidget window;
    TalkPage page{&window, {}};

    explicit Page(const module::talk::Conversation& c) {
        window.resize(560, 620);
        page.set_frame({0, 0, 560, 620});
        page.render(c, english());
        window.show();
        QCoreApplication::processEvents();
    }
};

// The longest time each kind of step took.
class Longest {
  public:
    void time(const std::string& kind, const std::function<void()>& step) {
        QElapsedTimer clock;
        clock.start();
        step();
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        double& most = most_[kind];
        most = std::max(most, ms);
    }
    void report(benchmark::State& state) const {
        double all = 0;
        for (const auto& [kind, ms] : most_) {
            state.counters[kind + "_ms"] = ms;
            all = std::max(all, ms);
        }
        state.counters["longest_ms"] = all;
    }

  private:
    std::map<std::string, double> most_;
};

// What follows every hostile text: the bubble's question whether it is too
// long, a portrait arriving (every view restyles), the page made afresh (as
// after a restart) and the pocket opened on it.
void afterwards(Longest& longest, Pocket& pocket, const module::talk::Conversation& c) {
    longest.time("too_long",
                 [&] { benchmark::DoNotOptimize(ui::speech::too_long(c.turns.back().text)); });
    longest.time("portrait", [&] {
        ui::design::palette::redraw();
        QCoreApplication::processEvents();
    });
    longest.time("page_opened", [&] { Page again(c); });
    longest.time("pocket_opened", [&] { pocket.open(); });
    pocket.shell.hide();
}

void BM_HostileAnswer(benchmark::State& state) {
    bench::offscreen_app();
    const i18n::Tr tr = english();
    constexpr std::size_t WORD = 64 * 1024;
    constexpr std::size_t CHUNK = 1000;
    for (auto _ : state) {
        Longest longest;
        Pocket pocket;
        module::talk::Conversation c = conversation();
        c.turns.push_back(said(0, "Say W for a while"));
        c.turns.push_back(said(1, ""));
        c.waiting_b = 1;  // as the brain tells an answer coming in
        Page page(c);
        for (std::size_t sent = 0; sent < WORD; sent += CHUNK) {
            c.turns.back().text.append(std::min(CHUNK, WORD - sent), 'W');
            longest.time("chunk", [&] {
                pocket.shell.set_conversation(c);
                page.page.render(c, tr);
                QCoreApplication::processEvents();
            });
        }
        c.waiting_b = 0;
        longest.time("chunk", [&] {
            pocket.shell.set_conversation(c);
            page.page.render(c, tr);
            QCoreApplication::processEvents();
        });
        afterwards(longest, pocket, c);
        longest.report(state);
    }
}
BENCHMARK(BM_HostileAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);

QString question_of(bool words) {
    constexpr qsizetype SIZE = 100 * 1024;
    if (!words) {
        return QString(SIZE, QLatin1Char('Q'));
    }
    QString text;
    text.reserve(SIZE);
    while (text.size() < SIZE) {
        text += QStringLiteral("what would you say about this ");
    }
    text.truncate(SIZE);
    return text;
}

void BM_HostileQuestion(benchmark::State& state) {
    bench::offscreen_app();
    const i18n::Tr tr = english();
    const QString question = question_of(state.range(0) != 0);
    for (auto _ : state) {
        Longest longest;
        Pocket pocket;
        module::talk::Conversation c = conversation();
        Page page(c);
        ui::talk_page::Inner& inner = *page.page.inner();
        std::string asked;
        inner.field()->set_submit([&](const std::string& text) { asked = text; });
        QApplication::clipboard()->setText(question);
        longest.time("paste", [&] {
            inner.field()->text_view()->paste();
            QCoreApplication::processEvents();
        });
        longest.time("send", [&] {
            inner.field()->send();
            QCoreApplication::processEvents();
        });
        c.turns.push_back(said(0, asked));
        c.waiting_a = 1;
        longest.time("shown", [&] {
            pocket.shell.set_conversation(c);
            page.page.render(c, tr);
            QCoreApplication::processEvents();
        });
        c.turns.push_back(said(1, "That is a lot to read."));
        c.waiting_a = 0;
        longest.time("shown", [&] {
            pocket.shell.set_conversation(c);
            page.page.render(c, tr);
            QCoreApplication::processEvents();
        });
        afterwards(longest, pocket, c);
        longest.report(state);
    }
}
BENCHMARK(BM_HostileQuestion)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prose as an answer streams it: sentences, now and then a new paragraph.
std::string prose(std::size_t size) {
    static const std::string SENTENCES[] = {
        "The forecast for tomorrow looks dry and bright, with a light wind from the west. ",
        "Take a jacket for the evening, since it cools quickly after sunset. ",
        "If you plan to cycle, the morning is the calmer time to go. ",
        "The weekend may bring some rain in the north, but nothing heavy.\n\n",
    };
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += SENTENCES[i % 4];
    }
    text.resize(size);
    return text;
}

void BM_StreamedAnswerChunk(benchmark::State& state) {
    bench::offscreen_app();
    const i18n::Tr tr = english();
    const auto size = static_cast<std::size_t>(state.range(0));
    // About four tokens a chunk; after 25 chunks the answer starts again
    // from its size, untimed.
    const std::string more = prose(size + 25 * 24).substr(size);
    module::talk::Conversation c = conversation();
    c.turns.push_back(said(0, "What will the weather be?"));
    c.turns.push_back(said(1, prose(size)));
    c.waiting_b = 1;
    Pocket pocket;
    pocket.shell.set_conversation(c);
    Page page(c);
    std::size_t chunk = 0;
    for (auto _ : state) {
        if (chunk == 25) {
            state.PauseTiming();
            chunk = 0;
            c.turns.back().text = prose(size);
            pocket.shell.set_conversation(c);
            page.page.render(c, tr);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        c.turns.back().text += more.substr(24 * chunk, 24);
        ++chunk;
        pocket.shell.set_conversation(c);
        page.page.render(c, tr);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StreamedAnswerChunk)
    ->Arg(1024)
    ->Arg(12 * 1024)
    ->Arg(60 * 1024)
    ->Unit(benchmark::kMillisecond);

}  // namespace
