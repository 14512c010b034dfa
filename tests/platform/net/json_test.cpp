/*
 * Checks the JSON reader from parsing to lookup. Parsing returns a value whose lookups can be
 * chained without checks: a missing key, a bad index or the wrong type gives null, and the typed
 * readers then return the caller's fallback. Malformed text gives an error value that carries a
 * message and answers lookups in the same way.
 */
#include "platform/net/json.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace fh {
namespace {

TEST(JsonTest, NestedDocumentReadsBack) {
    // A raw string, so the backslash escapes reach the parser instead of being handled by the C++
    // compiler.
    const std::string text = R"({
        "version": {"name": "1.0.5", "title": "New levels", "content": "Ba thế giới mới"},
        "list": [1, -2.5, "three", [true, false], {"deep": null}],
        "big": 12345678901,
        "written": 1.30,
        "escaped": "tab\there \u00e9 \"quoted\""
    })";
    std::string error = "stale";
    JsonValue doc = Json::Parse(text, &error);
    ASSERT_TRUE(doc.IsObject()) << doc.ErrorText();
    EXPECT_EQ(error, "");
    // Keys come back sorted, not in the order written: "version" is first in the text and last
    // here.
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"big", "escaped", "list", "version", "written"}));
    EXPECT_EQ(doc.Size(), 5u);

    const JsonValue& version = doc["version"];
    ASSERT_TRUE(version.IsObject());
    EXPECT_EQ(version["name"].AsString(), "1.0.5");
    EXPECT_EQ(version["content"].AsString(), "Ba thế giới mới");

    const JsonValue& list = doc["list"];
    ASSERT_TRUE(list.IsArray());
    ASSERT_EQ(list.Size(), 5u);
    EXPECT_EQ(list.At(0).AsNumber(), 1.0);
    EXPECT_EQ(list.At(1).AsNumber(), -2.5);
    EXPECT_EQ(list.At(2).AsString(), "three");
    EXPECT_TRUE(list.At(3).At(0).AsBool());
    // The fallback is true, so a false result shows that the stored value was used.
    EXPECT_FALSE(list.At(3).At(1).AsBool(true));
    EXPECT_TRUE(list.At(4).Has("deep"));
    EXPECT_TRUE(list.At(4)["deep"].IsNull());

    EXPECT_EQ(doc["big"].AsInteger(), 12345678901);
    EXPECT_EQ(doc["written"].AsText(), "1.30") << "a number's text is kept as written";
    EXPECT_EQ(doc["big"].AsText(), "12345678901");
    EXPECT_EQ(doc["escaped"].AsString(), "tab\there \xc3\xa9 \"quoted\"");
}

TEST(JsonTest, MissingAndMismatchedLookupsGiveNullOrTheFallback) {
    JsonValue doc = Json::Parse(R"({"n": 7, "s": "seven", "a": [1]})");
    EXPECT_TRUE(doc["absent"].IsNull());
    EXPECT_FALSE(doc.Has("absent"));
    // The missing key gives null, and so do the key and the index looked up on it, until AsString
    // returns the fallback.
    EXPECT_EQ(doc["absent"]["deeper"].At(3).AsString("fallback"), "fallback");
    EXPECT_TRUE(doc["a"].At(1).IsNull());
    EXPECT_TRUE(doc["n"]["key"].IsNull());
    // An array is not indexed by a string, even one that spells a number, and on the next line an
    // object is not indexed by position.
    EXPECT_TRUE(doc["a"]["0"].IsNull());
    EXPECT_TRUE(doc.At(0).IsNull());

    EXPECT_EQ(doc["s"].AsNumber(-1), -1);
    // AsString refuses a number, while AsText gives its written form.
    EXPECT_EQ(doc["n"].AsString("no"), "no");
    EXPECT_EQ(doc["n"].AsText(), "7");
    EXPECT_FALSE(doc["s"].AsBool(false));
    EXPECT_EQ(doc["s"].Size(), 0u);
    EXPECT_TRUE(doc["s"].Keys().empty());
}

TEST(JsonTest, AsIntegerTakesOnlyWholeNumbersInRange) {
    struct Case {
        const char* text;
        std::int64_t expected;
    };
    // -99 is the fallback and so marks a refusal. 2.0 is whole and passes, 1e300 is far out of
    // range, and 18446744073709551615 is above INT64_MAX and must not wrap round to -1.
    const Case cases[] = {
        {"5000", 5000}, {"-3", -3},    {"2.0", 2},           {"2.5", -99},
        {"1e300", -99}, {"\"5\"", -99}, {"true", -99},
        {"9223372036854775807", INT64_MAX},  // exact, although no double holds it
        {"-9223372036854775808", INT64_MIN},
        {"18446744073709551615", -99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Json::Parse(c.text).AsInteger(-99), c.expected);
    }
}

TEST(JsonTest, RepeatedKeyKeepsTheLastValue) {
    JsonValue doc = Json::Parse(R"({"b": 1, "a": 2, "b": 3})");
    EXPECT_EQ(doc.Size(), 2u);
    EXPECT_EQ(doc["b"].AsNumber(), 3);
    EXPECT_EQ(doc["a"].AsNumber(), 2);
}

TEST(JsonTest, MalformedTextGivesAnErrorValueWithAMessage) {
    const std::string cases[] = {
        "",
        "{",
        R"({"a":})",
        "[1, 2,]",
        R"({"a": 1} trailing)",
        "{a: 1}",
        "'single'",
        "// comment\n{}",
        "NaN",
        "1e999",
        "\"\xff\"",            // not UTF-8
        std::string("[") + std::string(1, '\0') + "]",
        std::string(100000, '['),  // deeper than anyone means, must not exhaust the stack
    };
    for (const auto& text : cases) {
        // Cut to 40 characters so that a failure in the row of 100000 brackets stays readable.
        SCOPED_TRACE(text.substr(0, 40));
        std::string error;
        JsonValue v = Json::Parse(text, &error);
        EXPECT_TRUE(v.IsError());
        EXPECT_NE(v.ErrorText(), "");
        EXPECT_EQ(error, v.ErrorText());
        EXPECT_TRUE(v["version"].IsNull());
        EXPECT_EQ(v.AsText("x"), "x");
    }
    // Columns count from 1: in {"a":} the closing brace, found where a value should be, is the
    // sixth character.
    EXPECT_NE(Json::Parse(R"({"a":})").ErrorText().find("line 1, column 6"), std::string::npos)
        << Json::Parse(R"({"a":})").ErrorText();
}

TEST(JsonTest, NestingUpToTheLimitIsAccepted) {
    // Tests both sides of the limit: MaxDepth nested arrays parse, and one more is an error.
    const int depth = Json::MaxDepth;
    std::string text = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_TRUE(Json::Parse(text).IsArray());
    text = std::string(depth + 1, '[') + std::string(depth + 1, ']');
    EXPECT_TRUE(Json::Parse(text).IsError());
}

}  // namespace
}  // namespace fh
