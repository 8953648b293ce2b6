/*
 * Runs two toy conveyors that carry items under a press, crush them and keep the line supplied.
 * Items are children of a carrier that moves to the right; trigger zones, told apart by tag,
 * either crush an item or take it off the end, and a new one is then added behind the last.
 * DestructorHandler and its zones serve six categories, while ParallexingScript and its zones
 * serve a single line of fruit. Both use the same press and the same helpers, which rely on a
 * fixed order of an item's children: body, particle effect, splat, fragments. The managers publish
 * themselves in Awake, and the code that uses them looks them up when needed and copes with their
 * absence.
 */
#include "games/toys/conveyorpress/conveyor_press.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace games::conveyorpress {

using engine::GameObject;
using engine::Vector3;

namespace {

// Compared exactly, capitals included. The tag belongs on the item's body, whose collider enters
// the zones; a body with a tag not listed here passes through them unnoticed.
constexpr std::string_view kItemTags[] = {"apple", "banana",    "kiwi",       "melon",     "orange",
                                          "pear",  "pineApple", "strawberry", "waterMelon"};

// Gives null for a null item or an index out of range, so callers can ask for parts that an item
// may not have.
GameObject* Child(GameObject* item, int index) {
    engine::Transform* t = item ? item->transform() : nullptr;
    return t && index >= 0 && index < t->childCount() ? t->GetChild(index)->gameObject() : nullptr;
}

// Counts from the back: of five children, fromEnd 0 is index 4 and fromEnd 1 is index 3. With too
// few children the index turns negative and Child answers null.
GameObject* LastChild(GameObject* item, int fromEnd) {
    engine::Transform* t = item ? item->transform() : nullptr;
    return t ? Child(item, t->childCount() - 1 - fromEnd) : nullptr;
}

// Switches the collider that the zones react to. Turning it off keeps an item from being handled
// twice.
void SetBodyCollider(GameObject* item, bool on) {
    if (GameObject* body = Child(item, 0))
        if (auto* box = body->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

// The item an item body belongs to (the body is the item's child 0).
GameObject* ItemOfBody(engine::Collider* body) {
    engine::Transform* parent = body->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Drops dead entries and the given item from a line.
void Forget(Items& line, const GameObject* item) {
    // Only the references go; destroying the object is left to the caller.
    std::erase_if(line, [item](const engine::Ref<GameObject>& r) { return !r || r.get() == item; });
}

// Places a new item behind the line's last one: 1.5 to its left, same height and depth, unit scale.
void PlaceBehind(GameObject* item, const Items& line, engine::Transform* carrier) {
    Vector3 at = Vector3::zero;
    // Searches from the rear past dead references and the item itself. With the last live item at
    // x = 3 the new one goes to 1.5; with none it goes to -1.5.
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        if (*it && it->get() != item) {
            at = (*it)->transform()->localPosition();
            break;
        }
    if (line.empty() || (line.size() == 1 && line[0].get() == item))
        engine::Log::Warning("[Conveyor] a line without items; the new one starts at the carrier");
    // The parent is set first, so that the position and scale below are read in the carrier's
    // space.
    item->transform()->SetParent(carrier, false);
    item->transform()->SetLocalPosition(at + Vector3(-1.5f, 0, 0));
    item->transform()->SetLocalScale(Vector3::one);
}

// Moves the carrier back by distance and everything on it forward by as much: nothing moves on screen.
void Rebase(engine::Transform* carrier, float distance) {
    // With a distance of 10, a carrier at 10.2 goes back to 0.2 and a child at -3 goes to 7; on a
    // carrier of unit scale the sum stays 7.2. Without this x would keep growing while the belt
    // runs, and float positions would lose precision.
    Vector3 p = carrier->localPosition();
    if (p.x < distance) return;
    carrier->SetLocalPosition(p - Vector3(distance, 0, 0));
    for (int i = 0; i < carrier->childCount(); ++i) {
        engine::Transform* c = carrier->GetChild(i);
        c->SetLocalPosition(c->localPosition() + Vector3(distance, 0, 0));
    }
}

}  // namespace

bool IsItemTag(std::string_view tag) {
    return std::find(std::begin(kItemTags), std::end(kItemTags), tag) != std::end(kItemTags);
}

// ---------------------------------------------------------------- the press

engine::Ref<hydrolicPress> hydrolicPress::instance;

void hydrolicPress::Awake() { instance = this; }

// Clears the pointer only if it is still this press, so that one which has taken over in the
// meantime stays registered.
void hydrolicPress::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// SetSpeedBased turns the 400 from seconds into units per second, so both strips run equally fast
// however far each has to go. Linear easing keeps them from slowing down at every loop.
void hydrolicPress::Start() {
    // The two strips scroll for ever, each looping back to where it began.
    if (topBelt)
        engine::DO::LocalMoveX(topBelt->transform(), 1767, 400)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    if (bottomBelt)
        engine::DO::LocalMoveX(bottomBelt->transform(), 233, 400)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
}

// Plays the press stroke from its beginning and blocks the button for a moment, so quick taps
// cannot restart the stroke at once. The crushing is not done here but by the machine zone when an
// item enters it.
void hydrolicPress::pressingFun(engine::Button* button) {
    if (button) button->SetInteractable(false);
    if (auto* animator = presser ? presser->GetComponent<engine::Animator>() : nullptr) {
        animator->SetEnabled(true);
        // Puts the animator back to its starting state; without it a second press would not replay
        // the stroke.
        animator->Rebind();
    }
    StartCoroutine(Unlock(button));
}

// Takes a Ref because the button may be destroyed during the 0.3 seconds, in which case there is
// nothing to unlock.
engine::Routine hydrolicPress::Unlock(engine::Ref<engine::Button> button) {
    co_await engine::WaitForSeconds(0.3f);
    if (button) button->SetInteractable(true);
}

// Looks for the scene among those in the build before loading it, so a build without it gets a
// warning and stays where it is.
void hydrolicPress::loadNextScene() {
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::NameOfBuildIndex(i) == "Menu") {
            engine::SceneManager::LoadSceneAsync("Menu");
            return;
        }
    engine::Log::Warning("[hydrolicPress] there is no scene named Menu; the catalogue is reached by the home button");
}

// Reacts to the PressSound event of the stroke's animation, so the sound follows the motion and
// not the tap. The event counts as taken even when there is no source to play.
bool PressStrokeSound::OnAnimationEvent(std::string_view functionName, const engine::AnimationEvent&) {
    if (functionName != "PressSound") return false;
    if (source) source->Play();
    return true;
}

// Swaps the whole body for its loose pieces. The item itself stays alive, since the pieces and
// effects are its children; the caller removes it later.
void BurstFragments(GameObject* item, float explosionForce) {
    SetBodyCollider(item, false);
    if (GameObject* fragments = Child(item, 3)) {
        // Activated before the push, so the bodies are live when they receive it. Each draws its
        // own upward impulse between 0 and explosionForce, which spreads the pieces.
        fragments->SetActive(true);
        for (auto* body : fragments->GetComponentsInChildren<engine::Rigidbody2D>())
            body->AddForce({0, engine::Random::Range(0.f, explosionForce)}, engine::ForceMode2D::Impulse);
    }
    if (GameObject* body = Child(item, 0))
        if (auto* r = body->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
}

// Adds a random crushing sound, the particles and the splat. Each is skipped on its own if its
// part is missing, and the sound also needs a press in the scene.
void FruitEffects(GameObject* item) {
    if (auto* press = hydrolicPress::instance.get(); press && !press->fruitCrushingSounds.empty()) {
        // The size is passed as the upper bound, which relies on the integer Range leaving that
        // bound out.
        auto& sounds = press->fruitCrushingSounds;
        if (auto* s = sounds[engine::Random::Range(0, static_cast<int>(sounds.size()))].get()) s->Play();
    }
    if (GameObject* effect = Child(item, 1))
        if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
    if (GameObject* splat = Child(item, 2)) {
        engine::Transform* t = splat->transform();
        // Grows the splat from the zero scale it was given when the item was added. Only x and y
        // change; z keeps its value.
        engine::DO::Scale(t, Vector3(0.0015f, 0.0015f, t->localScale().z), 0.5f).SetEase(engine::Ease::OutElastic);
    }
}

// ---------------------------------------------------------------- the newer conveyor

engine::Ref<DestructorHandler> DestructorHandler::instance;

void DestructorHandler::Awake() { instance = this; }

void DestructorHandler::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void DestructorHandler::Start() {
    // As a category change, without cutting the lines.
    prevSelected = 0;
    // 0 is no valid category, so the first one counts as a change and its carrier really gets
    // built, whatever prevSelected held before.
    SelectedItem(1);
}

// Moves the carrier and not the items, so the whole line advances together. Scaling by deltaTime
// keeps the speed independent of the frame rate.
void DestructorHandler::Update() {
    if (!shoulMove || !movingGrid) return;
    engine::Transform* t = movingGrid->transform();
    t->SetLocalPosition(t->localPosition() + Vector3(speed * engine::Time::deltaTime(), 0, 0));
    Rebase(t, rebaseDistance);
}

// Returns the list itself, so callers change it in place. Numbers run from 1 to 6 and have to
// agree with Prefabs; the arrays of ticks and carriers use the same number less one.
Items* DestructorHandler::LiveList(int category) {
    switch (category) {
        case 1:
            return &fruits;
        case 2:
            return &bottles;
        case 3:
            return &bricks;
        case 4:
            return &muds;
        case 5:
            return &stones;
        case 6:
            return &balls;
        default:
            return nullptr;
    }
}

Items* DestructorHandler::Prefabs(int category) {
    switch (category) {
        case 1:
            return &fruitPrefabs;
        case 2:
            return &bottlesPrefabs;
        case 3:
            return &bricksPrefabs;
        case 4:
            return &mudsPrefabs;
        case 5:
            return &stonesPrefabs;
        case 6:
            return &ballsPrefabs;
        default:
            return nullptr;
    }
}

// Switches the belt to another category: marks its button, throws the old line away and sets up a
// fresh carrier. Choosing the current category again leaves the line as it is. A number outside
// the range is logged and changes nothing.
void DestructorHandler::SelectedItem(int category) {
    if (category < 1 || category > kCategories) {
        engine::Log::Warning("[DestructorHandler] no category " + std::to_string(category));
        return;
    }
    shoulMove = false;
    if (category != prevSelected) {
        selectedItem = prevSelected = category;
        // Clears all the ticks first, so exactly one can be set below. The image on a tick's
        // parent is whitened here and greyed to 0.7 for the chosen category.
        for (auto& tick : selectionMark) {
            if (!tick) continue;
            tick->SetActive(false);
            if (auto* image = tick->transform()->parent()
                                  ? tick->transform()->parent()->gameObject()->GetComponent<engine::Image>()
                                  : nullptr)
                image->color = engine::Color(1, 1, 1, 1);
        }
        if (auto& tick = selectionMark[category - 1]) {
            tick->SetActive(true);
            if (auto* image = tick->transform()->parent()
                                  ? tick->transform()->parent()->gameObject()->GetComponent<engine::Image>()
                                  : nullptr)
                image->color = engine::Color(0.7f, 0.7f, 0.7f, 1);
        }
        // The old carrier goes with its whole line; every list then holds the new carrier's line only.
        if (movingGrid) engine::Destroy(movingGrid.get());
        for (int c = 1; c <= kCategories; ++c) LiveList(c)->clear();
        GameObject* carrierTemplate = movingGrids[category - 1].get();
        if (!carrierTemplate) {
            engine::Log::Warning("[DestructorHandler] category " + std::to_string(category) + " has no carrier");
            // With no carrier, Update stands still and SetPosition adds nothing until another
            // category is chosen.
            movingGrid = nullptr;
        } else {
            GameObject* carrier = engine::Instantiate(carrierTemplate, movingGridParent.get(), false);
            // Without a start point the copy keeps the template's own place and scale.
            if (movingGridstartPos) {
                carrier->transform()->SetPosition(movingGridstartPos->position());
                carrier->transform()->SetLocalScale(movingGridstartPos->localScale());
            }
            carrier->SetActive(true);
            movingGrid = carrier;
            Items& line = *LiveList(category);
            // Taken in child order. New items are placed behind the last entry, so the rearmost
            // item of a carrier template has to be its last child.
            for (int i = 0; i < carrier->transform()->childCount(); ++i)
                line.emplace_back(carrier->transform()->GetChild(i)->gameObject());
        }
    }
    shoulMove = true;
}

// Searches all six lists, so the caller need not know which one holds the item. The liveness check
// makes a second call for the same item harmless.
void DestructorHandler::Recycle(GameObject* item) {
    if (!engine::IsAlive(item)) return;
    for (int c = 1; c <= kCategories; ++c) Forget(*LiveList(c), item);
    engine::Destroy(item);
}

// Adds a random item of the current category at the rear of the line and returns it, or null when
// there is no handler, carrier or prefab to work with.
engine::GameObject* DestructorCollissionHandler::SetPosition() {
    DestructorHandler* handler = DestructorHandler::instance.get();
    if (!handler || !handler->movingGrid) return nullptr;
    const int category = handler->selectedItem;
    Items* prefabs = handler->Prefabs(category);
    Items* line = handler->LiveList(category);
    if (!prefabs || prefabs->empty() || !line) return nullptr;
    GameObject* prefab = (*prefabs)[engine::Random::Range(0, static_cast<int>(prefabs->size()))].get();
    if (!prefab) return nullptr;
    GameObject* item = engine::Instantiate(prefab, handler->movingGrid->transform(), false);
    obj = item;
    PlaceBehind(item, *line, handler->movingGrid->transform());
    line->emplace_back(item);
    SetBodyCollider(item, true);
    // From category 2 on, the last two children are the intact and the broken form, and a new item
    // shows the intact one. Fruit has no such pair and bursts through its mesh and fragments
    // instead.
    if (category >= 2) {
        if (GameObject* intact = LastChild(item, 1)) intact->SetActive(true);
        if (GameObject* broken = LastChild(item, 0)) broken->SetActive(false);
    }
    // Hidden by a zero scale, from which FruitEffects lets it grow.
    if (GameObject* splat = Child(item, 2)) splat->transform()->SetLocalScale(Vector3::zero);
    item->SetActive(true);
    return item;
}

// Both zones add one item for each they take, so the line keeps its length. An item crushed by the
// machine has its collider off, so the end zone does not replace it a second time.
void DestructorCollissionHandler::OnTriggerEnter(engine::Collider* other) {
    if (!other || !IsItemTag(other->gameObject()->tag())) return;
    GameObject* item = ItemOfBody(other);
    DestructorHandler* handler = DestructorHandler::instance.get();
    if (!item || !handler) return;
    if (gameObject()->CompareTag("fruitDetection")) {
        // Destroy does not remove the item on the spot, so the collider is switched off now to
        // rule out another contact.
        other->SetEnabled(false);
        handler->Recycle(item);
        SetPosition();
    } else if (gameObject()->CompareTag("machine")) {
        auto* press = hydrolicPress::instance.get();
        // Without a press the force is 0, so the pieces get no push.
        BurstFragments(item, press ? press->explosionForce : 0.f);
        if (handler->selectedItem == 1) {
            FruitEffects(item);
        } else {
            if (GameObject* broken = LastChild(item, 0)) broken->SetActive(true);
            if (GameObject* intact = LastChild(item, 1)) intact->SetActive(false);
        }
        SetPosition();
        StartCoroutine(RemoveLater(item, crushedSeconds));
    }
}

// Leaves the crushed item on the belt for a while. If the category changes during the wait, the
// item goes with its carrier, the Ref is empty and nothing is left to do.
engine::Routine DestructorCollissionHandler::RemoveLater(engine::Ref<GameObject> item, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (!item) co_return;
    if (auto* handler = DestructorHandler::instance.get())
        handler->Recycle(item.get());
    else
        engine::Destroy(item.get());
}

// ---------------------------------------------------------------- the older conveyor

engine::Ref<ParallexingScript> ParallexingScript::instance;

void ParallexingScript::Awake() { instance = this; }

void ParallexingScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// The same movement as on the newer conveyor, but with no flag to halt it: it runs as long as
// there is a grid.
void ParallexingScript::Update() {
    if (!fruitsGrid) return;
    engine::Transform* t = fruitsGrid->transform();
    t->SetLocalPosition(t->localPosition() + Vector3(speed * engine::Time::deltaTime(), 0, 0));
    Rebase(t, rebaseDistance);
}

// Adds a random fruit behind the last one, or returns null without prefabs or a parent for it. The
// body's renderer is switched on explicitly, since crushing is what turns it off.
engine::GameObject* ParallexingScript::AppendFruit() {
    if (fruitPrefabs.empty() || !fruitsCloneObject) return nullptr;
    GameObject* prefab = fruitPrefabs[engine::Random::Range(0, static_cast<int>(fruitPrefabs.size()))].get();
    if (!prefab) return nullptr;
    GameObject* item = engine::Instantiate(prefab, fruitsCloneObject.get(), false);
    PlaceBehind(item, fruits, fruitsCloneObject.get());
    fruits.emplace_back(item);
    SetBodyCollider(item, true);
    if (GameObject* body = Child(item, 0))
        if (auto* r = body->GetComponent<engine::MeshRenderer>()) r->SetEnabled(true);
    if (GameObject* splat = Child(item, 2)) splat->transform()->SetLocalScale(Vector3::zero);
    item->SetActive(true);
    return item;
}

// The same as on the newer conveyor, with a single list to search.
void ParallexingScript::Recycle(GameObject* item) {
    if (!engine::IsAlive(item)) return;
    Forget(fruits, item);
    engine::Destroy(item);
}

// Works like the newer zones, except that a crushed fruit is replaced after a delay, by
// CrushLater, and not at once.
void colliderScript::OnTriggerEnter(engine::Collider* other) {
    if (!other || !IsItemTag(other->gameObject()->tag())) return;
    GameObject* item = ItemOfBody(other);
    ParallexingScript* line = ParallexingScript::instance.get();
    if (!item || !line) return;
    if (gameObject()->CompareTag("fruitDetection")) {
        engine::Log::Info("On Collision Enter");
        other->SetEnabled(false);
        line->Recycle(item);
        line->AppendFruit();
    } else if (gameObject()->CompareTag("machine")) {
        engine::Log::Info("On Collision Enter");
        auto* press = hydrolicPress::instance.get();
        BurstFragments(item, press ? press->explosionForce : 0.f);
        FruitEffects(item);
        StartCoroutine(CrushLater(item));
    }
}

// The replacement comes after appendDelay, and the crushed fruit goes crushedSeconds after that,
// so it lies there for the sum of both. The conveyor is looked up again after each wait because it
// may have gone, and the new fruit is added even if the old one no longer exists.
engine::Routine colliderScript::CrushLater(engine::Ref<GameObject> item) {
    co_await engine::WaitForSeconds(appendDelay);
    if (auto* line = ParallexingScript::instance.get()) line->AppendFruit();
    co_await engine::WaitForSeconds(crushedSeconds);
    if (!item) co_return;
    if (auto* line = ParallexingScript::instance.get())
        line->Recycle(item.get());
    else
        engine::Destroy(item.get());
}

}  // namespace games::conveyorpress
