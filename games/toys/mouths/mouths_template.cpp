/*
 * Builds the biting-mouths scene in code and registers it as a game. A table of animals drives the
 * work: BuildBitingMouths calls BuildAnimal for each row, which lays out a face, an open mouth and
 * its teeth and fills that animal's ToothManager, then adds a choice button under the same index.
 * FaceSprite and ToothSprite paint a picture once and look it up by key on later calls. Objects
 * created later draw over earlier ones, so the order of creation is part of the look. Button
 * callbacks reach the managers through Refs and do nothing when those are empty.
 */
#include "engine/audio/synth.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/toys/mouths/mouths.h"

namespace games::mouths {

namespace {

using engine::Color;
using engine::Shapes;
using engine::Vector2;
namespace ui = engine::ui;

// The number behind each value goes into ToothSprite's key, so two shapes with the same number
// would share one picture.
enum class Teeth { Round, Fangs, Pointed };

struct AnimalLook {
    // Besides naming the object, this picks the branch in FaceSprite and is part of the sprite's
    // key. A name that FaceSprite does not test for gets the crocodile's face, and two rows with
    // one name would share a face.
    const char* name;
    Color skin;
    Color gum;
    // Counts one jaw only; the lion's 4 make 8 teeth in all.
    int teethPerJaw;
    Vector2 eyeAt;  // the right eye; the left mirrors it
    float eyeSize;
    Teeth teeth;
};

// A row's position is the animal's index everywhere: in Animals, selectedBtns and toothbuttons,
// and in the unlock key. Row 2, the shark, is unlocked by "tooth2", so reordering the rows would
// hand an unlock already earned to another animal.
constexpr AnimalLook kAnimals[] = {
    {"Lion", Color(0.96f, 0.62f, 0.22f), Color(0.78f, 0.22f, 0.28f), 4, {170, 210}, 130, Teeth::Fangs},
    {"Frog", Color(0.45f, 0.8f, 0.35f), Color(0.85f, 0.3f, 0.4f), 5, {250, 330}, 170, Teeth::Round},
    {"Shark", Color(0.45f, 0.6f, 0.75f), Color(0.7f, 0.2f, 0.3f), 6, {290, 170}, 100, Teeth::Pointed},
    {"Croc", Color(0.4f, 0.58f, 0.25f), Color(0.82f, 0.28f, 0.3f), 6, {200, 360}, 120, Teeth::Pointed},
};

// Each animal's face, drawn once: what tells the lion from the frog, the shark and the crocodile.
std::shared_ptr<engine::Sprite> FaceSprite(const AnimalLook& look) {
    using engine::Paint;
    return engine::Assets::GetOrCreate<engine::Sprite>(std::string("mouths/face/") + look.name, [&] {
        engine::Painter p(512, 512);
        p.UseUnits();
        const Color s = look.skin, dark = look.skin * 0.75f, light = Color::Lerp(look.skin, Color::white, 0.35f);
        const std::string name = look.name;
        if (name == "Lion") {
            const Color mane(0.62f, 0.3f, 0.1f);
            // Sixteen tufts, 22.5 degrees apart, in two alternating shades. Each reaches 0.37 +
            // 0.13 = 0.5 from the centre, just to the edge of the picture, and the head of radius
            // 0.38 painted afterwards leaves the outer 0.12 showing.
            for (int i = 0; i < 16; ++i) {
                float a = 2 * engine::Mathf::PI * i / 16;
                p.Circle({0.5f + std::cos(a) * 0.37f, 0.5f + std::sin(a) * 0.37f}, 0.13f,
                         Paint::Solid(i % 2 ? mane : mane * 1.15f));
            }
            // The ears come before the head, which then covers their lower inner part.
            for (float x : {0.27f, 0.73f}) {
                p.Circle({x, 0.8f}, 0.08f, Paint::Solid(s));
                p.Circle({x, 0.8f}, 0.045f, Paint::Solid(dark));
            }
            p.Circle({0.5f, 0.5f}, 0.38f, Paint::Radial({0.44f, 0.6f}, 0.45f, light, s));
            p.Ellipse({0.5f, 0.38f}, {0.26f, 0.16f}, Paint::Solid(Color(1.f, 0.92f, 0.75f)));  // muzzle
            p.Polygon({{0.45f, 0.6f}, {0.55f, 0.6f}, {0.5f, 0.54f}}, Paint::Solid(Color(0.35f, 0.18f, 0.12f)), 0.015f);
            // Whisker dots spread away from the nose on both sides because x - 0.5 changes sign:
            // from 0.62 they go to 0.644 and 0.668, from 0.38 to 0.356 and 0.332, each 0.02 lower
            // than the last.
            for (float x : {0.38f, 0.62f})
                for (int k = 0; k < 3; ++k)
                    p.Circle({x + (x - 0.5f) * 0.2f * k, 0.47f - 0.02f * k}, 0.008f, Paint::Solid(dark));
        } else if (name == "Frog") {
            for (float x : {0.27f, 0.73f})
                p.Circle({x, 0.72f}, 0.16f, Paint::Radial({x - 0.03f, 0.77f}, 0.2f, light, s));
            p.Ellipse({0.5f, 0.47f}, {0.47f, 0.32f}, Paint::Radial({0.42f, 0.6f}, 0.55f, light, s));
            for (const engine::Vector2 c : {engine::Vector2{0.2f, 0.42f}, {0.8f, 0.45f}, {0.33f, 0.62f}, {0.68f, 0.6f}})
                p.Circle(c, 0.03f, Paint::Solid(dark));
            for (float x : {0.15f, 0.85f}) p.Circle({x, 0.36f}, 0.05f, Paint::Solid({1.f, 0.5f, 0.55f, 0.5f}), 0.02f);
            for (float x : {0.46f, 0.54f}) p.Circle({x, 0.6f}, 0.012f, Paint::Solid(dark * 0.8f));
        } else if (name == "Shark") {
            p.Polygon({{0.5f, 0.97f}, {0.92f, 0.42f}, {0.82f, 0.08f}, {0.18f, 0.08f}, {0.08f, 0.42f}},
                      Paint::Linear({0, 0.9f}, light, {0, 0.3f}, s), 0.06f);
            p.Polygon({{0.2f, 0.12f}, {0.8f, 0.12f}, {0.86f, 0.4f}, {0.5f, 0.5f}, {0.14f, 0.4f}},
                      Paint::Solid(Color(0.92f, 0.94f, 0.96f)), 0.04f);
            for (float side : {-1.f, 1.f})
                for (int k = 0; k < 3; ++k) {
                    // Each gill line sits 0.025 further out and 0.035 lower than the one before;
                    // side mirrors the three lines onto the other cheek.
                    float x = 0.5f + side * (0.36f + 0.025f * k);
                    p.Line({x, 0.5f - 0.035f * k}, {x + side * 0.02f, 0.38f - 0.035f * k}, 0.012f, Paint::Solid(dark));
                }
        } else {  // crocodile: a long snout seen head-on, eyes on bumps, knobbly scales
            for (float x : {0.3f, 0.7f}) p.Circle({x, 0.76f}, 0.13f, Paint::Radial({x, 0.8f}, 0.16f, light, s));
            p.RoundedRect({0.5f, 0.47f}, {0.42f, 0.34f}, 0.2f, Paint::Linear({0, 0.8f}, light, {0, 0.1f}, s));
            // Nine scales run from x = 0.16 to 0.84 in a shallow arch: the middle one, i = 4, sits
            // at 0.74 and the two end ones at 0.70.
            for (int i = 0; i < 9; ++i) {
                float x = 0.16f + 0.085f * i;
                p.Circle({x, 0.74f - 0.04f * std::fabs(i - 4.f) * 0.25f}, 0.025f, Paint::Solid(dark));
            }
            for (float x : {0.44f, 0.56f}) p.Ellipse({x, 0.68f}, {0.025f, 0.015f}, Paint::Solid(dark * 0.6f));
        }
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> ToothSprite(Teeth kind, bool upper) {
    using engine::Paint;
    return engine::Assets::GetOrCreate<engine::Sprite>(
        "mouths/tooth/" + std::to_string(static_cast<int>(kind)) + (upper ? "u" : "l"), [&] {
            engine::Painter p(96, 128);
            p.UsePixels();
            const Color enamel(0.99f, 0.98f, 0.92f), shade(0.86f, 0.84f, 0.76f);
            // The shapes below are written for an upper tooth, with its tip at a low y. For a
            // lower tooth the height is mirrored, so a tip at 4 lands at 124 and the shading turns
            // over with it.
            auto y = [upper](float v) { return upper ? v : 128.f - v; };
            if (kind == Teeth::Round) {
                p.RoundedRect({48, 64}, {40, 56}, 30, Paint::Linear({0, y(120)}, enamel, {0, y(8)}, shade));
            } else {
                // A pointed tooth runs nearly to the edge of the picture, while a fang stops at 30
                // and has its tip moved 10 pixels to the right, from 48 to 58, for a slight hook.
                float tip = kind == Teeth::Pointed ? 4.f : 30.f;
                p.Polygon({{8, y(124)}, {88, y(124)}, {48 + (kind == Teeth::Fangs ? 10.f : 0.f), y(tip)}},
                          Paint::Linear({0, y(124)}, enamel, {0, y(tip)}, shade), kind == Teeth::Pointed ? 3.f : 10.f);
            }
            return p.ToSprite(100.f);
        });
}

// Makes one animal and returns its face object, which carries the ToothManager and is what goes
// into Animals. Pictures that are not teeth have raycastTarget off, so that they do not take taps
// meant for the teeth.
engine::GameObject* BuildAnimal(engine::Transform* parent, const AnimalLook& look) {
    auto* face =
        ui::MakeImage(parent, look.name, ui::At({0.5f, 0.57f}, {0, 0}, {900, 900}), FaceSprite(look), Color::white);
    face->raycastTarget = false;
    auto* t = face->transform();
    for (float side : {-1.f, 1.f}) {
        // The offset is mirrored by side, and the pupil is moved against side so that both look
        // inward and down. With the lion's eye size of 130 that is 7.8 towards the nose and 10.4
        // down.
        const Vector2 at{side * look.eyeAt.x, look.eyeAt.y};
        ui::MakeImage(t, "Eye", ui::At({0.5f, 0.5f}, at, {look.eyeSize, look.eyeSize}), Shapes::Circle(128),
                      Color::white)
            ->raycastTarget = false;
        ui::MakeImage(t, "Pupil",
                      ui::At({0.5f, 0.5f}, at + Vector2{side * -0.06f * look.eyeSize, -0.08f * look.eyeSize},
                             {look.eyeSize * 0.47f, look.eyeSize * 0.47f}),
                      Shapes::Circle(96), Color(0.1f, 0.1f, 0.12f))
            ->raycastTarget = false;
    }
    // Seen while the mouth is shut: a closed smile line.
    ui::MakeImage(t, "MouthClosed", ui::At({0.5f, 0.5f}, {0, -150}, {560, 36}),
                  engine::Shapes::RoundedRect(128, 128, 28), look.gum * 0.6f)
        ->raycastTarget = false;
    // Lies over the smile line at the same centre, 640 by 430 against 560 by 36, so it hides the
    // line while it is on. Switching this one object off shows the shut mouth and takes the tongue
    // and teeth with it.
    auto* open = ui::MakeImage(t, "MouthOpen", ui::At({0.5f, 0.5f}, {0, -150}, {640, 430}),
                               Shapes::RoundedRect(256, 180, 90), Color(0.22f, 0.04f, 0.08f));
    open->raycastTarget = false;
    ui::MakeImage(open->transform(), "Tongue", ui::At({0.5f, 0.5f}, {0, -40}, {300, 160}), Shapes::Circle(128),
                  look.gum)
        ->raycastTarget = false;

    // The manager sits on the face and not on the open mouth, because Bite switches the mouth off
    // and the manager still has to reopen it.
    auto* teeth = face->gameObject()->AddComponent<ToothManager>();
    engine::Ref<ToothManager> tm = teeth;
    teeth->animalMouthOpen = open->gameObject();
    const int perJaw = look.teethPerJaw;
    // The row of teeth is 560 wide whatever their number. Four teeth get 140 each, with centres at
    // -210, -70, 70 and 210, and are drawn 126 wide to leave a gap of 14.
    const float width = 560.f / perJaw;
    int index = 0;
    // The index runs on across the jaws: the lion's upper teeth are 0 to 3 from left to right and
    // the lower ones 4 to 7.
    for (int jaw = 0; jaw < 2; ++jaw) {
        for (int k = 0; k < perJaw; ++k, ++index) {
            float x = -280.f + width * (k + 0.5f);
            float y = jaw == 0 ? 140.f : -140.f;
            auto* tooth = ui::MakeImage(open->transform(), "Tooth" + std::to_string(index),
                                        ui::At({0.5f, 0.5f}, {x, y}, {width - 14, 130}),
                                        ToothSprite(look.teeth, jaw == 0), Color::white);
            auto* button = tooth->gameObject()->AddComponent<engine::Button>();
            // PressTooth uses this number both as the guess against num and as the position in the
            // two tooth lists, so each pass must add exactly one entry to both lists.
            const int i = index;
            button->onClick.AddPersistentListener([tm, i] {
                if (auto* m = tm.get()) m->PressTooth(i);
            });
            // The stub of a pushed-in tooth lies 45 nearer the gum, at 185 or -185, which with its
            // height of 40 still fits inside the mouth's half height of 215. It is left switched
            // on here and hidden by ToothManager::Awake.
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
    // Anchors at opposite corners with a size of zero make the picture fill the canvas at any
    // screen shape.
    bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
    bg->raycastTarget = false;

    auto* gm = root->AddComponent<GameManager_tooth>();
    engine::Ref<GameManager_tooth> ref = gm;
    auto* stage = ui::MakeRect(ct, "Animals", ui::At({0.5f, 0.5f}, {0, 0}, {0, 0}));
    stage->SetAnchors({0, 0}, {1, 1});
    // The animals are all left switched on here; GameManager_tooth::Start hides all but the first.
    for (const auto& look : kAnimals) gm->Animals.push_back(BuildAnimal(stage, look));

    auto* bar = ui::MakeImage(ct, "ChoiceBar", ui::At({0.5f, 0}, {0, 250}, {1040, 300}),
                              engine::Shapes::RoundedRect(128, 128, 40), Color(1, 1, 1, 0.5f));
    kit::KeepAboveBanner(bar->rectTransform());
    bar->raycastTarget = false;
    for (int i = 0; i < 4; ++i) {
        // Four places 260 apart, at -390, -130, 130 and 390, centred on the bar. The highlight is
        // 250 wide and is made before its 220 button, so it shows as a rim of 15 around it.
        Vector2 offset{-390.f + 260.f * i, 0};
        gm->selectedBtns.push_back(
            kit::MakeHighlight(bar->transform(), ui::At({0.5f, 0.5f}, offset, {250, 250}))->gameObject());
        // The first callback chooses the animal; the second, for the lock marker, asks for the
        // unlock by key, such as "tooth2" for i = 2.
        auto* button = kit::MakeItemButton(
            std::string("Animal") + kAnimals[i].name, bar->transform(), ui::At({0.5f, 0.5f}, offset, {220, 220}),
            Color::white, FaceSprite(kAnimals[i]), 3,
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

    // Made last so that the red tint covers the animals and the bar. It takes no taps, and stays
    // off until FlashClick shows it.
    auto* flash = ui::MakeImage(ct, "Click", ui::At({0.5f, 0.5f}, {0, 0}, {0, 0}),
                                engine::Shapes::RoundedRect(128, 128, 28), Color(1, 0.15f, 0.2f, 0.35f));
    flash->rectTransform()->SetAnchors({0, 0}, {1, 1});
    flash->raycastTarget = false;
    flash->gameObject()->SetActive(false);
    gm->click = flash->gameObject();

    // Gives each clip its own child object and source, so the bite and fail sounds that Bite
    // starts together do not cut each other off.
    auto sound = [&](const char* name, std::shared_ptr<engine::AudioClip> clip) {
        auto* go = engine::GameObject::Create(name, root->transform());
        auto* src = kit::AddSound(go, std::move(clip));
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
    // The end lies below the starting 520, so the tone falls.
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
    // Four pairs of teeth, 0.083 apart and 0.07 wide at the base. Upper tips end at 0.39 and lower
    // ones at 0.32, which leaves a dark gap between the jaws.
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
                  // Looked up afresh on each call, because the manager exists only while the
                  // game's scene does; without one the answer is null. The pointer leads into the
                  // manager's own list and must not be kept beyond its life.
                  auto* m = GameManager_tooth::Instance.get();
                  return m ? &m->toothbuttons : nullptr;
              }},
});

}  // namespace games::mouths
