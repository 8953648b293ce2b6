// Copy the colours: the game's tree with its designer data (layout, palette buttons, hand, sounds,
// the pictures of the level pack), its home-tile icon and its registration.
#include "engine/ui/ui.h"
#include "games/cleaning/copycolor/copycolor.h"
#include "games/cleaning/copycolor/copycolor_art.h"
#include "games/cleaning/copycolor/copycolor_palette.h"
#include "games/cleaning/copycolor/copycolor_tutorial.h"
#include "games/cleaning/copycolor/level_pack.h"
#include "games/common/kit.h"

namespace games::copycolor {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

constexpr int kConfettiScraps = 64;
// Side of a button in canvas units. The row inside the 200-high tray is 168 high (16 off at each
// edge), so a button has 20 free above and below.
constexpr float kButtonSize = 128;

// Builds one palette button as a stack: the rim is the root and carries the click, the paint and
// then the gloss are its children. Sibling order is drawing order, so the gloss has to be made
// after the paint to lie over it.
CopyColorUIButton* BuildColorButton(engine::Transform* parent) {
    auto* rim = ui::MakeImage(parent, "ColorButton", ui::Centre({kButtonSize, kButtonSize}), art::ButtonRim());
    auto* button = rim->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = rim;
    auto* paint =
        ui::MakeImage(rim->transform(), "Actual Color Image", ui::Fill(14), art::PaintBlob(), Color::white, false);
    ui::MakeImage(rim->transform(), "Gloss", ui::Fill(14), art::Gloss(), Color::white, false);
    // Only the links inside the button are set here. The template keeps colorIndex at -1 and has
    // no uiManager, since both belong to a palette entry and come in through Initialize.
    auto* b = rim->gameObject()->AddComponent<CopyColorUIButton>();
    b->outlineImage = rim;
    b->colorImage = paint;
    b->button = button;
    return b;
}

// Builds the view first and the behaviours last, because the behaviours are given pointers to
// images that must already exist. Within the canvas the order of creation is also the order of
// drawing, so moving a block can hide one element behind another.
GameObject* Build(engine::TemplateBuilder& b) {
    auto* root = b.Object("CopyTheColors");
    auto* camera = kit::MakeCamera(root, 9.6f, Color(0.97f, 0.92f, 0.9f));
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* screen = canvas.rect;

    ui::MakeImage(screen, "Backdrop", ui::Fill(), art::Backdrop(), Color::white, false);

    // The reference picture, small, between the two top buttons.
    auto* referenceCard = ui::MakeImage(screen, "ReferenceCard", ui::At({0.5f, 1}, {0, -232}, {400, 400}), art::Card(),
                                        Color::white, false);
    auto* reference = referenceCard->gameObject()->transform();
    auto* colorImage = ui::PlaceRect(GameObject::Create("ReferencePicture", reference), ui::Fill(26))
                           ->gameObject()
                           ->AddComponent<engine::RawImage>();
    colorImage->raycastTarget = false;

    // The line drawing: the largest square between the reference and the palette.
    auto* area = ui::MakeRect(screen, "DrawingArea", ui::Span({0, 0}, {1, 1}, {36, 410}, {-36, -452}));
    // The area starts 452 below the top, 20 under the reference card, whose centre at 232 and
    // height of 400 put its lower edge at 432. At the bottom it starts at 410, while the tray,
    // centred at 250, reaches up to 350.
    auto* drawingCard = ui::MakeImage(area, "DrawingCard", ui::Fill(), art::Card(), Color::white, false);
    auto* fitter = drawingCard->gameObject()->AddComponent<engine::AspectRatioFitter>();
    // FitInParent resizes the card to a square whatever the screen's shape, overriding the Fill it
    // was made with. The drawing stretches over that square, so the pixels of a picture that isn't
    // square are not square on screen.
    fitter->aspectMode = engine::AspectRatioFitter::AspectMode::FitInParent;
    fitter->aspectRatio = 1.f;
    auto* outlineImage = ui::PlaceRect(GameObject::Create("Drawing", drawingCard->transform()), ui::Fill(30))
                             ->gameObject()
                             ->AddComponent<engine::RawImage>();
    outlineImage->raycastTarget = false;

    // The palette: a tray at the bottom with a row of paint buttons.
    auto* tray =
        ui::MakeImage(screen, "PaletteTray", ui::At({0.5f, 0}, {0, 250}, {1040, 200}), art::Tray(), Color::white, true);
    kit::KeepAboveBanner(tray->rectTransform());
    auto* row = ui::MakeRect(tray->transform(), "Palette", ui::Fill(16));
    auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 14;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // With control and expansion off, the buttons keep their own size and the row stays packed
    // around the middle: two buttons take 128 + 14 + 128 = 270.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;

    // The button every palette entry is made from, kept hidden.
    auto* templates = ui::MakeRect(screen, "Templates", ui::Fill());
    CopyColorUIButton* buttonTemplate = BuildColorButton(templates);
    // Only the parent is switched off. The button's own active flag stays true, so it is hidden by
    // where it hangs and not by its own state.
    templates->gameObject()->SetActive(false);

    // Confetti and the hand above everything else of the game.
    auto* confettiRect = ui::MakeRect(screen, "Confetti", ui::Fill());
    auto* confetti = confettiRect->gameObject()->AddComponent<ConfettiBurst>();
    confetti->colours = {Color(0.95f, 0.3f, 0.35f), Color(1.f, 0.8f, 0.2f),    Color(0.3f, 0.65f, 1.f),
                         Color(0.4f, 0.85f, 0.45f), Color(0.8f, 0.45f, 0.95f), Color(1.f, 0.55f, 0.2f)};
    for (int i = 0; i < kConfettiScraps; ++i) {
        auto* scrap = ui::MakeImage(confettiRect, "Bit", ui::Centre({30, 18}), art::Confetti(), Color::white, false);
        scrap->gameObject()->SetActive(false);
        confetti->scraps.push_back(scrap);
    }
    const Vector2 pivot = art::HandPivot();
    auto* hand = ui::MakeImage(screen, "TutorialHand", ui::Centre({180, 208}), art::Hand(), Color::white, false);
    // A RectTransform's position is that of its pivot. With the pivot taken from the art, placing
    // the hand on a target puts that point of the picture there, with no offset to add.
    hand->rectTransform()->SetPivot(pivot);

    // The game's behaviours.
    auto* managerObject = GameObject::Create("CopyColorManager", root->transform());
    auto* manager = managerObject->AddComponent<CopyColorManager>();
    auto* source = managerObject->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    manager->audioSource = source;
    manager->outlineImage = outlineImage;
    manager->colorImage = colorImage;
    manager->uiCamera = camera;
    manager->confettiParticle = confetti;
    manager->correctClip = art::CorrectSound();
    manager->wrongClip = art::WrongSound();
    manager->colorButtonClickClip = art::ClickSound();
    manager->completeClips = {art::CompleteJingle(0), art::CompleteJingle(1)};
    manager->announcementClips = {art::Announcement(0), art::Announcement(1)};
    manager->levels = PackLevels();
    // Gives every pack picture its name tune. Levels put into the manager after Build, as the
    // tests do, don't pass through here and have a tune only if they bring one. The packed data
    // may be null, hence the check before its kind is read.
    for (auto& level : manager->levels)
        level->shapeNameClip = art::NameTune(level->name, level->packed ? level->packed->kind : "");

    auto* paletteObject = GameObject::Create("CopyColorUIManager", root->transform());
    auto* palette = paletteObject->AddComponent<CopyColorUIManager>();
    palette->colorManager = manager;
    palette->paletteContainer = row;
    palette->colorButtonPrefab = buttonTemplate;

    auto* tutorialObject = GameObject::Create("CopyTheColorTutorialManager", root->transform());
    auto* tutorial = tutorialObject->AddComponent<CopyTheColorTutorialManager>();
    tutorial->colorManager = manager;
    tutorial->tutorialHand = hand->rectTransform();
    // The manager and the tutorial point at each other, so this link can only be made once both
    // exist.
    manager->tutorialManager = tutorial;
    return root;
}

}  // namespace

// The name is also the key by which the tests edit the template and find the home tile, so a
// change here has to be made there too.
PLENIVO_GAME({
    .name = "Copy The Colors",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::copycolor
