#pragma once
// Squid Dalgona: a honeycomb candy disc with a shape stamped in it; trace the shape's groove with the
// needle, all the way round, without touching its sides. A slip sends the needle home and wipes the
// trail; reaching the finish flashes the level-up screen and brings the next shape. The shapes from
// the third on are unlocked one by one by rewarded ads.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "games/common/locks.h"

namespace games::squiddalgona {

class SquidDragAndDrop;

class SquidGameManager : public engine::Behaviour {
public:
    static engine::Ref<SquidGameManager> ins;
    static const kit::LockTable kLocks;

    int currentShape = -1;
    std::vector<engine::Ref<engine::GameObject>> Shapes;  // child 1 of each is its needle
    std::vector<engine::Ref<engine::GameObject>> Players;
    engine::Ref<engine::GameObject> _levelUpScreen;
    engine::Ref<engine::GameObject> levelCompleteBg;  // the unlock offer, outside the manager's object
    engine::Ref<engine::Image> offerShape;            // the offer's picture of the shape it opens
    bool isLevelCompleted = false;
    engine::Ref<engine::GameObject> wineffect;
    std::vector<engine::Ref<engine::AudioSource>> _sounds;
    engine::Ref<engine::GameObject> squidButtonPrefab;  // child 3 is the lock overlay
    engine::Ref<engine::GameObject> squidContentParent;
    std::vector<std::shared_ptr<engine::Sprite>> squidIcons;
    kit::Buttons squidButtons;

    // The shape list lives on the canvas: it hides and shows with the manager's own object.
    engine::Ref<engine::GameObject> shapeList;
    // Runs the timed steps, on the tree's root: they go on while the manager's object is hidden.
    engine::Ref<engine::Behaviour> timers;
    // How long an unlock ad may stay unanswered before the offer comes back.
    float adTimeoutSeconds = 30.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void showbg();
    void UnlockShapes(const std::string& shapeIndex);
    void UnlockAllShapes();
    void lockAllShapes();
    void ShowRewardedAd(const std::string& squidShape);
    static int ExtractIntFromString(const std::string& str);
    void GenerateShape();
    void GenerateCustomShape(int no);
    void LevelUp();
    void UnlockShapeFromPopup();

    int shapeCount() const { return static_cast<int>(squidIcons.size()); }
    bool waitingForAd() const { return adRequest_ != 0; }
    SquidDragAndDrop* Needle(int shape) const;

private:
    void ShowGame(bool shown);
    void HideAllShapes();
    void ShowShape(int index);
    // An unlock ad ended without its reward (failed, closed or never answered): the offer again.
    void AdEndedWithoutReward(int request);
    int adRequest_ = 0, nextAdRequest_ = 1;
};

// The host of the manager's timed steps on the tree's root.
class SquidTimers : public engine::Behaviour {};

class SquidButton : public engine::Behaviour {
public:
    int index = 0;
};

// The trail's points lie at least this far apart (world units: about a pixel).
inline constexpr float kTrailPointSpacing = 0.01f;

class SquidDragAndDrop : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    static engine::Ref<SquidDragAndDrop> DraggedInstance;
    static engine::Ref<SquidDragAndDrop> ins;

    engine::Ref<engine::GameObject> points;  // one trail stroke
    engine::Ref<engine::GameObject> dustparticles;
    engine::Ref<engine::LineRenderer> currentLineRenderer;
    engine::Vector3 _startPosition;
    engine::Vector3 _offsetToMouse;
    engine::Ref<SquidGameManager> squidGameManager;
    float _zDistanceToCamera = 0;
    bool canDrag = false;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Rigidbody2D> rb2D;
    std::vector<engine::Ref<engine::GameObject>> lines;
    // Where the trail's strokes go: the game's own tree, so that leaving takes them too.
    engine::Ref<engine::Transform> strokeParent;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void ResetNeedle();
    void EndLines();
    void CreateBrush();
    void AddAPoint(engine::Vector2 at);
    void PointToMousePos();
    engine::Transform* tip() const;

private:
    engine::Vector3 PointerWorld(engine::Vector2 screen) const;
    void EndDrag();
};

class SquidCollisionHandler : public engine::Behaviour {
public:
    engine::Ref<SquidGameManager> squidGameManager;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace games::squiddalgona
