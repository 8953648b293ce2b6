#include "engine/audio/synth.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/toys/xray/xray.h"

namespace games::xray {

namespace {

using engine::Color;
using engine::Shapes;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

struct CharacterLook {
    const char* name;
    Color skin;
    Color clothes;
};

constexpr CharacterLook kCharacters[] = {
    {"Boy", Color(0.98f, 0.8f, 0.65f), Color(0.25f, 0.55f, 0.95f)},
    {"Girl", Color(0.92f, 0.72f, 0.58f), Color(0.95f, 0.4f, 0.6f)},
    {"Chef", Color(0.98f, 0.82f, 0.7f), Color(0.95f, 0.95f, 0.95f)},
    {"Robot", Color(0.7f, 0.75f, 0.8f), Color(0.45f, 0.5f, 0.6f)},
    {"Alien", Color(0.55f, 0.9f, 0.5f), Color(0.5f, 0.3f, 0.8f)},
    {"Granny", Color(0.95f, 0.78f, 0.68f), Color(0.6f, 0.4f, 0.55f)},
    {"Knight", Color(0.9f, 0.75f, 0.6f), Color(0.65f, 0.65f, 0.7f)},
    {"Diver", Color(0.85f, 0.65f, 0.5f), Color(0.95f, 0.6f, 0.15f)},
    {"Clown", Color(1.f, 0.9f, 0.85f), Color(0.9f, 0.2f, 0.25f)},
};
constexpr int kCount = static_cast<int>(std::size(kCharacters));

engine::GameObject* BuildCharacter(engine::Transform* parent, const CharacterLook& look) {
    auto* go = engine::GameObject::Create(look.name, parent);
    go->transform()->SetLocalPosition({0, -0.6f, 0});
    auto* t = go->transform();
    auto rounded = Shapes::RoundedRect(128, 128, 40);
    auto disc = Shapes::Circle(128);
    for (float s : {-1.f, 1.f}) {
        kit::MakeSprite("Leg", t, {s * 0.7f, -1.6f, 0}, {0.9f, 3.4f}, rounded, look.clothes * 0.8f, 1);
        kit::MakeSprite("Arm", t, {s * 1.95f, 2.0f, 0}, {0.75f, 3.2f}, rounded, look.skin, 1);
    }
    kit::MakeSprite("Torso", t, {0, 1.9f, 0}, {3.0f, 3.8f}, rounded, look.clothes, 2);
    kit::MakeSprite("Head", t, {0, 4.8f, 0}, {2.3f, 2.3f}, disc, look.skin, 3);
    for (float s : {-1.f, 1.f})
        kit::MakeSprite("Eye", t, {s * 0.42f, 4.95f, 0}, {0.32f, 0.32f}, disc, Color(0.15f, 0.12f, 0.1f), 4);
    kit::MakeSprite("Smile", t, {0, 4.3f, 0}, {0.8f, 0.16f}, rounded, Color(0.6f, 0.2f, 0.2f), 4);

    auto* body = go->AddComponent<XrayBody>();
    const Color bone(0.93f, 0.97f, 1.f);
    auto addBone = [&](const char* name, Vector3 p, Vector2 size, std::shared_ptr<engine::Sprite> sprite) {
        auto* sr = kit::MakeSprite(name, t, p, size, std::move(sprite), bone, 30);
        sr->gameObject()->SetActive(false);
        body->bones.push_back(sr->gameObject());
        return sr;
    };
    auto* skull = addBone("Skull", {0, 4.85f, 0}, {1.7f, 1.8f}, disc);
    for (float s : {-1.f, 1.f})
        kit::MakeSprite("Socket", skull->transform(), {s * 0.22f, 0.06f, 0}, {0.3f, 0.3f}, disc,
                        Color(0.05f, 0.2f, 0.15f), 31);
    addBone("Jaw", {0, 4.1f, 0}, {1.0f, 0.35f}, rounded);
    addBone("Spine", {0, 1.9f, 0}, {0.28f, 3.6f}, rounded);
    for (int i = 0; i < 4; ++i)
        addBone(("Rib" + std::to_string(i)).c_str(), {0, 3.1f - 0.5f * i, 0}, {2.0f - 0.15f * i, 0.2f}, rounded);
    addBone("Pelvis", {0, 0.05f, 0}, {1.7f, 0.55f}, rounded);
    for (float s : {-1.f, 1.f}) {
        addBone("ArmBone", {s * 1.95f, 2.0f, 0}, {0.22f, 2.9f}, rounded);
        addBone("LegBone", {s * 0.7f, -1.7f, 0}, {0.26f, 3.0f}, rounded);
        addBone("Hand", {s * 1.95f, 0.45f, 0}, {0.45f, 0.45f}, disc);
    }
    return go;
}

engine::GameObject* BuildDevice(engine::Transform* parent, UIScreenManager* screens) {
    auto* device = engine::GameObject::Create("Device", parent);
    device->transform()->SetLocalPosition({0, 1, 0});
    auto* t = device->transform();
    kit::MakeSprite("Handle", t, {0, -1.9f, 0}, {0.9f, 1.6f}, Shapes::RoundedRect(64, 128, 26),
                    Color(0.2f, 0.22f, 0.28f), 19);
    kit::MakeSprite("Frame", t, {0, 0, 0}, {3.7f, 2.7f}, Shapes::RoundedRect(160, 128, 30), Color(0.22f, 0.25f, 0.32f),
                    20);
    kit::MakeSprite("Window", t, {0, 0, 0}, {3.1f, 2.1f}, Shapes::RoundedRect(160, 112, 16),
                    Color(0.05f, 0.25f, 0.22f, 0.96f), 21);
    auto* line =
        kit::MakeSprite("ScanLine", t, {0, 0, 0}, {3.0f, 0.08f}, Shapes::Square(4), Color(0.4f, 1, 0.6f, 0.9f), 40);
    kit::MakeSprite("Led", t, {1.45f, 1.1f, 0}, {0.2f, 0.2f}, Shapes::Circle(32), Color(1, 0.3f, 0.3f), 41);
    auto* col = device->AddComponent<engine::BoxCollider2D>();
    col->SetSize({3.7f, 4.2f});
    col->SetOffset({0, -0.7f});
    auto* drag = device->AddComponent<DeviceController>();
    drag->objectBounds = engine::Bounds({0, 2.5f, 0}, {6.4f, 15.f, 0});
    drag->isMovingRestricted = true;
    device->AddComponent<XrayWindow>()->halfSize = {1.55f, 1.05f};
    auto* anim = device->AddComponent<ScannerAnimation>();
    anim->line = line->transform();
    anim->height = 1.9f;
    screens->device = device;
    screens->anim = anim;
    return device;
}

engine::GameObject* BuildXrayScanner(engine::TemplateBuilder& b) {
    auto* root = b.Object("XrayScanner");
    kit::MakeCamera(root, 9.6f, Color(0.12f, 0.16f, 0.24f));
    kit::MakeSprite("Backdrop", root->transform(), {0, 1.5f, 5}, {9, 15},
                    Shapes::Gradient(8, 256, Color(0.15f, 0.2f, 0.3f), Color(0.3f, 0.45f, 0.6f)), Color::white, -10);
    kit::MakeSprite("Floor", root->transform(), {0, -6.2f, 5}, {12, 1.2f}, Shapes::Square(4), Color(0.1f, 0.12f, 0.18f),
                    -9);

    auto* gm = root->AddComponent<GameManager_Xray>();
    auto* screens = root->AddComponent<UIScreenManager>();
    engine::Ref<GameManager_Xray> gmRef = gm;
    engine::Ref<UIScreenManager> uiRef = screens;
    auto* people = engine::GameObject::Create("Characters", root->transform());
    for (const auto& look : kCharacters) gm->Characters.push_back(BuildCharacter(people->transform(), look));
    BuildDevice(root->transform(), screens);

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* ct = canvas.rect;
    for (int i = 0; i < kCount; ++i) {
        auto* start = ui::MakeImage(ct, "StartScreen" + std::to_string(i), ui::At({0.5f, 0}, {0, 420}, {520, 150}),
                                    engine::Shapes::RoundedRect(128, 128, 28), Color(0.2f, 0.8f, 0.5f));
        start->gameObject()->AddComponent<engine::Button>()->onClick.AddPersistentListener([uiRef, i] {
            if (auto* m = uiRef.get()) m->StartScanning(i);
        });
        ui::MakeLabel(start->transform(), "Text", ui::Fill(), "SCAN", 72, {.color = Color::white});
        screens->startScreen.push_back(start->gameObject());
        auto* again = ui::MakeImage(ct, "ContinueScreen" + std::to_string(i), ui::At({0.5f, 0}, {0, 420}, {620, 150}),
                                    engine::Shapes::RoundedRect(128, 128, 28), Color(0.3f, 0.55f, 0.95f));
        again->gameObject()->AddComponent<engine::Button>()->onClick.AddPersistentListener([uiRef, i] {
            if (auto* m = uiRef.get()) m->ContinueScan(i);
        });
        ui::MakeLabel(again->transform(), "Text", ui::Fill(), "SCAN AGAIN", 64, {.color = Color::white});
        screens->continueScreen.push_back(again->gameObject());
    }
    auto* bar = ui::MakeImage(ct, "ChoiceBar", ui::At({0.5f, 0}, {0, 150}, {1060, 160}),
                              engine::Shapes::RoundedRect(128, 128, 28), Color(1, 1, 1, 0.25f));
    bar->raycastTarget = false;
    for (int i = 0; i < kCount; ++i) {
        Vector2 offset{-464.f + 116.f * i, 0};
        gm->selectedBtns.push_back(
            kit::MakeHighlight(bar->transform(), ui::At({0.5f, 0.5f}, offset, {114, 114}))->gameObject());
        auto* button = kit::MakeItemButton(
            std::string("Character") + kCharacters[i].name, bar->transform(), ui::At({0.5f, 0.5f}, offset, {100, 100}),
            kCharacters[i].clothes, Shapes::Circle(96), 3,
            [gmRef, i] {
                if (auto* m = gmRef.get()) m->OnClickGameBtns(i);
            },
            [uiRef, i] {
                if (auto* m = uiRef.get()) m->UnlockShape(UIScreenManager::kLocks.keyPrefix + std::to_string(i));
            });
        // The template shows the first character free and the others locked.
        if (i == 0) kit::Marker(UIScreenManager::kLocks, button)->SetActive(false);
        screens->xraybuttons.push_back(button);
    }

    auto sound = [&](const char* name, std::shared_ptr<engine::AudioClip> clip, bool loop) {
        auto* go = engine::GameObject::Create(name, root->transform());
        auto* src = go->AddComponent<engine::AudioSource>();
        src->clip = std::move(clip);
        src->playOnAwake = false;
        src->loop = loop;
        return src;
    };
    engine::synth::ToneParams hum;
    hum.frequency = 180;
    hum.seconds = 1.0f;
    hum.volume = 0.25f;
    hum.vibratoHz = 6;
    hum.vibratoSemitones = 0.3f;
    gm->scan = sound("Scan", engine::synth::Tone(hum, "ScanHum"), true);
    gm->finish = sound("Finish",
                       engine::synth::Melody(engine::synth::Instrument::Bell,
                                             {{72, 0, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}}, 0.6f, "ScanDone"),
                       false);

    return root;
}

// A scanner window showing a ribcage through a shirt.
void DrawIcon(engine::Painter& p) {
    using engine::Paint;
    kit::IconBackground(p, Color(0.35f, 0.7f, 0.95f), Color(0.2f, 0.35f, 0.7f));
    p.RoundedRect({0.5f, 0.42f}, {0.26f, 0.34f}, 0.1f, Paint::Solid(Color(0.95f, 0.45f, 0.4f)));  // shirt
    p.Circle({0.5f, 0.82f}, 0.11f, Paint::Solid(Color(1.f, 0.8f, 0.65f)));                        // head
    p.RoundedRect({0.5f, 0.5f}, {0.22f, 0.2f}, 0.04f, Paint::Solid(Color(0.05f, 0.12f, 0.18f)));  // scanner window
    p.Line({0.5f, 0.34f}, {0.5f, 0.66f}, 0.03f, Paint::Solid(Color(0.8f, 0.95f, 1.f)));           // spine
    for (int i = 0; i < 4; ++i) {
        float y = 0.61f - 0.07f * i;
        p.Arc({0.5f, y - 0.02f}, 0.13f - 0.01f * i, 0.02f, 25, 155, Paint::Solid(Color(0.8f, 0.95f, 1.f)));
    }
    p.RoundedRect({0.5f, 0.5f}, {0.22f, 0.2f}, 0.04f, Paint::Solid({0.3f, 1.f, 0.8f, 0.12f}));
    for (float y : {0.29f, 0.71f})
        p.RoundedRect({0.5f, y}, {0.25f, 0.025f}, 0.012f, Paint::Solid(Color(0.25f, 0.28f, 0.33f)));
}

}  // namespace

PLENIVO_GAME({
    .name = "X-Ray Scanner",
    .build = BuildXrayScanner,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Casual,
    .locks = {.table = UIScreenManager::kLocks,
              .rewards = {0, 8},
              .liveButtons = []() -> const kit::Buttons* {
                  auto* m = UIScreenManager::Instance.get();
                  return m ? &m->xraybuttons : nullptr;
              }},
    .onReward =
        [] {
            if (auto* m = UIScreenManager::Instance.get()) m->UnlockShapes();
        },
});

}  // namespace games::xray
