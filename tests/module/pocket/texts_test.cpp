// Every text the pocket model names by key exists in both languages, so the
// user never reads a bare key.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/i18n.hpp"
#include "base/i18n/core.hpp"
#include "module/pocket/profile.hpp"
#include "module/pocket/template.hpp"

namespace quenlo::module::pocket {
namespace {

TEST(PocketTextsTest, EveryKeyHasItsText) {
    std::vector<std::string> keys{"core.pocket.space"};
    for (const Profile& p : builtin_profiles())
        keys.emplace_back(builtin_name_key(p.id));
    for (const auto& t : templates::ALL) {
        if (t.chat)
            keys.push_back(fmt::format("core.pocket.template.{}", t.code));
    }
    for (const auto lang : {i18n::Lang::En, i18n::Lang::Fr}) {
        const i18n::Tr tr(lang, {i18n::core::STRINGS});
        for (const std::string& key : keys) {
            SCOPED_TRACE(key);
            EXPECT_NE(tr.get(key), key);
        }
        for (const Profile& p : builtin_profiles())
            EXPECT_NE(p.display_name(tr), p.id);
    }
    const i18n::Tr fr(i18n::Lang::Fr, {i18n::core::STRINGS});
    EXPECT_EQ(templates::Template::of("chat_right")->name(fr), "Discussion \u00E0 droite");
}

}  // namespace
}  // namespace quenlo::module::pocket
