/*
 * Plays looping noise on the null audio device and steps a test world's clock to check how FadeOut
 * lowers the volume, stops the source and puts the volume back. One source serves all three fades,
 * so the later ones start from the restored volume.
 */
#include "shell/audio_fade_out.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/testing/world.h"

namespace shell {
namespace {

// Carries the coroutine apart from the source, so the routine can outlive the source destroyed in
// the last step.
struct Host : engine::Behaviour {};

TEST(AudioFadeOut, FadesOverGameTimeThenStopsAndRestoresTheVolume) {
    engine::Audio::UseNullDevice();
    engine::testing::World world;
    auto* go = engine::GameObject::Create("Blender");
    auto* host = go->AddComponent<Host>();
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = engine::synth::NoiseBed({});
    source->loop = true;
    source->volume = 0.8f;
    source->Play();
    world.Frame();
    ASSERT_TRUE(source->isPlaying());
    host->StartCoroutine(AudioFadeOut::FadeOut(source, 1.f));
    world.RunFor(0.5f);
    // Half of a one-second fade from 0.8 leaves 0.4; the tolerance absorbs whole-frame steps.
    EXPECT_NEAR(source->volume, 0.4f, 0.05f);
    EXPECT_TRUE(source->isPlaying());
    world.time().timeScale = 0;  // paused games hold the fade
    world.RunFor(1.f);
    EXPECT_NEAR(source->volume, 0.4f, 0.05f);
    world.time().timeScale = 1;
    // 0.5 s before the pause and 0.6 s now make 1.1 s of game time, past the end of the fade.
    world.RunFor(0.6f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);

    // No fade time: stops at once; a destroyed source ends the routine quietly.
    source->Play();
    host->StartCoroutine(AudioFadeOut::FadeOut(source, 0.f));
    world.Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    source->Play();
    host->StartCoroutine(AudioFadeOut::FadeOut(source, 1.f));
    engine::Destroy(source);
    world.RunFor(1.2f);
}

}  // namespace
}  // namespace shell
