/*
 * Runs a field of drifting items that are popped by a press. BalloonManager counts down and copies
 * a random prefab to a random spawn point; each BalloonPop then moves its own item until it leaves
 * the field or is pressed, and PopFlash plays a growing, fading burst. Items reach the manager
 * through its static instance and stand still while there is none or its _gameplay is off. The
 * builders at the end make the canvas, the spawn points and the controls, and MakeControls hands
 * the controls to the manager.
 */
#include "games/common/families/poppers.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/assets/shapes.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/rect_transform.h"
#include "games/common/game_canvas.h"
#include "games/common/haptics.h"

namespace games::poppers {

using engine::GameObject;
using engine::Log;

engine::Ref<BalloonManager> BalloonManager::instance;

void BalloonManager::Awake() { instance = this; }

void BalloonManager::OnDestroy() {
    // Clears the pointer only if it is still this manager's; a newer manager may have taken it
    // over in its Awake.
    if (instance.get() == this) instance = nullptr;
}

void BalloonManager::OnEnable() {
    _gameplay = true;
    // The first item comes after a full interval, not at once. Enabling the manager again also
    // turns play back on.
    _genTimer = val;
}

void BalloonManager::Update() {
    if (_gameplay) {
        _genTimer -= engine::Time::deltaTime();
        if (_genTimer < 0.f) {
            // With the field full, the turn is skipped but the timer is still set again, so a
            // freed place is filled when the next interval ends rather than immediately.
            if (liveItemCount() < maxLiveItems) Spawn();
            // The half second either way breaks up the rhythm: with val at 2, the next wait is
            // between 1.5 and 2.5 seconds.
            _genTimer = engine::Random::Range(val - 0.5f, val + 0.5f);
        }
    }
    if (!FrequencySlider) return;
    float v = FrequencySlider->value();
    // The slider is polled every frame, even while play is off. A new interval does not touch the
    // countdown already running; it counts from the next time the timer is set. Without a slider,
    // val keeps its value.
    val = IntervalFor(v);
    float p = PercentFor(v);
    if (p < 100.f && ValText) ValText->text = std::to_string(engine::Mathf::RoundToInt(p)) + " %";
    Log::Info(engine::fmt::Float(v));
}

void BalloonManager::Spawn() {
    if (BalloonPrefabs.empty() || BalloonPos.empty()) return;
    GameObject* source = BalloonPrefabs[engine::Random::Range(0, static_cast<int>(BalloonPrefabs.size()))].get();
    GameObject* spot = BalloonPos[engine::Random::Range(0, static_cast<int>(BalloonPos.size()))].get();
    // An entry in either list may refer to an object that is gone; this turn then spawns nothing.
    if (!source || !spot) return;
    GameObject* item = engine::Instantiate(source, transform());
    if (!item) return;
    if (auto* rt = engine::RectTransform::Of(item)) {
        rt->SetParent(NewParent ? NewParent.get() : transform(), false);
        // Set after the change of parent, so the item has scale one under its new parent whatever
        // the prefab's scale was.
        rt->SetLocalScale(engine::Vector3::one);
        // The anchored position is copied as bare numbers, so item and spot meet only if their
        // anchors and parent rects agree. MakeField puts its spots under the items rect, which
        // makes that rect the fitting NewParent.
        if (auto* at = engine::RectTransform::Of(spot)) rt->SetAnchoredPosition(at->anchoredPosition());
    } else {
        // An item without a rect stays a child of the manager and takes the spot's world position;
        // NewParent plays no part here.
        item->transform()->SetPosition(spot->transform()->position());
        item->name = "Hero";
        item->SetActive(true);
    }
    // Counts all spawns so far and is not lowered when items go; LiveItems gives those still
    // there.
    ++spawnedCount;
    // Forget the items that are gone, so the list stays as short as the field.
    std::erase_if(spawned_, [](const engine::Ref<GameObject>& r) { return !r || r->destroyPending(); });
    spawned_.emplace_back(item);
}

// Leaves out items already marked for destruction, though they still exist until the frame ends. A
// popped item is included until it is retired, one second after the press.
std::vector<GameObject*> BalloonManager::LiveItems() const {
    std::vector<GameObject*> out;
    for (const auto& ref : spawned_)
        if (GameObject* go = ref.get(); go && !go->destroyPending()) out.push_back(go);
    return out;
}

// Without a toggle the flag passed on is false, the same as when the toggle is off.
void BalloonManager::PopPulse() const { kit::BuzzMoment(_vibrate && _vibrate->isOn(), kit::Haptic::LightImpact); }

// ---------------------------------------------------------------- the interface item

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Gone for good: hidden at once and freed at the end of the frame, so the field stays bounded.
void Retire(GameObject* go) {
    go->SetActive(false);
    engine::Destroy(go);
}

}  // namespace

void BalloonPop::Start() {
    _pop = false;
    const std::string& top = transform()->root()->gameObject()->name;
    // The direction hangs on the name of the topmost object, matched case-sensitively, so renaming
    // that object can turn rising items into falling ones. The plain "bubbleburst" matches with or
    // without "(Clone)".
    rises_ = Contains(top, "PopIt(Clone)") || Contains(top, "bubbleburst(Clone)") || Contains(top, "bubbleburst");
    BalloonManager* m = BalloonManager::instance.get();
    float base = m && m->SpeedSlider ? m->SpeedSlider->value() : 0.f;
    // Read once per item, so moving the slider changes only items that start later. With the
    // slider at 3 an item gets between 2.5 and 3.5, while the two named roots give all their items
    // exactly 3.
    speed = Contains(top, "Vellamor") || Contains(top, "Sunderlo") ? base : base + engine::Random::Range(-0.5f, 0.5f);
}

void BalloonPop::Update() {
    BalloonManager* m = BalloonManager::instance.get();
    if (!m || !m->_gameplay) return;
    float step = speed * engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->SetPosition(t->position() + engine::Vector3(0, rises_ ? step : -step, 0));
    auto* rt = engine::RectTransform::Of(gameObject());
    // The edge test is in anchored units, so it applies to items with a RectTransform; others move
    // but are not retired here.
    if (!rt) return;
    float y = rt->anchoredPosition().y;
    // Each direction tests only the edge it is heading for. A rising item may therefore start
    // below -kLeaveY without being removed at once.
    if (rises_ ? y > kLeaveY : y < -kLeaveY) Retire(gameObject());
}

// Presses are ignored while play is off. A press shows the effect, hides the picture and plays a
// sound at once, but the item itself is removed later.
void BalloonPop::btnPop() {
    BalloonManager* m = BalloonManager::instance.get();
    if (!m || !m->_gameplay) return;
    _pop = true;
    if (PopEffect) {
        std::string scene = engine::SceneManager::GetActiveScene().name();
        // In these two scenes the effect is moved under the canvas, so it stays where it burst
        // instead of drifting on with the item.
        if (scene == "Vellamor" || scene == "Sunderlo")
            if (GameObject* canvas = GameObject::Find("Canvas")) PopEffect->transform()->SetParent(canvas->transform());
        PopEffect->SetActive(true);
        m->PopPulse();
    }
    // Only the picture is switched off. The object has to stay active, as it still carries the
    // sound and the delayed call below.
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(false);
    if (auto* source = GetComponent<engine::AudioSource>(); source && !PopClips.empty())
        source->PlayOneShot(PopClips[engine::Random::Range(0, static_cast<int>(PopClips.size()))]);
    // The second of delay lets the sound and the effect play; retiring the item right away would
    // deactivate the object they depend on.
    Invoke("Hide", 1.f, [this] { Retire(gameObject()); });
}

// ---------------------------------------------------------------- the burst

void PopFlash::OnEnable() {
    // Starting from zero here lets the same object play its burst again each time it is enabled.
    // alpha_ is left alone, because it holds the original opacity and not the current one.
    age_ = 0.f;
    transform()->SetLocalScale(engine::Vector3::one * fromScale);
}

void PopFlash::Update() {
    // The frame that passes the end still runs with t held at 1, so the burst reaches full size
    // and zero opacity before the updates stop.
    if (age_ > seconds) return;
    age_ += engine::Time::deltaTime();
    float t = std::min(1.f, age_ / seconds);
    // Fast at first, then slowing: halfway through, at t = 0.5, the growth is already at 0.75,
    // while the fade below stays linear.
    float eased = 1.f - (1.f - t) * (1.f - t);
    transform()->SetLocalScale(engine::Vector3::one * engine::Mathf::Lerp(fromScale, toScale, eased));
    if (auto* g = GetComponent<engine::Graphic>()) {
        // A negative alpha_ means the opacity has not been noted yet. It is taken once, before the
        // first change, so each frame scales the original: 0.8 becomes 0.4 at the midpoint. Taking
        // it again later would start from an already faded value.
        if (alpha_ < 0.f) alpha_ = g->color.a;
        g->color.a = alpha_ * (1.f - t);
    } else if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
        if (alpha_ < 0.f) alpha_ = sr->color.a;
        sr->color.a = alpha_ * (1.f - t);
    }
}

// ---------------------------------------------------------------- builders

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

// A bubble stack, for the frequency ring.
std::shared_ptr<engine::Sprite> ManyIcon() {
    return engine::Assets::GetOrCreate<engine::Sprite>("poppers/ManyIcon", [] {
        engine::Painter p(96, 96);
        p.UseUnits();
        auto ring = [&](Vector2 c, float r) {
            p.Circle(c, r, engine::Paint::Solid({1, 1, 1, 0.25f}));
            p.Ring(c, r, 0.05f, engine::Paint::Solid(Color::white));
            // The highlight's offset and size scale with the radius, so bubbles of different sizes
            // look alike.
            p.Circle(c + Vector2(-0.35f, 0.35f) * r, r * 0.22f, engine::Paint::Solid(Color::white));
        };
        ring({0.32f, 0.34f}, 0.2f);
        ring({0.68f, 0.42f}, 0.16f);
        ring({0.5f, 0.72f}, 0.14f);
        return p.ToSprite();
    });
}

// Two chevrons, for the speed slider.
std::shared_ptr<engine::Sprite> FastIcon() {
    return engine::Assets::GetOrCreate<engine::Sprite>("poppers/FastIcon", [] {
        engine::Painter p(96, 96);
        p.UseUnits();
        // Each chevron is two strokes that meet at its tip, 0.2 to the right of x. They are white
        // so that the image's colour can tint them.
        for (float x : {0.3f, 0.58f}) {
            p.Line({x, 0.75f}, {x + 0.2f, 0.5f}, 0.09f, engine::Paint::Solid(Color::white));
            p.Line({x + 0.2f, 0.5f}, {x, 0.25f}, 0.09f, engine::Paint::Solid(Color::white));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> KnobSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("poppers/SliderKnob", [] {
        engine::Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.46f}, 0.38f, engine::Paint::Solid({0, 0, 0, 0.3f}), 0.08f);
        p.Circle({0.5f, 0.52f}, 0.36f,
                 engine::Paint::Radial({0.4f, 0.64f}, 0.45f, Color::white, Color(0.84f, 0.86f, 0.92f)));
        p.Ring({0.5f, 0.52f}, 0.36f, 0.03f, engine::Paint::Solid({0.6f, 0.62f, 0.7f, 0.8f}));
        return p.ToSprite();
    });
}

}  // namespace

// Builds the canvas and spawn points but connects no manager; the caller has to pass on the
// returned items rect and spots.
Field MakeField(GameObject* root, engine::Camera* camera, float spawnY, int spawnPoints, float spread) {
    Field f;
    auto* go = GameObject::Create("FieldCanvas", root->transform());
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.f;
    // A negative order draws the field behind canvases of order 0 that share its camera and
    // sorting layer, so the controls can lie over it.
    canvas->sortingOrder = -10;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<engine::GraphicRaycaster>();
    f.items = ui::MakeRect(go, "Items", ui::Fill());
    for (int i = 0; i < spawnPoints; ++i) {
        // Spreads the points evenly around the centre: five points over 800 stand at -400, -200,
        // 0, 200 and 400. A single point goes to the middle, which also avoids a division by zero.
        // Multiplying by the float spread first keeps the division from being done in whole
        // numbers.
        float x = spawnPoints > 1 ? -spread * 0.5f + spread * i / (spawnPoints - 1) : 0.f;
        auto* spot = ui::MakeRect(f.items, "SpawnPoint" + std::to_string(i), ui::Centre({10, 10}, {x, spawnY}));
        f.spawnPoints.emplace_back(spot->gameObject());
    }
    return f;
}

engine::Toggle* MakeVibrateToggle(engine::Transform* parent, const ui::Place& place) {
    auto rounded = engine::Shapes::RoundedRect(32, 32, 15);
    auto* rt = ui::MakeRect(parent, "VibrateToggle", place);
    auto* bg = rt->gameObject()->AddComponent<engine::Image>();
    bg->sprite = engine::Shapes::Circle(128);
    bg->color = Color(0.1f, 0.12f, 0.2f, 0.55f);
    ui::MakeImage(rt->gameObject(), "Phone", ui::Centre({56, 92}), engine::Shapes::RoundedRect(64, 96, 14),
                  Color::white, false);
    for (int side = -1; side <= 1; side += 2)
        ui::MakeImage(rt->gameObject(), side < 0 ? "WaveL" : "WaveR", ui::Centre({10, 50}, {side * 46.f, 0}), rounded,
                      Color::white, false);
    auto* slash = ui::MakeImage(rt->gameObject(), "Off", ui::Centre({130, 16}), rounded, Color(1.f, 0.3f, 0.3f), false);
    slash->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 45));
    auto* toggle = rt->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = slash;
    toggle->targetGraphic = bg;
    // Vibration starts switched off, and setting it this way calls no listener.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

engine::Slider* MakeSlider(engine::Transform* parent, const std::string& name, const ui::Place& place, float min,
                           float max, float value, Color accent) {
    auto bar = engine::Shapes::RoundedRect(64, 64, 30);
    auto* root = ui::MakeRect(parent, name, place);
    float h = place.size.y;
    // The bar takes 0.32 of the height, centred: about 35 units on a slider 110 high. The fill
    // area below repeats these offsets so that the fill covers the bar exactly, and both must
    // change together.
    ui::MakeImage(root, "Background", ui::Span({0, 0.5f}, {1, 0.5f}, {0, -h * 0.16f}, {0, h * 0.16f}), bar,
                  Color(0.1f, 0.12f, 0.2f, 0.35f));
    auto* fillArea = ui::MakeRect(root, "Fill Area", ui::Span({0, 0.5f}, {1, 0.5f}, {0, -h * 0.16f}, {0, h * 0.16f}));
    auto* fill = ui::MakeImage(fillArea, "Fill", ui::Fill(), bar, accent, false);
    // The handle is as wide as the slider is high, so its area is inset by half the height at each
    // end. On a 560 by 110 slider its centre runs from 55 to 505 and its edges stay within 0 to
    // 560.
    auto* slide = ui::MakeRect(root, "Handle Slide Area", ui::Span({0, 0}, {1, 1}, {h * 0.5f, 0}, {-h * 0.5f, 0}));
    auto* handle = ui::MakeImage(slide, "Handle", ui::Span({0, 0}, {0, 1}, {-h * 0.5f, 0}, {h * 0.5f, 0}), KnobSprite(),
                                 Color::white, false);
    auto* hit = root->gameObject()->AddComponent<engine::Image>();
    hit->color = Color(1, 1, 1, 0);  // the whole rect takes the finger
    auto* slider = root->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->targetGraphic = handle;
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    // Comes after both limits, so the value is set against the final range, and without a
    // notification while the slider is still being built.
    slider->SetValueWithoutNotify(value);
    return slider;
}

Controls MakeControls(engine::Transform* screen, BalloonManager* manager, const ControlsStyle& style) {
    Controls c;
    auto* bar = ui::MakeImage(screen, "ControlBar", ui::At({0.5f, 0}, {0, 250}, {1020, 300}),
                              engine::Shapes::RoundedRect(128, 128, 56), style.panel);
    kit::KeepAboveBanner(bar->rectTransform());
    c.frequency = kit::MakeRadialSlider(bar->transform(), "FrequencySlider", ui::Centre({250, 250}, {-350, 0}),
                                        {.min = 0,
                                         .max = 200,
                                         .value = style.frequency,
                                         .tint = style.accent,
                                         .track = Color(0.1f, 0.12f, 0.2f, 0.3f)});
    ui::MakeImage(c.frequency->transform(), "ManyIcon", ui::Centre({64, 64}, {0, 38}), ManyIcon(),
                  Color(0.15f, 0.17f, 0.28f, 0.8f), false);
    // The starting text uses the same PercentFor and rounding as BalloonManager::Update, so the
    // label does not jump on the first frame.
    c.valText =
        ui::MakeLabel(c.frequency->transform(), "ValText", ui::Centre({170, 64}, {0, -26}),
                      std::to_string(engine::Mathf::RoundToInt(BalloonManager::PercentFor(style.frequency))) + " %", 40,
                      {.color = Color(0.15f, 0.17f, 0.28f), .fontStyle = engine::FontStyle::Bold});
    ui::MakeImage(bar->transform(), "FastIcon", ui::Centre({90, 90}, {-150, 0}), FastIcon(),
                  Color(0.15f, 0.17f, 0.28f, 0.8f), false);
    c.speed = MakeSlider(bar->transform(), "SpeedSlider", ui::Centre({560, 110}, {200, 0}), style.speedMin,
                         style.speedMax, style.speed, style.accent);
    // Hangs from the screen rather than the bar, so it keeps to the top right corner wherever the
    // bar is moved.
    c.vibrate = MakeVibrateToggle(screen, ui::At({1, 1}, {-110, -330}, {150, 150}));
    // Without a manager the controls are still built and returned, but nothing reads them. Connect
    // them before items start, because BalloonPop::Start takes 0 as its base speed when the
    // manager has no speed slider.
    if (manager) {
        manager->FrequencySlider = c.frequency;
        manager->ValText = c.valText;
        manager->SpeedSlider = c.speed;
        manager->_vibrate = c.vibrate;
    }
    return c;
}

}  // namespace games::poppers
