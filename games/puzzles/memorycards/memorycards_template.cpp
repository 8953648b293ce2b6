// Memory Cards' tree, its designer data (the table, sixteen cards in their holders, the slots, the
// faces and backs, the sounds, the counter and the vibration toggle), its icon and its registration.
#include <cmath>
#include <string>

#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/puzzles/memorycards/memorycards.h"
#include "games/puzzles/memorycards/memorycards_art.h"

namespace games::memorycards {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

// The grid holds 16 cards, so kPairs is 4 * 4 / 2 = 8. It must stay at or below art::kFaces (10)
// for each pair of a deal to have a picture of its own.
constexpr int kColumns = 4, kRows = 4;
constexpr int kPairs = kColumns * kRows / 2;
constexpr float kPitchX = 2.45f, kPitchY = 3.1f, kTableMidY = -0.4f;
constexpr float kCameraDistance = 10.f;  // the kit's camera stands at z = -10
constexpr float kComingInZ = -2.5f;      // the cards drop onto the table from here

void BuildStage(GameObject* root) {
    engine::Camera* cam = kit::MakeCamera(root, 9.6f, Color(0.2f, 0.12f, 0.06f));
    // A perspective view, so cards dropping onto the table and turning over look like cards.
    cam->orthographic = false;
    // The angle is chosen so that the plane of the cards (z = -0.1, 9.9 units from the camera)
    // shows 9.6 units above and below the middle, the size given to MakeCamera: 2 * atan(9.6 /
    // 9.9) is about 88 degrees.
    cam->fieldOfView = 2.f * std::atan(9.6f / (kCameraDistance - 0.1f)) * engine::Mathf::Rad2Deg;
    auto* table =
        kit::MakeSprite("Table", root->transform(), {0, 0, 0.5f}, {11.f, 19.6f}, art::Table(), Color::white, -10);
    // The table lies behind the cards at z = 0.5, where the perspective view already spans about
    // 10.2 units each way. At 1.1 times its size it reaches about 10.8, while its plain 9.8 would
    // leave a strip uncovered.
    table->transform()->SetLocalScale({1.1f, 1.1f, 1.f});
}

// One holder with its card: the card turns, the lift part under it pops, its two sides show the
// back or the face depending on which way the card looks.
GameObject* BuildCard(GameObject* root, MemoryCardGame* gm, int index, Vector3 slot) {
    auto* holder = GameObject::Create("CardHolder" + std::to_string(index + 1), root->transform());
    // Only z differs from the slot, so the way in is a straight drop towards the table.
    holder->transform()->SetLocalPosition({slot.x, slot.y, kComingInZ});
    auto* card = GameObject::Create("Card" + std::to_string(index + 1), holder->transform());
    // Neighbouring indices share a pair: cards 0 and 1 get "Pair1", cards 14 and 15 get "Pair8".
    // Two cards match when their tags are equal.
    const int pair = index / 2;
    card->SetTag("Pair" + std::to_string(pair + 1));
    card->AddComponent<engine::BoxCollider2D>()->SetSize({art::kCardWidth, art::kCardHeight});
    auto* script = card->AddComponent<cardInvertingScript>();
    script->list = {engine::Ease::OutCubic};
    script->time = 0.3f;
    auto* lift = GameObject::Create("Lift", card->transform());
    script->lift = lift->transform();
    auto* back = kit::MakeSprite("Back", lift->transform(), {}, {art::kCardWidth, art::kCardHeight}, art::Back(0),
                                 Color::white, 2);
    auto* face = kit::MakeSprite("Face", lift->transform(), {}, {art::kCardWidth, art::kCardHeight}, art::Face(0),
                                 Color::white, 2);
    // The face looks the other way from the back, so its picture reads unmirrored once the card
    // has turned half way round.
    face->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    face->SetEnabled(false);
    script->back = back;
    script->face = face;
    // The shadow hangs on the holder, not on the card, so it neither turns nor pops with it. It is
    // made after the card, which therefore stays child 0 of the holder.
    kit::MakeSprite("Shadow", holder->transform(), {0.12f, -0.16f, 0.05f},
                    {art::kCardWidth * 1.2f, art::kCardHeight * 1.2f}, art::CardShadow(), Color::white, 1);
    // All sixteen backs gather in one cover, while a face joins the entry of its pair, so both
    // cards of a pair can be given one picture together.
    gm->topCover.sides.emplace_back(back);
    gm->myMaterials[static_cast<size_t>(pair)].sides.emplace_back(face);
    gm->cardParents.emplace_back(holder);
    gm->cards.emplace_back(card);
    return card;
}

void BuildCards(GameObject* root, MemoryCardGame* gm) {
    // Tags are defined, and myMaterials gets its size, before BuildCard runs, because it sets
    // those tags and indexes that list by pair.
    for (int i = 0; i < kPairs; ++i) engine::Tags::Define("Pair" + std::to_string(i + 1));
    gm->myMaterials.resize(kPairs);
    for (int i = 0; i < art::kFaces; ++i) gm->materialImages.push_back(art::Face(i));
    for (int i = 0; i < art::kBackDesigns; ++i) gm->backImages.push_back(art::Back(i));
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            // Slots are centred on x = 0 and kTableMidY: columns at -3.675, -1.225, 1.225 and
            // 3.675, rows from 4.25 down to -5.05. The pitch leaves gaps of 0.35 and 0.3 between
            // cards.
            const Vector3 slot{(col - (kColumns - 1) * 0.5f) * kPitchX,
                               kTableMidY + ((kRows - 1) * 0.5f - row) * kPitchY, -0.1f};
            gm->cardPositions.push_back(slot);
            BuildCard(root, gm, row * kColumns + col, slot);
        }
    gm->movingCardAnim = {engine::Ease::OutBack, engine::Ease::InOutSine};
    gm->cardsComingTime = 0.3f;
    gm->cardsShufflingTime = 0.6f;
}

void BuildInterface(GameObject* root, MemoryCardGame* gm) {
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* plate = ui::MakeImage(canvas.rect, "MovesPlate", ui::At({0.5f, 1}, {0, -120}, {420, 140}),
                                engine::Shapes::RoundedRect(128, 128, 50), Color(0.1f, 0.06f, 0.03f, 0.55f));
    ui::MakeLabel(plate->gameObject(), "Caption", ui::At({0.5f, 1}, {0, -34}, {400, 50}), "Moves", 38,
                  {.color = Color(0.95f, 0.88f, 0.7f), .alignment = engine::TextAnchor::MiddleCenter})
        ->raycastTarget = false;
    auto* moves = ui::MakeLabel(
        plate->gameObject(), "Moves", ui::At({0.5f, 0}, {0, 46}, {400, 80}), "0", 70,
        {.color = Color::white, .alignment = engine::TextAnchor::MiddleCenter, .fontStyle = engine::FontStyle::Bold});
    // Labels take no raycasts, so they do not catch taps meant for something else.
    moves->raycastTarget = false;
    gm->movesText = moves;
    gm->_vibrate = kit::AddVibrationToggle(canvas.rect);
    gm->levelCompleteParticles = kit::AddConfetti(canvas.rect);
}

void BuildSounds(GameObject* root, MemoryCardGame* gm) {
    // This is the only looping sound of the four, so it plays on until it is stopped.
    gm->cardPlacingSounds = kit::AddSound(root, art::Placing(), {.volume = 0.8f, .loop = true});
    gm->singleFlip = kit::AddSound(root, art::SingleFlip(), {.volume = 0.8f});
    gm->doubleFlip = kit::AddSound(root, art::DoubleFlip(), {.volume = 0.8f});
    gm->shufflingSound = kit::AddSound(root, art::Shuffling(), {.volume = 0.8f});
}

GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("MemoryCards");
    // The game component comes first because the builders below store their objects in its fields.
    auto* gm = root->AddComponent<MemoryCardGame>();
    BuildStage(root);
    BuildCards(root, gm);
    BuildInterface(root, gm);
    BuildSounds(root, gm);
    return root;
}

}  // namespace

PLENIVO_GAME({
    .name = "Memory Cards",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::memorycards
