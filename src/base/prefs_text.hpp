#pragma once
// The settings file's text kept section by section, so that a save joins
// texts already written instead of rendering the whole object again: each
// top-level member is held as it goes into the file (`"key": value`, the
// value indented one level), shared between the main thread and the writer.

#include <expected>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quenlo::prefs::text {

// One section's text in the file; a key given twice holds every occurrence,
// as written, joined as the file joins members.
using Member = std::shared_ptr<const std::string>;
using Members = std::map<std::string, Member, std::less<>>;

// The member for a section's value, or why it cannot be written (a text that
// is not UTF-8, nesting too deep to read back).
[[nodiscard]] std::expected<Member, std::string> member_of(std::string_view key,
                                                           const json::Value& value);

// The whole file: "{\n  a,\n  b\n}\n", "{}\n" without members. The same
// bytes as json::pretty of the object the members stand for.
std::string assemble(const Members& members);

// A file that parsed, as memory keeps it.
struct Contents {
    json::Value object = json::Value::object();
    // Sections holding a key given twice: section key -> "duplicate field `{}`".
    std::map<std::string, std::string> flawed;
    Members members;
};

// The members of a parsed file: a flawed section as it was written (so that
// its module still finds it unreadable and the user's text is not folded),
// every other one rendered afresh.
[[nodiscard]] std::expected<Members, std::string> members_of(
    const json::Value& object, const std::map<std::string, std::vector<std::string>>& kept);

}  // namespace quenlo::prefs::text
