/*
 * Tests playback, clip headers and the writer end to end on small files made when the suite
 * starts. Every picture carries its own index in its colours, so a test can compare the frame
 * number the player reports with the picture really in the texture. The fixture turns on lockstep
 * and a null audio device and steps a test world frame by frame, which makes timing repeatable
 * enough to assert on. MakePlayer wires the player's events to counters and lists in the fixture,
 * and the tests read those afterwards.
 */
#include <arpa/inet.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <numbers>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/render/context.h"
#include "engine/render/graphics.h"
#include "engine/testing/world.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "engine/video/video_writer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Written at 16 frames a second this makes a clip of exactly 1 s. The count also keeps the colours
// within a byte: frame 15 has red 248 and green 15.
constexpr int kFrames = 16;
constexpr int kSize = 64;

// Frame i is red 8 + 16 i and green 255 - 16 i; its top half is bluer than its bottom half, so a
// flipped picture shows.
Color32 Expected(int index, bool top) {
    // Frame 10, for example, is red 168 and green 95, with blue 200 above and 40 below.
    return {static_cast<uint8_t>(8 + 16 * index), static_cast<uint8_t>(255 - 16 * index),
            static_cast<uint8_t>(top ? 200 : 40), 255};
}

void Draw(int index, std::span<uint8_t> rgba, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Row 0 is the bottom of the picture, so the larger y values are the top half.
            Color32 c = Expected(index, y >= height / 2);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
}

// The frame index a shown picture encodes, checking both halves against it within tolerance.
int ReadIndex(const Texture2D& tex, int tolerance) {
    auto at = [&](int x, int y) {
        const uint8_t* p = tex.rawData().data() + (static_cast<size_t>(y) * tex.width() + x) * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };
    // Samples the middle of each half, well away from the boundary, where compression or scaling
    // may mix the two blues.
    Color32 bottom = at(tex.width() / 2, tex.height() / 4), top = at(tex.width() / 2, tex.height() * 3 / 4);
    // Takes the nearest step of red: 171 gives 163 / 16 = 10.19, hence index 10.
    int index = static_cast<int>(std::lround((bottom.r - 8) / 16.0));
    Color32 eb = Expected(index, false), et = Expected(index, true);
    auto close = [&](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    };
    // -100 is no valid index, so a wrong or flipped picture breaks any comparison with an expected
    // sequence.
    return close(bottom, eb) && close(top, et) ? index : -100;
}

class VideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("plenivo-video-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // One second of mono sound at 44100 Hz, as long as the picture. Its amplitude of 0.5 is
        // what the direct sound test measures against.
        std::vector<float> tone(44100);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 440 * i / 44100.f);
        VideoWriterOptions o;
        o.width = o.height = kSize;
        o.frameRate = 16;
        o.audio = AudioClip::FromSamples("tone", std::move(tone), 1, 44100);
        auto draw = [](int i, std::span<uint8_t> rgba) { Draw(i, rgba, kSize, kSize); };
        ASSERT_TRUE(WriteVideo(Path("clip.mkv"), o, kFrames, draw));
        // The remaining options carry over from the first clip; only the codec changes and the
        // sound is dropped.
        o.codec = "mpeg4";
        o.audio = nullptr;
        ASSERT_TRUE(WriteVideo(Path("lossy.avi"), o, kFrames, draw));
        // Has a video's extension but no video content, so opening it has to fail on what is
        // inside.
        std::ofstream(Path("broken.mkv"), std::ios::binary) << std::string(4096, '\x5a') << "not a video at all";
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static std::string Path(const char* name) { return (dir_ / name).string(); }

    VideoTest() {
        Audio::UseNullDevice();
        // Without lockstep the number of pictures shown per frame would depend on how fast the
        // decoder thread runs. The setting is global, hence the reset in the destructor.
        VideoPlayer::SetLockstep(true);
    }
    ~VideoTest() override { VideoPlayer::SetLockstep(false); }

    // Builds a player on an inactive object and activates it last, so that OnEnable sees the
    // finished settings and the listeners are in place before any event.
    VideoPlayer* MakePlayer(const char* file) {
        auto* go = GameObject::Create("Screen");
        go->SetActive(false);
        auto* player = go->AddComponent<VideoPlayer>();
        player->clip = VideoClip::Open(Path(file));
        player->playOnAwake = false;
        player->sendFrameReadyEvents = true;
        // Records the reported frame number and the index read from the pixels separately. The
        // texture is already updated when this event fires, so the two lists should agree.
        player->frameReady.Add([this, player](VideoPlayer*, int64_t frame) {
            shown.push_back(static_cast<int>(frame));
            colours.push_back(ReadIndex(*player->texture(), tolerance));
        });
        player->prepareCompleted.Add([this](VideoPlayer*) { ++prepared; });
        player->started.Add([this](VideoPlayer*) { ++starts; });
        player->loopPointReached.Add([this](VideoPlayer*) { ++loops; });
        player->errorReceived.Add([this](VideoPlayer*, const std::string& m) { errors.push_back(m); });
        go->SetActive(true);
        return player;
    }

    // Both ends are included: Sequence(0, 15) has 16 entries.
    static std::vector<int> Sequence(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }

    static inline fs::path dir_;
    testing::World world;
    LogCapture log;
    // 0 demands exact colours; tests that compress lossily or scale raise it before playing.
    int tolerance = 0;
    int prepared = 0, starts = 0, loops = 0;
    std::vector<int> shown, colours;
    std::vector<std::string> errors;
};

// Reads the facts from the file alone, with no player involved: 16 frames at 16 a second give a
// length of 1 s.
TEST_F(VideoTest, ClipHeaderIsReadBeforePreparing) {
    auto clip = VideoClip::Open(Path("clip.mkv"));
    EXPECT_TRUE(clip->valid);
    EXPECT_EQ(clip->name, "clip");
    EXPECT_EQ(clip->width, kSize);
    EXPECT_EQ(clip->height, kSize);
    EXPECT_DOUBLE_EQ(clip->frameRate, 16);
    EXPECT_EQ(clip->frameCount, static_cast<uint64_t>(kFrames));
    EXPECT_NEAR(clip->length, 1.0, 1e-6);
    EXPECT_EQ(clip->audioTrackCount, 1);
}

TEST_F(VideoTest, PreparesThenPlaysEveryFrameInOrderWithItsSound) {
    auto* speaker = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    VideoPlayer* player = MakePlayer("clip.mkv");
    // Dropping is switched off because the test expects to see all the pictures.
    player->skipOnDrop = false;
    player->SetTargetAudioSource(0, speaker);
    player->Prepare();
    // Preparation is completed by a tick, so it cannot be done yet, however fast the decoder is.
    EXPECT_FALSE(player->isPrepared());
    world.Frame();
    ASSERT_TRUE(player->isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->frameCount(), static_cast<uint64_t>(kFrames));
    EXPECT_EQ(player->frame(), 0) << "the first picture is up once prepared";
    ASSERT_NE(speaker->clip, nullptr);
    EXPECT_NEAR(speaker->clip->length(), 1.f, 1e-3f);

    player->Play();
    world.Frame();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(speaker->isPlaying());
    // Taken after the first frame of play, which does not advance the clock, so the full second
    // still lies ahead. The tolerance below is one and a half world frames, 0.025 s.
    const double start = world.time().unscaledTime;
    ASSERT_TRUE(world.RunUntil([&] { return loops > 0; }, 200));
    EXPECT_NEAR(world.time().unscaledTime - start, 1.0, 1.5 / 60);
    // Frame 0 was shown by preparation and is not shown again when play starts, so it appears
    // once.
    EXPECT_EQ(shown, Sequence(0, kFrames - 1));
    EXPECT_EQ(colours, Sequence(0, kFrames - 1));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(speaker->isPlaying()) << "the sound stops with the picture";
    EXPECT_EQ(player->frame(), kFrames - 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(VideoTest, LoopingReportsEveryLoopPointAndStartsOver) {
    VideoPlayer* player = MakePlayer("clip.mkv");
    player->isLooping = true;
    player->skipOnDrop = false;
    player->Play();  // prepares first
    // The clip lasts 1 s, so 2.5 s hold loop points near 1 s and 2 s and end in the middle of the
    // third pass.
    world.RunFor(2.5f);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(player->isPlaying());
    std::vector<int> expected = Sequence(0, 15);
    for (int pass = 0; pass < 2; ++pass) {
        auto more = Sequence(0, 15);
        expected.insert(expected.end(), more.begin(), more.end());
    }
    // Where exactly the third pass stops is left open: the three full passes are cut to the number
    // shown, and the next check demands at least 38 pictures, 6 of them from the third pass.
    expected.resize(shown.size());
    EXPECT_GE(shown.size(), 2u * kFrames + 6);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(colours, shown);
}

TEST_F(VideoTest, SkipOnDropKeepsToTheClock) {
    VideoPlayer* player = MakePlayer("clip.mkv");
    player->playbackSpeed = 8;  // 128 pictures a second into 60 frames: about every other one goes
    player->Play();
    // Preparing and the first frame of play both happen in this one tick, because the decoder is
    // waited for.
    world.Frame();
    const double start = world.time().unscaledTime;
    ASSERT_TRUE(world.RunUntil([&] { return loops > 0; }, 100));
    // One second of video at eight times the speed takes 0.125 s, about seven and a half world
    // frames.
    EXPECT_NEAR(world.time().unscaledTime - start, 0.125, 1.5 / 60);
    // A world frame covers 8 / 60 s of video, a little over two pictures, so no more than 9 of the
    // 16 should be shown.
    EXPECT_LE(shown.size(), static_cast<size_t>(kFrames / 2 + 1));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The last picture has no later picture behind it, only the end marker, and so is never
    // dropped.
    EXPECT_EQ(shown.back(), kFrames - 1);
    EXPECT_EQ(colours, shown);
}

TEST_F(VideoTest, SeekPauseAndStop) {
    VideoPlayer* player = MakePlayer("clip.mkv");
    int seeks = 0;
    player->seekCompleted.Add([&](VideoPlayer*) { ++seeks; });
    player->Prepare();
    world.Frame();
    // The player is prepared but not playing, so this takes the path where Tick shows the sought
    // frame without moving the clock.
    player->SetFrame(10);
    world.Frame();
    EXPECT_EQ(seeks, 1);
    EXPECT_EQ(player->frame(), 10);
    EXPECT_EQ(colours.back(), 10);
    EXPECT_NEAR(player->time(), 10 / 16.0, 1e-9);

    player->Play();
    world.RunFor(0.2f);
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    const int64_t held = player->frame();
    // Frame 12 is on show from 0.75 s to 0.8125 s, which a clock of 0.808 s has not quite reached.
    EXPECT_EQ(held, 12) << "the first frame of play shows 10; eleven more frames bring the clock to 0.81 s";
    world.RunFor(0.5f);
    EXPECT_EQ(player->frame(), held);
    player->Play();
    // Resuming has no standing first tick, so twelve full steps carry the clock to about 1.008 s,
    // past the end. The test therefore asks for a later frame and not for a player that is still
    // playing.
    world.RunFor(0.2f);
    EXPECT_GT(player->frame(), held);

    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), -1);
    EXPECT_EQ(player->time(), 0);
}

// The texture takes the target's size while width() still reports the video's. ReadIndex samples
// relative to the texture's size, so it works on the 32 by 16 picture too.
TEST_F(VideoTest, RenderTextureSetsTheOutputSize) {
    VideoPlayer* player = MakePlayer("clip.mkv");
    player->targetTexture = RenderTexture::Create(32, 16, 0);
    player->Prepare();
    world.Frame();
    ASSERT_NE(player->texture(), nullptr);
    EXPECT_EQ(player->texture()->width(), 32);
    EXPECT_EQ(player->texture()->height(), 16);
    EXPECT_EQ(player->width(), kSize) << "the video keeps its own size";
    EXPECT_EQ(colours, std::vector<int>{0});
}

TEST_F(VideoTest, PicturesReachTheRenderTextureOnTheGpu) {
    std::string why;
    // Machines without a usable graphics context skip the test and give the reason.
    if (!GraphicsContext::CreateHeadless(&why)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
    auto target = RenderTexture::Create(kSize, kSize, 0);
    VideoPlayer* player = MakePlayer("clip.mkv");
    player->targetTexture = target;
    player->skipOnDrop = false;
    player->Play();
    auto pixel = [&](int y) {
        std::vector<Color32> px;
        EXPECT_TRUE(Graphics::ReadPixels(target.get(), kSize / 2, y, 1, 1, px));
        return px.empty() ? Color32() : px[0];
    };
    // Checks after each world frame that the render texture holds the very picture frame() names,
    // so a blit that lags by one frame is caught.
    for (int i = 0; i < 30; ++i) {
        world.Frame();
        const int index = static_cast<int>(player->frame());
        SCOPED_TRACE(index);
        for (bool top : {false, true}) {
            Color32 got = pixel(top ? kSize * 3 / 4 : kSize / 4), want = Expected(index, top);
            EXPECT_NEAR(got.r, want.r, 2);
            EXPECT_NEAR(got.g, want.g, 2);
            EXPECT_NEAR(got.b, want.b, 2);
        }
    }
    // Thirty frames bring the clock to about 0.48 s, which is frame 7; the check leaves some room
    // and guards against a player that never moved.
    EXPECT_GT(player->frame(), 5);
    // The player is destroyed, and a frame run, while the graphics context still exists.
    Destroy(player->gameObject());
    world.Frame();
    GraphicsContext::Shutdown();
}

TEST_F(VideoTest, DirectSoundGoesStraightToTheMix) {
    Audio::nullDevice()->SetCapture(true);
    auto* go = GameObject::Create("Screen");
    go->SetActive(false);
    auto* player = go->AddComponent<VideoPlayer>();
    player->source = VideoSource::Url;
    // A plain path without a scheme counts as a file, so lockstep waits for it although the source
    // is a URL.
    player->url = Path("clip.mkv");
    player->audioOutputMode = VideoAudioOutputMode::Direct;
    // Set before any voice exists; the player remembers the volume and uses it when the sound
    // starts.
    player->SetDirectAudioVolume(0, 0.5f);
    go->SetActive(true);  // plays on awake
    world.RunFor(0.5f);
    EXPECT_TRUE(player->isPlaying());
    const auto& mix = Audio::nullDevice()->captured();
    float peak = 0;
    // Looks at the second half of the capture alone, when the sound is well under way. The peak
    // should be 0.5 * 0.5 = 0.25.
    for (size_t i = mix.size() / 2; i < mix.size(); ++i) peak = std::max(peak, std::fabs(mix[i]));
    EXPECT_NEAR(peak, 0.25f, 0.01f) << "the 0.5 tone at half volume";
    player->Pause();
    // One frame passes before the capture is cleared, so sound mixed around the moment of pausing
    // is not counted. After that each sample must be exactly zero.
    world.Frame();
    Audio::nullDevice()->ClearCapture();
    world.RunFrames(3);
    for (float v : Audio::nullDevice()->captured()) ASSERT_EQ(v, 0.f);
}

TEST_F(VideoTest, LossyClipPlaysInOrder) {
    // Leaves room for compression errors. The index still comes from the nearest step of red, 16
    // apart, so a red value off by more than 8 reads as a neighbouring frame and fails the
    // sequence.
    tolerance = 12;
    VideoPlayer* player = MakePlayer("lossy.avi");
    player->skipOnDrop = false;
    player->Play();
    ASSERT_TRUE(world.RunUntil([&] { return loops > 0; }, 200));
    EXPECT_EQ(shown, Sequence(0, kFrames - 1));
    EXPECT_EQ(colours, shown);
}

TEST_F(VideoTest, BrokenOrMissingFilesReportAnError) {
    auto clip = VideoClip::Open(Path("broken.mkv"));
    EXPECT_FALSE(clip->valid);
    EXPECT_TRUE(log.Contains("[Video] Cannot read clip"));

    // One file exists but is unreadable, the other does not exist; both must end in the same kind
    // of error.
    for (const char* file : {"broken.mkv", "missing.mkv"}) {
        SCOPED_TRACE(file);
        errors.clear();
        VideoPlayer* player = MakePlayer(file);
        player->Play();
        world.RunFrames(2);
        // Exactly one error after two frames: failing stops the player, so the second tick has
        // nothing left to report.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_FALSE(player->isPrepared());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(prepared, 0);
        EXPECT_TRUE(log.Contains("[Video] Cannot open"));
    }

    VideoPlayer* empty = MakePlayer("clip.mkv");
    errors.clear();
    // Taken away after MakePlayer so that the path is empty. The message arrives with the next
    // frame, not during Prepare.
    empty->clip = nullptr;
    empty->Prepare();
    world.Frame();
    EXPECT_EQ(errors, std::vector<std::string>{"No video clip or URL to prepare"});
}

TEST_F(VideoTest, EncoderScalesFramesOfAnotherSizeToItsOwn) {
    // One picture drawn large feeds a smaller file, as the quality tiers of a clip are made.
    constexpr int kBig = 64, kSmall = 32;
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(Path("scaled.mkv"), {.width = kSmall, .height = kSmall, .frameRate = 16}));
    std::vector<uint8_t> rgba(kBig * kBig * 4);
    for (int i = 0; i < kFrames; ++i) {
        Draw(i, rgba, kBig, kBig);
        ASSERT_TRUE(encoder.WriteFrame(rgba, kBig, kBig));
    }
    // The buffer holds 64 * 64 * 4 = 16384 bytes and 65 rows would need 16640. The refused frame
    // also closes the encoder, which is why it is opened again below.
    EXPECT_FALSE(encoder.WriteFrame(rgba, kBig, kBig + 1)) << "too few pixels for the size";
    EXPECT_FALSE(encoder.isOpen());
    EXPECT_TRUE(log.Contains("too few pixels"));

    // Opening the same path starts the file over: the clip read back has 16 frames, with none left
    // from the first attempt.
    ASSERT_TRUE(encoder.Open(Path("scaled.mkv"), {.width = kSmall, .height = kSmall, .frameRate = 16}));
    for (int i = 0; i < kFrames; ++i) {
        Draw(i, rgba, kBig, kBig);
        ASSERT_TRUE(encoder.WriteFrame(rgba, kBig, kBig));
    }
    EXPECT_EQ(encoder.framesWritten(), kFrames);
    ASSERT_TRUE(encoder.Close());
    auto clip = VideoClip::Open(Path("scaled.mkv"));
    ASSERT_TRUE(clip->valid);
    EXPECT_EQ(clip->width, kSmall);
    EXPECT_EQ(clip->frameCount, static_cast<uint64_t>(kFrames));

    // Scaling and conversion may shift the colours slightly, but each half is one flat colour, so
    // the sampled points stay close.
    tolerance = 6;
    VideoPlayer* player = MakePlayer("scaled.mkv");
    player->skipOnDrop = false;
    player->Play();
    ASSERT_TRUE(world.RunUntil([&] { return loops > 0; }, 200));
    EXPECT_EQ(colours, Sequence(0, kFrames - 1)) << "every picture survives the scaling in order";

    VideoEncoder empty;
    ASSERT_TRUE(empty.Open(Path("empty.mkv"), {.width = kSmall, .height = kSmall}));
    EXPECT_FALSE(empty.Close()) << "a file without pictures is no clip";
}

TEST_F(VideoTest, LockstepDoesNotWaitForAStreamFromTheNetwork) {
    // A port that takes the connection and never answers.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at 0, so the system picks a free one, and getsockname reads it back for the
    // URL.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // A listening socket is enough: the system completes connections on its own, and as nothing is
    // accepted or sent, the client is left waiting for an answer.
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    auto* go = GameObject::Create("Stream");
    auto* player = go->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->source = VideoSource::Url;
    player->url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/clip.mkv";
    player->Prepare();
    world.RunFrames(120);  // each frame would otherwise wait for the stream to open
    EXPECT_FALSE(player->isPrepared());
    // Shows that the world really ran its 120 frames while the stream was still opening.
    EXPECT_EQ(world.time().frameCount, 120);
    player->Stop();  // the waiting decoder lets go at once
    close(fd);
}

// Bad options must make WriteVideo return false, with the reason in the string passed to it. That
// argument is optional; the second call leaves it out and the log is checked instead.
TEST_F(VideoTest, WriterRefusesBadShapes) {
    std::string why;
    EXPECT_FALSE(WriteVideo(
        Path("odd.mkv"), {.width = 63}, 4, [](int, std::span<uint8_t>) {}, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(WriteVideo(Path("x.mkv"), {.codec = "no-such-codec"}, 4, [](int, std::span<uint8_t>) {}));
    EXPECT_TRUE(log.Contains("[Video] Cannot write"));
}

}  // namespace
}  // namespace engine
