/*
 * Plays a real clip through an Animator to check that curves bound by object path and
 * serialized-style names land on widget fields and accessors. A second test looks at the property
 * table directly, after a curve on CanvasGroup has been the first thing to touch it.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

TEST(UiAnimation, ClipDrivesImageFillColourAndRectByName) {
    testing::World world;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("Bar", canvas->transform());
    auto* rect = bar->AddComponent<RectTransform>();
    auto* image = bar->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillAmount = 0.f;

    auto clip = AnimationClip::Create("fill");
    // The path is relative to the object holding the Animator, so "Bar" names the child of the
    // canvas.
    clip->SetCurve<Image>("Bar", "m_FillAmount", AnimationCurve::EaseInOut(0.f, 0.f, 0.45f, 1.f));
    clip->SetCurve<Image>("Bar", "m_Color.a", AnimationCurve::Linear(0.f, 0.f, 0.45f, 0.5f));
    clip->SetCurve<RectTransform>("Bar", "m_AnchoredPosition.x", AnimationCurve::Linear(0.f, 0.f, 0.45f, 30.f));
    clip->SetCurve<RectTransform>("Bar", "m_LocalScale.y", AnimationCurve::Linear(0.f, 1.f, 0.45f, 2.f));
    auto ctrl = AnimatorController::Create("Bar");
    ctrl->AddState("Fill", clip);
    canvas->AddComponent<Animator>()->SetRuntimeAnimatorController(ctrl);

    // At 0.2 s of 0.45 the clip is about 44% through, so wide bounds suffice without fixing the
    // exact easing.
    world.RunFor(0.2f);
    EXPECT_GT(image->fillAmount, 0.2f);
    EXPECT_LT(image->fillAmount, 0.8f);
    // Total time is now 0.5 s, past the last key at 0.45, so the end values can be compared
    // exactly.
    world.RunFor(0.3f);
    EXPECT_EQ(image->fillAmount, 1.f);
    EXPECT_EQ(image->color.a, 0.5f);
    // Curves on one component must leave its siblings alone: red and the x scale keep their
    // starting 1.
    EXPECT_EQ(image->color.r, 1.f);
    EXPECT_EQ(rect->anchoredPosition().x, 30.f);
    EXPECT_EQ(rect->localScale().y, 2.f);
    EXPECT_EQ(rect->localScale().x, 1.f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A clip typed on a kind the built-ins also register must work as the very first registration
// (each test runs in its own process under ctest, so this one sees an empty table).
TEST(UiBindingsFirstUse, CanvasGroupTrackAsFirstRegistration) {
    auto clip = AnimationClip::Create("fade");
    clip->SetCurve<CanvasGroup>("", "m_Alpha", AnimationCurve::Linear(0, 0, 1, 1));
    // The curve named just the alpha, so finding "enabled" as well shows the built-in set was
    // registered beside it.
    EXPECT_NE(AnimProperties::Find(typeid(CanvasGroup), "enabled"), nullptr);
    EXPECT_NE(AnimProperties::Find(typeid(CanvasGroup), "alpha"), nullptr);
}

}  // namespace
}  // namespace engine
