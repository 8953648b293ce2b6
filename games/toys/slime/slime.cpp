/*
 * Turns fingers into dents in a springy mesh and runs the menu, slime choice and background sounds
 * around it. Each frame Raycaster casts rays from the touches and passes hits to JellyfierTickle,
 * which disturbs its vertices and, in its own Update, springs them back and writes the mesh.
 * SlimeManager copies the chosen kind's numbers, clips and material into those two. The static
 * gameState joins menu and input: while it is not 0, Raycaster presses nothing. Unlocks are kept
 * in PlayerPrefs, and pressing a locked item merely requests one.
 */
#include "games/toys/slime/slime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/net/reachability.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"
#include "games/common/settings.h"
#include "games/common/sounds.h"

namespace games::slime {

using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::PlayerPrefs;
using engine::Vector3;

engine::Ref<SlimeManager> SlimeManager::ins;
// The button template must keep its order of children: the lock marker is child 3 here, and
// SetSlime takes child 2 as the selection ring.
const kit::LockTable SlimeManager::kLocks{
    "UnlockedSlime", "SlimeUnlock", 2, 1, 1, /*markerChild*/ 3, /*changesInteractable*/ false};
// Static, so Raycaster reads it without a reference to the controller. It also outlives the
// controller, which is why both Awake and OnDestroy set it to 0.
int GameController::gameState = 0;

// ---- JellyfierTickle ----

void JellyfierTickle::Awake() {
    filter = GetComponent<engine::MeshFilter>();
    mainCamera = engine::Camera::main();
    initialZ = transform()->position().z;
    // The tests run left to right, so Bind is reached only with a filter that has a mesh. If one
    // fails, the surface stays unbound, ready() is false, and Step and ApplyPressureToPoint do
    // nothing.
    if (!filter || !filter->sharedMesh() || !surface_.Bind(filter->mesh())) {
        Log::Warning("[JellyfierTickle] '" + gameObject()->name + "' has no mesh to deform");
        return;
    }
    mesh = surface_.mesh();
    // The three arrays share one index per vertex and must keep equal lengths. Starting at the
    // rest positions with zero velocity leaves the jelly still until it is pressed.
    initialVertices = surface_.restVertices();
    currentMeshVertices = initialVertices;
    velocities.assign(initialVertices.size(), Vector3::zero);
}

void JellyfierTickle::Update() { Step(engine::Time::deltaTime()); }

void JellyfierTickle::Step(float dt) {
    if (!ready()) return;
    // By the laws written out in JellyVertexTickle, with bounceSpeed 30, stiffness 6 and a step of
    // 1/60 s, a vertex 0.1 from rest gains 0.1 * 30 / 60 = 0.05 of speed toward it, and the speed
    // is then multiplied by 1 - 6 / 60 = 0.9. So stiffness acts as damping, and bounceSpeed as the
    // pull of the spring.
    engine::StepVertexSprings(initialVertices, currentMeshVertices, velocities, bounceSpeed, stiffness, dt);
    // Normals are refreshed so that the light follows the dents, and bounds so that culling works
    // with the shape as it is now.
    surface_.Commit(currentMeshVertices, engine::kUpdateNormals | engine::kUpdateBounds);
}

// Takes a world point and converts it to local space, where the vertices are kept. It changes the
// arrays only; the mesh shows the press after the next Step commits them. Several calls in one
// frame, one for each finger, all work on the same arrays.
void JellyfierTickle::ApplyPressureToPoint(Vector3 point, float pressure, float targetElevation, float follow,
                                           float maxFollow, float aoe, float sum) {
    if (!ready()) return;
    engine::PowerPress press;
    press.pressure = pressure;
    press.targetElevation = targetElevation;
    press.follow = follow;
    press.maxFollow = maxFollow;
    press.aoe = aoe;
    press.sum = sum;
    engine::ApplyPowerPress(initialVertices, currentMeshVertices, velocities, transform()->InverseTransformPoint(point),
                            press, engine::Time::deltaTime());
}

// Uses the first contact only, with fixed press values that don't change with the chosen slime.
// The controllable flag stops these presses but not those of the fingers, which call
// ApplyPressureToPoint directly.
void JellyfierTickle::OnCollisionEnter(engine::Collision& collision) {
    if (!controllable || collision.contacts.empty()) return;
    ApplyPressureToPoint(collision.contacts[0].point, 5.f, 0.05f, 0.f, 0.f, 1.f, 0.005f);
}

// A distance in the mesh's local units, so the object's scale is not included. Vertices displaced
// by 0.01, 0.03 and 0.02 give 0.03; a body without a mesh gives 0.
float JellyfierTickle::Deformation() const {
    float most = 0.f;
    for (size_t i = 0; i < initialVertices.size() && i < currentMeshVertices.size(); ++i)
        most = std::max(most, (currentMeshVertices[i] - initialVertices[i]).magnitude());
    return most;
}

// ---- Raycaster ----

void Raycaster::Start() {
    kit::Settings(this).FrameRate(60);
    mainCamera = engine::Camera::main();
}

void Raycaster::Update() {
    // Either source may be absent: a short list or an empty reference becomes null, and that sound
    // is skipped while pressing goes on.
    engine::AudioSource* loop = loopReleaseSounds.size() > 0 ? loopReleaseSounds[0].get() : nullptr;
    engine::AudioSource* release = loopReleaseSounds.size() > 1 ? loopReleaseSounds[1].get() : nullptr;
    // Opening the menu silences the loop without a release sound. Clearing playingSound matters,
    // or the release would play when the menu closes with no finger down.
    if (GameController::gameState != 0) {
        if (loop) loop->Stop();
        playingSound = false;
        return;
    }
    const int touches = Input::touchCount();
    // Several fingers press at their own places. A single finger and the mouse share the branch
    // below, which reads the mouse position.
    if (touches > 1) {
        for (const engine::Touch& t : Input::touches()) PressAt(t.position);
    } else if (touches == 1 || Input::GetMouseButton(0)) {
        Vector3 p = Input::mousePosition();
        PressAt({p.x, p.y});
    } else if (playingSound) {
        // Runs once per lift, because playingSound is cleared. A finger that slides off the slime
        // but stays down doesn't get here, so the loop goes on until it lifts.
        if (loop) loop->Stop();
        if (release && release->clip) release->Play();
        playingSound = false;
    }
}

void Raycaster::PressAt(engine::Vector2 screen) {
    engine::Camera* cam = mainCamera ? mainCamera.get() : engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    // Only the collider returned by the ray counts: if that object has no JellyfierTickle, the
    // press is dropped, even with the slime behind it.
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit) || !hit.collider) return;
    auto* jelly = hit.collider->GetComponent<JellyfierTickle>();
    if (!jelly) return;
    jelly->ApplyPressureToPoint(hit.point, pressure, targetElevation, followFactor, maxFollow, aoe, sum);
    if (!playingSound) {
        engine::AudioSource* loop = loopReleaseSounds.empty() ? nullptr : loopReleaseSounds[0].get();
        if (loop && loop->clip) loop->Play();
        // Set even when there is no loop to play, so that the release sound still follows when the
        // finger lifts.
        playingSound = true;
    }
}

void Raycaster::ChangeSlimeVolume() {
    // The one slider sets the volume of every source in the list, loop and release alike.
    if (!slimeSoundSlider) return;
    for (auto& s : loopReleaseSounds)
        if (s) s->volume = slimeSoundSlider->value();
}

// ---- AmbientManager ----

void AmbientManager::InitSources() {
    // Makes one source per clip, in clip order, so sources[i] belongs to row i. They loop from the
    // start at volume 0, and moving a slider only has to raise the volume.
    for (size_t i = 0; i < clips.size(); ++i) {
        GameObject* go = GameObject::Create("Source_" + std::to_string(i), transform());
        auto* s = kit::AddSound(go, clips[i], {.volume = 0.f, .loop = true, .playOnAwake = true});
        s->Play();
        sources.emplace_back(s);
    }
}

void AmbientManager::InitSounds() {
    if (!soundContainerPrefab || !soundsParentContent) {
        Log::Warning("[AmbientManager] no row template or row parent");
        return;
    }
    // The listeners below hold this reference and not a bare pointer, so a slider that moves after
    // the manager is gone does nothing.
    engine::Ref<AmbientManager> self(this);
    for (size_t i = 0; i < clips.size(); ++i) {
        GameObject* row = engine::Instantiate(soundContainerPrefab.get(), soundsParentContent->transform());
        row->name = "Sound" + std::to_string(i);
        if (auto* rt = engine::RectTransform::Of(row))
            rt->SetAnchoredPosition({0, -10.f - 175.f * static_cast<float>(i)});
        auto* container = row->GetComponent<SoundContainer>();
        if (!container) continue;
        // Must be set before Configure, which may call Unlock, and Unlock builds its key from
        // rowIndex. With the default 0, an open row would mark the first sound as unlocked instead
        // of its own.
        container->rowIndex = static_cast<int>(i);
        row->SetActive(true);
        // Stored even when the reference is empty, to keep the list in step with sources:
        // ChangeVolume uses one index for both.
        volumeSliders.push_back(container->volumeSlider);
        const int index = static_cast<int>(i);
        if (container->volumeSlider)
            container->volumeSlider->onValueChanged.AddListener([self, index](float) {
                if (auto* m = self.get()) m->ChangeVolume(index);
            });
        // Missing pictures or names become null and an empty text. A row counts as locked unless
        // its key holds 1, so a key never written leaves it locked; the third row reads
        // SOUNDUNLOCKED2.
        container->Configure(i < soundSprites.size() ? soundSprites[i] : nullptr,
                             i < clipsNames.size() ? clipsNames[i] : "",
                             PlayerPrefs::GetInt(kUnlockPrefix + std::to_string(i)) != 1);
    }
}

void AmbientManager::ChangeVolume(int sliderIndex) {
    // Both lists are checked, since sources and sliders are filled by separate methods and may
    // differ in length.
    if (sliderIndex < 0 || sliderIndex >= static_cast<int>(sources.size()) ||
        sliderIndex >= static_cast<int>(volumeSliders.size()))
        return;
    engine::AudioSource* s = sources[sliderIndex].get();
    engine::Slider* slider = volumeSliders[sliderIndex].get();
    if (!s || !slider) return;
    if (!s->isPlaying()) s->Play();
    s->volume = slider->value();
}

void AmbientManager::ClearSounds() { StartCoroutine(FadeOut()); }

// Each pass takes a tenth off every slider: 1, 0.9, 0.81 and so on. From full volume it takes 44
// passes to fall to 0.01 or less, about 0.7 s at 60 frames a second. The fade counts frames and
// not time, so a lower frame rate makes it longer.
engine::Routine AmbientManager::FadeOut() {
    while (true) {
        bool any = false;
        for (size_t i = 0; i < volumeSliders.size(); ++i) {
            engine::Slider* s = volumeSliders[i].get();
            if (!s) continue;
            if (s->value() > 0.01f) {
                // Set without notifying, because ChangeVolume is called below for each slider; the
                // listener would otherwise call it a second time.
                s->SetValueWithoutNotify(s->value() + (0.f - s->value()) * 0.1f);
                any = true;
            } else {
                s->SetValueWithoutNotify(0.f);
            }
            ChangeVolume(static_cast<int>(i));
        }
        // Ends on the first pass that finds no slider above 0.01. That pass has already put them
        // all at exactly 0 and passed this on to the sources.
        if (!any) co_return;
        co_await engine::NextFrame();
    }
}

void AmbientManager::UnlockSounds() {
    if (!soundsParentContent) return;
    engine::Transform* t = soundsParentContent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* c = t->GetChild(i)->gameObject()->GetComponent<SoundContainer>()) c->Unlock();
}

// The index is a child position under the row parent. It matches rowIndex as long as that parent
// holds just the rows, in the order InitSounds made them.
void AmbientManager::UnlockSound(int index) {
    if (!soundsParentContent) return;
    engine::Transform* t = soundsParentContent->transform();
    if (index < 0 || index >= t->childCount()) return;
    if (auto* c = t->GetChild(index)->gameObject()->GetComponent<SoundContainer>()) c->Unlock();
}

// ---- SoundContainer ----

void SoundContainer::Start() { StartCoroutine(FitHeight()); }

engine::Routine SoundContainer::FitHeight() {
    // Waits a frame before measuring, so that the row's sprite and width are read after it has
    // been set up and placed.
    co_await engine::NextFrame();
    auto* rt = engine::RectTransform::Of(gameObject());
    auto* image = GetComponent<engine::Image>();
    if (!rt || !image || !image->sprite) co_return;
    engine::Rect r = image->sprite->rect();
    // The width is the divisor below, so an empty sprite leaves the height as it was.
    if (r.width <= 0.f) co_return;
    engine::Vector2 size = rt->sizeDelta();
    // Gives the row the sprite's proportions at its present width; the two halves cancel out. A
    // sprite of 400 by 200 in a row 300 wide gives a height of 150. The width comes from rect()
    // because sizeDelta is not the real width when the anchors are stretched.
    rt->SetSizeDelta({size.x, rt->rect().width * (r.height * 0.5f) / (r.width * 0.5f)});
}

void SoundContainer::Configure(std::shared_ptr<engine::Sprite> sprite, const std::string& name, bool isLocked) {
    // Without a sprite the template's own picture stays.
    if (sprite && soundImage) soundImage->sprite = std::move(sprite);
    if (soundNameText) soundNameText->text = name;
    if (vipAccessButton)
        if (auto* b = vipAccessButton->GetComponent<engine::Button>()) {
            engine::Ref<SoundContainer> self(this);
            b->onClick.AddListener([self] {
                if (auto* c = self.get()) c->WatchVideo();
            });
        }
    // Only opens a row. A locked one keeps the access button as the template has it, so the
    // template must show that button.
    if (!isLocked) Unlock();
}

// Also stores the 1 that InitSounds looks for, so the row is open again on the next visit.
void SoundContainer::Unlock() {
    if (vipAccessButton) vipAccessButton->SetActive(false);
    PlayerPrefs::SetInt(AmbientManager::kUnlockPrefix + std::to_string(rowIndex), 1);
}

void SoundContainer::WatchVideo() {
    // The row opens only on the reward (its hook calls UnlockSound): a press alone leaves it locked.
    kit::RequestUnlock(AmbientManager::kUnlockPrefix + std::to_string(rowIndex));
}

// Judged by the visible button and not by the stored key; a row without such a button counts as
// open.
bool SoundContainer::locked() const { return vipAccessButton && vipAccessButton->activeSelf(); }

// ---- GameController ----

void GameController::Awake() {
    // Every visit starts with the menu closed, whatever the last visit left.
    gameState = 0;
    BackToSlime();
}

void GameController::Start() { windowed = false; }

// The value is static and would otherwise stay at 1 after the toy is left with its menu open.
void GameController::OnDestroy() { gameState = 0; }

void GameController::FullscreenButton() {
    // The designer's clips: "Windowed" leaves the windowed view (the bar slides away), "Fullscreen" comes back.
    if (GAME) GAME->Play(windowed ? "Fullscreen" : "Windowed");
    windowed = !windowed;
    ++fullscreenCounter;
}

void GameController::ShowMenu() {
    // The mixer is built when the menu is first opened. initialised() then keeps later openings
    // from adding a second set of sources and rows.
    if (soundsManager && !soundsManager->initialised()) {
        soundsManager->InitSources();
        soundsManager->InitSounds();
    }
    if (MENU) MENU->Play("Open");
    // From here on Raycaster ignores the fingers, so dragging a slider doesn't also dent the slime
    // behind the menu.
    gameState = 1;
}

void GameController::ShowGameFromMenu() {
    if (MENU) MENU->Play("Close");
    gameState = 0;
}

void GameController::BackToSlime() {
    if (slimeObject) slimeObject->SetActive(true);
    if (slimeScrollView) slimeScrollView->SetActive(true);
}

void GameController::HideSlime() {
    if (slimeObject) slimeObject->SetActive(false);
    if (slimeScrollView) slimeScrollView->SetActive(false);
}

// These four all just hide the slime and its row of buttons. They leave state alone, so NextGame
// goes on from its own count whichever was called.
void GameController::SetShapesGame() { HideSlime(); }
void GameController::SetSoapCutting() { HideSlime(); }
void GameController::SetSoapBubbles() { HideSlime(); }
void GameController::SetBubblePop() { HideSlime(); }

void GameController::NextGame() {
    // Cycles 0, 1, 2 and back to 0; the slime shows at 0 and is hidden at the other two.
    state = (state + 1) % 3;
    if (state == 0)
        BackToSlime();
    else
        HideSlime();
}

// ---- SlimeManager ----

void SlimeManager::Awake() { ins = engine::Ref<SlimeManager>(this); }

void SlimeManager::OnDestroy() {
    // Cleared only if it still points here, so a manager being destroyed doesn't wipe out another
    // that has registered since.
    if (ins.get() == this) ins.reset();
}

void SlimeManager::Start() {
    if (!slimeButtonPrefab || !slimeContentParent) {
        Log::Warning("[SlimeManager] no button template or button parent");
    } else {
        engine::Ref<SlimeManager> self(this);
        auto* content = engine::RectTransform::Of(slimeContentParent.get());
        for (size_t k = 0; k < slimes.size(); ++k) {
            GameObject* go = engine::Instantiate(slimeButtonPrefab.get(), slimeContentParent->transform());
            go->name = "Slime" + std::to_string(k);
            go->SetActive(true);
            if (auto* rt = engine::RectTransform::Of(go))
                rt->SetAnchoredPosition({110.f + 200.f * static_cast<float>(k), 0});
            auto* button = go->GetComponent<engine::Button>();
            // Added even when the template has no Button, so that the position in the list stays
            // the slime's index for the ring and the lock calls.
            slimesButton.emplace_back(button);
            if (auto* sb = go->GetComponent<SlimeButton>(); sb && slimes[k].icon) {
                if (sb->slimeImage) sb->slimeImage->sprite = slimes[k].icon;
                if (sb->vipButton) sb->vipButton->SetActive(false);
            }
            const int index = static_cast<int>(k);
            if (button)
                button->onClick.AddListener([self, index] {
                    if (auto* m = self.get()) m->SetSlime(index);
                });
            GameObject* marker = kit::Marker(kLocks, button);
            if (!marker) continue;
            const std::string key = kit::ItemKey(kLocks, index);
            if (auto* markerButton = marker->GetComponent<engine::Button>())
                markerButton->onClick.AddListener([self, key] {
                    if (auto* m = self.get()) m->ShowRewardedAd(key);
                });
            // Slimes 0 and 1 never get their marker shown here. From index 2 on it shows while the
            // item's key reads 0, as it also does when the key was never written.
            if (index >= 2 && PlayerPrefs::GetInt(key) == 0) marker->SetActive(true);
        }
        // Sizes the scrolled strip to its buttons, which stand 200 apart from x = 110. Five slimes
        // put the last one at 910 and make the strip 1020 wide.
        if (content) content->SetSizeDelta({20.f + 200.f * static_cast<float>(slimes.size()), content->sizeDelta().y});
    }
    // Comes after the loop, because choosing a slime lights the ring on its button and the buttons
    // must exist by then.
    SetSlime(0);
    if (PlayerPrefs::GetInt(kLocks.allUnlockKey) == 1) UnlockAllShapes();
    // Comes last so that it wins: it resets the stored flag and locks the row again, even if the
    // line above has just opened everything.
    if (kit::FlagLocks()) {
        PlayerPrefs::SetInt(kLocks.allUnlockKey, 0);
        lockAllShapes();
    }
}

// An index out of range is logged and the present slime stays. That also covers an empty list, for
// which Start still asks for slime 0.
void SlimeManager::SetSlime(int slimeIndex) {
    if (slimeIndex < 0 || slimeIndex >= static_cast<int>(slimes.size())) {
        Log::Warning("[SlimeManager] no slime " + std::to_string(slimeIndex));
        return;
    }
    const Slime& s = slimes[slimeIndex];
    currentSlime = slimeIndex;
    if (slime) {
        slime->bounceSpeed = s.bounceSpeed;
        slime->stiffness = s.stiffness;
    }
    if (raycaster) {
        raycaster->pressure = s.pressure;
        raycaster->targetElevation = s.targetElevation;
        raycaster->followFactor = s.follow;
        raycaster->maxFollow = s.maxFollow;
        raycaster->aoe = s.aoe;
        raycaster->sum = s.sum;
        if (raycaster->loopReleaseSounds.size() > 1) {
            // A kind may come without clips: Raycaster tests clip before it plays either source.
            if (auto* loop = raycaster->loopReleaseSounds[0].get()) loop->clip = s.loop;
            if (auto* release = raycaster->loopReleaseSounds[1].get()) release->clip = s.release;
        }
    }
    // A kind without a material keeps the look of the one before it, while its softness and press
    // response still change.
    if (slimeRenderer && s.material) slimeRenderer->SetSharedMaterial(s.material);
    // The chosen slime's ring (child 2 of its button).
    for (size_t k = 0; k < slimesButton.size(); ++k)
        if (auto* b = slimesButton[k].get(); b && b->transform()->childCount() > 2)
            b->transform()->GetChild(2)->gameObject()->SetActive(static_cast<int>(k) == slimeIndex);
}

// Expects the full key of the item, as built by ItemKey in Start, and not a bare index. Nothing is
// opened here; the slime stays locked until the request is granted.
void SlimeManager::ShowRewardedAd(const std::string& slimeShape) {
    Log::Info("slimeShape = " + slimeShape);
    kit::RequestUnlock(slimeShape);
}

// Hides the access buttons only and writes no key, so it changes what this visit shows and not
// what is stored.
void SlimeManager::UnlockSlimes() {
    if (!slimeContentParent) return;
    engine::Transform* t = slimeContentParent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* sb = t->GetChild(i)->gameObject()->GetComponent<SlimeButton>(); sb && sb->vipButton)
            sb->vipButton->SetActive(false);
}

void SlimeManager::UnlockSlime(int) { (void)engine::Reachability::internetReachability(); }

// These three pass the same table and button list, so the order of slimesButton decides which
// slime each key belongs to.
void SlimeManager::lockAllShapes() { kit::LockAll(kLocks, slimesButton); }
void SlimeManager::UnlockShapes() { kit::UnlockByKey(kLocks, slimesButton); }
void SlimeManager::UnlockAllShapes() { kit::UnlockAll(kLocks, slimesButton); }

// ---- EnableObjectOfSlimmy ----

void EnableObjectOfSlimmy::Start() {
    Invoke("Spawn", 0.1f, [this] {
        // Tested when the delay has passed, not when it is set, and an existing copy prevents a
        // second one.
        if (!items || copy) return;
        // Inside the toy's tree, so the copy goes when the toy is left.
        copy = engine::Instantiate(items.get(), transform());
        // Switches the copy on explicitly, in case the object it was made from is kept inactive as
        // a template.
        copy->SetActive(true);
    });
}

}  // namespace games::slime
