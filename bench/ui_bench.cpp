// UI frame cost: a canvas of 500 elements (100 laid-out rows of an icon, a label and three buttons in a
// scrolling list), rebuilt from scratch and hit-tested every frame.
#include <benchmark/benchmark.h>

#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// The UI under test, already settled when a benchmark's loop starts, so that setup stays out of
// the timings. The content and column pointers own nothing; they lead to objects created in this
// world and are good only while the Scene lives.
struct Scene {
    testing::World world;
    RectTransform* content = nullptr;
    VerticalLayoutGroup* column = nullptr;
    Vector2 finger{540, 900};

    Scene() {
        Log::SetConsole(false);
        Screen::SetResolution(1080, 1920);
        world.input().SetMousePresent(false);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        root->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();

        GameObject* view = GameObject::Create("View", root->transform());
        auto* viewRt = view->AddComponent<RectTransform>();
        viewRt->SetAnchors({0, 0}, {1, 1});
        // With anchors stretched over the parent, a negative size delta is an inset: a 1080 by
        // 1920 canvas leaves a view of 1040 by 1880.
        viewRt->SetSizeDelta({-40, -40});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;

        GameObject* c = GameObject::Create("Content", view->transform());
        content = c->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        column = c->AddComponent<VerticalLayoutGroup>();
        column->spacing = 4;
        column->childForceExpandHeight = false;
        // The fitter takes the height from the rows: 100 of 80 with 99 gaps of 4 come to 8396
        // units, so most rows lie outside the mask.
        c->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;

        auto sprite = Sprite::Create(Texture2D::Create(32, 32));
        for (int r = 0; r < 100; ++r) {
            GameObject* row = GameObject::Create("Row", content);
            row->AddComponent<RectTransform>();
            auto* h = row->AddComponent<HorizontalLayoutGroup>();
            h->spacing = 8;
            h->padding = RectOffset(8, 8, 4, 4);
            row->AddComponent<LayoutElement>()->SetPreferredHeight(80);
            // Item 0 is a plain image, item 1 the label and items 2 to 4 images with a button: 100
            // * 5 = 500 elements, not counting the row objects.
            for (int k = 0; k < 5; ++k) {
                GameObject* item = GameObject::Create("Item", row->transform());
                item->AddComponent<RectTransform>();
                if (k == 1) {
                    auto* t = item->AddComponent<Text>();
                    t->text = "Row " + std::to_string(r);
                    t->fontSize = 28;
                } else {
                    item->AddComponent<Image>()->sprite = sprite;
                    if (k >= 2) item->AddComponent<Button>();
                }
            }
        }
        // The finger goes down before the warm-up frames and is not lifted, so later moves can act
        // as a drag.
        world.input().PointerDown(0, finger);
        world.RunFrames(3);
    }
};

// Everything of a UI frame: the finger moves (raycast, enter/exit, drag), the whole layout is marked
// dirty and rebuilt, and the draw batches are rebuilt.
void BM_UIFrame500ElementsRelayoutAndRaycast(benchmark::State& state) {
    Scene s;
    float spacing = 4;
    for (auto _ : state) {
        // Spacing and finger flip between two values, so no iteration repeats the last one's
        // input. The first pass goes from 4 to 5 and from 540 to 541, away from what the
        // constructor left.
        spacing = spacing == 4 ? 5 : 4;
        s.column->spacing = spacing;
        s.finger.x = s.finger.x == 540 ? 541 : 540;
        s.world.input().PointerMove(0, s.finger);
        s.world.Frame();
    }
    // Read after the loop, so the counters show the last frame and not an average.
    state.counters["batches"] = s.world.System<UISystem>().lastBatchCount();
    state.counters["vertices"] = s.world.System<UISystem>().lastVertexCount();
}
BENCHMARK(BM_UIFrame500ElementsRelayoutAndRaycast)->Unit(benchmark::kMicrosecond);

void BM_UILayoutRebuild500(benchmark::State& state) {
    Scene s;
    // No frame runs between rebuilds, which keeps input and hit tests out of the figure.
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(s.content);
}
BENCHMARK(BM_UILayoutRebuild500)->Unit(benchmark::kMicrosecond);

void BM_UIRaycastAll500(benchmark::State& state) {
    Scene s;
    // The Scene has to exist first, because it creates the EventSystem that is looked up here.
    PointerEventData data(EventSystem::current());
    data.position = {540, 900};
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        EventSystem::current()->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_UIRaycastAll500)->Unit(benchmark::kMicrosecond);

void BM_UIBuildDrawGroups500(benchmark::State& state) {
    Scene s;
    auto& ui = s.world.System<UISystem>();
    // Works from what the warm-up frames left, with no layout or input in between.
    for (auto _ : state) ui.BuildDrawGroups();
}
BENCHMARK(BM_UIBuildDrawGroups500)->Unit(benchmark::kMicrosecond);

// A frame where nothing changed: change checks only.
void BM_UIIdleFrame500(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.world.Frame();
}
BENCHMARK(BM_UIIdleFrame500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
