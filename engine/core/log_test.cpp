// The console's copy of a log line: the screen's markup comes out, every other angle bracket stays.
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogConsole, TakesOutTheScreensMarkupAndNothingElse) {
    struct Case {
        const char* line;
        const char* console;
    } cases[] = {
        {"<color=green><b>[Analytics]</b> event sent</color>", "[Analytics] event sent"},
        {"<COLOR=#FF0000>red</Color> and <i>slanted</i>", "red and slanted"},
        {"<size=40>big</size>", "big"},
        {"a < b and c > d", "a < b and c > d"},
        {"<3 and <b", "<3 and <b"},
        {"<color=>empty</color>", "<color=>empty"},
        {"<<b>>", "<>"},
        {"<unknown>tag</unknown>", "<unknown>tag</unknown>"},
        {"", ""},
    };
    // Tags are judged one at a time, never as pairs: in "<color=>empty</color>" the opening tag
    // lacks a value and stays, yet its closing tag is removed.
    for (const Case& c : cases) EXPECT_EQ(Log::ConsoleText(c.line), c.console) << c.line;
}

TEST(LogConsole, SinksStillReceiveTheLineAsWritten) {
    // Registers its sink before the message is written; a capture created later would hold
    // nothing.
    LogCapture log;
    Log::Info("<b>[Shell]</b> ready");
    // Asserts rather than expects, since indexing an empty vector below would be undefined.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "<b>[Shell]</b> ready");
}

}  // namespace
}  // namespace engine
