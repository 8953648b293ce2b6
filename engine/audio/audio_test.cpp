/*
 * Checks the audio engine end to end by stepping a test world frame by frame on a null device and
 * reading back the samples it mixed. Most clips hold one constant value, so the captured peak
 * equals that value times every gain applied to it, and sums of sources can be worked out by hand.
 * Durations are measured on the world's unscaled clock with about a frame of tolerance, because an
 * ending is only noticed between frames. Further tests cover first use without a device, a failing
 * device, process exit and clip data.
 */
#include "engine/audio/audio.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/audio/voice_mixer.h"
#include "engine/core/core.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

constexpr int kOut = 48000;           // null device rate
constexpr int kPerFrame = kOut / 60;  // output frames mixed per 1/60 s frame

// Mono, with seconds rounded to whole samples: 0.6 s at 44100 Hz is 26460.
std::shared_ptr<AudioClip> Constant(float seconds, float value = 0.5f, int rate = 44100) {
    auto clip = AudioClip::Create("dc", static_cast<int>(std::lround(seconds * rate)), 1, rate);
    std::vector<float> samples(static_cast<size_t>(clip->samples()), value);
    clip->SetData(samples);
    return clip;
}

std::shared_ptr<AudioClip> Sine(float hz, float seconds, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * i / rate);
    return AudioClip::FromSamples("sine", std::move(s), 1, rate);
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        Audio::UseNullDevice(kOut);
        device().SetCapture(true);
    }
    ~AudioTest() override { Audio::UseNullDevice(kOut); }

    NullAudioDevice& device() { return *Audio::nullDevice(); }

    // The component is added before its clip is set, so playOnAwake finds no clip and each test
    // decides when sound starts.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        auto* go = GameObject::Create(name);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    // Peak of the left channel over the last `frames` output frames mixed.
    float RecentPeak(int frames = kPerFrame) {
        const auto& c = device().captured();
        float peak = 0;
        // Captured samples are interleaved left and right, hence two floats per frame and a step
        // of 2. The min keeps the unsigned subtraction from wrapping when less than the requested
        // span was captured.
        for (size_t i = c.size() - std::min(c.size(), static_cast<size_t>(2 * frames)); i < c.size(); i += 2)
            peak = std::max(peak, std::fabs(c[i]));
        return peak;
    }

    float Elapsed(double since) const { return static_cast<float>(world.time().unscaledTime - since); }

    testing::World world;
    LogCapture log;
};

// Run first in its process (as the suite runs each test), no device exists yet: a sound started
// before the first frame plays on when the frame makes the null device.
TEST(AudioFirstUse, ASoundStartedBeforeTheFirstFramePlaysOn) {
    // No fixture here: its constructor would install the null device and defeat the purpose. 0.4 s
    // lies inside the one-second clip, and 0.4 + 0.8 = 1.2 s lies past it.
    testing::World world;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = Constant(1.f);
    source->Play();
    ASSERT_TRUE(source->isPlaying());
    world.RunFor(0.4f);
    EXPECT_TRUE(source->isPlaying()) << "a one-second sound gone after 0.4 s";
    world.RunFor(0.8f);
    EXPECT_FALSE(source->isPlaying());
}

// Expected times are 0.6 / |pitch|: 1.2 s at 0.5, about 0.16 s at 3.7 and 0.4 s at -1.5, since
// playing backwards takes just as long.
TEST_F(AudioTest, PitchedSoundsEndAtLengthOverPitch) {
    auto clip = Constant(0.6f);
    for (float pitch : {0.5f, 1.f, 2.f, 3.7f, -1.5f}) {
        for (bool oneShot : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "pitch " << pitch << (oneShot ? " one-shot" : " clip"));
            // The one-shot case leaves the source without a clip, so isPlaying can only be
            // reporting the one-shot.
            auto* source = MakeSource(oneShot ? nullptr : clip);
            source->pitch = pitch;
            if (oneShot)
                source->PlayOneShot(clip, 0.5f);
            else
                source->Play();
            const double start = world.time().unscaledTime;
            EXPECT_TRUE(source->isPlaying());
            ASSERT_TRUE(world.RunUntil([&] { return !source->isPlaying(); }, 600));
            EXPECT_NEAR(Elapsed(start), 0.6f / std::fabs(pitch), 1.f / 60 + 1e-4f);
            // The frame in which the sound ended may still hold its last samples, so one more is
            // run before silence is expected.
            world.Frame();
            EXPECT_EQ(RecentPeak(), 0.f) << "nothing sounds once it ended";
        }
    }
    EXPECT_EQ(Audio::activeVoices(), 0);
}

TEST_F(AudioTest, PlayHeadFollowsPitchAndResamplesTheWave) {
    // A 441 Hz wave at pitch 2 comes out at 882 Hz: count its rising zero crossings over 0.5 s.
    auto* source = MakeSource(Sine(441, 2.f));
    source->pitch = 2;
    source->Play();
    world.Frame();
    device().ClearCapture();
    world.RunFrames(30);
    // One frame before the capture was cleared plus 30 after make 31, and at pitch 2 the head
    // moves 2/60 s in each, reaching about 1.03 s of the 2 s clip.
    EXPECT_NEAR(source->time(), 2 * 31.f / 60, 2.f / 60);
    const auto& c = device().captured();
    ASSERT_EQ(c.size(), static_cast<size_t>(2 * 30 * kPerFrame));
    int crossings = 0;
    for (size_t i = 2; i < c.size(); i += 2)
        if (c[i - 2] < 0 && c[i] >= 0) ++crossings;
    // 882 Hz over the 30 captured frames, half a second, gives 441 rising crossings.
    EXPECT_NEAR(crossings, 441, 2);
}

TEST_F(AudioTest, MixerGroupVolumeInDecibels) {
    auto mixer = AudioMixer::Create("SFX");
    auto effects = mixer->AddGroup("Effects");
    mixer->ExposeVolume("volume", effects);
    auto* source = MakeSource(Constant(0.5f, 0.5f));
    source->loop = true;
    source->outputAudioMixerGroup = effects;
    source->Play();
    struct Case {
        float dB;
        float peak;
    };
    // The clip's 0.5 is scaled by 10^(dB/20): -6.0206 dB halves it to 0.25 and -20 dB leaves a
    // tenth, 0.05.
    for (Case c : {Case{0, 0.5f}, Case{-6.0206f, 0.25f}, Case{-80, 0.f}, Case{-20, 0.05f}, Case{-120, 0.f}}) {
        SCOPED_TRACE(c.dB);
        ASSERT_TRUE(mixer->SetFloat("volume", c.dB));
        // RecentPeak looks at the last frame alone, so the first of the two gives the change time
        // to take effect.
        world.RunFrames(2);
        EXPECT_NEAR(RecentPeak(), c.peak, 1e-4f);
    }
    float value = 1;
    EXPECT_TRUE(mixer->GetFloat("volume", value));
    // The last case set -120, yet -80 is read back: the stored level stops at the silence floor.
    EXPECT_EQ(value, -80.f);

    // A silent master silences the groups under it; clearing goes back to the designed level.
    mixer->ClearFloat("volume");
    mixer->master()->SetVolume(-80);
    world.RunFrames(2);
    // The comparison is exact on purpose. A plain -80 dB gain would leave 0.5 * 0.0001 = 0.00005,
    // which is not silence.
    EXPECT_EQ(RecentPeak(), 0.f);
    mixer->master()->SetVolume(0);
    world.RunFrames(2);
    EXPECT_NEAR(RecentPeak(), 0.5f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());

    EXPECT_FALSE(mixer->SetFloat("music", -80));
    EXPECT_TRUE(log.Contains("[Audio] Mixer 'SFX' has no exposed parameter 'music'"));
}

TEST_F(AudioTest, LoopRunsUntilStopped) {
    auto* source = MakeSource(Constant(0.1f));
    source->loop = true;
    source->Play();
    // About ten and a half passes of the 0.1 s clip, so the play head must have wrapped and still
    // lie inside the clip.
    world.RunFor(1.05f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.f);
    EXPECT_LT(source->time(), 0.099f);
    EXPECT_GT(RecentPeak(), 0.4f);
    source->loop = false;  // the running pass is the last
    // At most one pass of 0.1 s remains, and 0.11 s covers it.
    world.RunFor(0.11f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    world.RunFor(0.5f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    world.RunFrames(2);
    EXPECT_EQ(RecentPeak(), 0.f);
}

TEST_F(AudioTest, PauseHoldsThePlayHead) {
    auto* source = MakeSource(Constant(0.5f));
    auto blip = Constant(0.4f, 0.25f);
    source->Play();
    source->PlayOneShot(blip);
    world.RunFor(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float held = source->time();
    EXPECT_NEAR(held, 0.2f, 2.f / 60);
    world.RunFor(1.f);
    EXPECT_EQ(source->time(), held);
    EXPECT_EQ(RecentPeak(), 0.f) << "the one-shot pauses too";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    const double resumed = world.time().unscaledTime;
    ASSERT_TRUE(world.RunUntil([&] { return !source->isPlaying(); }, 120));
    // The clip has about 0.3 s left and the one-shot about 0.2 s, so the clip decides when the
    // source falls silent.
    EXPECT_NEAR(Elapsed(resumed), 0.5f - held, 2.f / 60);

    // Play on a paused source resumes it rather than starting over.
    source->Play();
    world.RunFor(0.25f);
    source->Pause();
    const float at = source->time();
    source->Play();
    world.Frame();
    // A restart would put the head near 1/60 s, far below the 0.25 s or so where it was paused.
    EXPECT_GT(source->time(), at);
}

TEST_F(AudioTest, PlayDelayedWaitsBeforeSounding) {
    auto* source = MakeSource(Constant(0.25f));
    source->PlayDelayed(0.5f);
    const double start = world.time().unscaledTime;
    world.RunFor(0.4f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.f);
    // Looks back over 24 frames, the whole 0.4 s run so far, not just the latest frame.
    EXPECT_EQ(RecentPeak(24 * kPerFrame), 0.f);
    ASSERT_TRUE(world.RunUntil([&] { return !source->isPlaying(); }, 120));
    // 0.5 s of waiting plus 0.25 s of clip.
    EXPECT_NEAR(Elapsed(start), 0.75f, 1.f / 60 + 1e-4f);
}

// The two clips hold different values, so the peak tells which of them sounds. At listener volume
// 0.5 the menu alone gives 0.1 and both together (0.4 + 0.2) * 0.5 = 0.3.
TEST_F(AudioTest, ListenerVolumeAndPause) {
    auto* music = MakeSource(Constant(2.f, 0.4f), "Music");
    auto* menu = MakeSource(Constant(2.f, 0.2f), "Menu");
    music->Play();
    world.RunFrames(2);
    EXPECT_NEAR(RecentPeak(), 0.4f, 1e-4f);
    AudioListener::SetVolume(0.5f);
    world.RunFrames(2);
    EXPECT_NEAR(RecentPeak(), 0.2f, 1e-4f);

    AudioListener::SetPause(true);
    menu->ignoreListenerPause = true;
    menu->Play();
    const float held = music->time();
    world.RunFor(0.5f);
    EXPECT_EQ(music->time(), held);
    EXPECT_NEAR(RecentPeak(), 0.1f, 1e-4f) << "only the source that ignores the pause sounds";
    AudioListener::SetPause(false);
    world.RunFrames(2);
    EXPECT_GT(music->time(), held);
    EXPECT_NEAR(RecentPeak(), 0.3f, 1e-4f);
}

// The clip adds 0.5 and the one-shot 0.5 * 0.5 = 0.25, together 0.75. Halving the source volume
// halves both, to 0.375.
TEST_F(AudioTest, SettingsReachPlayingVoicesWithinAFrame) {
    auto* source = MakeSource(Constant(2.f, 0.5f));
    source->Play();
    source->PlayOneShot(Constant(2.f, 0.5f), 0.5f);
    world.RunFrames(2);
    EXPECT_NEAR(RecentPeak(), 0.75f, 1e-4f);
    source->volume = 0.5f;
    world.RunFrames(2);
    EXPECT_NEAR(RecentPeak(), 0.375f, 1e-4f);
    source->mute = true;
    world.RunFrames(2);
    EXPECT_EQ(RecentPeak(), 0.f);
    EXPECT_TRUE(source->isPlaying());

    // A new clip stops the old one; the one-shot goes on.
    source->mute = false;
    source->clip = Constant(1.f);
    world.RunFrames(2);
    // Only the one-shot is left: 0.5 sample * 0.5 volume * 0.5 scale = 0.125.
    EXPECT_NEAR(RecentPeak(), 0.125f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysWheneverEnabledAndDisablingStops) {
    auto* go = GameObject::Create("Jukebox");
    // Inactive before the component is added, so the clip is in place by the time the source is
    // first enabled.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Constant(1.f);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(0.5f);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    // Disabling stopped the voice rather than pausing it, so enabling starts the clip from the
    // top.
    EXPECT_EQ(source->time(), 0.f);

    source->playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, CloneCopiesSettingsButNotVoices) {
    auto* source = MakeSource(Constant(1.f));
    source->volume = 0.3f;
    source->pitch = 1.5f;
    source->loop = true;
    // Otherwise the clone would start on its own when it wakes, and the check that it inherited no
    // voice would mean nothing.
    source->playOnAwake = false;
    source->Play();
    auto* copy = Instantiate(source->gameObject())->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->clip, source->clip);
    EXPECT_EQ(copy->volume, 0.3f);
    EXPECT_EQ(copy->pitch, 1.5f);
    EXPECT_TRUE(copy->loop);
    copy->Play();
    // Stopping the copy must leave the original sounding, which holds only if the two share no
    // voice id.
    copy->Stop();
    world.Frame();
    EXPECT_TRUE(source->isPlaying());
    Destroy(source->gameObject());
    world.RunFrames(2);
    // The source loops and would never end by itself, so zero voices shows that destroying the
    // object stopped it.
    EXPECT_EQ(Audio::activeVoices(), 0);
    EXPECT_EQ(RecentPeak(), 0.f);
}

TEST_F(AudioTest, TimeSetBeforePlayStartsThere) {
    auto* source = MakeSource(Constant(1.f));
    source->SetTime(0.75f);
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
    source->Play();
    const double start = world.time().unscaledTime;
    ASSERT_TRUE(world.RunUntil([&] { return !source->isPlaying(); }, 120));
    EXPECT_NEAR(Elapsed(start), 0.25f, 1.f / 60 + 1e-4f);
    // Once the voice has ended, time falls back to the start frame, which Play already used up and
    // reset.
    EXPECT_EQ(source->time(), 0.f);

    source->Play();
    world.RunFor(0.1f);
    source->SetTimeSamples(44100 / 2);
    world.Frame();
    // Sample 22050 of a 44100 Hz clip is 0.5 s, and the frame that follows adds 1/60 s.
    EXPECT_NEAR(source->time(), 0.5f + 1.f / 60, 1e-3f);
}

TEST_F(AudioTest, HundredsOfVoicesPlayAndAreFreed) {
    auto clip = Constant(0.2f, 0.001f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 400; ++i) {
        sources.push_back(MakeSource(clip));
        // Pitches run from 0.5 to just under 1.5, so the slowest voice lasts 0.2 / 0.5 = 0.4 s and
        // all are done after the 0.45 s run below.
        sources.back()->pitch = 0.5f + i / 400.f;
        sources.back()->Play();
    }
    EXPECT_EQ(Audio::activeVoices(), 400);
    world.Frame();
    // 400 voices at 0.001 each add up to 0.4, so a single dropped voice would shift the peak by
    // the whole tolerance.
    EXPECT_NEAR(RecentPeak(), 0.4f, 1e-3f);
    world.RunFor(0.45f);
    for (auto* s : sources) EXPECT_FALSE(s->isPlaying());
    world.Frame();
    EXPECT_EQ(Audio::activeVoices(), 0);
}

TEST_F(AudioTest, ClipAtPointPlaysOnceAndCleansUp) {
    AudioSource::PlayClipAtPoint(Constant(0.3f), Vector3(1, 2, 3), 0.5f);
    GameObject* temp = GameObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->transform()->position(), Vector3(1, 2, 3));
    world.Frame();
    EXPECT_NEAR(RecentPeak(), 0.25f, 1e-4f);
    // Past the clip's 0.3 s, when both the voice and its temporary object should be gone.
    world.RunFor(0.35f);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(Audio::activeVoices(), 0);
}

TEST_F(AudioTest, MissingClipIsLoggedOnceAndStaysSilent) {
    auto* source = MakeSource(nullptr);
    source->Play();
    source->Play();
    world.RunFrames(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("[Audio] AudioSource on 'Speaker' has no clip to play"), 1);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("[Audio] PlayOneShot on 'Speaker' was given no clip"));

    auto* off = MakeSource(Constant(1.f), "Off");
    off->SetEnabled(false);
    // The source has a clip, so being disabled is the only reason it stays silent. The second call
    // must not log again.
    off->Play();
    off->Play();
    EXPECT_FALSE(off->isPlaying());
    EXPECT_EQ(log.Count("[Audio] Play on a disabled AudioSource ('Off') plays nothing"), 1);
}

TEST_F(AudioTest, FailedDeviceFallsBackToSilence) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "plenivo-no-such-driver", 1);
    EXPECT_FALSE(Audio::OpenDevice());
    EXPECT_FALSE(Audio::OpenDevice());
    // The variable is restored before the ASSERT below, which could leave the test early and pass
    // the bad setting on to later code in the process.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count("[Audio] No audio output"), 1);
    ASSERT_NE(Audio::nullDevice(), nullptr);

    auto* source = MakeSource(Constant(0.1f));
    source->Play();
    // 0.1 s is six frames, so ending within ten shows that the fallback device still moves play
    // heads.
    EXPECT_TRUE(world.RunUntil([&] { return !source->isPlaying(); }, 10));
}

// The fault: a voice still holding its mixer group when the program ends gave the group's slot
// back to the mixer after the mixer's free lists were gone (a write into freed memory at exit).
TEST(AudioExit, AVoiceHoldingTheLastReferenceToItsGroupAtExitEndsCleanly) {
    // The block runs in a child process. The looping voice never finishes, and after both resets
    // it is the one still holding the group when std::exit destroys the static objects.
    EXPECT_EXIT(
        {
            auto mixer = AudioMixer::Create("Exit");
            std::shared_ptr<AudioMixerGroup> group = mixer->groups().front();
            detail::VoiceParams params;
            params.loop = true;
            params.group = group->slot();
            detail::VoiceMixer::Instance().Start(Constant(1.f)->block(), params, 0, 0, group);
            group.reset();
            mixer.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AudioClipTest, DataWrapsAndBadShapesAreRefused) {
    LogCapture log;
    auto clip = AudioClip::Create("beep", 4, 2, 22050);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 4.f / 22050);
    const float in[] = {1, 2, 3, 4, 5, 6};
    // Six floats are three stereo frames. From offset 3 they land in frames 3, 0 and 1, so frame 2
    // keeps its zeros in the result below.
    ASSERT_TRUE(clip->SetData(in, 3));  // frame 3 then wraps to frame 0 and 1
    float out[8];
    ASSERT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(std::vector<float>(out, out + 8), (std::vector<float>{3, 4, 5, 6, 0, 0, 1, 2}));
    EXPECT_FALSE(clip->SetData(in, 9));
    auto before = clip->block();
    clip->SetData(in, 0);
    EXPECT_NE(before, clip->block()) << "a playing voice keeps the block it started with";
    // The new data begins with 1, while the block taken earlier still begins with 3.
    EXPECT_EQ(before->samples[0], 3.f);

    EXPECT_EQ(AudioClip::Create("bad", 0, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 10, 0, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("bad", 10, 1, 0), nullptr);
    // Three samples cannot be split into whole stereo frames.
    EXPECT_EQ(AudioClip::FromSamples("odd", {1, 2, 3}, 2, 44100), nullptr);
    EXPECT_TRUE(log.Contains("[Audio] Cannot create clip 'bad'"));
}

}  // namespace
}  // namespace engine
