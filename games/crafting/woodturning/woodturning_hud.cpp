/*
 * Runs the HUD, the sliding settings rows, the two switches, the sound service and the backdrop.
 * The HUD shows one tool row per stage and hands the settings rows to MoveUIManager by name. A
 * switch flips a stored preference, reads it back and then animates its knob and colours to match,
 * so PlayerPrefs and not the widget holds the state. Sound effects and music share one
 * AudioSource, so muting silences both. The singletons are set in Awake and cleared in OnDestroy,
 * and their users here check them for null.
 */
#include "games/crafting/woodturning/woodturning_hud.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "games/crafting/woodturning/woodturning_flow.h"

namespace games::woodturning {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;

// ---- HUD

engine::Ref<UIManager_WoodTunning> UIManager_WoodTunning::instance;

void UIManager_WoodTunning::Awake() {
    if (!instance) instance = this;
}

void UIManager_WoodTunning::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIManager_WoodTunning::SetActiveTarget(GameObject* target, bool on) {
    if (target) target->SetActive(on);
}

void UIManager_WoodTunning::SetText(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->text = value;
    text->SetVerticesDirty();
}

// Puts the HUD into its neutral state, with both tool rows off and the two state buttons visible.
// Whether those buttons can be pressed is not touched here; the Enter and Exit methods decide that
// through EnableStateButtons.
void UIManager_WoodTunning::OnStartLevel() {
    SetActiveTarget(turningToolsGroup.get(), false);
    SetActiveTarget(colorPaintingToolsGroup.get(), false);
    SetActiveTarget(nextStateButton.get(), true);
    SetActiveTarget(resetStateButton.get(), true);
    SetActiveTarget(resultText.get(), false);
    SetActiveTarget(evaluatingPanel.get(), false);
    SetActiveTarget(tryAgain.get(), false);
}

void UIManager_WoodTunning::EnterTurning() {
    SetActiveTarget(turningToolsGroup.get(), true);
    EnableStateButtons(true);
}

// The buttons stay on screen but stop responding between stages, until an Enter method or
// CanRestartOrGoNext turns them on again.
void UIManager_WoodTunning::ExitTurning() {
    SetActiveTarget(turningToolsGroup.get(), false);
    EnableStateButtons(false);
}

void UIManager_WoodTunning::EnterColorPainting() {
    SetActiveTarget(colorPaintingToolsGroup.get(), true);
    EnableStateButtons(true);
}

void UIManager_WoodTunning::ExitColorPainting() {
    SetActiveTarget(colorPaintingToolsGroup.get(), false);
    EnableStateButtons(false);
}

void UIManager_WoodTunning::EnableStateButtons(bool on) {
    for (GameObject* go : {nextStateButton.get(), resetStateButton.get()})
        if (go)
            if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(on);
}

void UIManager_WoodTunning::UpdateMoney(int amount) { SetText(moneyText.get(), "$" + std::to_string(amount)); }

void UIManager_WoodTunning::StartEvaluating() { SetActiveTarget(resultText.get(), true); }

void UIManager_WoodTunning::CanRestartOrGoNext() { EnableStateButtons(true); }

void UIManager_WoodTunning::ShowSetting() {
    // The rows are children of the backdrop, so it has to be active before they can be seen
    // sliding in.
    SetActiveTarget(settingBackGround.get(), true);
    MoveUIManager* slide = MoveUIManager::instance.get();
    if (!slide) return;
    slide->MoveX("SettingHeader", settingHeader.get(), StartOrEnd::start);
    slide->MoveX("Sound", sound.get(), StartOrEnd::start);
    slide->MoveX("Vibration", vibration.get(), StartOrEnd::start);
    slide->MoveX("Twitter", twitter.get(), StartOrEnd::start);
    slide->MoveX("Policy", policy.get(), StartOrEnd::start);
    slide->MoveX("Back", Back.get(), StartOrEnd::start);
}

void UIManager_WoodTunning::HideSetting() {
    if (MoveUIManager* slide = MoveUIManager::instance.get()) {
        slide->MoveX("SettingHeader", settingHeader.get(), StartOrEnd::end);
        slide->MoveX("Sound", sound.get(), StartOrEnd::end);
        slide->MoveX("Vibration", vibration.get(), StartOrEnd::end);
        slide->MoveX("Twitter", twitter.get(), StartOrEnd::end);
        slide->MoveX("Policy", policy.get(), StartOrEnd::end);
        slide->MoveX("Back", Back.get(), StartOrEnd::end);
    }
    SetActiveTarget(settingBackGround.get(), false);
}

void UIManager_WoodTunning::ButtonClickSound() {
    if (SoundManager_WoodTunning* s = SoundManager_WoodTunning::Instance.get()) s->PlaySound(s->button, true, 1.f);
}

// ---- sliding rows

engine::Ref<MoveUIManager> MoveUIManager::instance;

void MoveUIManager::Awake() { instance = this; }

void MoveUIManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MoveUIManager::MoveX(const std::string& name, engine::RectTransform* rect, StartOrEnd direction) {
    Move(name, rect, direction, true);
}

void MoveUIManager::MoveY(const std::string& name, engine::RectTransform* rect, StartOrEnd direction) {
    Move(name, rect, direction, false);
}

// Starts one tween for each moveUI entry with this name, so a duplicate name would start two on
// the same row, and an unknown name is passed over without a message.
void MoveUIManager::Move(const std::string& name, engine::RectTransform* rect, StartOrEnd direction, bool alongX) {
    if (!rect) return;
    for (const MoveUI& m : moveUI) {
        if (m.name != name) continue;
        float to = 0.f;
        if (direction == StartOrEnd::start) {
            to = m.start;
        } else if (direction == StartOrEnd::end) {
            to = m.end;
        } else {
            engine::Log::Error("Name Not Found !");
            return;
        }
        const Vector2 at = rect->anchoredPosition();
        engine::Ref<engine::RectTransform> target = rect;
        engine::DO::Float(alongX ? at.x : at.y, to, m.duration,
                          [target, alongX](float v) {
                              if (engine::RectTransform* r = target.get()) {
                                  Vector2 p = r->anchoredPosition();
                                  (alongX ? p.x : p.y) = v;
                                  r->SetAnchoredPosition(p);
                              }
                          })
            .SetEase(m.easeType)
            .SetLink(rect->gameObject());
    }
}

// ---- switches

void SwitchToggle::Awake() {
    toggle = GetComponent<engine::Toggle>();
    const char* key = type == Type::Vibration ? "Vibration" : SoundManager_WoodTunning::kMuteKey;
    // A preference that was never stored reads as 1, which is on for both kinds: 1 is also
    // UN_MUTED, so on means that sound can be heard.
    const bool on = PlayerPrefs::GetInt(key, 1) != 0;
    // The toggle is set without notifying because its listener would call ToggleMute or
    // ToggleVibration and flip the preference just read.
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
    if (engine::RectTransform* knob = uiHandleRectTransform.get()) {
        // The knob's built position is the off position, and on is its mirror image: built at (42,
        // 0), it moves to (-42, 0).
        handlePosition = knob->anchoredPosition();
        handleImage = knob->GetComponent<engine::Image>();
        if (engine::Transform* parent = knob->transform()->parent())
            backgroundImage = parent->GetComponent<engine::Image>();
    }
    // Both resting colours have to be saved before OnSwitch starts fading, since they are what off
    // returns to.
    if (engine::Image* b = backgroundImage.get()) backgroundDefaultColor = b->color;
    if (engine::Image* h = handleImage.get()) handleDefaultColor = h->color;
    if (on) OnSwitch(true);
}

void SwitchToggle::OnSwitch(bool on) {
    engine::RectTransform* knob = uiHandleRectTransform.get();
    if (knob) {
        engine::Ref<engine::RectTransform> target = knob;
        const Vector2 from = knob->anchoredPosition(), to = on ? handlePosition * -1.f : handlePosition;
        engine::DO::Float(0.f, 1.f, 0.4f,
                          [target, from, to](float t) {
                              if (engine::RectTransform* r = target.get())
                                  r->SetAnchoredPosition(from + (to - from) * t);
                          })
            .SetEase(engine::Ease::InOutBack)
            .SetLink(knob->gameObject());
    }
    // The image is held as a Ref and looked up at each step, so one destroyed in mid-fade is
    // skipped.
    auto fade = [](engine::Image* img, engine::Color to, float seconds) {
        if (!img) return;
        engine::Ref<engine::Image> target = img;
        const engine::Color from = img->color;
        engine::DO::Float(0.f, 1.f, seconds, [target, from, to](float t) {
            if (engine::Image* i = target.get()) {
                i->color = engine::Color::Lerp(from, to, t);
                i->SetVerticesDirty();
            }
        }).SetLink(img->gameObject());
    };
    fade(backgroundImage.get(), on ? backgroundActiveColor : backgroundDefaultColor, 0.6f);
    fade(handleImage.get(), on ? handleActiveColor : handleDefaultColor, 0.4f);
}

// Flips the mute and music preferences, each from its own stored value, then lets the app-level
// manager apply the result. The preference is read back afterwards, so without a sound service the
// widget returns to the stored state.
void SwitchToggle::ToggleMute() {
    if (SoundManager_WoodTunning* s = SoundManager_WoodTunning::Instance.get()) {
        s->ToggleMute();
        s->ToggleMusic();
    }
    if (WoodTunning_Manager* m = WoodTunning_Manager::instance.get()) m->ApplyMute();
    const bool on = PlayerPrefs::GetInt(SoundManager_WoodTunning::kMuteKey, 1) != 0;
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
    OnSwitch(on);
}

void SwitchToggle::ToggleVibration() {
    if (GameManager_WoodTunning* gm = GameManager_WoodTunning::instance.get())
        gm->ToggleVibrate();
    else
        PlayerPrefs::SetInt("Vibration", PlayerPrefs::GetInt("Vibration", 1) == 0 ? 1 : 0);
    const bool on = PlayerPrefs::GetInt("Vibration", 1) != 0;
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
    OnSwitch(on);
}

// ---- sounds

engine::Ref<SoundManager_WoodTunning> SoundManager_WoodTunning::Instance;
engine::Event<bool> SoundManager_WoodTunning::MuteStatusChanged;
engine::Event<bool> SoundManager_WoodTunning::MusicStatusChanged;

void SoundManager_WoodTunning::Awake() {
    // The service lives in the game's tree and goes with it; a second one in the same tree steps aside.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

// A duplicate destroyed by Awake passes through here too, and the check keeps it from clearing the
// surviving service.
void SoundManager_WoodTunning::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// The template adds the AudioSource after this component, so the lookup waits for Start. Until
// then SetMute has no source to act on, which is why the stored setting is applied here.
void SoundManager_WoodTunning::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* s = audioSource.get()) s->mute = IsMuted();
}

bool SoundManager_WoodTunning::IsMuted() { return PlayerPrefs::GetInt(kMuteKey, UN_MUTED) == MUTED; }

void SoundManager_WoodTunning::SetMute(bool muted) {
    if (engine::AudioSource* s = audioSource.get()) s->mute = muted;
}

void SoundManager_WoodTunning::ToggleMute() {
    const bool wasMuted = IsMuted();
    PlayerPrefs::SetInt(kMuteKey, wasMuted ? UN_MUTED : MUTED);
    SetMute(!wasMuted);
}

bool SoundManager_WoodTunning::IsMusicOff() { return PlayerPrefs::GetInt(kMusicKey, MUSIC_ON) == MUSIC_OFF; }

// The count limits overlap per sound. With the limit at 7, plays that find a count of 0 to 6 go
// through and the next is dropped until CountDown frees a place. With autoVolume, overlapping
// plays get quieter: at scale 1 the third, with two still counted, plays at 1/3.
void SoundManager_WoodTunning::PlaySound(Sound& sound, bool autoVolume, float volumeScale) {
    const int c = sound.simultaneousPlayCount;
    if (c >= maxSimultaneousSounds || !sound.clip) return;
    sound.simultaneousPlayCount = c + 1;
    const float volume = autoVolume ? volumeScale / static_cast<float>(c + 1) : volumeScale;
    lastVolumes.push_back(volume);
    if (lastVolumes.size() > 16) lastVolumes.erase(lastVolumes.begin());
    if (engine::AudioSource* s = audioSource.get()) s->PlayOneShot(sound.clip, volume);
    // The place is given back at 70% of the clip, so a 1 s sound may be followed by a full-volume
    // one after 0.7 s, over its tail.
    StartCoroutine(CountDown(&sound, 0.7f * sound.clip->length()));
}

engine::Routine SoundManager_WoodTunning::CountDown(Sound* sound, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The record belongs to this service, whose routines end with it.
    if (sound->simultaneousPlayCount > 0) --sound->simultaneousPlayCount;
}

// While music is off nothing is kept, so switching it on later has nothing to resume and the
// caller has to play it again.
void SoundManager_WoodTunning::PlayMusic(const Sound& sound, bool loop) {
    if (IsMusicOff()) return;
    engine::AudioSource* s = audioSource.get();
    if (!s) return;
    s->clip = sound.clip;
    s->loop = loop;
    s->Play();
    musicState = PlayingState::Playing;
}

void SoundManager_WoodTunning::PauseMusic() {
    if (musicState != PlayingState::Playing) return;
    if (engine::AudioSource* s = audioSource.get()) s->Pause();
    musicState = PlayingState::Paused;
}

// Acts only from Paused, so switching music on neither restarts a stopped track nor disturbs one
// that is playing.
void SoundManager_WoodTunning::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    if (engine::AudioSource* s = audioSource.get()) s->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager_WoodTunning::StopMusic() {
    if (engine::AudioSource* s = audioSource.get()) s->Stop();
    musicState = PlayingState::Stopped;
}

void SoundManager_WoodTunning::ToggleMusic() {
    const bool wasOff = IsMusicOff();
    if (wasOff) {
        PlayerPrefs::SetInt(kMusicKey, MUSIC_ON);
        ResumeMusic();
    } else {
        PlayerPrefs::SetInt(kMusicKey, MUSIC_OFF);
        PauseMusic();
    }
    // wasOff doubles as the new state: true tells listeners that music is now on.
    MusicStatusChanged.Invoke(wasOff);
}

// ---- backgrounds

void BackgroundColor::Start() {
    if (colorCache.empty()) return;
    const int n = static_cast<int>(colorCache.size());
    const int level = StoredLevel(10);
    // Wraps the level onto the palette, counting levels from 1: with 3 colours, level 5 gives 4 %
    // 3 = 1. Adding n keeps the index in range if level - 1 is negative, and the early return
    // above avoids dividing by zero.
    const int index = ((level - 1) % n + n) % n;
    if (auto* r = GetComponent<engine::Renderer>())
        r->material()->SetColor("_Color", colorCache[static_cast<size_t>(index)]);
}

// Places the quad straight ahead of the camera and scales it to the view there, which needs a mesh
// of 1 by 1. In perspective the height is 2 * d * tan(fov / 2): a 60 degree view at 40 gives about
// 46.2. It is done once, so a later change of camera or aspect is not followed.
void BackgroundFitCamera::Start() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float d = distanceToCamera;
    engine::Transform* c = cam->transform();
    transform()->SetPosition(c->position() + c->forward() * d);
    float h = 0.f;
    if (cam->orthographic)
        h = 2.f * cam->orthographicSize;
    else
        h = 2.f * d * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.f);
    transform()->SetLocalScale(Vector3(cam->aspect() * h, h, 1.f));
}

}  // namespace games::woodturning
