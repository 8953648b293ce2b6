#pragma once
// The screen layer every game template starts with: the game's own event system (the shell
// switches the home's off while a game runs), a portrait canvas, the home button at the top left
// and the next-game button at the top right, each the same size and place in every game.
//
//   kit::GameCanvas ui = kit::AddGameCanvas(root);
//   auto* bar = ui::MakeImage(ui.rect, "Bar", ui::At({0.5f, 0}, {0, 250}, {1020, 200}), ...);
//   kit::KeepAboveBanner(bar->rectTransform());   // stays clear of the bottom banner
#include "engine/core/core.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"

namespace games::kit {

struct CanvasOptions {
    int sortingOrder = 0;
    bool homeButton = true;
    bool nextGameButton = true;
};

struct GameCanvas {
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rect = nullptr;  // fills the canvas, below the buttons: parent of the game's UI
    engine::Button* home = nullptr;
    engine::Button* next = nullptr;
};

GameCanvas AddGameCanvas(engine::GameObject* root, const CanvasOptions& options = {});

// The buttons alone, for a game that draws its UI on a canvas of its own.
engine::Button* AddHomeButton(engine::Transform* canvas);
engine::Button* AddNextGameButton(engine::Transform* canvas);
// Where the two buttons sit (top corners of a 1080x1920 portrait canvas).
inline constexpr float kTopButtonSize = 150;
inline const engine::ui::Place kHomeButtonPlace = engine::ui::At({0, 1}, {110, -120}, {kTopButtonSize, kTopButtonSize});
inline const engine::ui::Place kNextButtonPlace =
    engine::ui::At({1, 1}, {-110, -120}, {kTopButtonSize, kTopButtonSize});

// The next-game button's name pill, under the button's face: its right end 12 units from the
// screen's right edge.
inline const engine::ui::Place kNextNameBackPlace = engine::ui::At({0.5f, 0}, {-18, -28}, {232, 46});
inline const engine::Color kNextNameBackColour{0.08f, 0.1f, 0.16f, 0.62f};

// The vibration toggle games with haptics show (on means vibration switched off: the slash shows),
// below the next-game button.
inline const engine::ui::Place kVibrationTogglePlace =
    engine::ui::At({1, 1}, {-110, -330}, {kTopButtonSize, kTopButtonSize});
engine::Toggle* AddVibrationToggle(engine::Transform* parent, const engine::ui::Place& place = kVibrationTogglePlace);

// Keeps a bar anchored to the bottom of its canvas clear of the bottom banner.
void KeepAboveBanner(engine::RectTransform* bottomBar);

}  // namespace games::kit
