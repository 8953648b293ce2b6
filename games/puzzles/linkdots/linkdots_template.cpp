// Link The Dots' tree, its designer data (the level text, the dot template, backgrounds, sounds, the
// next-level controls), its icon and its registration.
#include <string>

#include "games/common/kit.h"
#include "games/puzzles/linkdots/linkdots.h"
#include "games/puzzles/linkdots/linkdots_art.h"

namespace games::CTemplate {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

// All flakes are built up front by BuildBurst and stay inactive.
constexpr int kFlakes = 42;
constexpr float kNoteScale = 0.07f;  // what the "next level" note grows to

engine::Image* Picture(engine::Transform* parent, const std::string& name, const ui::Place& place,
                       std::shared_ptr<engine::Sprite> sprite) {
    return ui::MakeImage(parent, name, place, std::move(sprite), Color::white, false);
}

// One dot: its parts in a container, in drawing order (the head's halo spreads out round the
// socket). The third part, the socket, goes when the level is solved.
GameObject* BuildDotTemplate(engine::Transform* holder) {
    // Child order matters beyond drawing. Ring is 0, tempLine 1, Socket 2 and Sprite 3, and the
    // tests fetch the dot's face as child 3 of Parts, so a part inserted before Sprite breaks that
    // lookup.
    auto* dot = ui::MakeRect(holder, "Dot", ui::Centre({100, 100}));
    auto* parts = ui::MakeRect(dot, "Parts", ui::Fill());
    auto* ring = ui::MakeRect(parts, "Ring", ui::Fill());
    // The Fill number is an inset on each side, so a negative one grows the picture. On the
    // 100-unit dot the halo is 140 wide, the sprite 84 and the multi mark inside the sprite 84 -
    // 52 = 32.
    Picture(ring, "Glow", ui::Fill(-20), art::Halo());
    ui::MakeRect(parts, "tempLine", ui::Centre({0, 0}));
    Picture(parts, "Socket", ui::Fill(), art::Socket());
    auto* sprite = Picture(parts, "Sprite", ui::Fill(8), art::HexaRing());
    Picture(sprite->transform(), "Multi", ui::Fill(26), art::MultiMark());
    Picture(parts, "Fade", ui::Fill(), art::Ripple())->gameObject()->AddComponent<FadePulse>();
    Picture(parts, "Portal", ui::Fill(16), art::PortalSwirl())->gameObject()->SetActive(false);
    auto* lines = ui::MakeRect(parts, "Lines", ui::Centre({0, 0}));
    // Two lines, because two passes can go through a multi dot and each needs its own line out of
    // it.
    for (int i = 1; i <= 2; ++i) {
        auto* line = ui::MakeRect(lines, "Line" + std::to_string(i), ui::Centre({0, 0}));
        Picture(line, "Bar", ui::Centre({10, 100}), art::Bar());
    }
    return dot->gameObject();
}

// The note that grows in over a solved board, and the screen-wide button that moves on.
void BuildNextLevel(engine::RectTransform* screen, GameManager* gm) {
    // The holder starts at zero scale, so the note is present but invisible until something grows
    // it.
    auto* note = ui::MakeRect(screen, "TapToNext", ui::Centre({0, 0}, {0, -40}));
    note->transform()->SetLocalScale(Vector3::zero);
    // The note is drawn at its size when its holder has grown to kNoteScale.
    auto* plate = Picture(note, "Plate", ui::Centre({720, 260}), art::Plate());
    // The inverse scale cancels the holder's: 1 / 0.07 is about 14.29, and 14.29 * 0.07 is 1, so
    // the plate then shows at 720 by 260. The tests expect the holder to stop at 0.07.
    plate->transform()->SetLocalScale(Vector3(1.f / kNoteScale, 1.f / kNoteScale, 1));
    ui::MakeLabel(plate->transform(), "Label", ui::Fill(20), "Tap for the next level", 64,
                  {.color = Color(0.3f, 0.16f, 0.04f), .fontStyle = engine::FontStyle::Bold, .minSize = 30});
    gm->tapToNext = note->gameObject();

    // The callback holds a Ref and asks it on each press, so a press after the manager is gone
    // does nothing.
    engine::Ref<GameManager> ref = gm;
    auto* next = ui::MakeButton(screen, "NextLevelBtn", ui::Fill(), nullptr, Color(0, 0, 0, 0), [ref] {
        if (auto* m = ref.get()) m->GoToNextLevelWithDelay();
    });
    // The button is transparent but covers the whole screen above the board overlay. Left active,
    // it would stand between the finger and the dots.
    next->gameObject()->SetActive(false);
    gm->nextLevelBtn = next->gameObject();
}

void BuildBurst(engine::RectTransform* screen, GameManager* gm) {
    auto* holder = ui::MakeRect(screen, "EndingParticles", ui::Centre({0, 0}));
    auto* burst = holder->gameObject()->AddComponent<HexBurst>();
    burst->colours = {Color(0.95f, 0.26f, 0.33f), Color(0.2f, 0.62f, 0.98f), Color(1.f, 0.82f, 0.18f),
                      Color(0.3f, 0.85f, 0.42f),  Color(0.7f, 0.4f, 0.95f),  Color::white};
    for (int i = 0; i < kFlakes; ++i) {
        // Sizes cycle through 26, 36 and 46 by index, giving 14 flakes of each.
        auto* flake =
            Picture(holder, "Flake",
                    ui::Centre({26.f + static_cast<float>(i % 3) * 10.f, 26.f + static_cast<float>(i % 3) * 10.f}),
                    art::Flake());
        flake->gameObject()->SetActive(false);
        burst->flakes.push_back(flake);
    }
    gm->endingParticles = holder->gameObject();
}

GameObject* Build(engine::TemplateBuilder& b) {
    art::RegisterDotSprites();
    GameObject* root = b.Object("LinkTheDots");
    auto* store = root->AddComponent<LevelManager>();
    // The text sits in a component field rather than being read at play time, which lets the tests
    // swap in their own board before the game is entered.
    store->m_LevelFile = std::string(ShippedLevelText());
    store->hasLevelFile = true;
    auto* gm = root->AddComponent<GameManager>();
    kit::MakeCamera(root, 9.6f, Color(0.05f, 0.06f, 0.16f));
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::RectTransform* screen = canvas.rect;
    gm->m_Canvas = screen;

    // The order of BGs is what a level's zero-based background number indexes: BGIndex 2 shows the
    // picture named BG3. The first one alone starts enabled.
    for (int n = 0; n < art::kBackgrounds; ++n) {
        auto* bg = Picture(screen, "BG" + std::to_string(n + 1), ui::Fill(), art::Background(n));
        bg->SetEnabled(n == 0);
        gm->BGs.push_back(bg);
    }
    gm->m_LevelText = ui::MakeLabel(screen, "LevelText", ui::At({0.5f, 1}, {0, -120}, {600, 120}), "", 72,
                                    {.color = Color(0.92f, 0.94f, 1.f), .fontStyle = engine::FontStyle::Bold});

    // Siblings draw in creation order, so lines lie under the dots, the overlay above both, then
    // the burst, and the note and its button on top. Moving one of these blocks changes what
    // covers what.
    auto* lines = ui::MakeRect(screen, "LinesParent", ui::Centre({0, 0}));
    auto* grid = ui::MakeRect(screen, "GridParent", ui::Centre({0, 0}));
    gm->linesParent = lines->gameObject();
    gm->m_LinesParent = lines->transform();
    gm->m_GridParent = grid->transform();
    // The overlay over the dots takes every press and drag of the board.
    auto* overlay = ui::MakeImage(screen, "GridOverlay", ui::Fill(), nullptr, Color(0, 0, 0, 0), true);
    overlay->gameObject()->AddComponent<engine::EventTrigger>();
    gm->m_GridOverlay = overlay->gameObject();

    BuildBurst(screen, gm);
    BuildNextLevel(screen, gm);

    auto* holder = ui::MakeRect(screen, "Templates", ui::Centre({0, 0}));
    gm->m_DotPrefab = BuildDotTemplate(holder);
    // The holder is switched off, not the dot, so the template stays hidden while its own active
    // flag remains true.
    holder->gameObject()->SetActive(false);

    gm->tapSound = kit::AddSound(root, art::Tap(), {.volume = 0.5f});
    gm->completeSound = kit::AddSound(root, art::Complete(), {.volume = 0.7f});
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Link The Dots",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::CTemplate
