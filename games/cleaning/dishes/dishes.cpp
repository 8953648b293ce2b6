/*
 * Runs a dish-washing game in which sponge, soap bottle and towel take turns on one randomly
 * chosen dish. The manager slides the dish in and cues the sponge; tapping the sponge cues a
 * bottle, and tapping the bottle makes it glide, tilt and pour, which unlocks rubbing. Trigger
 * contacts on the dish then count up to a handover from sponge to towel, and towel contacts count
 * up to the finish, after which the manager starts the next turn two seconds later. The parts
 * reach one another through static Instance references and steer the order of play with shared
 * flags such as soapGel, goForWash and useTowel.
 */
#include "games/cleaning/dishes/dishes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::dishes {

using engine::GameObject;
using engine::Log;
using engine::Vector2;
using engine::Vector3;

// A component puts itself here in Awake and takes itself out in OnDestroy, but only if it is still
// the one held, so a late destroy cannot wipe out its successor. Readers must test for null. Where
// several dishes carry the component, the last to wake is the one held, which need not be the
// chosen dish.
engine::Ref<DishSelectionAndWashing> DishSelectionAndWashing::Instance;
engine::Ref<DirtyDishMechanics> DirtyDishMechanics::Instance;
engine::Ref<BottleDrag> BottleDrag::Instance;
engine::Ref<BottleDragSmall> BottleDragSmall::Instance;
engine::Ref<SpongeMove> SpongeMove::Instance;
engine::Ref<TowelDrag> TowelDrag::Instance;

namespace {

// An empty reference is skipped, so callers can pass scene objects that were not set.
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}

// Without a manager the answer is false, so the game stays silent rather than failing.
bool Sound() {
    auto* m = DishSelectionAndWashing::Instance.get();
    return m && m->sound;
}

// soapGel stays set after the bottle is upright again; NextTurn clears it, so one pour serves the
// whole turn.
bool AnyBottlePoured() {
    auto* large = BottleDrag::Instance.get();
    auto* small = BottleDragSmall::Instance.get();
    return (large && large->soapGel) || (small && small->soapGel);
}

// Stopping first makes contacts in quick succession sound from the beginning each time.
void Restart(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->Play();
}

// The pointer on the plane z = 0, through the main camera.
Vector3 PointerWorld() {
    auto* cam = engine::Camera::main();
    Vector3 mouse = engine::Input::mousePosition();
    if (!cam) return mouse;
    // The depth is the distance from the camera to z = 0 for a camera looking along the z axis: at
    // z = -10 it is 10. Without a camera the raw screen position is returned instead.
    Vector3 w = cam->ScreenToWorldPoint({mouse.x, mouse.y, -cam->transform()->position().z});
    w.z = 0;
    return w;
}

}  // namespace

// ---------------------------------------------------------------- helpers

void DrawOrder::SetSortingOrder(int order) {
    // The children move by the difference, not to the new value, so their order among themselves
    // survives: going from 10 to 12 lifts a child at 11 to 13. Inactive children are included, or
    // a part shown later would appear on the wrong layer.
    const int delta = order - sortingOrder;
    sortingOrder = order;
    if (delta == 0) return;
    for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder += delta;
}

// Must come before Step and Release, which do nothing useful until a press is recorded.
void PointerDrag::Press() {
    Vector3 mouse = engine::Input::mousePosition();
    pressScreen = {mouse.x, mouse.y};
    lastWorld = PointerWorld();
    pressed = true;
    dragging = false;
}

// Returns false until the pointer has travelled thresholdPixels from the press, which keeps a
// shaky tap from becoming a drag. lastWorld still holds the press point at that moment, so the
// first delta covers the whole distance and the object catches up with the finger. Once dragging,
// the threshold is not tested again, even if the pointer comes back.
bool PointerDrag::Step(Vector3& worldDelta) {
    if (!pressed) return false;
    Vector3 mouse = engine::Input::mousePosition();
    if (!dragging && (Vector2{mouse.x, mouse.y} - pressScreen).magnitude() < thresholdPixels) return false;
    dragging = true;
    const Vector3 now = PointerWorld();
    worldDelta = now - lastWorld;
    lastWorld = now;
    return true;
}

// The result tells a drag (true) from a plain tap (false); the mouse-up handlers act on drags
// only.
bool PointerDrag::Release() {
    const bool was = dragging;
    pressed = dragging = false;
    return was;
}

void GelStream::Show() { gameObject()->SetActive(true); }

// Takes the longer of the two times instead of adding them, so calling it on every physics step
// keeps the stream alive without piling up seconds of flow.
void GelStream::Emit(float seconds) { emitFor_ = std::max(emitFor_, seconds); }

// Cuts the stream at once: drops still falling are hidden too, and the leftover fraction is
// dropped so that it cannot leak into the next pour.
void GelStream::Restore() {
    emitFor_ = 0;
    carry_ = 0;
    drops_.assign(blobs.size(), {});
    for (auto& b : blobs)
        if (auto* r = b.get()) r->gameObject()->SetActive(false);
}

void GelStream::Update() {
    const float dt = engine::Time::deltaTime();
    if (drops_.size() != blobs.size()) drops_.assign(blobs.size(), {});
    if (emitFor_ > 0 && !blobs.empty()) {
        emitFor_ -= dt;
        // The fraction of a blob is carried over to keep the rate independent of the frame rate:
        // at 30 blobs per second and a frame of 0.05 s, 1.5 blobs are due, one is released and 0.5
        // waits.
        carry_ += blobsPerSecond * dt;
        const Vector3 from = nozzle ? nozzle->position() : transform()->position();
        while (carry_ >= 1.f) {
            carry_ -= 1.f;
            // Slots are reused in a ring, so when blobs run short the one released longest ago
            // jumps back to the nozzle.
            drops_[next_] = {from + Vector3(engine::Random::Range(-0.03f, 0.03f), 0, 0), 0.f};
            next_ = (next_ + 1) % drops_.size();
        }
    }
    for (size_t i = 0; i < drops_.size(); ++i) {
        auto* blob = blobs[i].get();
        if (!blob) continue;
        Drop& d = drops_[i];
        // A negative age marks an idle slot; the blob gets it back after falling past
        // fallDistance.
        if (d.age < 0) continue;
        d.age += dt;
        const float fallen = fallSpeed * d.age;
        if (fallen > fallDistance) {
            d.age = -1;
            blob->gameObject()->SetActive(false);
            continue;
        }
        blob->gameObject()->SetActive(true);
        // A thick syrupy stream: blobs stretch as they fall and wobble a little.
        blob->transform()->SetPosition(d.from + Vector3(0.02f * std::sin(d.age * 30.f + i), -fallen, 0));
        // The stretch grows with the distance fallen and then holds: 1.3 after half a unit, 1.6
        // from one unit on.
        blob->transform()->SetLocalScale({1.f, 1.f + 0.6f * std::min(1.f, fallen), 1.f});
    }
}

// ---------------------------------------------------------------- the manager

void DishSelectionAndWashing::Awake() {
    Instance = this;
    vibrate = sound = true;
    Show(vibrateOff, false);
    Show(soundOff, false);
}

void DishSelectionAndWashing::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// The screen diagonal in inches: 1080 by 1920 pixels is about 2203 pixels across, so 4.6 inches at
// 480 dpi (a phone) and 6.9 at 320 dpi (a tablet). A reported dpi of 0 is replaced by 96 to avoid
// dividing by zero.
float DishSelectionAndWashing::GetScreenSize() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    float dpi = engine::Screen::dpi();
    if (dpi == 0) dpi = 96.f;
    return std::sqrt(w * w + h * h) / dpi;
}

bool DishSelectionAndWashing::IsTablet() { return GetScreenSize() >= 6.f; }
bool DishSelectionAndWashing::IsPhone() { return GetScreenSize() < 6.f; }

void DishSelectionAndWashing::Start() {
    startedAt_ = engine::Time::time();
    if (IsTablet()) {
        // The shift is given in canvas units while the markers use world units. A bottle reads its
        // marker when pressed, so moving the markers here is enough to move the pouring spot.
        const Vector3 left{-tabletShift / canvasUnitsPerWorldUnit, 0, 0};
        for (auto* marker : {targetsmallbottle.get(), targetlargebottle.get()})
            if (marker) marker->SetLocalPosition(marker->localPosition() + left);
        Log::Info("IsTablet");
    } else {
        Log::Info("IsPhone");
    }
    OnStart();
}

// Null when the list is empty, the index is out of range or the entry is unset; callers must
// check.
engine::GameObject* DishSelectionAndWashing::ChosenDish() const {
    if (randomdish < 0 || randomdish >= static_cast<int>(Dishpos.size())) return nullptr;
    return Dishpos[randomdish].get();
}

void DishSelectionAndWashing::Hint(const std::string& key) {
    if (auto* s = strip.get()) s->gameObject()->SetActive(true);
    if (auto* t = textUI.get()) {
        // Asked every frame while a hint is up: a text set anew would be laid out anew.
        std::string text = shell::LocalizeText(key);
        if (t->text != text) t->text = std::move(text);
    }
}

void DishSelectionAndWashing::OnStart() {
    // Three of the five possible values are even, so the small bottle comes up more often than the
    // large one.
    indicatedBottle = engine::Random::Range(0, 5) % 2 == 0;  // 0, 2 and 4: the small bottle
    journeyLength = washjourneyLength = stripjourneyLength = 0;
    randomdish = Dishpos.empty() ? 0 : engine::Random::Range(0, static_cast<int>(Dishpos.size()));
    for (auto& d : Dishpos) Show(d, false);
    if (auto* dish = ChosenDish()) {
        dish->transform()->SetLocalPosition(StartPos);  // not one frame where the last dish left off
        dish->SetActive(true);
    }
    if (auto* t = textUI.get()) t->text = shell::LocalizeText("Tap On Sponge");
}

void DishSelectionAndWashing::Update() {
    const float dt = engine::Time::deltaTime();
    const float elapsed = engine::Time::time() - startedAt_;
    if (auto* bubbles = bubbleAudio.get(); bubbles && bubbles->enabled() != sound) bubbles->SetEnabled(sound);
    // The one-second wait counts from Start, and plateMove is not cleared here between turns, so
    // only the first dish is held back.
    if (!plateMove && elapsed >= 1.f) plateMove = true;
    if (auto* mechanics = DirtyDishMechanics::Instance.get()) {
        if (auto* s = mechanics->slider.get()) {
            s->gameObject()->SetActive(true);
            s->SetMinValue(1.f);
            // Contacts are counted in whole numbers, so a maximum of 17.8 is first reached at 18,
            // the count at which the sixth stain goes.
            s->SetMaxValue(17.8f);
        }
        if (auto* s = mechanics->waterSlider.get()) {
            s->SetMinValue(1.f);
            s->SetMaxValue(18.f);
        }
    }
    GameObject* dish = ChosenDish();
    if (dish && plateMove) {
        journeyLength += 5.f * dt;
        // Measured from the fixed StartPos, so the dish travels at a steady 5 units per second and
        // stops at endPos.
        dish->transform()->SetLocalPosition(Vector3::MoveTowards(StartPos, endPos, journeyLength));
    }
    // The dish has arrived when it is within about 0.00001 units of endPos. The sponge's test flag
    // goes false on its first tap, which keeps the cue from returning on later frames.
    if (dish && (dish->transform()->localPosition() - endPos).sqrMagnitude() < 1e-10f)
        if (auto* sponge = SpongeMove::Instance.get(); sponge && sponge->test) sponge->spongeIndication = true;
    if (dish)
        if (auto* mechanics = dish->GetComponent<DirtyDishMechanics>(); mechanics && mechanics->sucessfullyClean) {
            // The progress runs from 0 to 1 in a third of a second, well inside the two seconds
            // before NextTurn. This comes after the slide-in above so that its position wins once
            // the dish is clean.
            washjourneyLength += 3.f * dt;
            dish->transform()->SetLocalPosition(
                Vector3::Lerp(cleanStartPos, cleanEndPos, engine::Mathf::Clamp01(washjourneyLength)));
        }
    // From 2 s on the hint slides in, every step a little longer than the last.
    if (elapsed >= 2.f && strip && target) {
        stripjourneyLength += 5.f * dt;
        const Vector2 to = target->anchoredPosition();
        strip->SetAnchoredPosition(
            Vector2::MoveTowards(strip->anchoredPosition(), to, stripjourneyLength * canvasUnitsPerWorldUnit));
        // The text starts only when the strip has reached its x; the exact comparison works
        // because MoveTowards ends on the target itself.
        if (strip->anchoredPosition().x == to.x)
            if (auto* text = textUI ? textUI->rectTransform() : nullptr) {
                TextjourneyLength += 5.f * dt;
                text->SetAnchoredPosition(
                    Vector2::MoveTowards(text->anchoredPosition(), to, TextjourneyLength * canvasUnitsPerWorldUnit));
            }
    }
}

void DishSelectionAndWashing::GameReset() { NextTurnLater(); }

void DishSelectionAndWashing::NextTurnLater() {
    // The callback holds a reference that is checked when it fires, so a manager destroyed during
    // the wait is simply skipped.
    Invoke("NextTurn", 2.f, [self = Self<DishSelectionAndWashing>()] {
        if (auto* s = self.get()) s->NextTurn();
    });
}

void DishSelectionAndWashing::NextTurn() {
    if (sound)
        if (auto* splash = splashWater.get()) splash->Play();
    // Comes first because it picks the dish that the lines below look up and reset.
    OnStart();
    if (auto* mechanics = DirtyDishMechanics::Instance.get()) mechanics->Onstart();
    GameObject* dish = ChosenDish();
    if (auto* chosen = dish ? dish->GetComponent<DirtyDishMechanics>() : nullptr) {
        // A dish left half-washed by a reset starts its next turn whole, like the others.
        if (chosen != DirtyDishMechanics::Instance.get()) chosen->Onstart();
        chosen->sucessfullyClean = false;
    }
    if (auto* sponge = SpongeMove::Instance.get()) {
        sponge->OnStart();
        // The sponge was switched off at the handover to the towel, so it has to be switched on
        // again here.
        sponge->gameObject()->SetActive(true);
        sponge->transform()->SetLocalPosition(sponge->startPos);
        if (auto* c = sponge->canvas.get()) c->SetSortingOrder(10);
        sponge->spongeIndication = true;
    }
    // Clearing both flags locks rubbing again until a bottle has poured in the new turn.
    if (auto* b = BottleDrag::Instance.get()) b->soapGel = false;
    if (auto* b = BottleDragSmall::Instance.get()) b->soapGel = false;
    if (auto* towel = TowelDrag::Instance.get()) towel->OnStart();
}

void DishSelectionAndWashing::SoundOnOff() {
    sound = !sound;
    Show(soundOff, !sound);
}

void DishSelectionAndWashing::VibrateOnOff() {
    vibrate = !vibrate;
    Show(vibrateOff, !vibrate);
}

// ---------------------------------------------------------------- the dish

void DirtyDishMechanics::Awake() {
    Instance = this;
    Onstart();
}

void DirtyDishMechanics::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// Back to a dirty dish: stains shown, water drops, soap and towel hidden, both counts at zero. It
// runs on waking and again from NextTurn.
void DirtyDishMechanics::Onstart() {
    for (auto& s : dirt) Show(s, true);
    for (auto& d : waterParticles) Show(d, false);
    goForWash = sucessfullyClean = false;
    if (auto* s = slider.get()) s->SetValue(0);
    if (auto* s = waterSlider.get()) s->SetValue(0);
    Dirtvalue = waterValue = 0;
    Show(soap, false);
    if (auto* towel = towelDrag.get()) towel->gameObject()->SetActive(false);
    if (auto* s = waterSlider.get()) s->gameObject()->SetActive(false);
}

// One entry into the collider is one rub. Holding the tool still on the dish adds nothing; it has
// to leave and come back.
void DirtyDishMechanics::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only the sponge and the towel rub: a bottle passing the rising dish does not.
    GameObject* go = other ? other->gameObject() : nullptr;
    auto* sponge = SpongeMove::Instance.get();
    auto* towel = TowelDrag::Instance.get();
    if (!go || !((sponge && go == sponge->gameObject()) || (towel && go == towel->gameObject()))) return;
    Rubbed();
}

// Counts contacts of both sponge and towel. The count drives the stains first, then the handover,
// and last the drying, which needs a towel being dragged.
void DirtyDishMechanics::Rubbed() {
    auto* manager = DishSelectionAndWashing::Instance.get();
    if (manager)
        if (auto* s = manager->strip.get()) s->gameObject()->SetActive(true);
    ++Dirtvalue;
    if (auto* s = slider.get()) s->SetValue(static_cast<float>(Dirtvalue));
    auto* sponge = SpongeMove::Instance.get();
    auto* towel = TowelDrag::Instance.get();
    if (Sound()) {
        // Only the tool that is out rubs aloud: the other one is put away.
        if (sponge && sponge->gameObject()->activeInHierarchy()) Restart(sponge->audioSource.get());
        if (towel && towel->gameObject()->activeInHierarchy()) Restart(towel->audioSource.get());
    }
    if (manager && manager->vibrate) kit::Buzz(kit::Burst::Medium);

    // Swaps a stain for the water drop of the same index. The size checks let a dish have fewer
    // than six of either.
    auto clean = [&](int stain) {
        if (stain < static_cast<int>(dirt.size())) Show(dirt[stain], false);
        if (stain < static_cast<int>(waterParticles.size())) Show(waterParticles[stain], true);
    };
    switch (Dirtvalue) {
        case 2:
            Show(soap, true);
            break;
        case 3:
            if (manager) manager->Hint("Clean All the Stain");
            // The extra step skips the count of 4, so the fourth contact gives 5 and the handover
            // at 18 comes on the 17th contact, not the 18th.
            ++Dirtvalue;
            clean(0);
            break;
        case 6:
            clean(1);
            break;
        case 9:
            clean(2);
            break;
        case 12:
            clean(3);
            break;
        case 15:
            clean(4);
            break;
        case 18:
            clean(5);
            break;
        default:
            break;
    }
    const float rubMax = slider ? slider->maxValue() : 17.8f;
    // Towel contacts keep raising Dirtvalue past the limit, so goForWash is what makes the
    // handover happen once per dish.
    if (Dirtvalue >= rubMax && !goForWash) {
        if (manager)
            if (auto* burst = manager->_particleSystem.get()) burst->Play();
        if (Sound() && manager)
            if (auto* win = manager->winningSound.get()) win->Play();
        if (sponge) sponge->gameObject()->SetActive(false);
        if (auto* t = towelDrag.get()) t->gameObject()->SetActive(true);
        Show(soap, false);
        if (auto* s = slider.get()) s->gameObject()->SetActive(false);
        if (manager) manager->Hint("Use Towel To Dry The Water");
        if (auto* s = waterSlider.get()) s->gameObject()->SetActive(true);
        goForWash = true;
    }
    // useTowel is true only during a drag, so a towel merely lying against the dish dries nothing.
    if (towel && towel->useTowel) Dried();
}

void DirtyDishMechanics::Dried() {
    ++waterValue;
    if (auto* s = waterSlider.get()) s->SetValue(static_cast<float>(waterValue));
    auto hideDrop = [&](int k) {
        if (k < static_cast<int>(waterParticles.size())) Show(waterParticles[k], false);
    };
    // Every third contact removes a drop: 3 gives index 0, 6 gives 1, and so on to 15, which gives
    // 4. The sixth goes at 18, below, together with the finish.
    if (waterValue % 3 == 0 && waterValue <= 15) hideDrop(waterValue / 3 - 1);
    if (waterValue != 18) return;
    hideDrop(5);
    if (auto* t = towelDrag.get()) t->gameObject()->SetActive(false);
    Show(soap, false);
    // The manager's Update watches this flag and slides the dish away once it is set.
    sucessfullyClean = true;
    auto* manager = DishSelectionAndWashing::Instance.get();
    if (manager)
        if (auto* burst = manager->_particleSystem.get()) burst->Play();
    if (Sound() && manager)
        if (auto* win = manager->winningSound.get()) win->Play();
    goForWash = false;
    Dirtvalue = waterValue = 0;
    for (auto& s : dirt) Show(s, true);
    if (manager) manager->NextTurnLater();
}

// ---------------------------------------------------------------- the bottles

void SoapBottle::Awake() { startPos = transform()->localPosition(); }

void BottleDrag::Awake() {
    Instance = this;
    // The base Awake must still run: it records startPos, where Rest puts the bottle back.
    SoapBottle::Awake();
}

void BottleDrag::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void BottleDragSmall::Awake() {
    Instance = this;
    SoapBottle::Awake();
}

void BottleDragSmall::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

float SoapBottle::Tilt() const { return transform()->localEulerAngles().z; }

void SoapBottle::Rest() {
    transform()->SetLocalPosition(startPos);
    transform()->SetLocalRotation(engine::Quaternion::identity);
}

void SoapBottle::Update() {
    if (bottleIndication) {
        if (auto* m = DishSelectionAndWashing::Instance.get()) m->Hint("Tap on Bottle");
        if (auto* a = anim.get()) a->SetBool(IndicateSwitch(), true);
    }
    if (moveBottle) {
        // The growing value is a step from the current position, so the bottle speeds up as it
        // nears EndPos, unlike the dish, which is measured from a fixed start.
        journeyLength += 0.5f * engine::Time::deltaTime();
        transform()->SetLocalPosition(Vector3::MoveTowards(transform()->localPosition(), EndPos, journeyLength));
    }
}

// Tilts the bottle until pourAngle, then holds it there and pours until GelStop sets it upright
// half a second later. The tilted branch runs on every physics step in between, which renews the
// short 0.1 s emission.
void SoapBottle::FixedUpdate() {
    if (Tilt() >= pourAngle) {
        rotateBottle = false;
        // This is what lets the sponge rub; see CanRub.
        soapGel = true;
        if (auto* gel = water.get()) {
            gel->Show();
            gel->Emit(0.1f);
        }
        if (auto* sponge = SpongeMove::Instance.get()) sponge->ShowGel(true);
        // The pour is heard as the gel starts to flow (the check 3 s after the bottle's contact
        // finds it upright again).
        if (!pourSounded_) {
            // Keeps the sound to one start per pour, although this branch repeats. The next press
            // on a cued bottle clears it.
            pourSounded_ = true;
            if (Sound())
                if (auto* s = audioSource.get()) {
                    s->Play();
                    Log::Info("sound play");
                }
        }
        Invoke("GelStop", 0.5f, [self = Self<SoapBottle>()] {
            if (auto* s = self.get()) s->GelStop();
        });
        return;
    }
    if (rotateBottle) transform()->Rotate({0, 0, tiltDegreesPerSecond * engine::Time::deltaTime()});
}

void SoapBottle::GelStop() {
    if (auto* gel = water.get()) gel->Restore();
    rotateBottle = false;
    Rest();
    moveBottle = false;
    if (auto* m = DishSelectionAndWashing::Instance.get()) m->Hint("Use Sponge to Rub the Dish");
    // 11 lies above the resting sponge at 10 and below the dragged one at 12; a pouring bottle is
    // raised to 16.
    if (auto* c = canvas.get()) c->SetSortingOrder(11);
}

// The press is recorded even for a bottle that is not cued, so a later drag and release are told
// apart correctly. Only the cued bottle goes on to pour.
void SoapBottle::OnMouseDown() {
    drag_.Press();
    if (!bottleIndication) return;
    if (auto* c = canvas.get()) c->SetSortingOrder(16);
    rotateBottle = moveBottle = true;
    if (auto* a = anim.get()) a->SetBool(IndicateSwitch(), false);
    bottleIndication = false;
    if (auto* marker = targetMarker.get()) EndPos = marker->localPosition();
    // Every pour glides in from rest, not only the first.
    journeyLength = 0;
    pourSounded_ = false;
}

void SoapBottle::OnMouseDrag() {
    Vector3 delta;
    // The bottle does not follow the pointer, so the delta is dropped. The call is still needed:
    // it marks the press as a drag, which OnMouseUp asks about.
    drag_.Step(delta);
}

void SoapBottle::OnMouseUp() {
    // A tap leaves the glide and pour running; a drag calls them off and puts the bottle back.
    if (!drag_.Release()) return;
    rotateBottle = false;
    Rest();
    moveBottle = false;
}

// Counts only while the bottle is gliding. The tilt is checked when the delay ends, not at the
// contact.
void SoapBottle::OnTriggerEnter2D(engine::Collider2D*) {
    if (!moveBottle) return;
    rotateBottle = true;
    Invoke("PourSound", 3.f, [self = Self<SoapBottle>()] {
        auto* s = self.get();
        if (!s || s->Tilt() < s->pourAngle || !Sound()) return;
        if (auto* a = s->audioSource.get()) a->Play();
        Log::Info("sound play");
    });
}

// ---------------------------------------------------------------- the sponge

void SpongeMove::Awake() {
    Instance = this;
    // Recorded before any drag can move the sponge; OnMouseUp and NextTurn both return it here.
    startPos = transform()->localPosition();
    OnStart();
}

void SpongeMove::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void SpongeMove::OnStart() {
    Show(spongeFront, true);
    Show(spongeBack, false);
    if (auto* p = particle.get()) p->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    particlestart = false;
    // Lets the next tap choose a bottle again.
    test = true;
    ShowGel(false);
}

void SpongeMove::ShowGel(bool on) {
    for (auto& g : gelparticles) Show(g, on);
}

// Rubbing needs gel from either bottle and ends at the handover, when goForWash is set.
bool SpongeMove::CanRub() const {
    auto* dish = DirtyDishMechanics::Instance.get();
    return AnyBottlePoured() && !(dish && dish->goForWash);
}

void SpongeMove::Update() {
    if (spongeIndication) {
        if (auto* m = DishSelectionAndWashing::Instance.get()) m->Hint("Tap On Sponge");
        if (auto* a = anim.get()) a->SetBool("SpongeIndicate", true);
    }
    if (particlestart)
        if (auto* p = particle.get(); p && !p->isPlaying()) p->Play();
}

void SpongeMove::OnMouseDown() {
    drag_.Press();
    spongeIndication = false;
    if (auto* a = anim.get()) a->SetBool("SpongeIndicate", false);
    transform()->SetLocalScale(Vector3::one);
    // Only the first tap of a turn cues a bottle; later presses just begin a drag. Without a
    // manager the large bottle is cued.
    if (!test) return;
    auto* manager = DishSelectionAndWashing::Instance.get();
    if (manager && manager->indicatedBottle) {
        if (auto* b = BottleDragSmall::Instance.get()) b->bottleIndication = true;
    } else if (auto* b = BottleDrag::Instance.get()) {
        b->bottleIndication = true;
    }
    if (manager) manager->Hint("Tap on Bottle");
    test = false;
}

void SpongeMove::OnMouseDrag() {
    Vector3 delta;
    // Step must be called before CanRub: it keeps lastWorld up to date while rubbing is still
    // locked, so the sponge does not leap by all the movement made until then.
    if (!drag_.Step(delta) || !CanRub()) return;
    Show(spongeFront, false);
    ShowGel(false);
    Show(spongeBack, true);
    transform()->SetPosition(transform()->position() + delta);
    if (auto* c = canvas.get()) c->SetSortingOrder(12);
    particlestart = true;
}

void SpongeMove::OnMouseUp() {
    if (!drag_.Release()) return;
    Show(spongeBack, false);
    // Dragging hid the gel; it returns only if some was poured this turn.
    if (AnyBottlePoured()) ShowGel(true);
    Show(spongeFront, true);
    transform()->SetLocalPosition(startPos);
    if (auto* c = canvas.get()) c->SetSortingOrder(10);
    particlestart = false;
    if (auto* p = particle.get()) p->Stop();
}

// ---------------------------------------------------------------- the towel

void TowelDrag::Awake() {
    Instance = this;
    startPos = transform()->localPosition();
    OnStart();
}

void TowelDrag::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// The towel takes on the sprite of the first image, and that image's own object is then hidden so
// that the two do not show together.
void TowelDrag::OnStart() {
    useTowel = false;
    if (!towelImage.empty())
        if (auto* first = towelImage[0].get()) {
            if (auto* own = look.get()) own->SetSprite(first->sprite());
            first->gameObject()->SetActive(false);
        }
}

void TowelDrag::OnMouseDown() { drag_.Press(); }

void TowelDrag::OnMouseDrag() {
    Vector3 delta;
    if (!drag_.Step(delta)) return;
    transform()->SetPosition(transform()->position() + delta);
    if (auto* c = canvas.get()) c->SetSortingOrder(12);
    // Set only once the drag threshold is passed; until then contacts do not count as drying.
    useTowel = true;
}

void TowelDrag::OnMouseUp() {
    // A tap never moved the towel, so there is nothing to put back.
    if (!drag_.Release()) return;
    transform()->SetLocalPosition(startPos);
    if (auto* c = canvas.get()) c->SetSortingOrder(10);
    useTowel = false;
}

}  // namespace games::dishes
