/*
 * Builds the money gun's scene in code, paints its bills and icon, and registers the game.
 * BuildMoneyGun creates the camera, backdrop, gun, bill templates, sounds and choice buttons, then
 * wires them to the behaviours that run the toy. One index runs through it all: a bill's place in
 * kBills is also its button's number, its slot in objectToThrow and the value given to
 * ObjectSelectToThrow. BillSprite supplies the same picture to a bill and to its button.
 */
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/physics3d/physics3d.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/toys/moneygun/moneygun.h"

namespace games::moneygun {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Shapes;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// A layer index, as SetLayer takes it. The ray test needs a bit mask instead, 1 << 8 = 256.
constexpr int kGunLayer = 8;

// The name serves as the object name, the button name and part of the sprite's cache key, so it
// must be unique among the bills.
struct BillLook {
    const char* name;
    Color paper;
    Color ink;
    int value;
};

// The order matters: buttons, templates and locks all go by position. A fourth entry would also
// need the button loop's count of 3 raised.
constexpr BillLook kBills[] = {
    {"Bill1", Color(0.62f, 0.85f, 0.55f), Color(0.2f, 0.45f, 0.25f), 1},
    {"Bill10", Color(0.55f, 0.8f, 0.9f), Color(0.15f, 0.35f, 0.55f), 10},
    {"Bill100", Color(0.98f, 0.82f, 0.35f), Color(0.55f, 0.35f, 0.1f), 100},
};

// The digits a bill needs (1 and 0), as strokes from the left at a height h.
void Number(engine::Painter& p, int value, Vector2 at, float h, Color ink) {
    using engine::Paint;
    const std::string digits = std::to_string(value);
    const float w = h * 0.55f, gap = h * 0.18f;
    // Centres the whole number on at.x. For "10" at h = 44, w is 24.2 and gap 7.92, so the width
    // is 2 * 32.12 - 7.92 = 56.32 and x starts 28.16 left of the centre.
    float x = at.x - (digits.size() * (w + gap) - gap) * 0.5f;
    for (char d : digits) {
        // Every digit other than 1 is drawn as an oval, so a value with, say, a 5 in it would read
        // as a zero there.
        if (d == '1') {
            p.Line({x + w * 0.55f, at.y - h * 0.5f}, {x + w * 0.55f, at.y + h * 0.5f}, h * 0.16f, Paint::Solid(ink));
            p.Line({x + w * 0.55f, at.y + h * 0.5f}, {x + w * 0.2f, at.y + h * 0.25f}, h * 0.14f, Paint::Solid(ink));
        } else {
            // An oval outline: the band around the ellipse's edge.
            const Vector2 c{x + w * 0.5f, at.y}, r{w * 0.42f, h * 0.44f};
            const float band = h * 0.08f;
            p.Fill(
                [c, r, band](Vector2 q) {
                    // k is 0 at the centre and 1 on the ellipse, so the result is negative within
                    // the band and positive in the hole. At h = 30 the smaller radius is 6.93 and
                    // the band 2.4: the edge gives -2.4, the centre 4.53.
                    float k = std::hypot((q.x - c.x) / r.x, (q.y - c.y) / r.y);
                    return std::fabs((k - 1.f) * std::min(r.x, r.y)) - band;
                },
                engine::Rect(c.x - r.x - band, c.y - r.y - band, 2 * (r.x + band), 2 * (r.y + band)),
                Paint::Solid(ink));
        }
        x += w + gap;
    }
}

// A banknote: tinted paper with a frame, fine rings, a portrait in an oval and its value.
std::shared_ptr<engine::Sprite> BillSprite(const BillLook& look) {
    using engine::Paint;
    // Cached by name, so the template and the button share one sprite, and a changed look under an
    // existing name would not be repainted while the cache holds it.
    return engine::Assets::GetOrCreate<engine::Sprite>(std::string("moneygun/bill/") + look.name, [&] {
        engine::Painter p(320, 160);
        p.UsePixels();
        const Color light = Color::Lerp(look.paper, Color::white, 0.35f), ink = look.ink;
        p.RoundedRect({160, 80}, {158, 78}, 10, Paint::Linear({0, 160}, light, {0, 0}, look.paper));
        // The ink panel is covered by a paper one 6 pixels smaller on each side, which leaves a
        // 6-pixel frame. The painting order makes the frame.
        p.RoundedRect({160, 80}, {146, 66}, 8, Paint::Solid({ink.r, ink.g, ink.b, 0.85f}));
        p.RoundedRect({160, 80}, {140, 60}, 6, Paint::Linear({0, 140}, light, {0, 20}, look.paper));
        for (int i = 0; i < 5; ++i) p.Ring({160, 80}, 30.f + 9.f * i, 1.5f, Paint::Solid({ink.r, ink.g, ink.b, 0.22f}));
        // Painted over the rings to give the portrait a plain ground; the next ellipse tints it
        // with a little ink.
        p.Ellipse({160, 80}, {32, 42}, Paint::Solid(light));
        p.Ellipse({160, 80}, {32, 42}, Paint::Solid({ink.r, ink.g, ink.b, 0.15f}));
        p.Circle({160, 92}, 13, Paint::Solid(ink));         // the portrait's head
        p.Ellipse({160, 58}, {22, 16}, Paint::Solid(ink));  // and shoulders
        for (float x : {44.f, 276.f}) Number(p, look.value, {x, 112}, 30, ink);
        Number(p, look.value, {250, 54}, 44, ink);
        for (float x : {44.f, 276.f}) p.Circle({x, 50}, 12, Paint::Solid({ink.r, ink.g, ink.b, 0.5f}));
        // At 200 pixels to the unit, 320 by 160 becomes 1.6 by 0.8, the size BuildBill uses for
        // the paper and its collider.
        return p.ToSprite(200.f);
    });
}

engine::GameObject* BuildBill(engine::Transform* holder, const BillLook& look) {
    auto* bill = engine::GameObject::Create(look.name, holder);
    auto* t = bill->transform();
    kit::MakeSprite("Paper", t, {0, 0, 0}, {1.6f, 0.8f}, BillSprite(look), Color::white, 10);
    auto* rb = bill->AddComponent<engine::Rigidbody>();
    rb->drag = 0.4f;
    rb->angularDrag = 0.5f;
    rb->SetMass(0.05f);
    // A bill starts inside the gun's box: the muzzle is 0.6 from the centre and the box reaches
    // 1.6. With collisions on, the physics would push the two apart.
    rb->SetDetectCollisions(false);
    bill->AddComponent<engine::BoxCollider>()->SetSize({1.6f, 0.8f, 0.02f});
    bill->AddComponent<ObjectDestroyer_MoneyGame>();
    return bill;
}

engine::GameObject* BuildMoneyGun(engine::TemplateBuilder& b) {
    auto* root = b.Object("MoneyGun");
    auto* camGo = engine::GameObject::Create("Camera", root->transform());
    // Camera::main() looks for this tag. With no main camera, neither firing nor the removal of
    // bills works, as both return early.
    camGo->SetTag("MainCamera");
    // From above and behind the gun, so bills shot into the room arc away and drop.
    camGo->transform()->SetLocalPosition({0, 4.5f, -10});
    camGo->transform()->SetLocalRotation(Quaternion::Euler(20, 0, 0));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.16f, 0.13f, 0.22f);
    cam->depth = 1;
    cam->farClipPlane = 200;

    auto* scene = root->transform();
    kit::MakeSprite("Wall", scene, {0, 4, 30}, {60, 40},
                    Shapes::Gradient(8, 256, Color(0.25f, 0.15f, 0.35f), Color(0.55f, 0.3f, 0.5f)), Color::white, -20);
    // Six lights, 6 apart from x = -15 to 15, just in front of the wall and one sorting step above
    // it.
    for (int i = 0; i < 6; ++i)
        kit::MakeSprite("Spot", scene, {-15.f + 6.f * i, 12, 29}, {5, 5},
                        Shapes::RadialGradient(128, Color(1, 0.9f, 0.6f, 0.5f), Color(1, 0.9f, 0.6f, 0)), Color::white,
                        -19);

    auto* gm = root->AddComponent<GameManager_MoneyGame>();
    // The button callbacks hold Refs and test them for null, so a press after the manager or gun
    // is gone does nothing.
    engine::Ref<GameManager_MoneyGame> gmRef = gm;

    // A parent that stays still while the gun turns; ThrowOne hangs the flying bills here.
    auto* mount = engine::GameObject::Create("GunMount", scene);
    mount->transform()->SetLocalPosition({0, -1.0f, 0});
    auto* gun = engine::GameObject::Create("Gun", mount->transform());
    gun->SetLayer(kGunLayer);
    // The same angles that Rotate_MoneyGame returns to on each press. If they differed, the gun
    // would jump at the first touch.
    const Quaternion rest = Quaternion::Euler(-90, 180, 90);
    gun->transform()->SetLocalRotation(rest);
    gun->AddComponent<engine::BoxCollider>()->SetSize({3.2f, 3.2f, 3.2f});
    auto* visual = engine::GameObject::Create("Visual", gun->transform());
    // Upright and facing away from the camera while the gun rests.
    visual->transform()->SetLocalRotation(Quaternion::Inverse(rest));
    auto* v = visual->transform();
    kit::MakeSprite("Handle", v, {0, -1.5f, 0.1f}, {0.9f, 1.8f}, Shapes::RoundedRect(64, 128, 26),
                    Color(0.25f, 0.2f, 0.2f), 1);
    kit::MakeSprite("Body", v, {0, 0, 0}, {3.0f, 2.0f}, Shapes::RoundedRect(192, 128, 50), Color(0.95f, 0.75f, 0.2f),
                    2);
    kit::MakeSprite("Stripe", v, {0, -0.55f, -0.01f}, {2.6f, 0.3f}, Shapes::RoundedRect(128, 16, 8),
                    Color(0.2f, 0.55f, 0.3f), 3);
    kit::MakeSprite("Barrel", v, {0, 0.2f, -0.01f}, {1.3f, 1.3f}, Shapes::Circle(128), Color(0.3f, 0.25f, 0.25f), 3);
    kit::MakeSprite("Mouth", v, {0, 0.2f, -0.02f}, {0.9f, 0.9f}, Shapes::Circle(128), Color(0.05f, 0.05f, 0.05f), 4);
    kit::MakeSprite("Slot", v, {0, 1.15f, -0.01f}, {1.8f, 0.3f}, Shapes::RoundedRect(128, 24, 10),
                    Color(0.6f, 0.85f, 0.55f), 3);
    // ThrowOne climbs exactly three parents from here, so adding or removing a level would change
    // where the bills are attached.
    auto* muzzle = engine::GameObject::Create("Muzzle", v);
    muzzle->transform()->SetLocalPosition({0, 0.2f, 0.6f});

    auto* thrower = gun->AddComponent<ThrowObject_MoneyGame>();
    thrower->parentTransform = muzzle->transform();
    thrower->gunLayer = 1 << kGunLayer;
    thrower->throwForce = 800;
    // About 5.5 bills a second, in place of the header's default of one every 5 seconds.
    thrower->throwInterval = 0.18f;
    auto* aim = gun->AddComponent<Rotate_MoneyGame>();
    aim->rotationY = 180;
    aim->rotationX = -90;
    // Degrees for each unit of drag: a move of 100 turns the gun by 8 degrees.
    aim->rotationSpeed = 0.08f;

    auto* holder = engine::GameObject::Create("BillTemplates", root->transform());
    for (const auto& look : kBills) thrower->objectToThrow.push_back(BuildBill(holder->transform(), look));
    // Inactive, so the templates neither fall nor run their own ObjectDestroyer_MoneyGame. The
    // clones go under GunMount and are live.
    holder->SetActive(false);

    auto sound = [&](const char* name, std::shared_ptr<engine::AudioClip> clip, bool loop) {
        auto* go = engine::GameObject::Create(name, root->transform());
        auto* src = kit::AddSound(go, std::move(clip), {.loop = loop});
        return src;
    };
    engine::synth::WhooshParams whoosh;
    // Shorter than the 0.18 second interval, so one shot's sound ends before the next begins.
    whoosh.seconds = 0.16f;
    whoosh.volume = 0.4f;
    thrower->shot = sound("Shot", engine::synth::Whoosh(whoosh, "BillShot"), false);
    engine::synth::ToneParams whir;
    whir.frequency = 110;
    whir.seconds = 0.8f;
    whir.volume = 0.18f;
    whir.vibratoHz = 9;
    whir.vibratoSemitones = 0.5f;
    // Looped because a press can outlast the 0.8 second clip; Rotate_MoneyGame stops it on
    // release.
    aim->sound = sound("Whir", engine::synth::Tone(whir, "GunWhir"), true);

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* ct = canvas.rect;
    auto* bar = ui::MakeImage(ct, "ChoiceBar", ui::At({0.5f, 0}, {0, 250}, {900, 240}),
                              engine::Shapes::RoundedRect(128, 128, 40), Color(1, 1, 1, 0.25f));
    // The strip's bare background must not count as UI under the pointer, or OverUI would refuse
    // presses there.
    bar->raycastTarget = false;
    kit::KeepAboveBanner(bar->rectTransform());
    engine::Ref<ThrowObject_MoneyGame> throwRef = thrower;
    for (int i = 0; i < 3; ++i) {
        auto* button = kit::MakeItemButton(
            kBills[i].name, bar->transform(), ui::At({0.5f, 0.5f}, {-280.f + 280.f * i, 0}, {250, 150}), Color::white,
            BillSprite(kBills[i]), 0,
            [gmRef, throwRef, i] {
                // Both calls are needed: one marks the button as chosen, the other changes the
                // bill that is fired.
                if (auto* m = gmRef.get()) m->disableButton(i);
                if (auto* t = throwRef.get()) t->ObjectSelectToThrow(i);
            },
            [gmRef, i] {
                if (auto* m = gmRef.get()) m->UnlockShape(GameManager_MoneyGame::kLocks.keyPrefix + std::to_string(i));
            });
        // The first two bills are free; the template shows the others locked.
        if (i < GameManager_MoneyGame::kLocks.lockFrom)
            kit::Marker(GameManager_MoneyGame::kLocks, button)->SetActive(false);
        gm->btns.push_back(button);
    }
    // The lock functions work on popModelsButtons and the selection on btns. Assigned after the
    // loop so that both hold all three buttons.
    gm->popModelsButtons = gm->btns;
    return root;
}

// A gold money gun spraying green bills.
void DrawIcon(engine::Painter& p) {
    using engine::Paint;
    kit::IconBackground(p, Color(0.55f, 0.85f, 0.6f), Color(0.2f, 0.55f, 0.35f));
    const Color bill(0.62f, 0.85f, 0.55f), ink(0.2f, 0.45f, 0.25f);
    const engine::Vector2 bills[] = {{0.66f, 0.76f}, {0.8f, 0.62f}, {0.5f, 0.86f}, {0.84f, 0.82f}};
    for (int i = 0; i < 4; ++i) {
        // Tilts the four bills by -25, -7, 11 and 29 degrees. Positions here are fractions of the
        // icon, not pixels as in BillSprite.
        float a = -25.f + 18.f * i;
        p.RoundedRect(bills[i], {0.11f, 0.055f}, 0.01f, Paint::Solid(bill), a);
        p.RoundedRect(bills[i], {0.085f, 0.035f}, 0.01f, Paint::Solid(Color(0.5f, 0.75f, 0.45f)), a);
        p.Circle(bills[i], 0.022f, Paint::Solid(ink));
    }
    const Color gold(1.f, 0.8f, 0.25f), deep(0.85f, 0.55f, 0.1f);
    // The gun comes after the bills so that it lies on top, and the grip before the body so that
    // its upper end is hidden.
    p.RoundedRect({0.36f, 0.22f}, {0.06f, 0.12f}, 0.03f, Paint::Solid(Color(0.3f, 0.22f, 0.2f)), -15);  // grip
    p.RoundedRect({0.42f, 0.42f}, {0.22f, 0.1f}, 0.07f, Paint::Linear({0, 0.52f}, gold, {0, 0.32f}, deep), 20);
    p.RoundedRect({0.6f, 0.52f}, {0.07f, 0.05f}, 0.02f, Paint::Solid(deep), 20);  // muzzle
    p.RoundedRect({0.37f, 0.41f}, {0.15f, 0.025f}, 0.01f, Paint::Solid(Color(0.2f, 0.55f, 0.3f)), 20);
}

}  // namespace

PLENIVO_GAME({
    .name = "Money Gun",
    .build = BuildMoneyGun,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
    // Only the third bill is an ad unlock.
    .locks = {.table = GameManager_MoneyGame::kLocks,
              .rewards = {2, 2},
              .liveButtons = []() -> const kit::Buttons* {
                  // Null when no manager is alive. Otherwise the pointer leads into the manager
                  // itself and is good only as long as it lives.
                  auto* m = GameManager_MoneyGame::Instance.get();
                  return m ? &m->popModelsButtons : nullptr;
              }},
});

}  // namespace games::moneygun
