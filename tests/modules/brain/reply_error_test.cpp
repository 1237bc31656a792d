/*
 * Checks how a failed HTTP exchange is put into words: status_of reads the marker line that curl
 * writes after a reply, and failure_text joins that status with the reply's body and curl's own
 * message. Both tests walk a table of literal inputs, so neither a server nor a curl process takes
 * part. The second table also settles when curl's message is added: an error told in JSON stands
 * alone, while a body shown as it came, or an empty one, is followed by curl's line if there is
 * one.
 */
#include "modules/brain/openai/reply_error.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quenlo::modules::brain::openai {
namespace {

using namespace std::string_literals;

// The marker has to open the line: the same words behind "data: " give no status, and neither does
// a word in place of the number. The code 000 still counts and is kept as 0. What follows the
// number becomes the second field, empty when there is no redirect address.
TEST(ReplyError, CurlsStatusLine) {
    const struct {
        const char* line;
        std::optional<Status> status;
    } cases[] = {
        {"quenlo:status 200 ", Status{200, ""}},
        {"quenlo:status 302 https://sso.example.com/login",
         Status{302, "https://sso.example.com/login"}},
        {"quenlo:status 000 ", Status{0, ""}},
        {"quenlo:status x", std::nullopt},
        {"data: quenlo:status 200", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(status_of(c.line), c.status);
    }
}

TEST(ReplyError, WhatIsToldOfAFailedReply) {
    // Planted in the last row behind 90 letters and a space. A cut at 100 characters made first
    // would leave nine characters of the key, which no longer match the whole key. Replaced first,
    // the text is 92 characters long and needs no cut.
    constexpr std::string_view key = "sk-planted-4f2a9c1e7b";
    const std::string curl = "curl: (22) The requested URL returned error: 500";
    // The length limit counts characters, not bytes: 99 letters and two é of two bytes each keep
    // the first é and then get the ellipsis.
    const struct {
        const char* what;
        // Without a status the text has no "HTTP" prefix. A 200 with an empty body has none
        // either.
        std::optional<Status> status;
        std::string body;
        // Where this is empty, the expected text also ends without a line break.
        std::string curl_said;
        // For a redirect this names the host alone, so the path and the query of the address stay
        // out of the message.
        std::string told;
    } cases[] = {
        {"a JSON message with bytes that were not text", Status{500, ""},
         "{\"error\": {\"message\": \"boom \uFFFD\uFFFD\uFFFD\uFFFD\"}}", curl, "HTTP 500: boom"},
        {"a JSON message with escapes and controls", Status{400, ""},
         R"({"error": {"message": "bad\u001b[2J \"tools\"\n field"}})", curl,
         "HTTP 400: bad \"tools\" field"},
        {"an error told as a text", Status{429, ""}, R"({"error": "rate limited"})", curl,
         "HTTP 429: rate limited"},
        {"a FastAPI detail", Status{422, ""}, R"({"detail": "max_tokens too large"})", curl,
         "HTTP 422: max_tokens too large"},
        {"an error object that says nothing", Status{500, ""}, R"({"error": {"code": 5}})", curl,
         "HTTP 500: the server said no"},
        {"JSON cut short", Status{400, ""}, R"({"error": {"message": "half a sent)", curl,
         "HTTP 400: half a sent"},
        {"JSON that names no message", Status{400, ""}, R"({"oops": 1})", curl,
         "HTTP 400: {\"oops\": 1}\n" + curl},
        {"a web page", Status{503, ""},
         "<html><body><h1>Service\tUnavailable</h1>\n<p>Try later.</p></body></html>", curl,
         "HTTP 503: Service Unavailable Try later.\n" + curl},
        {"an error page is told by its title", Status{500, ""},
         "<html>\r\n<head><title>500 Internal Server Error</title></head>\r\n<body>\r\n"
         "<center><h1>500 Internal Server Error</h1></center>\r\n<hr><center>nginx/1.22.1"
         "</center>\r\n</body>\r\n</html>",
         curl, "HTTP 500: Internal Server Error\n" + curl},
        {"a long body is cut on a character", Status{418, ""}, std::string(99, 'x') + "éé", "",
         "HTTP 418: " + std::string(99, 'x') + "é…"},
        {"a body of nothing readable", Status{500, ""}, "\uFFFD\uFFFD\x01\x1B[2J", curl,
         "HTTP 500: the answer was empty\n" + curl},
        {"an error status without a body", Status{500, ""}, "", curl,
         "HTTP 500: the answer was empty\n" + curl},
        {"an error status without a body or curl's line", Status{503, ""}, "", "",
         "HTTP 503: the answer was empty"},
        {"curl's line without a status", std::nullopt, "", "curl: (52) Empty reply from server",
         "curl: (52) Empty reply from server"},
        {"a redirect", Status{302, "https://sso.example.com/login?next=%2Fv1"}, "<p>Found</p>", "",
         "HTTP 302: a redirect to sso.example.com"},
        {"a redirect that says not where", Status{301, ""}, "", "", "HTTP 301: a redirect"},
        {"an empty answer", Status{200, ""}, "", "", "the answer was empty"},
        {"no status at all", std::nullopt, "", "", "the answer was empty"},
        {"no status, a body", std::nullopt, "Bad\x07 thing", "", "Bad thing"},
        {"the key in a long message is scrubbed before the cut", Status{401, ""},
         R"({"error": {"message": ")" + std::string(90, 'x') + " " + std::string(key) + R"("}})",
         "", "HTTP 401: " + std::string(90, 'x') + " …"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failure_text(c.status, c.body, c.curl_said, key), c.told);
    }
}

}  // namespace
}  // namespace quenlo::modules::brain::openai
