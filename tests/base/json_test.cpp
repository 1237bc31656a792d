/*
 * Pins the JSON layer from text to typed values: parse and parse_with give a Value or an error
 * with its place, pretty writes a Value back in one fixed form, as and Record turn Values into C++
 * types, and word_of and its kin map words to enum values. Most error texts are compared whole, so
 * their wording and counted positions are part of what callers may rely on. read_sample wraps
 * Record around a small struct and serves two tables, one of good input and one of faults. The
 * conversion tests build their input with Value::parse rather than parse, so a fault in parse
 * stays out of them.
 */
#include "base/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quenlo::json {
namespace {

TEST(JsonParse, FaultsSayWhatAndWhere) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Lines and columns count from 1, and an early end is placed one past the last character: "[1,
    // 2" has five, so column 6. A word cut short is an early end, while a wrong letter, as in
    // trux, is a fault at that letter. A trailing comma is reported at the closing bracket, a
    // repeated key at its second opening quote, and a number out of range at its first character.
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 1"},
        {"   \n  ", "EOF while parsing a value at line 2 column 3"},
        {"{", "EOF while parsing an object at line 1 column 2"},
        {"[1, 2", "EOF while parsing a list at line 1 column 6"},
        {"{\"a\": tru", "EOF while parsing a value at line 1 column 10"},
        {"{\"a\":", "EOF while parsing a value at line 1 column 6"},
        {"[1, ", "EOF while parsing a value at line 1 column 5"},
        {"{\"a\": trux}", "expected ident at line 1 column 10"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{\"a\": 1 \"b\": 2}", "expected `,` or `}` at line 1 column 9"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"{a: 1}", "key must be a string at line 1 column 2"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\": 1,\n}", "trailing comma at line 2 column 1"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"\"abc", "EOF while parsing a string at line 1 column 5"},
        {"\"a\tb\"",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"\\x\"", "invalid escape at line 1 column 3"},
        {"\"\\ud800\"", "lone leading surrogate in hex escape at line 1 column 8"},
        {"\"\\udc00\"", "lone trailing surrogate in hex escape at line 1 column 8"},
        {"01", "invalid number at line 1 column 2"},
        {"-", "EOF while parsing a value at line 1 column 2"},
        {"1.", "EOF while parsing a value at line 1 column 3"},
        {"1.e5", "invalid number at line 1 column 3"},
        {"1e999", "number out of range at line 1 column 1"},
        {"{\"a\": 1, \"a\": 2}", "duplicate field `a` at line 1 column 10"},
        {"[{\"x\": {\"k\": 1, \"k\": 1}}]", "duplicate field `k` at line 1 column 17"},
        {"{\"a\": \"\xC3\"}", "invalid UTF-8 at line 1 column 8"},
        {"[\"ok\",\n\"\xFF\"]", "invalid UTF-8 at line 2 column 2"},
        {"[\"\xED\xA0\x80\"]", "invalid UTF-8 at line 1 column 3"},  // an encoded surrogate
        {"@", "expected value at line 1 column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse(c.text);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), c.error);
    }
}

TEST(JsonParse, ReadsValuesAndKeepsWholeNumbersApart) {
    // The text starts with the three bytes of a UTF-8 byte order mark, which must be skipped. big
    // is 2^64 - 1 and neg is -2^63, the outer ends of what 64-bit integers hold.
    const auto parsed = parse(
        "\xEF\xBB\xBF { \"big\": 18446744073709551615, \"neg\": -9223372036854775808, "
        "\"huge\": 123456789012345678901234567890, \"frac\": 2.50, \"exp\": 1e2, \"one\": 1.0, "
        "\"text\": \"\\u00e9\\ud83d\\ude00\\n\\\"/\\/\", \"list\": [true, false, null, {}, []] }");
    ASSERT_TRUE(parsed) << parsed.error();
    const Value& v = *parsed;
    EXPECT_TRUE(is_whole(v["big"]));
    EXPECT_EQ(v["big"].get<std::uint64_t>(), 18446744073709551615ull);
    EXPECT_TRUE(is_whole(v["neg"]));
    EXPECT_EQ(v["neg"].get<std::int64_t>(), INT64_MIN);
    EXPECT_FALSE(is_whole(v["huge"]));  // past 64 bits: kept as the nearest float
    EXPECT_DOUBLE_EQ(v["huge"].get<double>(), 1.2345678901234568e29);
    // A point or an exponent makes a number a float even when its value is whole, as with 1e2 and
    // 1.0.
    for (const char* key : {"frac", "exp", "one"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(is_whole(v[key]));
    }
    EXPECT_EQ(v["text"].get<std::string>(), "\xC3\xA9\xF0\x9F\x98\x80\n\"//");
    EXPECT_EQ(v["list"], Value::parse("[true, false, null, {}, []]"));
}

// A number too small for a double is still a number: it reads as zero (with
// its sign) instead of failing the whole text; one too large fails.
TEST(JsonParse, NumbersPastADoublesRange) {
    struct Case {
        const char* text;
        double value;
    };
    // The digits and the exponent count together: 0.000001e-320 is 1e-326, too small for a double.
    // The long exponent does not fit in 64 bits, so reading it must not wrap round. 1e-320 is
    // still within reach as a subnormal and keeps its value.
    const Case tiny[] = {{"1e-400", 0.0},
                         {"-1e-400", -0.0},
                         {"0.000001e-320", 0.0},
                         {"123456e-1000000000000000000000", 0.0},
                         {"1e-320", 1e-320}};
    for (const Case& c : tiny) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse(std::string("{\"a\": ") + c.text + "}");
        ASSERT_TRUE(parsed) << parsed.error();
        EXPECT_FALSE(is_whole((*parsed)["a"]));
        EXPECT_EQ((*parsed)["a"].get<double>(), c.value);
        // -0.0 equals 0.0, so the comparison above cannot see a lost sign.
        EXPECT_EQ(std::signbit((*parsed)["a"].get<double>()), std::signbit(c.value));
    }
    // 0.01e311 is 1e309, past the largest double of about 1.8e308, although its digits start with
    // zeros.
    for (const char* huge : {"1e400", "-1e400", "0.01e311", "1e1000000000000000000000"}) {
        SCOPED_TRACE(huge);
        const auto parsed = parse(std::string("[") + huge + "]");
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), "number out of range at line 1 column 2");
        // A reader that refuses such a value alone takes it as an infinity.
        const auto kept =
            parse_with(std::string("[") + huge + "]", Options{.huge = Huge::Infinity});
        ASSERT_TRUE(kept) << kept.error().text;
        EXPECT_TRUE(std::isinf(kept->value[0].get<double>()));
        EXPECT_EQ(std::signbit(kept->value[0].get<double>()), huge[0] == '-');
    }
}

TEST(JsonParse, DeepNestingStopsAtTheLimitWithoutOverflow) {
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const auto parsed = parse(deep);
    ASSERT_FALSE(parsed);
    // The place is the first bracket over the limit, so parsing stops at column 129 and does not
    // go down the other levels.
    EXPECT_EQ(parsed.error(), "nested more than 128 levels deep at line 1 column 129");

    const std::string limit = std::string(128, '[') + std::string(128, ']');
    EXPECT_TRUE(parse(limit));
    // These objects are never closed, so the text would fail under any limit; what counts is that
    // parse returns instead of using up the stack.
    const std::string objects = [] {
        std::string text;
        for (int i = 0; i < 10000; ++i)
            text += "{\"a\":";
        return text;
    }();
    EXPECT_FALSE(parse(objects));
    // A limit of one's own.
    EXPECT_FALSE(parse_with("[[1]]", Options{.max_depth = 1}));
    // The outermost list is level 1, so a limit of 1 allows a flat list and nothing inside it.
    EXPECT_TRUE(parse_with("[1]", Options{.max_depth = 1}));
}

TEST(JsonParse, NotedDuplicatesKeepTheLaterValueAndSayUnderWhichSection) {
    const std::string text =
        "{\"battery\": {\"on\": true, \"on\": false},\n \"x\": 1, \"x\": 2,\n"
        " \"shelf\": [ {\"k\": 1, \"k\": 2} ]}";
    const auto parsed = parse_with(text, Options{.duplicates = Duplicates::Note});
    ASSERT_TRUE(parsed) << parsed.error().text;
    EXPECT_EQ(parsed->value["battery"]["on"], false);
    EXPECT_EQ(parsed->value["x"], 2);
    ASSERT_EQ(parsed->duplicates.size(), 3u);
    // top is the top-level member in which the key was repeated, and is empty when the repeated
    // key is itself at the top level.
    EXPECT_EQ(parsed->duplicates[0].top, "battery");
    EXPECT_EQ(parsed->duplicates[0].key, "on");
    EXPECT_EQ(parsed->duplicates[1].top, "");
    EXPECT_EQ(parsed->duplicates[1].key, "x");
    // The second line starts with a blank, so the first "x" opens at column 2 and the second at
    // column 10: the place is that of the later key.
    EXPECT_EQ(parsed->duplicates[1].at, (Position{2, 10}));
    EXPECT_EQ(parsed->duplicates[2].top, "shelf");

    // Every occurrence of a top-level member, where its value was written.
    ASSERT_EQ(parsed->members.size(), 4u);
    const char* keys[] = {"battery", "x", "x", "shelf"};
    const char* values[] = {"{\"on\": true, \"on\": false}", "1", "2", "[ {\"k\": 1, \"k\": 2} ]"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Span& span = parsed->members[i];
        EXPECT_EQ(span.key, keys[i]);
        // begin and end are offsets into the text passed in, with end one past the value. The
        // slice is the text as written, inner blanks and repeated keys included.
        EXPECT_EQ(text.substr(span.begin, span.end - span.begin), values[i]);
    }
}

TEST(JsonParse, TenMegabytesRead) {
    // 10 << 20 is 10,485,760 characters in one string; the list that follows tests many small
    // values instead.
    std::string text = "{\"blob\": \"" + std::string(10 << 20, 'x') + "\", \"list\": [";
    for (int i = 0; i < 100000; ++i)
        text += (i ? ",1.5" : "1.5");
    text += "]}";
    const auto parsed = parse(text);
    ASSERT_TRUE(parsed);
    // get_ref looks at the stored string in place, where get would copy ten megabytes.
    EXPECT_EQ(parsed->at("blob").get_ref<const std::string&>().size(), std::size_t(10 << 20));
    EXPECT_EQ(parsed->at("list").size(), 100000u);
}

TEST(JsonPretty, GoldenForm) {
    // Keys come out in byte order, not as a dictionary would have them: "Alpha" (0x41), "_"
    // (0x5F), "alpha" (0x61), n, zeta, and last "é", whose first byte is 0xC3. 1.0 keeps its point
    // so that it reads back as a float, empty containers stay on one line, and the text ends with
    // a newline.
    const Value value = Value::parse(R"({"zeta": [1, 2.5, {"b": null, "a": "é\n"}], "Alpha": {},
        "alpha": [], "_": true, "é": -3, "n": 1.0})");
    const auto text = pretty(value);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\n"
              "  \"Alpha\": {},\n"
              "  \"_\": true,\n"
              "  \"alpha\": [],\n"
              "  \"n\": 1.0,\n"
              "  \"zeta\": [\n"
              "    1,\n"
              "    2.5,\n"
              "    {\n"
              "      \"a\": \"é\\n\",\n"
              "      \"b\": null\n"
              "    }\n"
              "  ],\n"
              "  \"é\": -3\n"
              "}\n");
    // What is written reads back as the same value.
    EXPECT_EQ(parse(*text).value(), value);
}

TEST(JsonPretty, RefusesWhatCouldNotBeReadBack) {
    // In UTF-8 the byte 0xE9 opens a sequence of three, and nothing follows it here.
    const Value value = {{"name", std::string("caf\xE9")}};
    EXPECT_EQ(pretty(value).error(), "a text is not valid UTF-8");

    // Builds empty lists one inside another: nested(1) is [], nested(2) is [[]].
    auto nested = [](int levels) {
        Value value = Value::array();
        // Value::array states that a list is meant; bare braces around one Value could be taken
        // for a copy, adding no level. The move spares copying the whole nest at each step.
        for (int i = 1; i < levels; ++i)
            value = Value::array({std::move(value)});
        return value;
    };
    // The limit for writing equals parse's default for reading: 128 levels are written and read
    // back, and 129 are refused before there is a text that parse would reject.
    const auto deepest = pretty(nested(128));
    ASSERT_TRUE(deepest);
    EXPECT_TRUE(parse(*deepest));
    EXPECT_EQ(pretty(nested(129)).error(), "nested more than 128 levels deep");
    EXPECT_FALSE(pretty(nested(10000)));
}

TEST(JsonDescribe, NamesWhatWasFound) {
    struct Case {
        Value value;
        std::string text;
    };
    // Strings stand in double quotes, other plain values in backticks, and containers are named by
    // kind alone. 2.0 keeps its ".0" so that a message never makes it look like the integer 2.
    const Case cases[] = {
        {Value(), "null"},
        {Value(true), "boolean `true`"},
        {Value(5), "integer `5`"},
        {Value(-5), "integer `-5`"},
        {Value(12.5), "floating point `12.5`"},
        {Value(2.0), "floating point `2.0`"},
        {Value("30"), "string \"30\""},
        {Value::array(), "sequence"},
        {Value::object(), "map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(c.value), c.text);
    }
}

TEST(JsonAs, TypedValues) {
    EXPECT_EQ(as<bool>(Value(true)).value(), true);
    // The wording tells two faults apart: "invalid type" for the wrong kind of value, "invalid
    // value" for a whole number that does not fit, such as 256 for u8. Nothing is converted
    // between kinds except a whole number read as a float, so 1 is not true and 1.5 is not cut to
    // 1.
    EXPECT_EQ(as<bool>(Value(1)).error(), "invalid type: integer `1`, expected a boolean");
    EXPECT_EQ(as<std::string>(Value::array()).error(), "invalid type: sequence, expected a string");
    EXPECT_EQ(as<std::uint8_t>(Value(255)).value(), 255);
    EXPECT_EQ(as<std::uint8_t>(Value(256)).error(), "invalid value: integer `256`, expected u8");
    EXPECT_EQ(as<std::uint32_t>(Value(-1)).error(), "invalid value: integer `-1`, expected u32");
    EXPECT_EQ(as<std::uint32_t>(Value(1.5)).error(),
              "invalid type: floating point `1.5`, expected u32");
    EXPECT_EQ(as<std::int8_t>(Value(-128)).value(), -128);
    EXPECT_EQ(as<std::int64_t>(Value(18446744073709551615ull)).error(),
              "invalid value: integer `18446744073709551615`, expected i64");
    EXPECT_EQ(as<double>(Value(3)).value(), 3.0);
    EXPECT_EQ(as<float>(Value("3")).error(), "invalid type: string \"3\", expected f32");
    // Null empties an optional; for a plain type such as bool it is an error, as the Record tests
    // show.
    EXPECT_EQ(as<std::optional<int>>(Value()).value(), std::nullopt);
    EXPECT_EQ(as<std::optional<int>>(Value(4)).value(), 4);
    EXPECT_EQ(as<std::vector<int>>(Value::parse("[1, 2]")).value(), (std::vector<int>{1, 2}));
    // One bad entry fails the whole vector, unlike good_entries and Record's list, which drop just
    // that entry.
    EXPECT_EQ(as<std::vector<int>>(Value::parse("[1, \"2\"]")).error(),
              "invalid type: string \"2\", expected i32");
    const auto map = as<std::map<std::string, bool>>(Value::parse(R"({"b": true, "a": false})"));
    EXPECT_EQ(map.value(), (std::map<std::string, bool>{{"a", false}, {"b", true}}));
}

enum class Tone : std::uint8_t { Calm, Bright };
// The "unknown variant" message lists the words in this order.
constexpr Word<Tone> tones[] = {{"calm", Tone::Calm}, {"bright", Tone::Bright}};

// on, level and names start at values other than zero or empty, so a test can tell a field left
// alone from one that was reset.
struct Sample {
    bool on = true;
    std::uint8_t level = 3;
    Tone tone = Tone::Calm;
    std::vector<std::string> names{"default"};
    std::optional<double> scale;
};

std::expected<Sample, std::string> read_sample(const Value& value,
                                               Unknown unknown = Unknown::Ignore,
                                               Words match = Words::Lenient) {
    Sample s;
    Record record(value, "Sample", unknown);
    // The order of these calls is part of the format: in the array form the first element goes to
    // on, the second to level, and so forth, and the unknown-field message lists the names in the
    // same order. A new field in the middle would shift the meaning of arrays already written.
    record.field("on", s.on)
        .field("level", s.level)
        .word("tone", s.tone, tones, match)
        .list("names", s.names)
        .field("scale", s.scale);
    // The chain itself reports nothing; the first fault is kept until finish, so s must not be
    // used before this check.
    if (auto done = record.finish(); !done)
        return std::unexpected(done.error());
    return s;
}

TEST(JsonRecord, ObjectAndArrayFormsOverDefaults) {
    struct Case {
        std::string text;
        bool on;
        int level;
        Tone tone;
        std::vector<std::string> names;
        std::optional<double> scale;
    };
    // A missing key leaves the default, while an empty list replaces it. Names match by exact
    // case, so "On": 7 is an ignored extra and not a bad value for on. A short array sets only the
    // leading fields: [false] changes on and leaves the rest.
    const Case cases[] = {
        {"{}", true, 3, Tone::Calm, {"default"}, std::nullopt},
        {R"({"on": false, "other": [1, {"deep": 1}], "On": 7})",
         false,
         3,
         Tone::Calm,
         {"default"},
         {}},
        {R"({"tone": "  BRIGHT "})", true, 3, Tone::Bright, {"default"}, {}},
        {R"({"tone": "loud"})", true, 3, Tone::Calm, {"default"}, {}},  // unknown word: default
        {R"({"names": ["a", 1, null, "b"]})", true, 3, Tone::Calm, {"a", "b"}, {}},  // bad entries
                                                                                     // dropped
        {R"({"names": []})", true, 3, Tone::Calm, {}, {}},
        {R"({"scale": null})", true, 3, Tone::Calm, {"default"}, std::nullopt},
        {R"({"scale": 2})", true, 3, Tone::Calm, {"default"}, 2.0},
        {"[]", true, 3, Tone::Calm, {"default"}, {}},
        {"[false]", false, 3, Tone::Calm, {"default"}, {}},
        {R"([false, 9, "bright", ["x"], 0.5])", false, 9, Tone::Bright, {"x"}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = read_sample(Value::parse(c.text));
        // Must stop here on failure, since the checks below look inside read.
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->on, c.on);
        EXPECT_EQ(read->level, c.level);
        EXPECT_EQ(read->tone, c.tone);
        EXPECT_EQ(read->names, c.names);
        EXPECT_EQ(read->scale, c.scale);
    }
}

TEST(JsonRecord, FaultsNameTheFirstProblem) {
    struct Case {
        std::string text;
        std::string error;
        Unknown unknown = Unknown::Ignore;
        Words match = Words::Lenient;
    };
    // With two bad fields the earlier one is reported: on is "true" and level is 1000, and the
    // message is about on. Leniency has limits: an unknown tone falls back to the default, but a
    // tone that is not a string is an error, and names may hold bad entries but must be a list.
    // Six elements for five fields are too many.
    const Case cases[] = {
        {"3", "invalid type: integer `3`, expected struct Sample"},
        {"null", "invalid type: null, expected struct Sample"},
        {"\"on\"", "invalid type: string \"on\", expected struct Sample"},
        {R"({"on": null})", "invalid type: null, expected a boolean"},
        {R"({"on": "true", "level": 1000})", "invalid type: string \"true\", expected a boolean"},
        {R"({"level": 1000})", "invalid value: integer `1000`, expected u8"},
        {R"({"level": 2.0})", "invalid type: floating point `2.0`, expected u8"},
        {R"({"tone": 1})", "invalid type: integer `1`, expected a string"},
        {R"({"names": "a"})", "invalid type: string \"a\", expected a sequence"},
        {"[true, 1, \"calm\", [], 1, 2]", "invalid length 6, expected fewer elements in array"},
        {R"({"tone": "Bright"})", "unknown variant `Bright`, expected one of `calm`, `bright`",
         Unknown::Ignore, Words::Exact},
        {R"({"on": true, "extra": 1})",
         "unknown field `extra`, expected one of `on`, `level`, `tone`, `names`, `scale`",
         Unknown::Refuse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = read_sample(Value::parse(c.text), c.unknown, c.match);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), c.error);
    }
}

TEST(JsonRecord, RequiredLooseAndReadersOfOnesOwn) {
    struct Inner {
        int n = 0;
    };
    // Has the shape that field takes as a third argument: a Value in, the result or an error text
    // out. The outer record passes the error on unchanged, so a missing n reads the same from
    // either level.
    auto read_inner = [](const Value& value) -> std::expected<Inner, std::string> {
        Inner inner;
        Record record(value, "Inner");
        record.required("n", inner.n);
        if (auto done = record.finish(); !done)
            return std::unexpected(done.error());
        return inner;
    };
    auto read = [&](const std::string& text) -> std::expected<std::pair<int, int>, std::string> {
        const Value value = Value::parse(text);
        Inner inner;
        // Differs from any value in the inputs, so a result of 7 shows that loose left the
        // variable alone when given "x".
        int loose = 7;
        Record record(value, "Outer");
        record.field("inner", inner, read_inner).loose("loose", loose);
        if (auto done = record.finish(); !done)
            return std::unexpected(done.error());
        return std::pair{inner.n, loose};
    };
    EXPECT_EQ(read(R"({"inner": {"n": 4}, "loose": 2})").value(), (std::pair{4, 2}));
    EXPECT_EQ(read(R"({"inner": [5], "loose": "x"})").value(), (std::pair{5, 7}));
    EXPECT_EQ(read(R"({"inner": {}})").error(), "missing field `n`");
    // A missing required field is named in the object form; in the array form fields have no
    // names, so the length is reported instead.
    EXPECT_EQ(read(R"({"inner": []})").error(),
              "invalid length 0, expected struct Inner with 1 elements");
    EXPECT_EQ(read(R"({"inner": 3})").error(), "invalid type: integer `3`, expected struct Inner");
}

TEST(JsonGoodEntries, BadEntriesAreDroppedAlone) {
    // 3.5 is dropped, not rounded, and the entries that remain keep their order.
    EXPECT_EQ(good_entries<int>(Value::parse(R"([1, "2", 3.5, null, 4])")).value(),
              (std::vector<int>{1, 4}));
    // Only bad entries are forgiven; a value that is not a list at all is still an error.
    EXPECT_EQ(good_entries<int>(Value::parse(R"({"a": 1})")).error(),
              "invalid type: map, expected a sequence");
    // A reader of one's own decides which entries are good. Its error text goes nowhere, because
    // the entry is dropped, so any text will do.
    const auto tones_read =
        good_entries<Tone>(Value::parse(R"(["calm", "loud", 1, " Bright"])"),
                           [](const Value& v) -> std::expected<Tone, std::string> {
                               if (!v.is_string())
                                   return std::unexpected("no");
                               auto tone = word_of(v.get<std::string>(), tones);
                               if (!tone)
                                   return std::unexpected("no");
                               return *tone;
                           });
    EXPECT_EQ(tones_read.value(), (std::vector<Tone>{Tone::Calm, Tone::Bright}));
}

TEST(JsonWords, LenientExactAndCodes) {
    const std::span<const Word<Tone>> words(tones);  // a span serves as well as the array
    EXPECT_EQ(word_of(" Calm\t", words), Tone::Calm);
    EXPECT_EQ(word_of("", words), std::nullopt);
    // Only blanks at the ends are trimmed; one inside the word makes it another word.
    EXPECT_EQ(word_of("cal m", words), std::nullopt);
    // The exact form compares letter case too, where word_of accepts " Calm\t".
    EXPECT_EQ(exact_word_of("Calm", words), std::nullopt);
    EXPECT_EQ(exact_word_of("bright", words), Tone::Bright);
    EXPECT_EQ(code_of(Tone::Bright, words), "bright");
}

}  // namespace
}  // namespace quenlo::json
