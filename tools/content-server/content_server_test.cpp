/*
 * Drives a real server over loopback with an httplib client and checks statuses, bodies and the
 * request log. The fixture gives each of its tests a fresh server on a free port, so switches and
 * counts don't leak between them; the lifecycle test runs its own server, and the name test needs
 * none.
 */
#include "tools/content-server/content_server.h"

#include <httplib.h>

#include <gtest/gtest.h>

namespace {

class ContentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.Start(), 0);
        // The client can be made only now, since the port is unknown until Start returns.
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        client->set_read_timeout(2, 0);
    }
    tools::ContentServer server{PLENIVO_CONTENT_TESTDATA};
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ContentServerTest, ServesTheContentRoutes) {
    struct Case {
        const char* path;
        int status;
        const char* bodyStart;
    };
    // The two refused names fail at different points: "..%2F" decodes to slashes that no route
    // matches, giving 404, while ".hidden" reaches the name check and gets 400. An empty bodyStart
    // accepts any body.
    const Case cases[] = {
        {"/Games/PV_Refactoring/PV_refactoringData+copy4%20(3).txt", 200, "mainlist,"},
        {"/Games/PV_Refactoring/AssetBundles/sample.bundle", 200, "PLENIVO-PACKAGE 1"},
        {"/Games/PV_Refactoring/AssetBundles/missing.bundle", 404, "not found"},
        {"/Games/PV_Refactoring/AssetBundles/..%2F..%2Fgeo.json", 404, ""},
        {"/Games/PV_Refactoring/AssetBundles/.hidden", 400, "bad name"},
        {"/json", 200, "{\"status\":\"success\",\"country\":\"United States\""},
        {"/remote-config.json", 200, "{"},
        {"/probe/generate_204", 204, ""},
        {"/probe/search", 200, "<!doctype html>"},
        {"/test/status/500", 500, "status 500"},
    };
    for (const Case& c : cases) {
        auto res = client->Get(c.path);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(res->body.rfind(c.bodyStart, 0), 0u) << c.path << ": " << res->body;
    }
    // The log holds the decoded path, hence the plain space where the request had %20.
    EXPECT_EQ(server.CountRequests("GET", "/Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt"), 1);
}

TEST_F(ContentServerTest, ManifestHasThirtySixRecords) {
    auto res = client->Get("/Games/PV_Refactoring/PV_refactoringData+copy4%20(3).txt");
    ASSERT_TRUE(res);
    // The bars stand between records, so 35 of them make 36.
    EXPECT_EQ(std::count(res->body.begin(), res->body.end(), '|'), 35);
    EXPECT_EQ(res->body.back(), 'e');  // no line break after the last record
}

TEST_F(ContentServerTest, SwitchesForceStatusesAndHangs) {
    server.SetStatus("/probe/search", 404);
    auto res = client->Get("/probe/search");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);

    server.SetHang("/json");
    // The timeout is expected here, so it is cut to 200 ms; the two seconds return before the
    // normal request below.
    client->set_read_timeout(0, 200'000);
    EXPECT_FALSE(client->Get("/json"));
    server.ClearSwitches();
    client->set_read_timeout(2, 0);
    res = client->Get("/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(ContentServerTest, StreamsRedirectsAndEchoes) {
    // 999 doesn't divide 10000, so the stream is ten full pieces and a last one of 10 bytes.
    auto res = client->Get("/test/stream?bytes=10000&chunk=999");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body.size(), 10000u);
    EXPECT_EQ(res->body.substr(0, 3), "abc");

    res = client->Get("/test/redirect?to=/probe/cdn");
    ASSERT_TRUE(res);
    // The client doesn't follow redirects unless told to, so the 302 itself is visible.
    EXPECT_EQ(res->status, 302);
    EXPECT_EQ(res->get_header_value("Location"), "/probe/cdn");

    res = client->Post("/test/echo", "a=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "POST\napplication/x-www-form-urlencoded\na=1");
}

TEST(ContentServerLifecycle, StopsWhileARequestHangs) {
    tools::ContentServer server(PLENIVO_CONTENT_TESTDATA);
    ASSERT_GT(server.Start(), 0);
    std::thread waiter([&] {
        httplib::Client client("127.0.0.1", server.port());
        client.set_read_timeout(10, 0);
        client.Get("/test/hang");
    });
    while (server.CountRequests("GET", "/test/hang") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // By now the request is logged, though its handler may not be asleep yet; Stop must end it
    // either way, well before the client's ten seconds.
    server.Stop();
    waiter.join();
    EXPECT_FALSE(server.running());
}

TEST(ContentServerNames, ServableNames) {
    EXPECT_TRUE(tools::IsServableName("sample.bundle"));
    // Only "a..b" tests the search for two dots, as ".." already fails on its leading dot.
    for (const char* bad : {"", ".x", "a/b", "a\\b", "..", "a..b", "a\x01"})
        EXPECT_FALSE(tools::IsServableName(bad)) << bad;
}

}  // namespace
