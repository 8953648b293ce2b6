// The confetti of a win: a burst that rises, falls and is gone after its time; played again it starts
// over from the corners.
#include "games/common/confetti.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "engine/ui/builders.h"

namespace games::kit {
namespace {

int Shown(const Confetti& c) {
    int n = 0;
    for (const auto& bit : c.bits)
        if (bit && bit->gameObject()->activeSelf()) ++n;
    return n;
}

float MeanHeight(const Confetti& c) {
    float sum = 0;
    for (const auto& bit : c.bits) sum += bit->rectTransform()->anchoredPosition().y;
    return sum / static_cast<float>(c.bits.size());
}

TEST(ConfettiTest, ABurstRisesFallsAndIsGoneAfterItsTimeAndPlaysAgain) {
    engine::testing::World world;
    auto* layer = engine::ui::MakeRect(engine::GameObject::Create("Canvas")->transform(), "Layer",
                                       engine::ui::Centre({1080, 1920}));
    Confetti* confetti = AddConfetti(layer, 40);
    ASSERT_EQ(confetti->bits.size(), 40u);
    EXPECT_EQ(Shown(*confetti), 0) << "hidden at rest";

    confetti->Play();
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_EQ(Shown(*confetti), 40);
    const float start = MeanHeight(*confetti);
    world.RunFor(0.3f);
    const float risen = MeanHeight(*confetti);
    EXPECT_GT(risen, start + 200) << "shot up from the lower corners";
    world.RunFor(1.5f);
    EXPECT_LT(MeanHeight(*confetti), risen) << "and falling again";
    world.RunFor(1.f);
    EXPECT_FALSE(confetti->isPlaying());
    EXPECT_EQ(Shown(*confetti), 0);

    // Played again it starts from the corners; switched off with its layer it stops at once.
    confetti->Play();
    EXPECT_NEAR(MeanHeight(*confetti), start, 1.f);
    world.Frame();
    layer->gameObject()->SetActive(false);
    EXPECT_FALSE(confetti->isPlaying());
    layer->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(*confetti), 0);
}

}  // namespace
}  // namespace games::kit
