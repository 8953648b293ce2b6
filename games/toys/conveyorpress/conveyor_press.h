#pragma once
// Conveyor press: an endless line of items rides a belt under a hydraulic press; the press button
// brings the head down and the item under it bursts into fragments that jump up (fruit with a crunch
// and a splat, the rest into its broken look), and a fresh item joins the back of the line. Items that
// reach the belt's end uncrushed are recycled the same way. Two variants share the press: the newer
// conveyor with six categories (DestructorHandler, DestructorCollissionHandler) and the older
// fruit-only one (ParallexingScript, colliderScript).
//
// Item layout, by child index: 0 the body (a mesh and a box collider, tagged with an item tag), 1 a
// particle effect, 2 the splat, 3 the fragments (each with a 2D body); categories 2 to 6 also carry
// their intact look second to last and their broken look last.
//
// Every item that leaves the line, crushed or at the belt's end, is destroyed and forgotten, and a
// category change destroys the old carrier with its line: the live objects stay bounded however long
// the toy runs (the lists hold the current carrier's line only).
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace games::conveyorpress {

using Items = std::vector<engine::Ref<engine::GameObject>>;

// The tags an item body carries; the triggers know items by these alone.
bool IsItemTag(std::string_view tag);

class hydrolicPress : public engine::Behaviour {
public:
    static engine::Ref<hydrolicPress> instance;

    engine::Ref<engine::GameObject> topBelt, bottomBelt;
    engine::Ref<engine::GameObject> presser;  // carries the press stroke's animator
    engine::Ref<engine::Button> pressButton;
    std::vector<engine::Ref<engine::AudioSource>> fruitCrushingSounds;
    float explosionForce = 6;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void pressingFun(engine::Button* button);
    void loadNextScene();

private:
    engine::Routine Unlock(engine::Ref<engine::Button> button);
};

// Plays the stroke's hiss when the stroke's animation reaches its event.
class PressStrokeSound : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::AudioSource> source;
    bool OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent& event) override;
};

// The item parts a crush touches: its fragments jump, its body's mesh hides, fruit splats.
void BurstFragments(engine::GameObject* item, float explosionForce);
void FruitEffects(engine::GameObject* item);

class DestructorHandler : public engine::Behaviour {
public:
    static engine::Ref<DestructorHandler> instance;
    static constexpr int kCategories = 6;

    int selectedItem = 1, prevSelected = 1;
    engine::Ref<engine::GameObject> movingGrid;
    engine::Ref<engine::Transform> movingGridParent, movingGridstartPos;
    std::array<engine::Ref<engine::GameObject>, kCategories> movingGrids;
    std::array<engine::Ref<engine::GameObject>, kCategories> selectionMark;
    Items fruits, bottles, bricks, stones, muds, balls;
    Items fruitPrefabs, bottlesPrefabs, bricksPrefabs, stonesPrefabs, mudsPrefabs, ballsPrefabs;
    float speed = 1.2f;
    bool shoulMove = false;
    // Past this the carrier is moved back and its line forward by as much, so its coordinates stay small.
    float rebaseDistance = 100;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SelectedItem(int category);
    // The live list and the templates of a category (1 fruit, 2 bottles, 3 bricks, 4 mud pots,
    // 5 stones, 6 balls); null for any other number.
    Items* LiveList(int category);
    Items* Prefabs(int category);
    // Takes an item out of the line for good.
    void Recycle(engine::GameObject* item);
};

class DestructorCollissionHandler : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> obj;  // the item this trigger appended last
    int decoratedItemCount = 0;
    bool newGame = false;
    float crushedSeconds = 3;

    void OnTriggerEnter(engine::Collider* other) override;
    engine::GameObject* SetPosition();

private:
    engine::Routine RemoveLater(engine::Ref<engine::GameObject> item, float seconds);
};

class ParallexingScript : public engine::Behaviour {
public:
    static engine::Ref<ParallexingScript> instance;

    engine::Ref<engine::GameObject> fruitsGrid;
    Items fruits;
    Items fruitPrefabs;
    engine::Ref<engine::Transform> fruitsCloneObject;
    float speed = 1.2f;
    float rebaseDistance = 100;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    engine::GameObject* AppendFruit();
    void Recycle(engine::GameObject* item);
};

class colliderScript : public engine::Behaviour {
public:
    int decoratedItemCount = 0;
    bool newGame = false;
    float appendDelay = 0.5f;
    float crushedSeconds = 3;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine CrushLater(engine::Ref<engine::GameObject> item);
};

}  // namespace games::conveyorpress
