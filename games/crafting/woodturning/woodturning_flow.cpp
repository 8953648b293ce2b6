/*
 * Runs the game's loop of turning, painting and the next level. GameManager_WoodTunning holds one
 * stage in currentState and forwards its update and reset to it; SetState swaps stages by leaving
 * the old one before entering the new. WoodTunning_Manager ends the turning stage, moves the
 * stored level on and schedules the restart that loads it. The button groups hand their choice to
 * the stage through the game manager, and it goes nowhere while the other stage is running. The
 * parts share singletons, which are checked for null on use, and the stored numbers "CurrentLevel"
 * (from 1) and "__LevelNum" (from 0).
 */
#include "games/crafting/woodturning/woodturning_flow.h"

#include <algorithm>
#include <string>

#include "engine/core/application.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/net/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "games/crafting/woodturning/woodturning_hud.h"

namespace games::woodturning {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;

namespace {

// Looks at the first touch alone; without a touch or an event system the answer is false, so the
// touch counts as meant for the scene.
bool FirstTouchOverUI() {
    if (engine::Input::touchCount() == 0) return false;
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void Show(const engine::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// Clamps to the nearest level, where Load goes back to 1 instead: with 10 levels a stored 14 gives
// 10 here. The inner max keeps the upper bound at 1 or more, because std::clamp needs its bounds
// in order.
int StoredLevel(int maxLevel) { return std::clamp(PlayerPrefs::GetInt("CurrentLevel", 1), 1, std::max(1, maxLevel)); }

// The result is 0 even when there are no pictures, so a caller that indexes with it has to test
// for an empty list first.
int StoredPicture(int pictures) {
    return std::clamp(PlayerPrefs::GetInt("__LevelNum", 0), 0, std::max(0, pictures - 1));
}

// ---- painting

void PaintingController::ResetState() {
    if (engine::PaintableTexture* l = layer.get()) l->Clear();
}

std::shared_ptr<engine::PaintTexture> PaintingController::mainTexture() const {
    engine::PaintableTexture* l = layer.get();
    return l ? l->paintTexture() : nullptr;
}

void Painter::Start() { mainCamera = engine::Camera::main(); }

// Uses the first touch and leaves the UI test to the caller; ColorPaintingState::Update makes it
// beforehand.
bool Painter::Paint() {
    if (engine::Input::touchCount() == 0) return false;
    return PaintAt(engine::Input::GetTouch(0).position);
}

// Returns false, and paints nothing, while no subject is set, the camera or surface is gone, or
// the ray misses. PaintingTransition is what sets the subject.
bool Painter::PaintAt(Vector2 screen) {
    PaintingController* target = subject.get();
    engine::Camera* cam = mainCamera.get();
    if (!target || !cam) return false;
    engine::PaintableMesh* surface = target->surface.get();
    if (!surface) return false;
    engine::Ray ray = cam->ScreenPointToRay(screen);
    engine::MeshHit hit;
    // The ray is tested as a segment of 100 direction lengths, so a surface beyond its end isn't
    // hit.
    if (!surface->Raycast(ray.origin, ray.origin + ray.direction * 100.f, hit)) return false;
    // The stamp is brushSize pixels across on the screen, laid onto the surface under the finger.
    const float unitsPerPixel = 2.f * cam->orthographicSize / static_cast<float>(std::max(1, engine::Screen::height()));
    // The sphere takes a radius, hence the half. With an orthographic size of 5 and a screen 1000
    // pixels high a pixel is 0.01 units, so a brushSize of 60 gives a radius of 0.3.
    engine::PaintBrush brush = engine::PaintBrush::Sphere(0.5f * brushSize * unitsPerPixel, color);
    brush.hardness = 0.8f;
    return surface->PaintAtPoint(brush, hit.point);
}

// The pointer leads into colorInfoList itself, so it is good only until that list is changed. An
// index out of range gives null.
const ColorInfo* ColorTable::GetColorInfo(int index) const {
    return index >= 0 && index < Count() ? &colorInfoList[static_cast<size_t>(index)] : nullptr;
}

const ColorInfo* ColorTable::FindColorWithName(const std::string& name) const {
    for (const ColorInfo& c : colorInfoList)
        if (c.name == name) return &c;
    return nullptr;
}

// Pairs child i with colour i, up to the shorter of the two lists; children beyond that get no
// listener. The swatch to tint is expected as the first child of each button.
void ColorPaintButtonGroup::Awake() {
    colorButtonDatas.clear();
    const int k = std::min(static_cast<int>(transform()->childCount()), colorTable.Count());
    engine::Ref<ColorPaintButtonGroup> self = Self<ColorPaintButtonGroup>();
    for (int i = 0; i < k; ++i) {
        engine::Transform* child = transform()->GetChild(i);
        auto* image = child->GetComponent<engine::Image>();
        const engine::Color c = colorTable.colorInfoList[static_cast<size_t>(i)].color;
        if (child->childCount() > 0)
            if (auto* swatch = child->GetChild(0)->GetComponent<engine::Image>()) {
                swatch->color = c;
                swatch->SetVerticesDirty();
            }
        // The listener holds a Ref and not this, so a click that comes after the group is gone
        // finds null and does nothing.
        if (auto* button = child->GetComponent<engine::Button>())
            button->onClick.AddListener([self, i] {
                if (auto* g = self.get()) g->SelectButton(i);
            });
        // Added even if the child has no image or button, which keeps the entry's index equal to
        // the child's and to the i caught by the listener.
        colorButtonDatas.push_back({image, c});
    }
}

// Each time the group is shown it goes back to the first colour, and the painter is given it too,
// so highlight and brush agree.
void ColorPaintButtonGroup::OnEnable() {
    if (!colorButtonDatas.empty()) SelectButton(0);
}

// Dims every button first and then lights the chosen one, so there is no need to remember the
// previous choice.
void ColorPaintButtonGroup::SelectButton(int idx) {
    if (idx < 0 || idx >= static_cast<int>(colorButtonDatas.size())) return;
    for (auto& d : colorButtonDatas)
        if (engine::Image* img = d.layoutImage.get()) {
            img->color = engine::Color(0.35f, 0.35f, 0.35f, 0.6f);
            img->SetVerticesDirty();
        }
    if (engine::Image* img = colorButtonDatas[static_cast<size_t>(idx)].layoutImage.get()) {
        img->color = engine::Color::white;
        img->SetVerticesDirty();
    }
    SetColor(colorButtonDatas[static_cast<size_t>(idx)].color);
}

void ColorPaintButtonGroup::SetColor(engine::Color color) {
    GameManager_WoodTunning* gm = GameManager_WoodTunning::instance.get();
    if (!gm) return;
    // Painting() is null outside the painting stage, and the colour is then dropped, not kept for
    // later.
    if (ColorPaintingState* painting = gm->Painting()) painting->ChangePainterColor(color);
}

// ---- chisels

const ChiselInfo* ChiselTable::GetChiselInfoAtIndex(int index) const {
    return index >= 0 && index < Count() ? &chiselInfos[static_cast<size_t>(index)] : nullptr;
}

const ChiselInfo* ChiselTable::FindChiselInfoWithName(const std::string& name) const {
    for (const ChiselInfo& c : chiselInfos)
        if (c.name == name) return &c;
    return nullptr;
}

// Built like the colour group: child i goes with chisel i up to the shorter list, and the first
// child of a button shows the chisel's picture.
void ChiselButtonGroup::Awake() {
    chiselButtonDatas.clear();
    const int k = std::min(static_cast<int>(transform()->childCount()), chiselTabel.Count());
    engine::Ref<ChiselButtonGroup> self = Self<ChiselButtonGroup>();
    for (int i = 0; i < k; ++i) {
        engine::Transform* child = transform()->GetChild(i);
        const ChiselInfo& info = chiselTabel.chiselInfos[static_cast<size_t>(i)];
        if (child->childCount() > 0 && info.buttonTexture)
            if (auto* picture = child->GetChild(0)->GetComponent<engine::Image>()) {
                picture->sprite = engine::Sprite::Create(
                    info.buttonTexture, engine::Rect(0, 0, info.buttonTexture->width(), info.buttonTexture->height()),
                    {0.5f, 0.5f});
                picture->SetAllDirty();
            }
        if (auto* button = child->GetComponent<engine::Button>())
            button->onClick.AddListener([self, i] {
                if (auto* g = self.get()) g->SelectButton(i);
            });
        // The prefab is kept beside the button's image so that SelectButton can work from the
        // index alone.
        chiselButtonDatas.push_back({child->GetComponent<engine::Image>(), info.prefab});
    }
}

void ChiselButtonGroup::OnEnable() {
    if (!chiselButtonDatas.empty()) SelectButton(0);
}

// All buttons are set to the unselected look at 0.8 scale before the chosen one gets full size. A
// sprite list shorter than the buttons is allowed: those past its end keep the sprite they have.
// Choosing the selected button again still replaces the chisel with a new copy.
void ChiselButtonGroup::SelectButton(int idx) {
    if (idx < 0 || idx >= static_cast<int>(chiselButtonDatas.size())) return;
    for (size_t k = 0; k < chiselButtonDatas.size(); ++k)
        if (engine::Image* img = chiselButtonDatas[k].layoutImage.get()) {
            if (k < UnSelectedSprited.size()) img->sprite = UnSelectedSprited[k];
            img->SetAllDirty();
            img->transform()->SetLocalScale(Vector3::one * 0.8f);
        }
    const auto& chosen = chiselButtonDatas[static_cast<size_t>(idx)];
    if (engine::Image* img = chosen.layoutImage.get()) {
        if (static_cast<size_t>(idx) < SelectedSprited.size()) img->sprite = SelectedSprited[static_cast<size_t>(idx)];
        img->SetAllDirty();
        img->transform()->SetLocalScale(Vector3::one);
    }
    selected = idx;
    SetChisel(chosen.chiselPrefab.get());
}

void ChiselButtonGroup::SetChisel(GameObject* prefab) {
    GameManager_WoodTunning* gm = GameManager_WoodTunning::instance.get();
    if (!gm || !prefab) return;
    if (TurningState* turning = gm->Turning()) turning->ReplaceChisel(prefab);
}

// ---- stages

PlayState::PlayState(GameManager_WoodTunning* s) : system(s) {}

TurningState::TurningState(GameManager_WoodTunning* s, GameObject* target, engine::Transform* chiselSpawn,
                           GameObject* targetProj, GameObject* patternProj1, GameObject* patternProj2)
    : PlayState(s),
      targetGo(target),
      targetProjGo(targetProj),
      patternProjGo_1(patternProj1),
      patternProjGo_2(patternProj2),
      targetTransform(target ? target->transform() : nullptr),
      chiselSpawnTransform(chiselSpawn) {}

// Needs the level to be loaded already, since the silhouettes are built from
// LevelManager_WoodTunning::Current().
void TurningState::Enter() {
    Show(targetProjGo, true);
    Show(patternProjGo_1, true);
    Show(patternProjGo_2, true);
    GameObject* proj = targetProjGo.get();
    GameObject* pattern2 = patternProjGo_2.get();
    // The second silhouette is laid over the projected target here; the first one is placed by
    // CreateOrChangeToNextState, against the piece itself.
    if (proj && pattern2) {
        pattern2->transform()->SetPosition(proj->transform()->position());
        pattern2->transform()->SetLocalScale(proj->transform()->localScale());
    }
    if (const PatternShape* shape = LevelManager_WoodTunning::Current()) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "TargetSilhouette";
        shape->BuildMeshFromShape(*mesh);
        // Both silhouettes share one mesh, so a change made to it through either would show in
        // both.
        for (GameObject* p : {patternProjGo_1.get(), pattern2})
            if (p)
                if (auto* filter = p->GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
    } else {
        engine::Log::Warning("[TurningState] no target shape: the target silhouettes stay empty");
    }
    if (UIManager_WoodTunning* hud = UIManager_WoodTunning::instance.get()) hud->EnterTurning();
}

// Destroys the chisel along with the stage and clears isCutting, so the flag doesn't stay set
// after the tool that was cutting is gone.
void TurningState::Exit() {
    if (GameObject* chisel = chiselGo.get()) engine::Destroy(chisel);
    chiselGo = nullptr;
    Show(targetProjGo, false);
    Show(patternProjGo_1, false);
    Show(patternProjGo_2, false);
    if (WoodTunning_Manager* m = WoodTunning_Manager::instance.get()) m->isCutting = false;
    if (UIManager_WoodTunning* hud = UIManager_WoodTunning::instance.get()) hud->ExitTurning();
}

// Turns the piece about its x axis, scaled by frame time so that the speed doesn't depend on the
// frame rate: at 300 a frame of 0.02 s adds 6. The speed switches between two values with the
// isCutting flag.
void TurningState::Update() {
    engine::Transform* t = targetTransform.get();
    if (!t) return;
    GameManager_WoodTunning* gm = system.get();
    WoodTunning_Manager* m = WoodTunning_Manager::instance.get();
    const bool cutting = m && m->isCutting;
    const float speed = gm ? (cutting ? gm->cuttingSpeed : gm->turningSpeed) : 300.f;
    t->Rotate(Vector3(engine::Time::deltaTime() * speed, 0.f, 0.f));
}

// Starts the piece over within the same stage: the chosen chisel is kept and moved back to its
// spawn point, and the stage isn't left or entered.
void TurningState::Reset() {
    if (GameObject* chisel = chiselGo.get())
        if (auto* c = chisel->GetComponent<TurningChisel>())
            if (engine::Transform* spawn = chiselSpawnTransform.get()) c->ChangePosition(spawn->position());
    if (GameObject* target = targetGo.get())
        if (auto* piece = target->GetComponent<TurningController>()) piece->ResetState();
}

// The new chisel takes over the old one's position, so changing tools in mid-work doesn't make it
// jump. The first chisel of a stage has no predecessor and starts at the spawn point, or at the
// origin if there is none.
void TurningState::ReplaceChisel(GameObject* prefab) {
    GameManager_WoodTunning* gm = system.get();
    if (!prefab || !gm) return;
    Vector3 at = Vector3::zero;
    if (GameObject* old = chiselGo.get()) {
        at = old->transform()->position();
        engine::Destroy(old);
    } else if (engine::Transform* spawn = chiselSpawnTransform.get()) {
        at = spawn->position();
    }
    GameObject* chisel = engine::Instantiate(prefab, at, engine::Quaternion::identity, gm->transform());
    chisel->SetActive(true);
    chiselGo = chisel;
    // A fresh copy has to be told which piece it works on, so this is repeated at every change of
    // chisel.
    if (auto* c = chisel->GetComponent<TurningChisel>())
        if (GameObject* target = targetGo.get()) c->SetSubject(target->GetComponent<TurningController>());
}

void TurningState::ResetChiselPosition_Custom(Vector3 position, float duration) {
    if (GameObject* chisel = chiselGo.get()) engine::DO::Move(chisel->transform(), position, duration);
}

ColorPaintingState::ColorPaintingState(GameManager_WoodTunning* s, PaintingController* t, Painter* p)
    : PlayState(s), target(t), painter(p), targetTransform(t ? t->transform() : nullptr) {}

void ColorPaintingState::Enter() {
    GameManager_WoodTunning* gm = system.get();
    // SetState stores the new stage before it calls Enter, so currentState is this very stage
    // here. The coroutine takes it as a weak pointer and doesn't keep the stage alive.
    if (gm) transition = gm->StartCoroutine(gm->PaintingTransition(gm->currentState));
}

void ColorPaintingState::Exit() {
    // Leaving before the transition ended: it no longer hands the piece to the painter.
    if (GameManager_WoodTunning* gm = system.get()) gm->StopCoroutine(transition);
    if (UIManager_WoodTunning* hud = UIManager_WoodTunning::instance.get()) hud->ExitColorPainting();
}

// Touches that begin on the UI layer's objects don't paint, so picking a colour leaves no stamp
// behind the button. The piece goes on spinning whether or not a finger is down.
void ColorPaintingState::Update() {
    if (engine::Input::touchCount() > 0 && !FirstTouchOverUI())
        if (Painter* p = painter.get()) p->Paint();
    GameManager_WoodTunning* gm = system.get();
    if (engine::Transform* t = targetTransform.get())
        t->Rotate(Vector3(engine::Time::deltaTime() * (gm ? gm->paintingSpeed : 80.f), 0.f, 0.f));
}

void ColorPaintingState::Reset() {
    if (PaintingController* t = target.get()) t->ResetState();
}

void ColorPaintingState::ChangePainterColor(engine::Color color) {
    if (Painter* p = painter.get()) p->color = color;
}

// ---- the game manager

engine::Ref<GameManager_WoodTunning> GameManager_WoodTunning::instance;

GameManager_WoodTunning* GameManager_WoodTunning::Instance() { return instance.get(); }

void GameManager_WoodTunning::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

// The check matters when a duplicate removes itself in Awake: its OnDestroy must not clear the
// reference to the instance that stays.
void GameManager_WoodTunning::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// No stage exists yet, so this call falls through to loading the stored level and entering the
// turning stage.
void GameManager_WoodTunning::Start() { CreateOrChangeToNextState(); }

void GameManager_WoodTunning::Update() {
    if (currentState) currentState->Update();
}

// Passing null leaves the current stage without entering another. Exit runs while currentState is
// still the old stage, and Enter runs once it is the new one; ColorPaintingState::Enter relies on
// that.
void GameManager_WoodTunning::SetState(std::shared_ptr<PlayState> state) {
    // A restart scheduled by the stage being left must not land in the next one.
    if (WoodTunning_Manager* m = WoodTunning_Manager::instance.get()) m->CancelLevelRestart();
    if (currentState) currentState->Exit();
    currentState = std::move(state);
    if (currentState) currentState->Enter();
}

void GameManager_WoodTunning::ResetState() {
    if (currentState) currentState->Reset();
}

// Turning leads to painting, and painting or no stage leads to a freshly loaded level in the
// turning stage. Any other stage is left as it is.
void GameManager_WoodTunning::CreateOrChangeToNextState() {
    GameObject* piece = targetGo.get();
    if (Turning()) {
        auto* paint = piece ? piece->GetComponent<PaintingController>() : nullptr;
        auto* painter = painterGo ? painterGo->GetComponent<Painter>() : nullptr;
        SetState(std::make_shared<ColorPaintingState>(this, paint, painter));
        // Has to follow SetState, which cancels a pending restart; scheduled before it, the
        // restart would be lost and painting would not end by itself.
        if (WoodTunning_Manager* m = WoodTunning_Manager::instance.get()) m->ResetLevel_Custom();
        return;
    }
    if (Painting()) {
        SetState(nullptr);
    } else if (currentState) {
        return;
    }
    // Forced, because the stored level may have moved on since the last load, and done first
    // because the turning stage reads the shape on entry.
    if (LevelManager_WoodTunning* levels = LevelManager_WoodTunning::instance.get()) levels->Load(true);
    UIManager_WoodTunning* hud = UIManager_WoodTunning::instance.get();
    if (hud) hud->OnStartLevel();
    if (piece) {
        // The transition to painting may have moved the piece, so its whole pose is taken from the
        // spawn point again before the shape and the paint are cleared.
        if (engine::Transform* spawn = startValueCache.targetSpawnTransform.get()) {
            piece->transform()->SetPosition(spawn->position());
            piece->transform()->SetRotation(spawn->rotation());
            piece->transform()->SetLocalScale(spawn->localScale());
        }
        if (auto* turning = piece->GetComponent<TurningController>()) turning->ResetState();
        if (auto* paint = piece->GetComponent<PaintingController>()) paint->ResetState();
        piece->SetActive(true);
    }
    if (hud) hud->UpdateMoney(Money());
    // Comes after the piece is back at its spawn pose, since the silhouette copies position and
    // rotation from it.
    if (GameObject* p1 = patternProjGo_1.get(); p1 && piece) {
        p1->transform()->SetPosition(piece->transform()->position());
        p1->transform()->SetRotation(piece->transform()->rotation());
    }
    SetState(std::make_shared<TurningState>(this, piece, startValueCache.chiselSpawnTransform.get(), targetProjGo.get(),
                                            patternProjGo_1.get(), patternProjGo_2.get()));
}

// Plays the move from turning to painting, then hands the piece to the painter and opens the
// painting UI. It may outlast its stage, so everything it needs is looked up again after the wait.
engine::Routine GameManager_WoodTunning::PaintingTransition(std::weak_ptr<PlayState> state) {
    GameObject* piece = targetGo.get();
    auto* proxy = piece ? piece->GetComponent<AnimationControllerProxy>() : nullptr;
    float d = 0.f;
    if (proxy) {
        proxy->SetEnabled(true);
        d = proxy->Play("TurningToPainting");
    }
    // Waits a quarter second longer than the animation: a length of 1.5 s gives 1.75 s. Without a
    // proxy d stays 0 and the wait is 0.25 s.
    co_await engine::WaitForSeconds(d + 0.25f);
    if ((proxy = targetGo ? targetGo->GetComponent<AnimationControllerProxy>() : nullptr)) proxy->SetEnabled(false);
    auto live = state.lock();
    auto* painting = dynamic_cast<ColorPaintingState*>(live.get());
    // An expired pointer locks to null and the cast then gives null too. Comparing with
    // currentState also stops a stage that is still alive somewhere but no longer the running one.
    if (!painting || live != currentState) co_return;
    if (Painter* p = painting->painter.get()) p->subject = painting->target;
    if (UIManager_WoodTunning* hud = UIManager_WoodTunning::instance.get()) hud->EnterColorPainting();
}

int GameManager_WoodTunning::CurrentLevelIndex() { return PlayerPrefs::GetInt("CurrentLevel", 1); }
void GameManager_WoodTunning::SetCurrentLevelIndex(int level) { PlayerPrefs::SetInt("CurrentLevel", level); }
int GameManager_WoodTunning::Money() { return PlayerPrefs::GetInt("Money", 0); }
void GameManager_WoodTunning::SetMoney(int money) { PlayerPrefs::SetInt("Money", money); }

void GameManager_WoodTunning::ToggleVibrate() {
    // Vibration counts as on when nothing is stored, so the first toggle writes 0. Any stored
    // value but 0 turns to 0.
    PlayerPrefs::SetInt("Vibration", PlayerPrefs::GetInt("Vibration", 1) == 0 ? 1 : 0);
}

void GameManager_WoodTunning::OpenTwitter() { engine::OpenURL(TwitterLink); }
void GameManager_WoodTunning::OpenPolicy() { engine::OpenURL(PolicyLink); }

// ---- levels

engine::Ref<LevelManager_WoodTunning> LevelManager_WoodTunning::instance;

LevelManager_WoodTunning* LevelManager_WoodTunning::Instance() { return instance.get(); }

void LevelManager_WoodTunning::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

void LevelManager_WoodTunning::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

const PatternShape* LevelManager_WoodTunning::Current() {
    LevelManager_WoodTunning* m = instance.get();
    return m ? m->current.get() : nullptr;
}

// Without force it works only if needToReload is set, and it clears that flag, so repeated calls
// cost nothing.
void LevelManager_WoodTunning::Load(bool force) {
    if (!needToReload && !force) return;
    needToReload = false;
    const int stored = PlayerPrefs::GetInt("CurrentLevel", 1);
    // A stored number outside 1..max (0, negative, or past the last level) starts again at 1.
    int level = stored;
    // With 10 levels a stored 11 becomes 1 without a message, as it is what follows the last
    // level, while 0 or less is also logged. The corrected number is written back so that other
    // readers see it.
    if (level > maxLevelIndex || level < 1) {
        if (level < 1)
            engine::Log::Warning("[LevelManager_WoodTunning] stored level " + std::to_string(level) +
                                 " is not a level");
        level = 1;
        PlayerPrefs::SetInt("CurrentLevel", level);
    }
    // The target picture follows the level, so the two always belong together.
    PlayerPrefs::SetInt("__LevelNum", level - 1);
    const std::string name = "Patterns/" + std::to_string(level);
    // Cleared before the search, so a missing shape leaves null and not the previous level's
    // shape. The match is copied, which makes current independent of later changes to patterns; a
    // pointer from Current() holds until the next load.
    current.reset();
    for (const PatternShape& p : patterns)
        if (p.name == name) current = std::make_shared<const PatternShape>(p);
    if (!current) engine::Log::Error("[LevelManager_WoodTunning] missing target shape " + name);
}

// ---- the app-level manager

engine::Ref<WoodTunning_Manager> WoodTunning_Manager::instance;

void WoodTunning_Manager::Awake() {
    if (instance && instance.get() != this) return;
    instance = this;
}

void WoodTunning_Manager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

int WoodTunning_Manager::PictureIndex() const { return StoredPicture(static_cast<int>(Shapes.size())); }

// Only ever shows the button: a lower count later doesn't hide it again, and a count equal to the
// threshold isn't enough. TurnoffFinalizeButton hides it.
void WoodTunning_Manager::UpdatePolygonCountOnTunning(int count) {
    if (count > kFinalizeVertexCount) Show(FinalizeTunningButton, true);
}

void WoodTunning_Manager::TurnoffFinalizeButton() { Show(FinalizeTunningButton, false); }

// Lifts the mute that finishing put on the cutting sound, then shows the picture of the stored
// index and hides the rest.
void WoodTunning_Manager::WoodForTunningResetted() {
    cuttingSoundMuted = false;
    ApplyMute();
    if (Shapes.empty()) return;
    const int shown = PictureIndex();
    for (size_t i = 0; i < Shapes.size(); ++i) Show(Shapes[i], static_cast<int>(i) == shown);
}

// Hides the picture before advancing, because the index to hide is read from the same stored
// number. With 10 shapes, picture 9 is followed by 0. With no shapes it returns early and neither
// stored number moves.
void WoodTunning_Manager::StopShapeDisplay() {
    if (Shapes.empty()) return;
    const int i = PictureIndex();
    Show(Shapes[static_cast<size_t>(i)], false);
    const int next = i + 1 < static_cast<int>(Shapes.size()) ? i + 1 : 0;
    PlayerPrefs::SetInt("__LevelNum", next);
    // The shape advances with its picture.
    const int levels = LevelManager_WoodTunning::instance ? LevelManager_WoodTunning::instance->maxLevelIndex : 10;
    // The remainder makes the levels go round while counting from 1: with 10 levels, 3 gives 4,
    // and 10 gives 0 + 1 = 1.
    PlayerPrefs::SetInt("CurrentLevel", StoredLevel(levels) % levels + 1);
}

void WoodTunning_Manager::ResetLevel_Custom() {
    engine::Ref<WoodTunning_Manager> self = Self<WoodTunning_Manager>();
    // CancelLevelRestart finds this call by its name, so the two strings must stay the same.
    Invoke("ResetLevelAfterDelay", kRestartDelay, [self] {
        if (auto* m = self.get()) m->ResetLevelAfterDelay();
    });
}

void WoodTunning_Manager::CancelLevelRestart() { CancelInvoke("ResetLevelAfterDelay"); }

// Clearing the stage first makes CreateOrChangeToNextState start a level; called during turning it
// would go on to painting instead. The pictures are refreshed last, since loading the level
// rewrites the index they are chosen by.
void WoodTunning_Manager::ResetLevelAfterDelay() {
    if (GameManager_WoodTunning* gm = m_GameManager.get()) {
        gm->SetState(nullptr);
        gm->CreateOrChangeToNextState();
    }
    WoodForTunningResetted();
}

// Silences the cutting sound until WoodForTunningResetted lifts it, plays the finalize sound at
// once and the level-complete sound half a second later.
void WoodTunning_Manager::PloyLevelCompleteSound_Delayed() {
    cuttingSoundMuted = true;
    ApplyMute();
    if (engine::AudioSource* s = FinalizeSound.get()) s->Play();
    engine::Ref<WoodTunning_Manager> self = Self<WoodTunning_Manager>();
    Invoke("PlayLevelCompleteSound", 0.5f, [self] {
        if (auto* m = self.get()) m->PlayLevelCompleteSound();
    });
}

void WoodTunning_Manager::PlayLevelCompleteSound() {
    if (engine::AudioSource* s = LevelCompleteSound.get()) s->Play();
}

Vector3 WoodTunning_Manager::GetChasselStartPosition() const {
    engine::Transform* t = ChaselStartPosition.get();
    return t ? t->position() : Vector3::zero;
}

// Does nothing outside the turning stage, so a second press can't advance the level twice. The
// stored level moves on here, but the new shape isn't loaded until the restart after painting.
void WoodTunning_Manager::FinalizeTurning() {
    GameManager_WoodTunning* gm = m_GameManager.get();
    if (!gm || !gm->Turning()) return;
    TurnoffFinalizeButton();
    StopShapeDisplay();
    PloyLevelCompleteSound_Delayed();
    gm->CreateOrChangeToNextState();
}

// The cutting sound is silent if either the player's mute or the finishing mute is set; the other
// two follow the player's setting alone. It has to be called again after either one changes, as
// the sources hold only the result.
void WoodTunning_Manager::ApplyMute() {
    const bool muted = SoundManager_WoodTunning::IsMuted();
    if (engine::AudioSource* s = CuttingSound.get()) s->mute = muted || cuttingSoundMuted;
    if (engine::AudioSource* s = FinalizeSound.get()) s->mute = muted;
    if (engine::AudioSource* s = LevelCompleteSound.get()) s->mute = muted;
}

// ---- the transition proxy

void AnimationControllerProxy::Awake() { animator = GetComponent<engine::Animator>(); }

// Starts the state from its beginning and returns its length, which PaintingTransition waits for;
// without an animator the length is 0.
float AnimationControllerProxy::Play(const std::string& stateName) {
    engine::Animator* a = animator.get();
    if (!a) return 0.f;
    a->Play(stateName, 0, 0.f);
    // An update of zero seconds makes the animator take up the new state without moving on in
    // time, so the length read next belongs to that state and not the one before.
    a->Update(0.f);
    return a->GetCurrentAnimatorStateInfo(0).length;
}

void AnimationControllerProxy::SetEnabled(bool on) {
    if (engine::Animator* a = animator.get()) a->SetEnabled(on);
}

}  // namespace games::woodturning
