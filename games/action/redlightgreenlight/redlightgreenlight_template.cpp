// Red light, green light's tree, its designer data, its icon and its registration.
#include <string>

#include "engine/ui/text.h"
#include "games/action/redlightgreenlight/redlightgreenlight.h"
#include "games/action/redlightgreenlight/redlightgreenlight_art.h"
#include "games/common/effects.h"
#include "games/common/kit.h"

namespace games::redlightgreenlight {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// The x positions in BuildRace (-3.8 + 1.9 * i) are centred for exactly five runners, and the
// chest patches differ for five numbers only; another count needs both adapted.
constexpr int kRunners = 5;
constexpr float kRowY = -4.3f;  // the runners' start row (their parent)
// The width is taken as 2/3 of this, the proportion of the 120 x 180 runner picture.
constexpr float kRunnerHeight = 1.7f;

// Finds the running race afresh at each call, since a new race object replaces the old one after a
// win or loss. Gives null while there is no holder or no race, so callers must check, and must not
// keep the pointer.
CharacterController_squid* Race() {
    auto* holder = DollGameInstantiater::ins.get();
    GameObject* race = holder ? holder->currentgame.get() : nullptr;
    return race ? race->GetComponent<CharacterController_squid>() : nullptr;
}

// A sound that is started by switching its object on: the clip plays on awake and the object waits
// inactive. It sounds once per race, and a fresh race brings a fresh, silent one.
GameObject* SoundObject(GameObject* parent, const char* name, std::shared_ptr<engine::AudioClip> clip) {
    auto* go = GameObject::Create(name, parent->transform());
    kit::AddSound(go, std::move(clip), {.playOnAwake = true});
    go->SetActive(false);
    return go;
}

DollController* BuildDoll(GameObject* race) {
    auto* doll = GameObject::Create("Doll", race->transform());
    doll->transform()->SetLocalPosition({0, 6.6f, 0});
    // The scale also applies to the children's offsets: the head's centre ends up at 6.6 + 1.95 *
    // 0.8 = 8.16, and the 3 unit body covers 5.4 to 7.8, just above the finish line.
    doll->transform()->SetLocalScale(Vector3::one * 0.8f);
    kit::MakeSprite("Body", doll->transform(), {0, 0, 0}, {2.2f, 3.f}, art::DollBody(), Color::white, 2);
    // The front face matches the controller's starting flag isFacingAway = true, which means she
    // is watching.
    auto* head =
        kit::MakeSprite("Head", doll->transform(), {0, 1.95f, -0.1f}, {1.8f, 1.8f}, art::DollHead(0), Color::white, 3);
    auto* d = doll->AddComponent<DollController>();
    d->faceRenderer = head;
    d->frontFaceSprite = art::DollHead(0);
    d->sideFaceSprite = art::DollHead(1);
    d->backFaceSprite = art::DollHead(2);
    d->warningSound = kit::AddSound(doll, art::Warning());
    d->alertSound = kit::AddSound(doll, art::Alert());
    d->soundSource = kit::AddSound(doll, art::Song());
    d->soundClip = art::Song();
    return d;
}

GameObject* BuildRace(GameObject* root, engine::Button* stop) {
    auto* race = GameObject::Create("DollGame", root->transform());
    DollController* doll = BuildDoll(race);
    auto* gm = race->AddComponent<CharacterController_squid>();
    // Both fields refer to the one controller. A win leaves dollController empty, so code using it
    // has to allow for null.
    gm->doll = doll;
    gm->dollController = doll;
    gm->red = stop;

    auto* row = GameObject::Create("Runners", race->transform());
    row->transform()->SetLocalPosition({0, kRowY, 0});
    for (int i = 0; i < kRunners; ++i) {
        const float x = -3.8f + 1.9f * i;
        auto* sprite = kit::MakeSprite("Runner" + std::to_string(i + 1), row->transform(), {x, 0, -0.2f},
                                       {kRunnerHeight * 2 / 3, kRunnerHeight}, art::Standing(i), Color::white, 5);
        auto* p = sprite->gameObject()->AddComponent<Player>();
        p->spriteRenderer = sprite;
        // Measured in the row's space, hence the minus kRowY: 4.6 + 0.85 + 4.3 = 9.75. In the
        // world the runner's centre stops at 5.45, which puts its feet on the line at 4.6.
        p->endPos = {x, art::kFinishY + kRunnerHeight / 2 - kRowY, 0};
        p->standingSprite = art::Standing(i);
        for (int f = 0; f < art::kRunFrames; ++f) {
            p->runningSprites.push_back(art::Runner(false, f, i));
            p->frontRunningSprites.push_back(art::Runner(true, f, i));
        }
        // The order counts: the first runner in this list who is still racing is the one caught.
        gm->characters.push_back(p);
    }

    kit::PuffBurst look;
    look.lifetime = engine::MinMaxCurve(1.f, 1.8f);
    look.speed = engine::MinMaxCurve(4.f, 8.f);
    look.size = engine::MinMaxCurve(0.15f, 0.3f);
    look.colour = engine::MinMaxGradient(Color(1, 0.3f, 0.4f), Color(0.3f, 0.8f, 1.f));
    look.gravity = 0.8f;
    // Stays above the largest burst of 110, so no piece is dropped.
    look.maxParticles = 120;
    look.count = engine::MinMaxCurve(90.f, 110.f);
    look.radius = 1.f;
    look.growTo = 1.f;
    look.fadeKey = {1.f, 0.7f};
    // The confetti waits switched off until the race is won.
    look.active = false;
    gm->particles = kit::AddPuffBurst(race->transform(), "Confetti", {0, art::kFinishY, -1}, look)->gameObject();
    gm->completeSound = SoundObject(race, "CompleteSound", art::Complete());
    gm->cheeringsound = SoundObject(race, "CheeringSound", art::Cheering());
    gm->levelfailsound = SoundObject(race, "LevelFailSound", art::Fail());
    // Unlike the three sounds above, this object stays active, because several runners can be
    // caught in one race.
    gm->eliminatedsound = GameObject::Create("EliminatedSound", race->transform());
    kit::AddSound(gm->eliminatedsound.get(), art::Eliminated());
    return race;
}

engine::Button* BuildControls(kit::GameCanvas& canvas, engine::Button** stopOut) {
    engine::Button* run = nullptr;
    for (int k = 0; k < 2; ++k) {
        const bool go = k == 0;
        auto* b = ui::MakeButton(canvas.rect, go ? "btnRun" : "btnStop",
                                 ui::At({go ? 0.27f : 0.73f, 0}, {0, 230}, {400, 250}), art::ButtonFace(),
                                 go ? Color(0.2f, 0.75f, 0.3f) : Color(0.9f, 0.2f, 0.2f), [go] {
                                     // The handler captures only the flag and looks the race up at
                                     // the press. The buttons outlive each race, so a race pointer
                                     // stored here would go stale at the first restart.
                                     if (auto* race = Race()) go ? race->StartMovement() : race->StopMovement();
                                 });
        kit::KeepAboveBanner(b->GetComponent<engine::RectTransform>());
        auto* label = ui::MakeLabel(b->transform(), "Label", ui::Fill(), go ? "RUN" : "STOP", 84,
                                    {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
        // Lets a press on the text reach the button beneath it.
        label->raycastTarget = false;
        (go ? run : *stopOut) = b;
    }
    return run;
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("RedLightGreenLight");
    // Half the visible height: 2 x 9.6 = 19.2 units, exactly the yard's height.
    kit::MakeCamera(root, 9.6f, Color(0.8f, 0.92f, 1.f));
    kit::MakeSprite("Yard", root->transform(), {0, 0, 5}, {10.8f, 19.2f}, art::Yard(), Color::white, -10);
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::Button* stop = nullptr;
    // Must come before BuildRace, which stores the stop button in the race.
    BuildControls(canvas, &stop);
    GameObject* race = BuildRace(root, stop);
    // This race is only the template and must not run itself; the one being played is the holder's
    // currentgame.
    race->SetActive(false);
    auto* holder = root->AddComponent<DollGameInstantiater>();
    holder->DollGame = race;
    return root;
}

}  // namespace

// The test and the bench find the game by this exact name.
PLENIVO_GAME({
    .name = "Red Light Green Light",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::redlightgreenlight
