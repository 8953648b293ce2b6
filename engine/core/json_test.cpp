#include "engine/core/json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Nested(int levels, char open = '[', char close = ']') {
    return std::string(levels, open) + std::string(levels, close);
}

TEST(JsonDepth, CountsNestingOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    } cases[] = {
        {"1", 0},         {"\"[[[[\"", 0}, {R"({"a":[1,{"b":[]}]})", 4}, {R"(["\"[[", "\\", [[]]])", 3},
        {"]]][", 1},  // stray closers never go below zero
        {Nested(64), 64},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonDepth(c.text), c.depth) << c.text;
    EXPECT_EQ(JsonDepth(Nested(100000)), kMaxJsonDepth + 1);  // stops counting past the limit
}

TEST(ParseJson, RefusesDeepNestingBeforeBuildingAnything) {
    std::string error;
    ASSERT_TRUE(ParseJson(Nested(64), &error)) << error;

    // A 200 KB configuration nested 100,000 levels deep: copying or printing it would overflow the stack.
    for (std::string deep : {Nested(100000), Nested(65, '{', '}'), "{\"a\":" + Nested(100000)}) {
        error.clear();
        EXPECT_FALSE(ParseJson(deep, &error));
        EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
    }

    error.clear();
    EXPECT_FALSE(ParseJson("{\"a\":", &error));
    EXPECT_EQ(error, "not JSON");
    EXPECT_FALSE(ParseJson("\"\xC0\x80\""));  // invalid UTF-8 inside a string
    auto doc = ParseJson(R"({"ads_network":"max","n":[1,2]})");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["ads_network"], "max");
    EXPECT_EQ((*doc)["n"].dump(), "[1,2]");
}

}  // namespace
}  // namespace engine
