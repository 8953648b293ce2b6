#pragma once
// Test helpers for the toys: a portrait test world with an event system and pointer events, entry
// into a toy the way the shell does it (the tree made from its template switched off, then on),
// taps on UI rects and on world points, and a headless screenshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/instantiate.h"
#include "engine/pointer/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/context.h"
#include "engine/render/screen_capture.h"
#include "engine/render/texture.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "platform/services.h"
#include "shell/reward_hooks.h"

namespace games::shapelock::testing {

class ToyWorld {
public:
    ToyWorld() {
        platform::Services::Reset();
        engine::Screen::SetResolution(1080, 1920);
        world.input().SetMousePresent(false);
        world.System<engine::MouseEventSystem>();
    }
    ~ToyWorld() {
        if (auto* t = tree.get()) engine::DestroyImmediate(t);
        platform::Services::Reset();
    }

    // Enters the toy: its tree made switched off, then switched on, and one frame run.
    engine::GameObject* Enter(const std::string& prefab) {
        auto* tmpl = engine::Assets::Template(prefab);
        if (!tmpl) return nullptr;
        auto* go = engine::Instantiate(tmpl);
        go->SetActive(false);
        go->SetActive(true);
        tree = go;
        // Toys bring their own event system; one that does not gets a stand-in.
        if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        world.Frame();
        return go;
    }
    void Leave() {
        if (auto* t = tree.get()) engine::Destroy(t);
        world.Frame();
    }

    static engine::Vector2 ScreenCenter(const engine::RectTransform* rt) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    void Tap(engine::Vector2 screen) {
        world.input().PointerDown(0, screen);
        world.Frame();
        world.input().PointerUp(0, screen);
        world.Frame();
    }
    void TapRect(const engine::Component* c) { Tap(ScreenCenter(c->GetComponent<engine::RectTransform>())); }
    static engine::Vector2 ToScreen(engine::Vector3 worldPoint) {
        auto* cam = engine::Camera::main();
        if (!cam) return {};
        auto s = cam->WorldToScreenPoint(worldPoint);
        return {s.x, s.y};
    }

    // Renders one frame on a headless context and writes it under the test temp folder; false when
    // no context can be made (the caller skips).
    static bool CanRender() { return engine::GraphicsContext::CreateHeadless(nullptr); }
    bool Screenshot(const std::string& file) {
        world.Frame();
        auto shot = engine::ScreenCapture::CaptureScreenshotAsTexture();
        return shot && shot->SaveToPNG(::testing::TempDir() + file);
    }

    engine::testing::World world;
    engine::Ref<engine::GameObject> tree;
};

}  // namespace games::shapelock::testing
