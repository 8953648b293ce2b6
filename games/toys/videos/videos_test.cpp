// The video toy played on the fixed clock: the tier chosen from the device, the entry locks, the
// first clip playing into the screen, switching clips, the fallback on a clip that fails and on one
// that takes over 5 s to prepare, the pause while the app is away, and the rewarded clip locks.
#include "games/toys/videos/videos.h"

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::videos {
namespace {

using Tier = VideoManager::Tier;

// A port that takes connections and never answers: a clip there never finishes preparing.
class SilentServer {
public:
    // The port is chosen at run time, so the address is known only after the constructor has run;
    // url() builds on the number stored here.
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port, so no fixed number can clash with another
        // process; getsockname below reads back which one it gave.
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Nothing calls accept. The system completes the handshakes from the backlog, so a client
        // connects and then waits for bytes that never come, instead of being refused at once.
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/clip.mkv"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The size, length and valid flag are filled in without opening the path, so a bad clip still
// looks playable and fails only when the player tries to prepare it.
std::shared_ptr<engine::VideoClip> ClipAt(const std::string& path, const std::string& name) {
    auto clip = std::make_shared<engine::VideoClip>();
    clip->name = name;
    clip->originalPath = path;
    clip->width = clip->height = 1080;
    clip->length = 10;
    clip->valid = true;
    return clip;
}

// The file exists and has content, so the failure comes from decoding and not from a missing path.
// The stream is a temporary: it is flushed and closed at the end of its statement, before the clip
// is handed out.
std::shared_ptr<engine::VideoClip> BrokenClip() {
    const std::string path = ::testing::TempDir() + "broken_clip.mkv";
    std::ofstream(path, std::ios::binary) << std::string(4096, '\x5a') << "not a clip";
    return ClipAt(path, "broken");
}

// Each test gets a fresh toy on a device roomy enough for the high tier, opens it with Enter and
// then drives it frame by frame. Tests that need a weaker device call SetMemory before Enter.
class VideosTest : public ::testing::Test {
protected:
    // Each frame waits for the decoder as a clock that real time never outruns would.
    VideosTest() {
        SetMemory(8000, 2048);
        // Lockstep is a static switch shared by all players, so the destructor has to turn it off
        // again or later tests in the same process would inherit it.
        engine::VideoPlayer::SetLockstep(true);
    }
    ~VideosTest() override { engine::VideoPlayer::SetLockstep(false); }
    void SetMemory(int ram, int vram) {
        auto* device = platform::Services::Get().simDeviceInfo();
        device->data.systemMemorySizeMB = ram;
        device->data.graphicsMemorySizeMB = vram;
    }
    // The edit goes into the template before the tile is tapped, so the toy already has the
    // changed clips when it starts. A failed entry is only an EXPECT here and execution goes on,
    // so callers check the returned pointer. After PressHome, call Enter again and use the new
    // pointer.
    VideoManager* Enter(const std::function<void(VideoManager&)>& edit = {}) {
        if (edit)
            toy.EditTemplate("Satisfying Videos",
                             [&](engine::GameObject* root) { edit(*root->GetComponent<VideoManager>()); });
        tree_ = toy.EnterFromTile("Satisfying Videos");
        EXPECT_NE(tree_, nullptr) << toy.failure();
        return VideoManager::ins.get();
    }
    // Both halves matter: a player that runs behind a loading ring still showing does not count as
    // playing.
    static bool Playing(VideoManager& m) { return m.videoPlayer->isPlaying() && !m.loading->activeSelf(); }
    // Seconds become frames at 60 a second, so a limit of 5 allows 300 frames. It is a ceiling:
    // the run stops as soon as the clip plays.
    bool PlaysWithin(VideoManager& m, float seconds) {
        return toy.RunUntil([&] { return Playing(m); }, static_cast<int>(seconds * 60));
    }
    engine::Button* ClipButton(VideoManager& m, int i) { return m.popModelsButtons[i].get(); }
    // The lock marker is found by position, as the button's second child. Reordering the children
    // would break this check and the taps on the marker in the reward test.
    static bool Locked(engine::Button* b) { return b->transform()->GetChild(1)->gameObject()->activeSelf(); }
    // One more frame runs after the tap, so callers look at the state after the toy has had a
    // chance to update.
    void TapClip(VideoManager& m, int i) {
        toy.TapRect(ClipButton(m, i)->GetComponent<engine::RectTransform>());
        toy.Frame();
    }

    kit::testing::GameWorld toy;
    engine::GameObject* tree_ = nullptr;
};

TEST_F(VideosTest, TheTierFollowsTheDevicesMemory) {
    const Clips some(1), none;
    struct Case {
        int ram, vram;
        bool low, medium;
        Tier tier;
    };
    // Either number alone can pull the tier down: 4999 MB of memory gives Medium despite 2048 MB
    // of graphics memory, and 399 MB of graphics memory gives Low despite 8000 MB. An empty list
    // passes the choice upwards: 2000/300 without low clips gives Medium, and without medium ones
    // too gives High. The pairs 4999 and 5000 sit on either side of a limit.
    const Case cases[] = {{2499, 1024, true, true, Tier::Low},    {5000, 800, true, true, Tier::High},
                          {4999, 2048, true, true, Tier::Medium}, {8000, 399, true, true, Tier::Low},
                          {2000, 300, false, true, Tier::Medium}, {2000, 300, false, false, Tier::High},
                          {4000, 4000, true, false, Tier::High}};
    for (const Case& c : cases)
        EXPECT_EQ(VideoManager::ChooseTier(c.ram, c.vram, some, c.medium ? some : none, c.low ? some : none), c.tier)
            << c.ram << " MB / " << c.vram << " MB";
    // The same choice is now checked through a real entry: 3000 MB is too little for High and
    // enough for Medium.
    SetMemory(3000, 1024);
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->activeTier, Tier::Medium);
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Using MEDIUM-RES videos (720p tier)."));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Active Video List (10 clips):"));
    EXPECT_TRUE(toy.log().Contains("  [0] kinetic_sand (720x720) 10.0s"));
}

TEST_F(VideosTest, TheFirstClipPlaysIntoTheScreenAndClipsFromTheThirdAreLocked) {
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->activeTier, Tier::High);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Clips 0 and 1 are open from the start; 2 to 9 show the marker and their buttons take no
        // taps.
        EXPECT_EQ(Locked(ClipButton(*m, i)), i >= 2);
        EXPECT_EQ(ClipButton(*m, i)->interactable(), i < 2);
        if (i >= 2) {
            // The default of -1 tells a key that was written as 0 from one that was never written.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("videos" + std::to_string(i), -1), 0);
        }
    }
    EXPECT_EQ(m->countdummy, 0);
    // Checked before any further frame is run: the first clip is already selected, but it is still
    // preparing, so the ring is up.
    EXPECT_TRUE(m->loading->activeSelf());
    EXPECT_TRUE(m->selections[0]->activeSelf());
    ASSERT_TRUE(PlaysWithin(*m, 5));
    EXPECT_EQ(m->videoPlayer->clip, m->highResVideos[0]);
    EXPECT_TRUE(m->videoPlayer->isLooping);
    // The player draws into the same texture that the image shows; this shared texture is how
    // decoded frames reach the screen.
    EXPECT_EQ(m->videoPlayer->targetTexture, m->renderTexture);
    EXPECT_EQ(m->displayImage->texture, m->renderTexture);
    // Playing alone could mean a stuck first picture; the frame number has to move on as well.
    ASSERT_TRUE(toy.RunUntil([&] { return m->videoPlayer->frame() > 3; }, 600));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] ▶ Playing video: kinetic_sand"));
    EXPECT_TRUE(m->sound->isPlaying()) << "the clip's own sound";
}

TEST_F(VideosTest, ATappedClipTakesOverAndTheCurrentOneTappedAgainDoesNothing) {
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(PlaysWithin(*m, 5));
    // Clip 0 is already playing, so this tap must not start another load.
    TapClip(*m, 0);
    EXPECT_FALSE(m->loading->activeSelf()) << "the current clip again: not even the loading ring";
    TapClip(*m, 1);
    EXPECT_EQ(m->countdummy, 1);
    EXPECT_TRUE(m->selections[1]->activeSelf());
    EXPECT_FALSE(m->selections[0]->activeSelf());
    ASSERT_TRUE(PlaysWithin(*m, 5));
    EXPECT_EQ(m->videoPlayer->clip, m->highResVideos[1]);
    // A locked clip's button takes no tap; its marker asks for the ad instead.
    TapClip(*m, 4);
    EXPECT_EQ(m->countdummy, 1);
    // Ten clips make 0 to 9 the valid indexes. Calling the handler directly with 12 gets past the
    // buttons and shows that a bad index is logged and the current clip kept.
    m->OnVideoChange(12);
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Invalid index: 12"));
    EXPECT_EQ(m->countdummy, 1);
}

TEST_F(VideosTest, AClipThatFailsIsTriedAgainOneTierLowerAndTheLowestTierKeepsTrying) {
    // Only the first high clip is broken. Its medium counterpart is left alone, so one step down
    // is enough to recover.
    VideoManager* m = Enter([](VideoManager& v) { v.highResVideos[0] = BrokenClip(); });
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(toy.RunUntil([&] { return m->activeTier == Tier::Medium; }, 120));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] ⚠ Video error: "));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Fallback → Medium-res"));
    EXPECT_TRUE(m->loading->activeSelf());
    // RunUntil returned on the frame where the tier dropped, so the 0.9 s count from the failure
    // and end just before the retry.
    toy.RunFor(0.9f);
    EXPECT_NE(m->videoPlayer->clip, m->mediumResVideos[0]) << "the retry waits a second";
    ASSERT_TRUE(PlaysWithin(*m, 3));
    EXPECT_EQ(m->videoPlayer->clip, m->mediumResVideos[0]);
    ASSERT_TRUE(toy.PressHome());

    // On a weak device whose low tier fails, the same clip is tried again on the low tier.
    SetMemory(2000, 300);
    // 2000 MB and 300 MB select the low tier, which has nothing below it to fall to.
    m = Enter([](VideoManager& v) { v.lowResVideos[0] = BrokenClip(); });
    ASSERT_NE(m, nullptr);
    // The first half of the test logged a fallback; without clearing, the check below that none
    // happened would fail on that old line.
    toy.ClearLog();
    // With a second between tries, 4.5 s leaves room for several failures. The check asks for at
    // least two, which is enough to show that it keeps trying.
    toy.RunFor(4.5f);
    EXPECT_EQ(m->activeTier, Tier::Low);
    EXPECT_GE(toy.log().Count("[VideoManager] ⚠ Video error: "), 2);
    EXPECT_FALSE(toy.log().Contains("Fallback"));
    EXPECT_EQ(m->countdummy, 0);
    EXPECT_FALSE(m->videoPlayer->isPlaying());
}

TEST_F(VideosTest, AClipStillPreparingAfterFiveSecondsTimesOutAndFallsToTheNextTier) {
    // The server must outlive the whole wait. If it closed early, the connection would break and
    // the clip would fail with an error instead of timing out.
    SilentServer server;
    VideoManager* m = Enter([&](VideoManager& v) { v.highResVideos[0] = ClipAt(server.url(), "stalled"); });
    ASSERT_NE(m, nullptr);
    // The two runs straddle the limit: at 4.8 s nothing has changed, and at 5.2 s the timeout has
    // fired.
    toy.RunFor(4.8f);
    EXPECT_EQ(m->activeTier, Tier::High);
    EXPECT_FALSE(m->videoPlayer->isPrepared());
    EXPECT_TRUE(m->loading->activeSelf());
    toy.RunFor(0.4f);
    EXPECT_TRUE(toy.log().Contains("[VideoManager] ⏱ Prepare timeout — retrying..."));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] ⚠ Video error: Timeout"));
    EXPECT_EQ(m->activeTier, Tier::Medium);
    // The 3 s cover the wait before the retry as well as preparing the medium clip.
    ASSERT_TRUE(PlaysWithin(*m, 3));
    EXPECT_EQ(m->videoPlayer->clip, m->mediumResVideos[0]);
}

TEST_F(VideosTest, PlaybackPausesWhileTheAppIsAwayAndResumesHalfASecondAfter) {
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(PlaysWithin(*m, 5));
    // No frame runs between the notice and the check, so the pause has to happen inside the focus
    // call itself.
    engine::Application::NotifyFocus(false);
    EXPECT_TRUE(m->videoPlayer->isPaused());
    toy.RunFor(1.f);
    engine::Application::NotifyFocus(true);
    // Resuming is delayed: 0.4 s after the return it is still paused, and at 0.55 s, past the half
    // second, it plays again.
    toy.RunFor(0.4f);
    EXPECT_TRUE(m->videoPlayer->isPaused());
    toy.RunFor(0.15f);
    EXPECT_TRUE(m->videoPlayer->isPlaying());
}

TEST_F(VideosTest, ARewardOpensALockedClipAndOneWhoseAdFailsStaysLocked) {
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    // The names here follow the zero-based index: third is the button at index 3, with the key
    // videos3, and fourth is the one at index 4.
    engine::Button* third = ClipButton(*m, 3);
    // The tap goes to the marker and not to the button, which takes no taps while locked.
    toy.TapRect(third->transform()->GetChild(1)->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(toy.log().Contains("[VideoManager] UnlockShape requested for videos3"));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Called AdmobAds.ShowRewardedAd"));
    ASSERT_TRUE(toy.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(toy.WatchAdsToTheEnd());
    // The outcome is read two frames after the ad closes, giving the reward time to reach the
    // button and its key.
    toy.RunFrames(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("videos3"), 1);
    EXPECT_FALSE(Locked(third));
    EXPECT_TRUE(third->interactable());
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Reward success for videos3"));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Unlocked button index 3"));
    // Straight after one ad the full-screen guard refuses the next: that ad fails, nothing opens.
    engine::Button* fourth = ClipButton(*m, 4);
    toy.TapRect(fourth->transform()->GetChild(1)->GetComponent<engine::RectTransform>());
    toy.RunFor(1.f);
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Rewarded ad failed for videos4"));
    EXPECT_FALSE(platform::AdOverlayModel::Get().showing());
    EXPECT_TRUE(Locked(fourth));
    EXPECT_FALSE(fourth->interactable());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("videos4"), 0);
    // Back next time with the all-unlock key unset: the earned clip is locked again.
    ASSERT_TRUE(toy.PressHome());
    m = Enter();
    EXPECT_TRUE(Locked(ClipButton(*m, 3)));
}

TEST_F(VideosTest, WithoutAnAdLayerAClipUnlocksAtOnceAndKeysDecideWithTheAllUnlockKey) {
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    // The gateway is kept so that it can be put back right after the one call that needs it gone;
    // the rest of the test runs with the ad layer in place.
    shell::AdGateway* gateway = shell::AdGateway::Current();
    shell::AdGateway::Uninstall(gateway);
    m->UnlockShape("videos5");
    shell::AdGateway::Install(gateway);
    EXPECT_TRUE(toy.log().Contains("[VideoManager] No Ad SDK detected — skipping unlock."));
    EXPECT_TRUE(toy.log().Contains("[VideoManager] Skip unlocked index 5"));
    EXPECT_FALSE(toy.log().Contains("Rewarded ad failed"));
    EXPECT_FALSE(Locked(ClipButton(*m, 5)));
    ASSERT_TRUE(toy.PressHome());

    // With the all-unlock key set, each clip from the third takes its state from its own key.
    engine::PlayerPrefs::SetInt("videoUnlock", 1);
    engine::PlayerPrefs::SetInt("videos7", 1);
    engine::PlayerPrefs::SetInt("videos8", 2);
    m = Enter();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(Locked(ClipButton(*m, 5))) << "its key was written";
    EXPECT_FALSE(Locked(ClipButton(*m, 7)));
    EXPECT_TRUE(Locked(ClipButton(*m, 8))) << "only 1 opens";
    EXPECT_TRUE(Locked(ClipButton(*m, 9)));
    // This writes 1 to each key from the third clip on, replacing the 2 stored for clip 8.
    m->UnlockAllShapes();
    for (int i = 2; i < 10; ++i) EXPECT_EQ(engine::PlayerPrefs::GetInt("videos" + std::to_string(i)), 1);
}

TEST_F(VideosTest, AnAdTypeFindsItsButtonByNumberOrByName) {
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    struct Case {
        const char* shape;
        int index;
    };
    // Letter case is ignored, a bare number works, and the name may follow other text, as in "clip
    // videos0". A number past the last button gives -1, and so does another toy's name even though
    // popit2 ends in a valid index.
    for (Case c : {Case{"videos3", 3}, Case{"VIDEOS9", 9}, Case{"4", 4}, Case{"12", -1}, Case{"", -1},
                   Case{"popit2", -1}, Case{"clip videos0", 0}})
        EXPECT_EQ(m->FindButtonIndexByShape(c.shape), c.index) << c.shape;
}

class VideosScreenshot : public VideosTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running. The check sits in its own fixture so
        // that the other tests still run on machines that cannot render.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(VideosScreenshot, TheClipPlaysOnTheScreenAboveItsButtons) {
    VideoManager* m = Enter();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(PlaysWithin(*m, 5));
    ASSERT_TRUE(toy.RunUntil([&] { return m->videoPlayer->frame() > 30; }, 600));
    auto shot = toy.Screenshot("videos.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundUI;
    const auto* screen = m->displayImage->GetComponent<engine::RectTransform>();
    // The sand clip's pale table and pastel block fill the screen, not the dark frame.
    const engine::Color mean = kit::testing::MeanColour(*shot, AroundUI(screen, 300));
    // With channels from 0 to 1 the sum can reach 3, so 1.6 asks for an average a little above one
    // half, which a dark or empty screen would not reach.
    EXPECT_GT(mean.r + mean.g + mean.b, 1.6f) << "a bright clip on the screen";
    const engine::Vector2 centre = kit::testing::GameWorld::ScreenOf(screen);
    // The second patch lies 503 along y from the centre, outside the clip, so the two must differ
    // if the clip fills only its own area.
    EXPECT_TRUE(kit::testing::Differ(*shot, AroundUI(screen, 300),
                                     kit::testing::AroundScreen(centre + engine::Vector2(0, 503), 6), 0.2f))
        << "the clip against its frame";
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
}

}  // namespace
}  // namespace games::videos
