#pragma once
// Food Box: an open lunch box above a tray of food. A tapped item's stencil (its footprint) follows
// the finger on a snapping grid and the item glides after it to the last spot where the stencil
// overlaps no other item; items dropped in the box's area belong to the box. Arrows browse the tray's
// sets and, while the box is empty, the box's shapes. Finalising slides the tray away and throws out
// what lies beside the box; then a photo of the box can be shared and a new box begun.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace games::foodbox {

inline constexpr const char* kItemTag = "ItemToPlace";
inline constexpr const char* kSelectedTag = "SelectedItem";

// The box's area in world units, bounds included.
inline constexpr float kBoxMinX = -1.3f, kBoxMaxX = 1.35f, kBoxMinY = 1.f, kBoxMaxY = 3.f;
bool IsPositionInBoxBounds(float x, float y, float z);

// Rounds to the nearest integer, halves to the even neighbour.
float RoundHalfEven(float v);

// The box's lid: "up" lifts it off, "uo_reverse" puts it back on.
class BoxLid : public engine::Behaviour {
public:
    engine::Vector3 closedPosition{0, 0, 0};
    engine::Vector3 openPosition{0, 3.2f, 0};
    float seconds = 0.45f;
    bool isOpen = false;
    void SetTrigger(const std::string& trigger);
};

class Box : public engine::Behaviour {
public:
    engine::Ref<BoxLid> cover;
    std::vector<engine::Ref<engine::GameObject>> BoxVarients;
    int currBoxVarient = -1;

    void OpenBox();
    void CloseBox();
    void ActivateBoxVarient_RandomBased();
    void Right_SwitchToNextBox();
    void Left_SwitchToPrevioisBox();

private:
    void HideAll();
    void Show(int index);
};

// One stencil: the footprint an item needs, with its overlap test against the other items.
class ObjectsStencils_Collider : public engine::Behaviour {
public:
    bool IsBoxCollider = false;
    engine::Vector3 BoxColliderSize;  // half extents
    engine::Vector3 BoxCollider_Offset;
    bool IsSphere = false;
    float SphereRadius = 0.f;
    bool IsTriggeredWithAnything = false;
    bool isCheckOverlap = false;

    void OnEnable() override { isCheckOverlap = IsBoxCollider || IsSphere; }
    void OnDisable() override { isCheckOverlap = false; }
    bool Check_IsTriggeredWithAnything();

private:
    bool CheckIsBoxOverlap();
    bool CheckIsSphereOverlap();
};

// One tappable tray item.
class ItemSelectorFromTray : public engine::Behaviour {
public:
    int iD = -1;
    float GridPartsInMovement_X = 5.f;
    float GridPartsInMovement_Y = 5.f;
    bool IsCheck = false;

    void OnMouseDown() override;
    void Update() override;
};

// A region of the tray whose loose items can be hidden.
class TrayCollider : public engine::Behaviour {
public:
    engine::Vector3 BoxColliderSize;  // half extents
    void HideAllItemsToPlace();
};

// Smaller top buttons and lower final buttons on tablets.
class iPadSetter : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> TopButtons;
    std::vector<engine::Ref<engine::RectTransform>> BoxFinalButtons;
    std::vector<engine::Ref<engine::Transform>> BottonButtons;  // kept for the template; unused
    bool applied = false;
    void Start() override;
};

class GameMan_FoodPlate : public engine::Behaviour {
public:
    static engine::Ref<GameMan_FoodPlate> instance;
    static constexpr float kGlideSpeed = 5.8f;
    static constexpr const char* kShareFile = "shared img.png";

    // Input.
    engine::Ref<engine::Camera> MainCam;
    int GroundLayer = 0;  // layer mask of the surface the pointer ray may hit
    engine::Ref<engine::AudioSource> ObjectClick;

    // Grid and selection.
    float GridPartsInMovement_X = 10.f;
    float GridPartsInMovement_Y = 4.f;
    bool IsCurrentStencilSelected = false;
    engine::Vector3 PositionForCurrentSelectedObject;
    engine::Ref<engine::Transform> CurrentObjectTomMove;
    engine::Ref<ObjectsStencils_Collider> CurrentStencilToMove;
    std::vector<engine::Ref<ObjectsStencils_Collider>> AllObjectStensils;
    std::vector<engine::Ref<engine::Transform>> All_CurrentObjectTomMove;

    // Tray.
    std::vector<engine::Ref<engine::GameObject>> ItemsToPlace;
    engine::Ref<engine::Transform> Tray;
    std::vector<engine::Ref<TrayCollider>> TrayColliders;
    bool IsTrayMoverRunning = false;
    engine::Ref<engine::GameObject> CurrentSetForPlacement;
    int indexToUseForObject = 1;
    engine::Ref<engine::Transform> ParentItemsIntendiated;

    // Box and scene.
    engine::Ref<Box> Box_Main;
    engine::Ref<engine::Transform> ParentObjectsInBox, ParentObjectsExtra, WoodBackground;

    // UI.
    engine::Ref<engine::GameObject> TopButtons_ChangeBox, BoxFinalizeBtn, BottomBar, CamBtn, DoneBtn;

    // Unread.
    float moveSpeed = 5.f;
    engine::Vector3 targetPosition;
    bool showPopupEverySecondTime = false;
    int RandNum = 0;

    GameMan_FoodPlate() = default;
    // A copy starts with nothing selected and no item list.
    GameMan_FoodPlate(const GameMan_FoodPlate& o);

    void OnEnable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void Tray_Right();
    void Tray_Left();
    void MoveTrayOutOfSpace();
    void ClickShare();
    void _ChangeBox();

    void SetStencil(int stencilIndex, engine::Transform* item, float cellsX, float cellsY);
    void GenerateBox();
    void GenerateNewPlacementSet(bool right);
    void ReInstentiateObjectsInTray();
    void CheckIfAnyObjectIsInBox();
    void MoveCurrentObjectIfPossible();
    static int GetNextRandomNumber(int last, int max);

    // Steps under way (a tray move, finalising, a new box).
    bool IsFinalising() const { return finalising_; }
    bool IsChangingBox() const { return changingBox_; }
    int ShareCount() const { return shares_; }

private:
    engine::Routine TrayMover(engine::Vector3 end, bool right);
    engine::Routine MoveTrayAwayFromView(bool away);
    engine::Routine MoveBG();
    engine::Routine ChangeBoxSteps();
    engine::Routine TakeScreenshotAndShare();
    void Drag();
    void ParentByBox(engine::Transform* item);
    void HideLooseTrayItems();
    void MakeSet(int index);

    bool finalising_ = false, changingBox_ = false;
    int shares_ = 0;
};

}  // namespace games::foodbox
