/*
 * Covers the life of a template from registration through a single build to an awake clone, and
 * then lookups of texts and typed assets, including names that miss.
 */
#include "engine/assets/assets.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace engine {
namespace {

// The flag shows whether Awake ran, and the reference shows whether cloning redirects links inside
// the tree.
struct Lamp : Behaviour {
    Ref<GameObject> bulb;
    bool awake = false;
    void Awake() override { awake = true; }
};

TEST(Assets, TemplatesAreBuiltOnceAsleepAndClonedAwake) {
    int builds = 0;
    Assets::RegisterTemplate("TapLamp", [&builds](TemplateBuilder& b) {
        ++builds;
        auto* root = b.Object("TapLamp");
        auto* bulb = b.Child(root, "Bulb");
        root->AddComponent<Lamp>()->bulb = bulb;
        return root;
    });
    World world;
    EXPECT_EQ(Assets::BuiltTemplate("TapLamp"), nullptr);  // asking whether it is built builds nothing
    EXPECT_EQ(builds, 0);
    GameObject* templ = Assets::Template("TapLamp");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(Assets::BuiltTemplate("TapLamp"), templ);
    EXPECT_EQ(Assets::Template("TapLamp"), templ);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(templ->activeInHierarchy());
    EXPECT_FALSE(templ->GetComponent<Lamp>()->awake);
    // Objects in the asset space stay out of scene searches, so the template cannot be mistaken
    // for a live object.
    EXPECT_EQ(GameObject::Find("TapLamp"), nullptr);

    GameObject* clone = Instantiate(templ);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name, "TapLamp(Clone)");
    EXPECT_TRUE(clone->GetComponent<Lamp>()->awake);
    // The clone's reference must lead to its own bulb, not to the template's.
    EXPECT_EQ(clone->GetComponent<Lamp>()->bulb->transform()->parent(), clone->transform());
    EXPECT_TRUE(Assets::HasTemplate("TapLamp"));
}

TEST(Assets, UnknownNamesAreReportedAndTextResourcesResolve) {
    World world;
    LogCapture log;
    EXPECT_EQ(Assets::Template("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("no template named 'Nope'"));
    Assets::RegisterText("PV_Data", "a|b");
    ASSERT_TRUE(Resources::Load<TextAsset>("PV_Data"));
    EXPECT_EQ(Resources::Load<TextAsset>("PV_Data")->text, "a|b");
    EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
    Assets::Register<int>("answer", std::make_shared<int>(42));
    EXPECT_EQ(*Assets::Get<int>("answer"), 42);
    // The same path under another type is a miss, not a reinterpretation of the stored int.
    EXPECT_EQ(Assets::Get<float>("answer"), nullptr);
}

}  // namespace
}  // namespace engine
