#pragma once
// Raycasters: components that turn a pointer position into hits for the event system. The UI's graphic
// raycaster (on a canvas) tests graphics; physics modules add raycasters for 2D and 3D colliders. Every
// enabled raycaster registers itself with the world's list in OnEnable and leaves it in OnDisable; the
// event system asks each one and sorts all hits front-most first (see RaycastComparer).
#include <climits>
#include <vector>

#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Camera;

class BaseRaycaster : public UIBehaviour {
public:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster& other) : UIBehaviour(other) {}

    // Appends the hits under eventData.position, nearest first is not required (the caller sorts).
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    // The camera whose view the pointer is in; null for screen-space overlay canvases.
    virtual Camera* eventCamera() const = 0;
    // Raycasters with a higher priority come first when hits of two raycasters are compared.
    // Overlay canvases use their sorting order and render order; everything else leaves INT_MIN.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // The raycaster of the root canvas (itself for non-UI raycasters); draw depths are only compared
    // between hits with the same root.
    virtual const BaseRaycaster* rootRaycaster() const { return this; }

    void OnEnable() override;
    void OnDisable() override;
};

// The live raycasters of the current world, in the order they were enabled.
struct RaycasterManager {
    static const std::vector<BaseRaycaster*>& GetRaycasters();
    static void AddRaycaster(BaseRaycaster* raycaster);
    static void RemoveRaycaster(BaseRaycaster* raycaster);
};

// Front-most first: a camera with a higher depth first; then raycaster priorities; then the sorting
// layer's value and the sorting order (higher first); then draw depth within one root canvas (higher
// first); then distance (nearer first); then the order the raycaster reported.
bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

}  // namespace engine
