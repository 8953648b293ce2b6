#include "engine/assets/icons.h"
#include "engine/assets/shapes.h"
#include "engine/audio/synth.h"
#include "games/toys/mouths/mouths.h"
#include "games/toys/shapelock/choice_ui.h"
#include "shell/game_registration.h"

namespace games::mouths {

namespace {

using engine::Color;
using engine::Shapes;
using engine::Vector2;
namespace ui = shapelock::ui;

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
    auto* face = ui::MakeBox(look.name, parent, {0.5f, 0.57f}, {0, 0}, {900, 900}, look.skin, Shapes::Circle(256));
    face->raycastTarget = false;
    auto* t = face->transform();
    for (float x : {-190.f, 190.f}) {
        ui::MakeBox("Eye", t, {0.5f, 0.5f}, {x, 230}, {150, 150}, Color::white, Shapes::Circle(128))->raycastTarget = false;
        ui::MakeBox("Pupil", t, {0.5f, 0.5f}, {x + 12, 220}, {70, 70}, Color(0.1f, 0.1f, 0.12f), Shapes::Circle(96))
            ->raycastTarget = false;
    }
    // Seen while the mouth is shut: a closed smile line.
    ui::MakeBox("MouthClosed", t, {0.5f, 0.5f}, {0, -150}, {560, 36}, look.gum * 0.6f)->raycastTarget = false;
    auto* open = ui::MakeBox("MouthOpen", t, {0.5f, 0.5f}, {0, -150}, {640, 430}, Color(0.22f, 0.04f, 0.08f),
                             Shapes::RoundedRect(256, 180, 90));
    open->raycastTarget = false;
    ui::MakeBox("Tongue", open->transform(), {0.5f, 0.5f}, {0, -40}, {300, 160}, look.gum, Shapes::Circle(128))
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
            auto* tooth = ui::MakeBox("Tooth" + std::to_string(index), open->transform(), {0.5f, 0.5f}, {x, y},
                                      {width - 14, 130}, Color(0.98f, 0.97f, 0.9f), Shapes::RoundedRect(96, 128, 30));
            auto* button = tooth->gameObject()->AddComponent<engine::Button>();
            const int i = index;
            button->onClick.AddPersistentListener([tm, i] {
                if (auto* m = tm.get()) m->PressTooth(i);
            });
            auto* pressed = ui::MakeBox("Pressed" + std::to_string(index), open->transform(), {0.5f, 0.5f},
                                        {x, jaw == 0 ? y + 45 : y - 45}, {width - 22, 40}, Color(0.8f, 0.78f, 0.7f),
                                        Shapes::RoundedRect(96, 48, 18));
            pressed->raycastTarget = false;
            teeth->animalTeeth.push_back(tooth->gameObject());
            teeth->pressedAnimalTeeth.push_back(pressed->gameObject());
        }
    }
    return face->gameObject();
}

engine::GameObject* BuildBitingMouths(engine::TemplateBuilder& b) {
    auto* root = b.Object("BitingMouths");
    ui::MakeEventSystem(root);
    auto* canvas = ui::MakeCanvas(root);
    auto* ct = canvas->transform();
    auto* bg = ui::MakeBox("Background", ct, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::white,
                           Shapes::Gradient(8, 256, Color(0.99f, 0.85f, 0.7f), Color(0.7f, 0.85f, 1.f)));
    bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
    bg->raycastTarget = false;

    auto* gm = root->AddComponent<GameManager_tooth>();
    engine::Ref<GameManager_tooth> ref = gm;
    auto* stage = ui::MakeRect("Animals", ct, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stage->SetAnchors({0, 0}, {1, 1});
    for (const auto& look : kAnimals) gm->Animals.push_back(BuildAnimal(stage, look));

    auto* bar = ui::MakeBox("ChoiceBar", ct, {0.5f, 0}, {0, 200}, {1040, 300}, Color(1, 1, 1, 0.5f));
    bar->raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 offset{-390.f + 260.f * i, 0};
        gm->selectedBtns.push_back(ui::MakeHighlight(bar->transform(), {0.5f, 0.5f}, offset, 250)->gameObject());
        auto* button = ui::MakeItemButton(
            std::string("Animal") + kAnimals[i].name, bar->transform(), {0.5f, 0.5f}, offset, {220, 220},
            kAnimals[i].skin, Shapes::Circle(128), 3, [ref, i] { if (auto* m = ref.get()) m->OnClickGameBtns(i); },
            [ref, i] { if (auto* m = ref.get()) m->UnlockShape(GameManager_tooth::kLocks.keyPrefix + std::to_string(i)); });
        // The template shows the first animal free and the others locked.
        if (i == 0) shapelock::Marker(GameManager_tooth::kLocks, button)->SetActive(false);
        gm->toothbuttons.push_back(button);
    }

    auto* flash = ui::MakeBox("Click", ct, {0.5f, 0.5f}, {0, 0}, {0, 0}, Color(1, 0.15f, 0.2f, 0.35f));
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

    ui::MakeHomeButton(ct);
    return root;
}

}  // namespace
}  // namespace games::mouths

PLENIVO_GAME_REGISTRATION {
    using namespace games::mouths;
    using engine::Color;
    namespace shapelock = games::shapelock;
    engine::Assets::RegisterTemplate("BitingMouths", BuildBitingMouths);
    shell::MiniGameData data;
    data.gameName = "Biting Mouths";
    data.icon = engine::Icons::Tile("Biting Mouths", Color(0.96f, 0.62f, 0.22f));
    data.prefab = "BitingMouths";
    data.folder = "toys";
    data.IamInCategory = shell::MiniGameData::Category::TapTap;
    shell::GameRegistry::Register({data, {}});
    shapelock::RegisterRewardFamily(shapelock::AdTypes("tooth", 0, 3), [] {
        if (auto* m = GameManager_tooth::Instance.get()) m->UnlockShapes();
    });
    shapelock::RegisterLockedGame({"Biting Mouths", GameManager_tooth::kLocks, []() -> const shapelock::Buttons* {
                                       auto* m = GameManager_tooth::Instance.get();
                                       return m ? &m->toothbuttons : nullptr;
                                   }});
}
