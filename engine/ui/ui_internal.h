#pragma once
// Hooks between the rect transform, the components and the world's UI system.
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

#include <cstdint>

namespace engine::ui_detail {

void RectDimensionsChanged(RectTransform* rt);
void ParentChanged(RectTransform* rt);
void ChildrenChanged(RectTransform* rt);
// Bumps whenever a rect transform changes parent or a canvas comes or goes, so cached canvas lookups
// know to look again.
uint64_t HierarchyStamp();
void BumpHierarchyStamp();
// Replaces a plain transform by a rect transform; components that need one call it in Awake.
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine::ui_detail
