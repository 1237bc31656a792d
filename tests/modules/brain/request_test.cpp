/*
 * Pins down what is settled before a request goes to curl and what may be shown afterwards. An
 * address is checked with or without a key in play, then the address, headers and time limit are
 * written in curl's configuration syntax, and error texts are scrubbed of the key. The key itself
 * comes from the endpoint or from a reader passed in as a function, which lets the tests supply a
 * stored key with a lambda.
 */
#include "modules/brain/openai/request.hpp"

#include <gtest/gtest.h>

namespace quenlo::modules::brain::openai {
namespace {

TEST(HttpRequests, TheAddressRule) {
    struct Case {
        const char* address;
        std::expected<Address, Refusal> result;
    };
    const auto refused = [](Refusal why) { return std::unexpected(why); };
    const Case cases[] = {
        {" https://api.anthropic.com/v1 ", Address{true, false}},
        {"HTTPS://LOCALHOST:8443", Address{true, true}},
        {"http://localhost:11434", Address{false, true}},
        {"http://127.0.0.1:1234/v1", Address{false, true}},
        {"http://[::1]:1234/v1", Address{false, true}},
        {"https://[2001:db8::1]/v1", Address{true, false}},
        {"http://example.org/v1", refused(Refusal::Plain)},
        {"http://127.0.0.2/v1", refused(Refusal::Plain)},
        {"", refused(Refusal::Scheme)},
        {"   ", refused(Refusal::Scheme)},
        {"ftp://example.org", refused(Refusal::Scheme)},
        {"example.org", refused(Refusal::Scheme)},
        {"https://user:pw@example.org", refused(Refusal::Odd)},
        {"https://example.org:/v1", Address{true, false}},  // an empty port is the scheme's
        {"https://@example.org/v1", Address{true, false}},  // an empty user part says nothing
        {"https://user@example.org", refused(Refusal::Odd)},
        {"https://example.org:99999/v1", refused(Refusal::Odd)},
        {"https://exa%mple.org/v1", refused(Refusal::Odd)},
        {"https://example.org/a%zz", refused(Refusal::Odd)},
        {"HtTp://LocalHost/v1", Address{false, true}},
        {"https://example.org:44a3", refused(Refusal::Odd)},
        {"https://[::1", refused(Refusal::Odd)},
        {"https://exa mple.org", refused(Refusal::Odd)},
        {"https://example.org/\"quoted\"", refused(Refusal::Odd)},
        {"https://example.org/\\", refused(Refusal::Odd)},
        {"https://example.org/{x}", refused(Refusal::Odd)},
        {"https://example.org/\u00a0x", refused(Refusal::Odd)},
        {"https://example.org/\x7f", refused(Refusal::Odd)},
        {"https:///v1", refused(Refusal::Odd)},
        {"https://:443/v1", refused(Refusal::Odd)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(check(c.address), c.result);
        // Without a key, only plain HTTP to another machine changes: it passes.
        const bool plain = !c.result && c.result.error() == Refusal::Plain;
        // Refusals for the scheme or for odd characters hold without a key too, so those rows
        // expect the same result from both functions.
        const std::expected<Address, Refusal> keyless =
            plain ? std::expected<Address, Refusal>(Address{false, false}) : c.result;
        EXPECT_EQ(check_keyless(c.address), keyless);
    }
}

TEST(HttpRequests, ConfigurationSyntax) {
    // Tab, line feed, carriage return, quote and backslash each become a two-character escape,
    // which keeps a value on one line of the configuration.
    EXPECT_EQ(quoted("a\tb\nc\rd\"e\\f"), R"("a\tb\nc\rd\"e\\f")");
    // The body is read from descriptor 3, so it does not appear in the configuration. The
    // write-out text starts with a line break because status_of accepts the marker only at the
    // start of a line, and a body may end without one.
    EXPECT_EQ(config_text("https://x/v1", {"A: b"}),
              "url = \"https://x/v1\"\nheader = \"A: b\"\ndata-binary = \"@/dev/fd/3\"\n"
              "write-out = \"\\nquenlo:status %{response_code} %{redirect_url}\\n\"\n");
    // Outer spaces and all trailing slashes go before the path is added, so the result has one
    // slash at the joint.
    EXPECT_EQ(address_of(" https://x/v1/// ", "/messages"), "https://x/v1/messages");
    // Rounded up to whole seconds: 1500 ms becomes 2, not 1.
    EXPECT_EQ(max_time(std::chrono::milliseconds(1500)), "2");
    EXPECT_EQ(max_time(std::chrono::seconds(120)), "120");
}

TEST(HttpRequests, ScrubbedErrorTexts) {
    // Lines that carry a key header are removed whole, whatever the case of the name, and the
    // lines around them stay.
    EXPECT_EQ(
        scrub("curl: (22) error\n> AUTHORIZATION: Bearer sk-abc\r\nx-api-key: sk\nend", "sk-abc"),
        "curl: (22) error\nend");
    // The key is trimmed before the search, as stored keys can carry outer spaces, and each
    // occurrence is replaced.
    EXPECT_EQ(scrub("bad key sk-abcdef, really sk-abcdef", " sk-abcdef "), "bad key …, really …");
    // A key of three bytes or less is never replaced.
    EXPECT_EQ(scrub("abc is short", "abc"), "abc is short");
    // A text that is nothing but such a header line is replaced by a fixed sentence, while an
    // empty text stays empty.
    EXPECT_EQ(scrub("Authorization: Bearer x", std::nullopt),
              "the server's answer is not shown, it may hold a key");
    EXPECT_EQ(scrub("", std::nullopt), "");
    EXPECT_EQ(scrub("sk-whole", "sk-whole"), "…");
}

TEST(HttpRequests, KeysWithControlCharactersAreRefused) {
    EXPECT_EQ(bad_key("sk-fine"), std::nullopt);
    EXPECT_EQ(bad_key("  sk-fine\n"), std::nullopt);  // trimmed before it is sent
    // Here the control character sits inside the key, where trimming cannot reach it. The bytes C2
    // 85 are U+0085, a control character beyond ASCII.
    for (const char* key : {"sk-one\ntwo", "sk\r-x", "sk\t-x", "sk-\x7f", "sk-\xc2\x85-x"})
        EXPECT_EQ(bad_key(key), std::string(KEY_CONTROL)) << key;
    const KeySource source{[](std::string_view) {
                               return std::expected<std::optional<std::string>, std::string>(
                                   std::optional<std::string>(" sk-stored\n"));
                           },
                           "openai"};
    // The stored key arrives trimmed. A key given in the endpoint wins over the stored one, and
    // with neither the result is an empty optional, not an error.
    EXPECT_EQ(key_for(Endpoint{"https://x", "m"}, source).value(),
              std::optional<std::string>("sk-stored"));
    EXPECT_EQ(key_for(Endpoint{"https://x", "m", "sk-given"}, source).value(),
              std::optional<std::string>("sk-given"));
    EXPECT_EQ(key_for(Endpoint{"https://x", "m"}, std::nullopt).value(), std::nullopt);
}

}  // namespace
}  // namespace quenlo::modules::brain::openai
