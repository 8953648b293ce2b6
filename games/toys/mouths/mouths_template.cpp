#include "engine/audio/synth.h"
#include "games/common/kit.h"
#include "games/toys/mouths/mouths.h"

namespace games::mouths {

namespace {

using engine::Color;
using engine::Shapes;
using engine::Vector2;
namespace ui = engine::ui;

struct AnimalLook {
    const char* name;
    Color skin;
    Color gum;
    int teethPerJaw;
};

constexpr AnimalLook kAnimals[] = {
    {"Lion", Color(0.96f, 0.62f, 0.22f), Color(0.78f, 0.22f, 0.28f), 4},
    {"Frog", Color(0.45f, 0.8f, 0.35f), Color(0.85f, 0.3f, 0.4f), 5},
    {"Shark", Color(0.45f, 0.6f, 0.75f), Color(0.7f, 0.2f, 0.3f), 6},
    {"Croc", Color(0.4f, 0.58f, 0.25f), Color(0.82f, 0.28f, 0.3f), 6},
};

engine::GameObject* BuildAnimal(engine::Transform* parent, const AnimalLook& look) {
    auto* face =
        ui::MakeImage(parent, look.name, ui::At({0.5f, 0.57f}, {0, 0}, {900, 900}), Shapes::Circle(256), look.skin);
    face->raycastTarget = false;
    auto* t = face->transform();
    for (float x : {-190.f, 190.f}) {
        ui::MakeImage(t, "Eye", ui::At({0.5f, 0.5f}, {x, 230}, {150, 150}), Shapes::Circle(128), Color::white)
            ->raycastTarget = false;
        ui::MakeImage(t, "Pupil", ui::At({0.5f, 0.5f}, {x + 12, 220}, {70, 70}), Shapes::Circle(96),
                      Color(0.1f, 0.1f, 0.12f))
            ->raycastTarget = false;
    }
    // Seen while the mouth is shut: a closed smile line.
    ui::MakeImage(t, "MouthClosed", ui::At({0.5f, 0.5f}, {0, -150}, {560, 36}),
                  engine::Shapes::RoundedRect(128, 128, 28), look.gum * 0.6f)
        ->raycastTarget = false;
    auto* open = ui::MakeImage(t, "MouthOpen", ui::At({0.5f, 0.5f}, {0, -150}, {640, 430}),
                               Shapes::RoundedRect(256, 180, 90), Color(0.22f, 0.04f, 0.08f));
    open->raycastTarget = false;
    ui::MakeImage(open->transform(), "Tongue", ui::At({0.5f, 0.5f}, {0, -40}, {300, 160}), Shapes::Circle(128),
                  look.gum)
        ->raycastTarget = false;

    auto* teeth = face->gameObject()->AddComponent<ToothManager>();
    engine::Ref<ToothManager> tm = teeth;
    teeth->animalMouthOpen = open->gameObject();
    const int perJaw = look.teethPerJaw;
    const float width = 560.f / perJaw;
    int index = 0;
    for (int jaw = 0; jaw < 2; ++jaw) {
        for (int k = 0; k < perJaw; ++k, ++index) {
            float x = -280.f + width * (k + 0.5f);
            float y = jaw == 0 ? 140.f : -140.f;
            auto* tooth = ui::MakeImage(open->transform(), "Tooth" + std::to_string(index),
                                        ui::At({0.5f, 0.5f}, {x, y}, {width - 14, 130}),
                                        Shapes::RoundedRect(96, 128, 30), Color(0.98f, 0.97f, 0.9f));
            auto* button = tooth->gameObject()->AddComponent<engine::Button>();
            const int i = index;
            button->onClick.AddPersistentListener([tm, i] {
                if (auto* m = tm.get()) m->PressTooth(i);
            });
            auto* pressed = ui::MakeImage(open->transform(), "Pressed" + std::to_string(index),
                                          ui::At({0.5f, 0.5f}, {x, jaw == 0 ? y + 45 : y - 45}, {width - 22, 40}),
                                          Shapes::RoundedRect(96, 48, 18), Color(0.8f, 0.78f, 0.7f));
            pressed->raycastTarget = false;
            teeth->animalTeeth.push_back(tooth->gameObject());
            teeth->pressedAnimalTeeth.push_back(pressed->gameObject());
        }
    }
    return face->gameObject();
}

engine::GameObject* BuildBitingMouths(engine::TemplateBuilder& b) {
    auto* root = b.Object("BitingMouths");
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* ct = canvas.rect;
    auto* bg =
        ui::MakeImage(ct, "Background", ui::At({0.5f, 0.5f}, {0, 0}, {0, 0}),
                      Shapes::Gradient(8, 256, Color(0.99f, 0.85f, 0.7f), Color(0.7f, 0.85f, 1.f)), Color::white);
    bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
    bg->raycastTarget = false;

    auto* gm = root->AddComponent<GameManager_tooth>();
    engine::Ref<GameManager_tooth> ref = gm;
    auto* stage = ui::MakeRect(ct, "Animals", ui::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    stage->SetAnchors({0, 0}, {1, 1});
    for (const auto& look : kAnimals) gm->Animals.push_back(BuildAnimal(stage, look));

    auto* bar = ui::MakeImage(ct, "ChoiceBar", ui::At({0.5f, 0}, {0, 200}, {1040, 300}),
                              engine::Shapes::RoundedRect(128, 128, 28), Color(1, 1, 1, 0.5f));
    bar->raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 offset{-390.f + 260.f * i, 0};
        gm->selectedBtns.push_back(
            kit::MakeHighlight(bar->transform(), ui::At({0.5f, 0.5f}, offset, {250, 250}))->gameObject());
        auto* button = kit::MakeItemButton(
            std::string("Animal") + kAnimals[i].name, bar->transform(), ui::At({0.5f, 0.5f}, offset, {220, 220}),
            kAnimals[i].skin, Shapes::Circle(128), 3,
            [ref, i] {
                if (auto* m = ref.get()) m->OnClickGameBtns(i);
            },
            [ref, i] {
                if (auto* m = ref.get()) m->UnlockShape(GameManager_tooth::kLocks.keyPrefix + std::to_string(i));
            });
        // The template shows the first animal free and the others locked.
        if (i == 0) kit::Marker(GameManager_tooth::kLocks, button)->SetActive(false);
        gm->toothbuttons.push_back(button);
    }

    auto* flash = ui::MakeImage(ct, "Click", ui::At({0.5f, 0.5f}, {0, 0}, {0, 0}),
                                engine::Shapes::RoundedRect(128, 128, 28), Color(1, 0.15f, 0.2f, 0.35f));
    flash->rectTransform()->SetAnchors({0, 0}, {1, 1});
    flash->raycastTarget = false;
    flash->gameObject()->SetActive(false);
    gm->click = flash->gameObject();

    auto sound = [&](const char* name, std::shared_ptr<engine::AudioClip> clip) {
        auto* go = engine::GameObject::Create(name, root->transform());
        auto* src = go->AddComponent<engine::AudioSource>();
        src->clip = std::move(clip);
        src->playOnAwake = false;
        return src;
    };
    engine::synth::ClickParams click;
    click.seconds = 0.03f;
    click.frequency = 1800;
    gm->press = sound("Press", engine::synth::Click(click, "ToothPress"));
    engine::synth::ThumpParams thump;
    thump.seconds = 0.3f;
    thump.frequency = 70;
    thump.noise = 0.5f;
    gm->bite = sound("Bite", engine::synth::Thump(thump, "Bite"));
    engine::synth::ToneParams tone;
    tone.frequency = 520;
    tone.seconds = 0.45f;
    tone.volume = 0.5f;
    tone.endFrequency = 220;
    gm->fail = sound("Fail", engine::synth::Tone(tone, "BiteFail"));

    return root;
}

// A lion's open mouth with its teeth, on a warm background.
void DrawIcon(engine::Painter& p) {
    using engine::Paint;
    kit::IconBackground(p, Color(1.f, 0.83f, 0.55f), Color(0.98f, 0.55f, 0.3f));
    p.Circle({0.5f, 0.47f}, 0.4f, Paint::Solid(Color(0.75f, 0.38f, 0.12f)));  // mane
    p.Circle({0.5f, 0.47f}, 0.31f,
             Paint::Radial({0.45f, 0.55f}, 0.35f, Color(1, 0.75f, 0.35f), Color(0.93f, 0.58f, 0.2f)));
    for (float x : {0.38f, 0.62f}) {
        p.Circle({x, 0.6f}, 0.055f, Paint::Solid(Color::white));
        p.Circle({x + 0.01f, 0.595f}, 0.03f, Paint::Solid(Color(0.12f, 0.1f, 0.1f)));
    }
    p.RoundedRect({0.5f, 0.36f}, {0.17f, 0.11f}, 0.08f, Paint::Solid(Color(0.35f, 0.05f, 0.1f)));  // open mouth
    p.Ellipse({0.5f, 0.31f}, {0.08f, 0.04f}, Paint::Solid(Color(0.85f, 0.3f, 0.38f)));             // tongue
    for (int i = 0; i < 4; ++i) {
        float x = 0.375f + 0.083f * i;
        p.Polygon({{x - 0.035f, 0.45f}, {x + 0.035f, 0.45f}, {x, 0.39f}}, Paint::Solid(Color(0.99f, 0.98f, 0.92f)),
                  0.005f);
        p.Polygon({{x - 0.035f, 0.27f}, {x + 0.035f, 0.27f}, {x, 0.32f}}, Paint::Solid(Color(0.99f, 0.98f, 0.92f)),
                  0.005f);
    }
    p.Ellipse({0.5f, 0.5f}, {0.045f, 0.03f}, Paint::Solid(Color(0.4f, 0.22f, 0.15f)));  // nose
}

}  // namespace

PLENIVO_GAME({
    .name = "Biting Mouths",
    .build = BuildBitingMouths,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
    .locks = {.table = GameManager_tooth::kLocks,
              .rewards = {0, 3},
              .liveButtons = []() -> const kit::Buttons* {
                  auto* m = GameManager_tooth::Instance.get();
                  return m ? &m->toothbuttons : nullptr;
              }},
    .onReward =
        [] {
            if (auto* m = GameManager_tooth::Instance.get()) m->UnlockShapes();
        },
});

}  // namespace games::mouths
