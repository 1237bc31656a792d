// The talk in the tick: the conversation's follow-up, where each answer
// goes, and the reply still owed to the bubble.

#include "app/core.hpp"
#include "app/pocket.hpp"
#include "app/standing.hpp"

namespace quenlo::app::core {

namespace {
// Looks at the active profile alone: a chat card in another profile does not count.
bool chat_card(const module::Setup& setup) {
    const module::pocket::Profile* profile = setup.pocket.active_profile();
    return profile != nullptr && pocket::holds_chat(*profile);
}
}  // namespace

bool Core::talk_page_shown() const {
    return detail_shown() && windows.detail->place() == ui::detail::Place::Conversation;
}

talk::Origin Core::answer_origin() const {
    const bool chat = pocket_shown() && chat_card(settings.setup) && talking.conversation;
    return talk::answer_origin(talking.origin, chat);
}

// Starts a new wait and drops whatever was owed. Clearing `waited` keeps `follow_talk` from ending
// `typing` before the module has been seen waiting.
void Core::await_answer() {
    expression.owed = std::monostate{};
    talking.typing = true;
    talking.waited = false;
}

void Core::follow_talk() {
    const auto& talk = talking.conversation;
    if (talk) {
        windows.detail->render_talk(*talk, *texts.tr);
    }
    // A long last reply opens the conversation page.
    if (talk && talk->waiting_b != 0 && !talk->turns.empty() && !detail_shown()) {
        const std::string& text = talk->turns.back().text;
        const talk::Origin origin = answer_origin();
        if (talk->keep_in_bubble == 0 && origin != talk::Origin::ConversationPage &&
            talk::long_at(origin, text, *expression.bubble)) {
            // The origin moves along with the page, so later answers of this talk are measured and
            // routed as the page's own.
            talking.origin = talk::Origin::ConversationPage;
            open_detail(ui::detail::Place::Conversation);
        }
    }
    // `typing` ends only after a wait was seen and is over. Right after a question nothing waits
    // yet and `waited` is false, so `typing` stays; once `waiting_a` or `waiting_b` is set
    // `waited` becomes true, and when both are 0 again `typing` goes false. An open `confirm`
    // counts as not waiting.
    bool waiting = false;
    if (talk && (talk->waiting_a != 0 || talk->waiting_b != 0) && !talk->confirm) {
        talking.waited = true;
        waiting = true;
    } else if (talking.waited) {
        talking.typing = false;
    }
    // The thinking line, while the bubble is where the answer goes.
    const bool bubble_free = answer_origin() == talk::Origin::Bubble && !detail_shown();
    // A reply still owed is left alone, as the thinking line would overwrite it. Otherwise the
    // line is built anew on each call, which keeps its status current, or is taken away.
    if (!std::holds_alternative<expression::Said>(expression.owed)) {
        if (talk && bubble_free && talking.typing && waiting) {
            const std::string label =
                texts.tr->name + ": " +
                std::string(texts.tr->get_as(settings.setup.address, "core.talk.thinking"));
            expression.owed = expression::Typing{label, talk->status};
        } else {
            expression.owed = std::monostate{};
        }
    }
    // The module that rewords the others' remarks.
    if (talk && talk->reword) {
        expression.taker = expression::Taker{talking.module, *talk->reword};
    } else {
        expression.taker.reset();
        // With no module left to reword it, a remark held for that goes to the queue as it is.
        // `said` is then emptied, so the next call does not queue it again.
        if (expression.said) {
            expression.queued = std::move(expression.said);
            expression.said.reset();
        }
    }
}

void Core::route_answers(std::vector<std::string> answers, bool open_talk) {
    if (!answers.empty()) {
        talking.typing = false;
        if (std::holds_alternative<expression::Typing>(expression.owed)) {
            expression.owed = std::monostate{};
        }
    }
    const bool keep = talking.conversation && talking.conversation->keep_in_bubble != 0;
    bool open = open_talk;
    // The origin and the page are read again for each answer, and each is routed by itself. One
    // long answer is enough to set `open`, but the page opens after the loop, so the whole batch
    // is routed by what was shown before.
    for (const std::string& text : answers) {
        const talk::Origin origin = answer_origin();
        talk::Page page = talk::Page::None;
        if (detail_shown()) {
            page = talk_page_shown() ? talk::Page::Conversation : talk::Page::Other;
        }
        const bool is_long = talk::long_at(origin, text, *expression.bubble);
        const talk::Route route = talk::route(origin, page, is_long, keep);
        if (route.mark_waiting) {
            windows.detail->mark_waiting(module::ui::Page{0});
        }
        if (route.announce_page) {
            windows.detail->announce(text);
        }
        if (route.announce_pocket) {
            windows.pocket->announce(text);
        }
        if (route.owe) {
            owe_in_bubble(text, keep);
        }
        open = open || route.open_page;
    }
    if (talking.conversation && open) {
        talking.origin = talk::Origin::ConversationPage;
        open_detail(ui::detail::Place::Conversation);
    }
}

void Core::follow_owed() {
    if (!std::holds_alternative<expression::Said>(expression.owed)) {
        return;
    }
    const bool in_chat = pocket_shown() && chat_card(settings.setup) && talking.conversation;
    if (talk_page_shown() || in_chat) {
        expression.owed = std::monostate{};  // already visible there
        return;
    }
    const behavior::Creature& c = *figure.creature;
    // A creature hidden and staying so cannot show the bubble's reply, so it is called out. It is
    // left alone during a quiet switch or a change of kind, which hides it for its own ends. The
    // reply stays owed meanwhile, and the next tick asks again.
    if (standing::hidden_staying(c) && !c.quiet_switch() && motion.kind_swap == KindSwap::None) {
        call_out();
    }
}

}  // namespace quenlo::app::core
