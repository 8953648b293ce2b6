#include "shell/internet_checker.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/settings.h"
#include "tools/content-server/content_server.h"

namespace shell {
namespace {

struct Host : engine::Behaviour {};

class InternetCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = server.Start();
        ASSERT_GT(port, 0);
        settings.emplace();
        platform::Settings::SetContentHost(server.baseUrl());
        InternetChecker::ResetTestUrls();
        host = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override { InternetChecker::ResetTestUrls(); }

    // Runs a probe to its end: frames on the fixed clock, with a short real wait while the
    // network thread works.
    std::optional<bool> Probe(float timeout) {
        std::optional<bool> answer;
        host->StartCoroutine(InternetChecker::CheckConnectionCoroutine([&](bool ok) { answer = ok; }, timeout));
        for (int i = 0; i < 4000 && !answer; ++i) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer;
    }

    engine::testing::World world;
    tools::ContentServer server{std::filesystem::path(PLENIVO_SOURCE_DIR) / "tools/content-server/testdata"};
    int port = 0;
    std::optional<platform::ScopedSettings> settings;
    Host* host = nullptr;
};

TEST_F(InternetCheckerTest, AnswersTrueWhenAnyProbeAnswersAndFalseWhenAllFail) {
    ASSERT_EQ(InternetChecker::TestUrls().size(), 4u);
    EXPECT_EQ(Probe(3), std::optional<bool>(true));

    // The first page failing moves on to the second.
    server.SetStatus(InternetChecker::TestUrls()[0].substr(server.baseUrl().size()), 503);
    EXPECT_EQ(Probe(3), std::optional<bool>(true));

    // Every page answering with an error status: false, without any time-out.
    for (const auto& url : InternetChecker::TestUrls()) server.SetStatus(url.substr(server.baseUrl().size()), 500);
    EXPECT_EQ(Probe(3), std::optional<bool>(false));
}

TEST(InternetCheckerTimeouts, RoundHalvesToEvenAndNeverToZero) {
    struct Case {
        float in;
        int out;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {3.f, 3}, {0.4f, 1}, {0.f, 1}};
    for (auto c : cases) EXPECT_EQ(InternetChecker::RequestTimeoutSeconds(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace shell
