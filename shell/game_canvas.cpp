/*
 * Builds the UI root on an object the caller supplies, which must not be null, and returns its
 * canvas. Every call adds a new set of components, so call it once per object.
 */
#include "shell/game_canvas.h"

#include "engine/ui/ui.h"

namespace shell {

engine::Canvas* AddPortraitCanvas(engine::GameObject* go, int sortingOrder) {
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

}  // namespace shell
