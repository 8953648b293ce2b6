// Frame cost of the two balloon toys with their whole tree live, headless: the balloon field with a
// finger sliding over it (pops, smoke, sparks and the rebuilds), and the pump pressed every few
// frames (growth tweens, bursts and their particles). Budget: 1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "games/toys/balloonpump/balloon_pump.h"
#include "games/toys/balloons/balloons.h"

extern "C" void PlenivoRegisterGame_toys_balloons();
extern "C" void PlenivoRegisterGame_toys_balloonpump();

namespace {

using namespace engine;

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetConsole(false);
    PlenivoRegisterGame_toys_balloons();
    PlenivoRegisterGame_toys_balloonpump();
}

void BM_BalloonBurstFrame(benchmark::State& state) {
    RegisterOnce();
    Screen::SetResolution(1080, 1920);
    auto world = std::make_unique<testing::World>();
    world->input().SetMousePresent(false);
    GameObject* tree = Instantiate(Assets::Template("BalloonBurst"));
    world->RunFrames(3);
    auto* gm = games::balloons::GameManager_Baloon::ins.get();
    Camera* cam = tree->GetComponentInChildren<Camera>();
    Vector3 origin = gm->parentObject->transform()->position();
    world->input().PointerDown(0, {540, 960});
    float x = gm->minX, y = gm->minY;
    for (auto _ : state) {
        x += 0.4f;
        if (x > gm->maxX) x = gm->minX, y = y + 0.5f > gm->maxY ? gm->minY : y + 0.5f;
        Vector3 s = cam->WorldToScreenPoint(origin + Vector3(x, y, 0));
        world->input().PointerMove(0, {s.x, s.y});
        world->Frame();
    }
    world->input().PointerUp(0, {540, 960});
    world.reset();
}
BENCHMARK(BM_BalloonBurstFrame)->Unit(benchmark::kMicrosecond);

void BM_BalloonPumpFrame(benchmark::State& state) {
    RegisterOnce();
    Screen::SetResolution(1080, 1920);
    auto world = std::make_unique<testing::World>();
    world->input().SetMousePresent(false);
    GameObject* tree = Instantiate(Assets::Template("BalloonPump"));
    world->RunFrames(3);
    auto* pump = tree->GetComponent<games::balloonpump::balloonPumping>();
    Vector3 c[4];
    RectTransform::Of(pump->fillTheBalloon.get())->GetWorldCorners(c);
    Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    int frame = 0;
    for (auto _ : state) {
        // A press every 18 frames: just past the pump's rest, so every press lands.
        int phase = frame++ % 18;
        if (phase == 0) world->input().PointerDown(0, at);
        if (phase == 1) world->input().PointerUp(0, at);
        world->Frame();
    }
    world.reset();
}
BENCHMARK(BM_BalloonPumpFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
