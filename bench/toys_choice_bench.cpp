// Frame cost of the four choice toys (x-ray scanner, money gun, biting mouths, flower petals), each
// entered from its template and played while the frame runs: headless, logic, physics and UI.
#include <benchmark/benchmark.h>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/pointer/pointer.h"
#include "engine/render/camera.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "games/toys/xray/xray.h"
#include "platform/services.h"

extern "C" void PlenivoRegisterGame_toys_xray();
extern "C" void PlenivoRegisterGame_toys_moneygun();
extern "C" void PlenivoRegisterGame_toys_mouths();
extern "C" void PlenivoRegisterGame_toys_flowers();

namespace {

using namespace engine;

// world is the first member, so it is already constructed when the constructor body starts
// creating objects.
struct Toy {
    testing::World world;
    GameObject* tree = nullptr;

    explicit Toy(const char* prefab) {
        Log::SetConsole(false);
        platform::Services::Reset();
        // All four toys register whichever prefab is asked for, and again for each Toy. Google
        // Benchmark may call a benchmark function several times, so registration has to bear
        // repeats.
        PlenivoRegisterGame_toys_xray();
        PlenivoRegisterGame_toys_moneygun();
        PlenivoRegisterGame_toys_mouths();
        PlenivoRegisterGame_toys_flowers();
        Screen::SetResolution(1080, 1920);
        world.input().SetMousePresent(false);
        world.System<MouseEventSystem>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        tree = Instantiate(Assets::Template(prefab));
        tree->SetActive(false);
        tree->SetActive(true);
        // Untimed frames that keep the toy's start-up work out of the measurement.
        world.RunFrames(30);
    }
    Vector2 ScreenOf(Vector3 p) {
        // Goes through the main camera, so call it only once the toy's tree is in place.
        auto s = Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }
};

// A finger sweeping back and forth over a point while the toy runs.
void Sweep(benchmark::State& state, Toy& toy, Vector2 at, float reach, bool tapEachFrame) {
    int frame = 0;
    // In drag mode this press is held for the whole run and the loop only moves it.
    toy.world.input().PointerDown(0, at);
    for (auto _ : state) {
        // One sweep takes about 63 frames (2 pi / 0.1). The vertical swing of drag mode takes
        // about 90, so the path drifts instead of retracing one loop.
        float dx = reach * std::sin(frame * 0.1f);
        if (tapEachFrame) {
            // Down on even frames, up on odd ones, at a new place each time: with reach 200, frame
            // 0 presses at the centre and frame 1 releases about 20 pixels to the right.
            if (frame % 2 == 0) toy.world.input().PointerDown(0, at + Vector2{dx, 0});
            else toy.world.input().PointerUp(0, at + Vector2{dx, 0});
        } else {
            toy.world.input().PointerMove(0, at + Vector2{dx, reach * 0.5f * std::cos(frame * 0.07f)});
        }
        toy.world.Frame();
        ++frame;
    }
}

void BM_XrayScannerFrame(benchmark::State& state) {
    Toy toy("XrayScanner");
    games::xray::UIScreenManager::Instance->StartScanning(0);
    // Puts the device at the same world point the sweep is centred on, so the finger moves around
    // it.
    games::xray::UIScreenManager::Instance->device->transform()->SetPosition({0, 2, 0});
    Sweep(state, toy, toy.ScreenOf({0, 2, 0}), 150, false);
}
BENCHMARK(BM_XrayScannerFrame);

void BM_MoneyGunFrame(benchmark::State& state) {
    Toy toy("MoneyGun");
    auto* gun = GameObject::Find("Gun");
    Sweep(state, toy, toy.ScreenOf(gun->transform()->position()), 60, false);
}
BENCHMARK(BM_MoneyGunFrame);

void BM_BitingMouthsFrame(benchmark::State& state) {
    Toy toy("BitingMouths");
    // Screen pixels rather than a projected world point; x stays between 290 and 790 on the
    // 1080-wide screen.
    Sweep(state, toy, {540, 1000}, 250, true);
}
BENCHMARK(BM_BitingMouthsFrame);

void BM_FlowerPetalsFrame(benchmark::State& state) {
    Toy toy("FlowerPetals");
    Sweep(state, toy, toy.ScreenOf({0, 4.2f, 0}), 200, true);
}
BENCHMARK(BM_FlowerPetalsFrame);

}  // namespace

BENCHMARK_MAIN();
