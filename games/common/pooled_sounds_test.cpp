// The pooled sound player: found under the game that owns it, sounds overlapping and cutting each other
// off, every source back in the free queue once and only once, and no burst growing it past its cap.
#include "games/common/pooled_sounds.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::AudioSource;
using engine::GameObject;

// Stands in for a game's manager: the pool looks for its type.
class FakeFoodManager : public engine::Behaviour {};

std::shared_ptr<engine::AudioClip> Clip(float seconds) {
    return engine::synth::Tone({.frequency = 440, .seconds = seconds}, "Beep");
}

class PooledSoundsTest : public ::testing::Test {
protected:
    PooledSoundsTest() { AudioPoolManager::ManagedBy<FakeFoodManager>(); }

    // The game's tree: its root as the shell names it, the manager somewhere inside.
    AudioPoolManager* StartGame() {
        root = GameObject::Create("Match The Food(Clone)");
        manager = GameObject::Create("Manager", root->transform());
        manager->AddComponent<FakeFoodManager>();
        return AudioPoolManager::Instance();
    }

    // Each source once, free or active, never both; the free ones quiet and switched off.
    static void ExpectSound(const PooledSoundPlayer& pool) {
        std::multiset<const AudioSource*> seen;
        for (const auto& s : pool.pool) {
            ASSERT_TRUE(s);
            EXPECT_FALSE(s->gameObject()->activeSelf());
            EXPECT_EQ(s->clip, nullptr);
            seen.insert(s.get());
        }
        for (const auto& s : pool.activeSources) seen.insert(s.get());
        for (const AudioSource* s : seen) EXPECT_EQ(seen.count(s), 1u) << "a source listed twice";
        EXPECT_EQ(static_cast<int>(seen.size()), pool.sourceCount());
    }

    static int Playing(const PooledSoundPlayer& pool) {
        return static_cast<int>(std::count_if(pool.activeSources.begin(), pool.activeSources.end(),
                                              [](const auto& s) { return s && s->isPlaying(); }));
    }

    engine::testing::World world;
    engine::LogCapture log;
    GameObject* root = nullptr;
    GameObject* manager = nullptr;
};

TEST_F(PooledSoundsTest, ThePoolIsFoundUnderItsGameAndNowhereElse) {
    const size_t before = world.objectCount();
    EXPECT_EQ(AudioPoolManager::Instance(), nullptr);
    EXPECT_EQ(AudioPoolManager::Instance(), nullptr);
    EXPECT_EQ(log.Count("[AudioPoolManager] MatchTheFoodManager not found in scene."), 2);
    EXPECT_EQ(world.objectCount(), before) << "an object left behind by a request that found no game";

    // The manager's type is found first, wherever its object is; the root's name only without it.
    AudioPoolManager* pool = StartGame();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->transform()->parent(), manager->transform());
    EXPECT_EQ(pool->gameObject()->name, "MatchTheFoodAudioPoolManager");
    EXPECT_EQ(AudioPoolManager::Instance(), pool);
    EXPECT_EQ(pool->pool.size(), 10u);
    ASSERT_TRUE(pool->audioSourcePrefab);
    EXPECT_EQ(pool->audioSourcePrefab->gameObject()->name, "PooledAudioSource");
    EXPECT_FALSE(pool->audioSourcePrefab->playOnAwake);
    EXPECT_FALSE(pool->audioSourcePrefab->gameObject()->activeSelf());
    ExpectSound(*pool);

    // Each game has its own pool; another game's is not this one.
    EXPECT_EQ(ConnectTheDotsAudioPoolManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[ConnectTheDotsAudioPoolManager] ConnectTheDotsManager not found in scene."));
    GameObject::Create("Copy The Lines(Clone)");
    auto* lines = ConnectTheDotsAudioPoolManager::Instance();
    ASSERT_NE(lines, nullptr);
    EXPECT_NE(static_cast<PooledSoundPlayer*>(lines), static_cast<PooledSoundPlayer*>(pool));
    EXPECT_EQ(lines->transform()->parent()->gameObject()->name, "Copy The Lines(Clone)");

    // A second pool of the same class gives way to the live one.
    engine::Ref<AudioPoolManager> extra =
        GameObject::Create("Extra", root->transform())->AddComponent<AudioPoolManager>();
    world.Frame();
    EXPECT_FALSE(extra);
    EXPECT_EQ(AudioPoolManager::Instance(), pool);

    // The game going takes the pool with it; the class's reference reads empty.
    AudioPoolManager::Dismiss();
    world.Frame();
    EXPECT_FALSE(AudioPoolManager::instance);
}

TEST_F(PooledSoundsTest, ParallelSoundsOverlapAndComeBackOnceTheyEnd) {
    AudioPoolManager* pool = StartGame();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->PlayParallel(nullptr, 1), nullptr);
    EXPECT_TRUE(pool->activeSources.empty());

    // Eleven at once: one source more than the pool was made with, kept afterwards.
    for (int i = 0; i < 11; ++i) ASSERT_NE(pool->PlayParallel(Clip(0.3f + 0.01f * i), 1), nullptr);
    EXPECT_EQ(pool->sourceCount(), 11);
    EXPECT_EQ(Playing(*pool), 11);
    ExpectSound(*pool);
    world.RunFor(0.6f);
    EXPECT_TRUE(pool->activeSources.empty());
    EXPECT_EQ(pool->pool.size(), 11u);
    ExpectSound(*pool);

    // A volume is the source's, and the source is free again the frame after its clip ends.
    AudioSource* s = pool->PlayParallel(Clip(0.1f), 0.4f);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    world.RunFor(0.05f);
    EXPECT_EQ(pool->activeSources.size(), 1u);
    world.RunFor(0.1f);
    EXPECT_TRUE(pool->activeSources.empty());
    ExpectSound(*pool);
}

TEST_F(PooledSoundsTest, ABurstStopsGrowingAtTheCapAndTheOldestSoundGivesWay) {
    AudioPoolManager* pool = StartGame();
    ASSERT_NE(pool, nullptr);
    std::vector<AudioSource*> first;
    for (int i = 0; i < PooledSoundPlayer::kMaxSources; ++i) first.push_back(pool->PlayParallel(Clip(1.f), 1));
    EXPECT_EQ(pool->sourceCount(), PooledSoundPlayer::kMaxSources);
    auto late = Clip(0.2f);
    for (int i = 0; i < 8; ++i) {
        AudioSource* s = pool->PlayParallel(late, 1);
        ASSERT_EQ(s, first[static_cast<size_t>(i)]) << "not the oldest sound";
        EXPECT_EQ(s->clip, late);
        EXPECT_TRUE(s->isPlaying());
    }
    EXPECT_EQ(pool->sourceCount(), PooledSoundPlayer::kMaxSources);
    EXPECT_EQ(Playing(*pool), PooledSoundPlayer::kMaxSources);
    ExpectSound(*pool);

    // The taken sources' first release steps wake when the late clips end; each source comes back once.
    world.RunFor(0.4f);
    EXPECT_EQ(pool->activeSources.size(), static_cast<size_t>(PooledSoundPlayer::kMaxSources - 8));
    ExpectSound(*pool);
    world.RunFor(1.f);
    EXPECT_TRUE(pool->activeSources.empty());
    EXPECT_EQ(pool->pool.size(), static_cast<size_t>(PooledSoundPlayer::kMaxSources));
    ExpectSound(*pool);
}

TEST_F(PooledSoundsTest, AnExclusiveSoundSilencesTheOthersOnlyWhenItHasAClip) {
    AudioPoolManager* pool = StartGame();
    ASSERT_NE(pool, nullptr);
    AudioSource* interrupted = pool->PlayParallel(Clip(0.2f), 1);
    for (int i = 0; i < 2; ++i) pool->PlayParallel(Clip(1.f), 1);
    ASSERT_EQ(Playing(*pool), 3);

    EXPECT_EQ(pool->PlayExclusive(nullptr, 1), nullptr);
    EXPECT_EQ(Playing(*pool), 3);

    auto line = Clip(0.5f);
    AudioSource* spoken = pool->PlayExclusive(line, 1);
    ASSERT_NE(spoken, nullptr);
    ASSERT_EQ(pool->activeSources.size(), 1u);
    EXPECT_EQ(pool->activeSources[0]->clip, line);
    EXPECT_EQ(Playing(*pool), 1);
    EXPECT_FALSE(interrupted->isPlaying());
    ExpectSound(*pool);
    // The interrupted sound's own release step runs now and must not queue its source a second time.
    world.RunFor(0.3f);
    ExpectSound(*pool);
    world.RunFor(0.3f);
    EXPECT_TRUE(pool->activeSources.empty());
    ExpectSound(*pool);
}

TEST_F(PooledSoundsTest, SwitchingThePoolOffAndOnAgainFreesEverySource) {
    AudioPoolManager* pool = StartGame();
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 4; ++i) pool->PlayParallel(Clip(2.f), 1);
    pool->gameObject()->SetActive(false);
    world.RunFor(0.1f);
    pool->gameObject()->SetActive(true);
    EXPECT_TRUE(pool->activeSources.empty());
    EXPECT_EQ(pool->pool.size(), 10u);
    ExpectSound(*pool);
    for (const auto& s : pool->pool) EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace games::kit
