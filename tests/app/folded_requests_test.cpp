// The running copy's requests from later starts and the desktop: a request
// that repeats one still waiting is dropped before anything is done for it.

#include "app/folded_requests.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quenlo::app::folded_requests {
namespace {

// The event loop, run by hand.
struct Loop {
    std::deque<std::function<void()>> posted;
    Folded::Post post() {
        return [this](std::function<void()> call) { posted.push_back(std::move(call)); };
    }
    void run() {
        while (!posted.empty()) {
            auto call = std::move(posted.front());
            posted.pop_front();
            call();
        }
    }
};

// A step of a case: heard from outside, or the loop coming back.
struct Step {
    std::vector<Request> heard;  // heard one after another
    bool loop = true;            // then the loop runs what was posted
};

TEST(FoldedRequests, RepeatsOfAWaitingRequestAreDroppedBeforeTheyAreActedOn) {
    const std::vector<Request> thousands(10'000, Request::Activate);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Request> acted;
        std::size_t folded;
    };
    const std::vector<Case> cases = {
        {"a flood of one request is acted on once", {{thousands}}, {Request::Activate}, 9'999},
        {"each kind waits once, in the order first heard",
         {{{Request::Settings, Request::Activate, Request::Settings, Request::Pocket,
            Request::Activate}}},
         {Request::Settings, Request::Activate, Request::Pocket},
         2},
        {"a request heard after the last was acted on is acted on again",
         {{{Request::Pocket}}, {{Request::Pocket}}},
         {Request::Pocket, Request::Pocket},
         0},
        {"nothing is done before the loop comes back", {{{Request::Activate}, false}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop;
        std::vector<Request> acted;
        Folded folded([&](Request r) { acted.push_back(r); }, loop.post());
        for (const Step& step : c.steps) {
            for (const Request r : step.heard)
                folded.hear(r);
            if (step.loop)
                loop.run();
        }
        EXPECT_EQ(acted, c.acted);
        EXPECT_EQ(folded.folded(), c.folded);
    }
}

TEST(FoldedRequests, ARequestHeardWhileItIsActedOnWaitsAnew) {
    Loop loop;
    std::vector<Request> acted;
    std::function<void(Request)> hear;
    Folded folded(
        [&](Request r) {
            acted.push_back(r);
            if (acted.size() == 1)
                hear(r);  // the same request again, from inside the act
        },
        loop.post());
    hear = [&](Request r) { folded.hear(r); };
    folded.hear(Request::Settings);
    loop.run();
    EXPECT_EQ(acted, (std::vector<Request>{Request::Settings, Request::Settings}));
}

TEST(FoldedRequests, WhatWasPostedDoesNothingOnceTheyAreGone) {
    Loop loop;
    std::vector<Request> acted;
    {
        Folded folded([&](Request r) { acted.push_back(r); }, loop.post());
        folded.hear(Request::Pocket);
    }
    loop.run();
    EXPECT_TRUE(acted.empty());
}

}  // namespace
}  // namespace quenlo::app::folded_requests
