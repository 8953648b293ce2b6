// Frame cost of the two meter toys with their trees live and in play, headless: the recharge meter
// charging under both thumbs and the calculator being typed on.
#include <benchmark/benchmark.h>

#include "engine/app/application.h"
#include "engine/core/core.h"
#include "engine/testing/world.h"
#include "games/toys/calculator/calculator.h"
#include "games/toys/recharge/recharge_yourself.h"
#include "platform/services.h"

extern "C" void PlenivoRegisterGame_toys_recharge();
extern "C" void PlenivoRegisterGame_toys_calculator();

namespace {

using namespace engine;

Vector2 CenterOf(GameObject* go) {
    Vector3 c[4];
    go->GetComponent<RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

struct ToyScene {
    testing::World world;
    GameObject* tree = nullptr;

    explicit ToyScene(const char* prefab) {
        Log::SetConsole(false);
        Screen::SetResolution(1080, 1920);
        world.input().SetMousePresent(false);
        world.input().SetMultiTouchEnabled(true);
        platform::Services::Reset();
        PlenivoRegisterGame_toys_recharge();
        PlenivoRegisterGame_toys_calculator();
        tree = Instantiate(Assets::Template(prefab));
        world.Frame();
    }
};

void BM_RechargeFrameWhileCharging(benchmark::State& state) {
    ToyScene scene("rechargeyourself");
    auto* meter = scene.tree->GetComponentInChildren<games::recharge::RechargeYourself>();
    scene.world.input().PointerDown(0, CenterOf(scene.tree->transform()->Find("Content/LeftPad")->gameObject()));
    scene.world.input().PointerDown(1, CenterOf(scene.tree->transform()->Find("Content/RightPad")->gameObject()));
    scene.world.RunFrames(60);
    for (auto _ : state) {
        // Keeps it charging: never full, so the attempt never ends.
        if (meter->meter() > 0.9f) meter->rechargingBar->SetValue(0.3f);
        scene.world.Frame();
    }
}
BENCHMARK(BM_RechargeFrameWhileCharging)->Unit(benchmark::kMicrosecond);

void BM_CalculatorFrameWhileTyping(benchmark::State& state) {
    ToyScene scene("Calculator");
    std::vector<Vector2> keys;
    for (const char* name : {"Actual 7 Button", "Actual X Button", "Actual 3 Button", "Actual = Button", "Actual C Button"})
        for (Button* b : scene.tree->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name == name) keys.push_back(CenterOf(b->gameObject()));
    size_t frame = 0;
    for (auto _ : state) {
        // A key down on one frame and up on the next, round the sequence.
        const Vector2 key = keys[(frame / 2) % keys.size()];
        if (frame % 2 == 0)
            scene.world.input().PointerDown(0, key);
        else
            scene.world.input().PointerUp(0, key);
        ++frame;
        scene.world.Frame();
    }
}
BENCHMARK(BM_CalculatorFrameWhileTyping)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
