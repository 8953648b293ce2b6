#pragma once
// The portrait screen canvas every game and overlay draws its UI on: an overlay canvas scaled
// from a 1080x1920 reference, matching width and height halfway, with a graphic raycaster.
namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace shell {

engine::Canvas* AddPortraitCanvas(engine::GameObject* go, int sortingOrder = 0);

}  // namespace shell
