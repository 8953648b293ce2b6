/*
 * Runs a toy in which a scanner is dragged over a chosen character and the bones under its window
 * show. GameManager_Xray keeps the choice and UIScreenManager the screens and locks; they find
 * each other through a static Instance set in Awake, and callers check it for null. Starting or
 * continuing a scan shows the device, DeviceController moves it with the pointer, and XrayWindow
 * switches the selected character's bones on and off. Once the device is dragged high enough,
 * CompleteScan hides it and brings up the continue screen.
 */
#include "games/toys/xray/xray.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::xray {

engine::Ref<GameManager_Xray> GameManager_Xray::Instance;
engine::Ref<UIScreenManager> UIScreenManager::Instance;
const kit::LockTable UIScreenManager::kLocks{"Xray", "xrayUnlock", 0, 0, 0, 3};

namespace {
// An empty reference is passed over, so callers can hand in fields that were left unset.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
// An index outside the list does nothing, so the lists may differ in length.
void ShowAt(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool on) {
    if (i >= 0 && i < static_cast<int>(list.size())) Show(list[i], on);
}
}  // namespace

void GameManager_Xray::Awake() {
    // A second copy of the toy destroys itself and leaves the first one running.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void GameManager_Xray::OnDestroy() {
    // Only the registered copy clears the reference. A duplicate that Awake destroyed also gets
    // here and must not unregister the one still running.
    if (Instance.get() == this) Instance = nullptr;
}

// Everything is hidden first and then only the entries at val are shown, so the result does not
// depend on what was open before, even in the middle of a scan.
void GameManager_Xray::OnClickGameBtns(int val) {
    auto* ui = UIScreenManager::Instance.get();
    if (ui) {
        Show(ui->device, false);
        if (auto* a = ui->anim.get()) a->SetEnabled(false);
    }
    if (scan) scan->Stop();
    // XrayWindow and CompleteScan read this later to know whose bones and whose continue screen to
    // show.
    selectedChr = val;
    for (auto& c : Characters) Show(c, false);
    for (auto& h : selectedBtns) Show(h, false);
    if (ui) {
        for (auto& s : ui->startScreen) Show(s, false);
        for (auto& s : ui->continueScreen) Show(s, false);
    }
    ShowAt(Characters, val, true);
    ShowAt(selectedBtns, val, true);
    if (ui) ShowAt(ui->startScreen, val, true);
    engine::Log::Info("Game is activated");
}

void UIScreenManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void UIScreenManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void UIScreenManager::Start() {
    if (auto* gm = GameManager_Xray::Instance.get()) {
        // Only the first entry of each list starts visible, whatever state the scene was saved in.
        for (size_t i = 0; i < gm->Characters.size(); ++i) Show(gm->Characters[i], i == 0);
        for (size_t i = 0; i < gm->selectedBtns.size(); ++i) Show(gm->selectedBtns[i], i == 0);
    }
    for (size_t i = 0; i < startScreen.size(); ++i) Show(startScreen[i], i == 0);
    for (auto& s : continueScreen) Show(s, false);
    Show(device, false);

    // Unlock by key first; with the flag "false" the lock that follows undoes it.
    kit::UnlockByKey(kLocks, xraybuttons);
    if (kit::FlagLocks()) {
        engine::Log::Info("xrayUnlock = " + std::to_string(engine::PlayerPrefs::GetInt(kLocks.allUnlockKey, 0)));
        engine::PlayerPrefs::SetInt(kLocks.allUnlockKey, 0);
        kit::LockAll(kLocks, xraybuttons);
    }
    // The branch above has just written 0, so this can only apply when the flag did not force the
    // locks.
    if (engine::PlayerPrefs::GetInt(kLocks.allUnlockKey, 0) == 1) kit::UnlockAll(kLocks, xraybuttons);
}

void UIScreenManager::ShowDevice() {
    if (auto* d = device.get()) {
        // Moved before it is switched on, so the device does not appear for a moment where the
        // last scan ended.
        d->transform()->SetPosition({0, 1, 0});
        d->SetActive(true);
    }
    if (auto* a = anim.get()) a->SetEnabled(true);
    if (auto* gm = GameManager_Xray::Instance.get(); gm && gm->scan) gm->scan->Play();
}

void UIScreenManager::StartScanning(int val) {
    engine::Log::Info("Scanning Started");
    ShowAt(startScreen, val, false);
    ShowDevice();
}

void UIScreenManager::ContinueScan(int val) {
    ShowAt(continueScreen, val, false);
    ShowDevice();
}

// The call comes from a drag and carries no index, so the continue screen is picked by the
// selected character.
void UIScreenManager::CompleteScan() {
    auto* gm = GameManager_Xray::Instance.get();
    if (gm) ShowAt(continueScreen, gm->selectedChr, true);
    Show(device, false);
    if (auto* a = anim.get()) a->SetEnabled(false);
    if (gm && gm->scan) gm->scan->Stop();
    if (gm && gm->finish) gm->finish->Play();
    kit::Buzz(kit::Burst::Medium);
}

// The main camera is looked up once and again only when the kept reference is empty. The result
// can still be null, which callers check.
engine::Camera* DeviceController::Cam() {
    if (!myMainCamera) myMainCamera = engine::Camera::main();
    return myMainCamera.get();
}

// Gives the world point under the pointer on the drag plane. Without a camera it falls back to the
// device's own position, and when the ray misses the plane to the start of the ray.
engine::Vector3 DeviceController::PointerOnPlane() {
    auto* cam = Cam();
    if (!cam) return transform()->position();
    engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    float enter = 0;
    if (dragPlane.Raycast(ray, enter)) return ray.GetPoint(enter);
    return ray.origin;
}

void DeviceController::OnMouseDown() {
    auto* cam = Cam();
    if (!cam) return;
    // The plane faces the camera and passes through the device, so dragging keeps its depth. It
    // has to be set before the next line, which casts a ray onto it.
    dragPlane = engine::Plane(cam->transform()->forward(), transform()->position());
    // Keeps the grabbed spot under the finger. With the device at x 2 and the pointer at 1.5 the
    // offset is 0.5, so a pointer at 3 puts the device at 3.5 and it does not jump on the first
    // move.
    offset = transform()->position() - PointerOnPlane();
}

void DeviceController::OnMouseDrag() {
    if (!Cam()) return;
    engine::Vector3 p = PointerOnPlane() + offset;
    if (isMovingRestricted) {
        auto lo = objectBounds.center - objectBounds.extents;
        auto hi = objectBounds.center + objectBounds.extents;
        p.x = engine::Mathf::Clamp(p.x, lo.x, hi.x);
        p.y = engine::Mathf::Clamp(p.y, lo.y, hi.y);
        p.z = engine::Mathf::Clamp(p.z, lo.z, hi.z);
    }
    transform()->SetPosition(p);
    // The height is tested after clamping, so with movement restricted the upper bound must reach
    // kCompleteHeight or the scan never completes.
    if (p.y >= kCompleteHeight)
        if (auto* ui = UIScreenManager::Instance.get()) ui->CompleteScan();
}

void ScannerAnimation::Update() {
    if (!line) return;
    t_ += engine::Time::deltaTime();
    // A full trip up and back takes one period, which must not be zero. With a period of 2 the
    // line is at the bottom at 0 seconds, in the middle at 0.5, at the top at 1 and back down at
    // 2.
    float phase = engine::Mathf::PingPong(t_ * 2 / period, 1.f);
    auto p = line->localPosition();
    p.y = (phase - 0.5f) * height;
    line->SetLocalPosition(p);
}

void XrayWindow::LateUpdate() {
    auto* gm = GameManager_Xray::Instance.get();
    if (!gm) return;
    const auto c = transform()->position();
    if (boneMaterial)
        boneMaterial->SetVector(
            "_ClipRect", engine::Vector4(c.x - halfSize.x, c.y - halfSize.y, c.x + halfSize.x, c.y + halfSize.y));
    for (size_t i = 0; i < gm->Characters.size(); ++i) {
        auto* character = gm->Characters[i].get();
        if (!character) continue;
        auto* body = character->GetComponent<XrayBody>();
        if (!body) continue;
        const bool current = static_cast<int>(i) == gm->selectedChr;
        for (auto& bone : body->bones) {
            if (!bone) continue;
            // A bone shows while any part of it lies under the window.
            engine::Vector3 p = bone->transform()->position();
            // Stays zero for a bone without a sprite renderer, which is then tested as a single
            // point.
            engine::Vector3 half;
            if (auto* r = bone->GetComponent<engine::SpriteRenderer>()) half = r->bounds().extents;
            // Two boxes overlap when their centres are no further apart than their half sizes
            // together, on both axes. With halves of 1 and 0.5, a bone 1.4 away shows and one 1.6
            // away does not. Bones of characters that are not selected are switched off here too.
            bone->SetActive(current && std::abs(p.x - c.x) <= halfSize.x + half.x &&
                            std::abs(p.y - c.y) <= halfSize.y + half.y);
        }
    }
}

// LateUpdate no longer runs once the window is off, so bones lit in its last frame would stay
// visible if they were not hidden here.
void XrayWindow::OnDisable() {
    auto* gm = GameManager_Xray::Instance.get();
    if (!gm) return;
    for (auto& character : gm->Characters)
        if (auto* body = character ? character->GetComponent<XrayBody>() : nullptr)
            for (auto& bone : body->bones) Show(bone, false);
}

}  // namespace games::xray
