/*
 * Pins down the text rules for addresses and names from a server, then two services with
 * process-wide state: OpenURL with its handler and Reachability with its override. The URL tests
 * are plain text in, text out, mostly compared with literal answers. The other two put a
 * replacement in place (handler, identity, override), call the service and take the replacement
 * out again, because it would otherwise stay in force for tests that run later in the same
 * process.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/net/open_url.h"
#include "engine/net/reachability.h"

namespace engine {
namespace {

TEST(Url, EscapeAndUnescapeRoundTrip) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"abc-_.~XYZ09", "abc-_.~XYZ09"},
        {"a b", "a+b"},
        {"a+b&c=d/e?", "a%2Bb%26c%3Dd%2Fe%3F"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeURL(c.text), c.escaped);
        EXPECT_EQ(UnEscapeURL(c.escaped), c.text);
    }
    EXPECT_EQ(EscapeURL("a b", false), "a%20b");
    EXPECT_EQ(UnEscapeURL("100%"), "100%");
    EXPECT_EQ(UnEscapeURL("%zz%4"), "%zz%4");
}

TEST(Url, NormalizeEscapesOnlyWhatNoUrlMayHold) {
    EXPECT_EQ(NormalizeUrl("http://h/Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt"),
              "http://h/Games/PV_Refactoring/PV_refactoringData+copy4%20(3).txt");
    EXPECT_EQ(NormalizeUrl("http://h/a%20b?x=1&y=a|b"), "http://h/a%20b?x=1&y=a%7Cb");
    // A '%' without two hex digits after it is no escape, so it is encoded itself; the %20 in the
    // check above is kept.
    EXPECT_EQ(NormalizeUrl("http://h/50%"), "http://h/50%25");
    EXPECT_EQ(NormalizeUrl("http://h/\r\nX: y"), "http://h/%0D%0AX:%20y");
}

TEST(Url, FileNamesFromServerAreChecked) {
    EXPECT_EQ(FileNameFromUrl("http://h/Games/PV_Refactoring/AssetBundles/my%20pack.bundle?v=2#x"), "my pack.bundle");
    // '+' stays a plus in a path, whereas UnEscapeURL would turn b+c into "b c".
    EXPECT_EQ(FileNameFromUrl("http://h/a/b+c"), "b+c");
    EXPECT_EQ(FileNameFromUrl("http://h/a/"), "");
    // The segment is cut out before it is decoded, so %2F can put slashes into the result; the
    // name still has to pass IsSafeFileName.
    EXPECT_EQ(FileNameFromUrl("http://h/a/..%2F..%2Fetc%2Fpasswd"), "../../etc/passwd");

    for (const char* good : {"sample.bundle", "my pack.bundle", "b+c", "x"}) EXPECT_TRUE(IsSafeFileName(good)) << good;
    for (const char* bad :
         {"", ".", "..", ".hidden", "../../etc/passwd", "a/b", "a\\b", "a..b", "tab\there", "nul\x7f"}) {
        EXPECT_FALSE(IsSafeFileName(bad)) << bad;
    }
    // One byte over the limit of 255.
    EXPECT_FALSE(IsSafeFileName(std::string(256, 'a')));

    LogCapture log;
    EXPECT_EQ(SafeJoin("/data", "pack.bundle"), std::filesystem::path("/data/pack.bundle"));
    EXPECT_FALSE(SafeJoin("/data", "../pack.bundle", "GameItemUI"));
    EXPECT_TRUE(log.Contains("[GameItemUI] Rejected file name from outside: \"../pack.bundle\""));
}

TEST(OpenUrl, RefusesOddAddressesAndNeverNeedsAShell) {
    std::vector<std::string> opened;
    SetUrlHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    AppIdentity previous = Application::identity(), identity = previous;
    identity.urlSchemes = {"mygame"};
    Application::SetIdentity(identity);
    EXPECT_TRUE(OpenURL("https://example.org/app?id=1"));
    EXPECT_TRUE(OpenURL("mailto:team@example.org?subject=Hi%20there"));
    EXPECT_TRUE(OpenURL("mygame://game/PopIt"));  // the program's own scheme
    EXPECT_FALSE(OpenURL("othergame://game/PopIt"));
    Application::SetIdentity(previous);
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://x/ a", "https://x/$(reboot)\n",
                            "-option", "relative/path"}) {
        EXPECT_FALSE(OpenURL(bad)) << bad;
    }
    // The handler captures the local vector by reference, so it is removed before that vector goes
    // out of scope.
    SetUrlHandler({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app?id=1",
                                                "mailto:team@example.org?subject=Hi%20there", "mygame://game/PopIt"}));
    EXPECT_TRUE(log.Contains("[OpenURL] Refused"));
}

TEST(ReachabilityFlag, OverrideWinsOverInterfaces) {
    Reachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_FALSE(Reachability::reachable());
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // An empty optional lifts the override, so the next read comes from the interfaces again.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::internetReachability(), Reachability::FromInterfaces());
}

}  // namespace
}  // namespace engine
