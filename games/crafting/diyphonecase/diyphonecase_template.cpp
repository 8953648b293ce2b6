// DIY Phone Case's screen, its designer data, its icon and its registration.
#include <string>

#include "games/common/kit.h"
#include "games/crafting/diyphonecase/diyphonecase.h"
#include "games/crafting/diyphonecase/diyphonecase_art.h"

namespace games::diyphonecase {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
namespace ui = engine::ui;

// Twelve colours: the first eight free, the last four rewarded.
const Color kColours[] = {Color(0.95f, 0.15f, 0.2f),  Color(0.1f, 0.2f, 0.6f),   Color(0.55f, 0.95f, 0.55f),
                          Color(0.05f, 0.5f, 0.2f),   Color(0.1f, 0.85f, 0.9f),  Color(1.f, 0.9f, 0.1f),
                          Color(1.f, 0.6f, 0.1f),     Color(1.f, 0.45f, 0.72f),  Color(0.6f, 0.3f, 0.9f),
                          Color(0.15f, 0.15f, 0.18f), Color(0.55f, 0.35f, 0.2f), Color(0.85f, 0.75f, 0.55f)};
// Counts from the front of each list: an entry whose index is at or above the number starts
// locked. Colours 0 to 7 and stickers 0 to 9 are open, colour 8 and sticker 10 are the first
// locked ones. Reordering either list therefore changes what is free.
constexpr int kFreeColours = 8, kFreeStickers = 10;
constexpr Vector2 kCaseSize{560, 1120};
// Shared by the case and the spray area, so the two stay concentric when the case is moved.
constexpr Vector2 kCaseAt{0, 260};

// The click handler is left empty here. The caller stores the returned button in the
// StickerController, and kind only picks the picture.
engine::Button* SmallButton(engine::Transform* parent, const std::string& name, int kind, Vector2 at) {
    return ui::MakeButton(parent, name, ui::Centre({64, 64}, at), art::SmallButton(kind), Color::white, [] {});
}

// One sticker: its picture, outline, the buttons round it and the scale slider below.
GameObject* MakeStickerTemplate(engine::Transform* parent, int index, std::shared_ptr<engine::Sprite> sprite) {
    // Everything below is parented to this root, so picture, outline, buttons and slider move as
    // one when the controller moves its rect.
    auto* root = ui::MakeRect(parent, "Sticker" + std::to_string(index), ui::Centre({200, 200}));
    auto* image = ui::MakeImage(root, "Picture", ui::Centre({200, 200}), std::move(sprite));
    auto* outline = ui::MakeImage(root, "Outline", ui::Centre({236, 236}), art::Ring(), Color(1, 0.4f, 0.7f), false);
    auto* s = root->gameObject()->AddComponent<StickerController>();
    s->rect = root;
    // The picture is kept apart from the root because the two serve different purposes: the root
    // carries position and scale, while the picture's own corners tell whether the sticker is
    // still inside the case.
    s->acutalSticker = image->rectTransform();
    s->selectionOutline = outline->gameObject();
    s->deleteButton = SmallButton(root, "Delete", 0, {-118, 118});
    s->tickButton = SmallButton(root, "Tick", 1, {118, 118});
    s->rotateButton = SmallButton(root, "Rotate", 2, {178, -178});
    s->rotateRightButton = SmallButton(root, "RotateRight", 2, {118, -118});
    s->rotateLeftButton = SmallButton(root, "RotateLeft", 3, {-118, -118});
    s->moveUpButton = SmallButton(root, "MoveUp", 4, {0, 150});
    s->moveDownButton = SmallButton(root, "MoveDown", 5, {0, -150});
    s->moveLeftButton = SmallButton(root, "MoveLeft", 6, {-150, 0});
    s->moveRightButton = SmallButton(root, "MoveRight", 7, {150, 0});
    // Placed just clear of the buttons: RotateRight and RotateLeft end at -150, Rotate at -178 -
    // 32 = -210, and the slider's track begins at -222 + 10 = -212.
    auto* sliderRoot = ui::MakeImage(root, "Scale", ui::Centre({200, 20}, {-40, -222}),
                                     engine::Shapes::RoundedRect(64, 16, 8), Color(0.45f, 0.5f, 0.7f, 0.9f));
    auto* handle = ui::MakeImage(sliderRoot->transform(), "Handle", ui::Centre({44, 44}), engine::Shapes::Circle(64),
                                 Color(1, 0.4f, 0.7f));
    auto* slider = sliderRoot->gameObject()->AddComponent<engine::Slider>();
    slider->handleRect = handle->rectTransform();
    handle->rectTransform()->SetSizeDelta({44, 24});
    s->scaleSlider = slider;
    return root->gameObject();
}

// Creates the whole object tree in code and wires the three components on the root to it: the
// painter, the sticker manager and the game's own controller. Siblings made later lie over earlier
// ones, so the order of the calls is also the stacking order. The returned root owns everything
// made here.
engine::GameObject* Build(engine::TemplateBuilder& b) {
    GameObject* root = b.Object("DIYPhoneCase");
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    engine::Transform* top = canvas.rect;
    ui::MakeImage(top, "Workbench", ui::Fill(), art::Workbench(), Color::white, false);

    // The case: lenses under the opening, the three paintable parts, and the sticker area over them.
    auto* caseArea = ui::MakeRect(top, "Case", ui::Centre(kCaseSize, kCaseAt));
    ui::MakeImage(caseArea, "Lenses", ui::Fill(), art::Lenses(), Color::white, false);
    auto* painter = root->AddComponent<SprayPainterUI>();
    // The order is relied on elsewhere: index 0 must stay the back, since the tests and the
    // benchmark read the first image or texture as the case itself.
    const std::pair<const char*, std::shared_ptr<engine::Texture2D>> parts[] = {
        {"Back", art::CaseBack()}, {"CameraRing", art::CameraRing()}, {"Bumper", art::Bumper()}};
    for (const auto& [name, texture] : parts) {
        auto* go = ui::MakeRect(caseArea, name, ui::Fill())->gameObject();
        auto* raw = go->AddComponent<engine::RawImage>();
        raw->texture = texture;
        // The parts take no pointer events themselves, so they can't block a touch meant for
        // something else on the screen.
        raw->raycastTarget = false;
        painter->paintableImages.emplace_back(raw);
    }
    painter->textureSize = 512;
    painter->brushSize = 34;
    // 120 units larger than the case each way, 680 by 1240, which leaves a margin of 60 on every
    // side for strokes that start or end beside the case.
    painter->sprayBoundary = ui::MakeRect(top, "SprayArea", ui::Centre(kCaseSize + Vector2(120, 120), kCaseAt));
    // Filled in kColours order, so a palette index, a colour button's index and an index into
    // gm->sprayColors all mean the same colour.
    for (const Color& c : kColours) painter->sprayColorPalette.push_back({c, art::SprayCan(c)});
    painter->paintColor = kColours[0];

    auto* stickers = ui::MakeRect(caseArea, "Stickers", ui::Fill());
    auto* manager = root->AddComponent<StickerManager>();
    manager->stickerParent = stickers;

    // The can that follows the finger, its nozzle and the mist.
    auto* can =
        ui::MakeImage(top, "SprayCan", ui::Centre({110, 220}), art::SprayCan(kColours[0]), Color(1, 1, 1, 0), false);
    // The pivot sits 92% of the way up the picture, about 202 of its 220 units, so placing the can
    // at a point puts its top there and the body hangs below the finger.
    can->rectTransform()->SetPivot({0.5f, 0.92f});
    painter->sprayCanTransform = can->rectTransform();
    // The image was made with alpha 0, so the can is present but can't be seen until its colour is
    // changed.
    painter->sprayCanImage = can;
    auto* mist = ui::MakeRect(top, "Mist", ui::Centre({10, 10}));
    // Puffs grow by 14 units and fill two rows of three. For k = 4 the size is 60 + 56 = 116, x is
    // (1 - 1) * 16 = 0 and y is 14 - 7 = 7.
    for (int k = 0; k < 6; ++k)
        ui::MakeImage(mist, "Puff" + std::to_string(k),
                      ui::Centre({60.f + 14.f * k, 60.f + 14.f * k}, {(k % 3 - 1) * 16.f, (k / 3) * 14.f - 7.f}),
                      art::Mist(), Color(kColours[0].r, kColours[0].g, kColours[0].b, 0.35f), false);
    mist->gameObject()->SetActive(false);
    // The painter gets the group's object, so one switch shows or hides all six puffs.
    painter->sprayUIParticles = mist->gameObject();
    // Looped and started at volume 0, so the hiss isn't heard until its volume is raised.
    painter->spraySound = kit::AddSound(can->gameObject(), art::SprayHiss(), {.volume = 0.f, .loop = true});

    auto* gm = root->AddComponent<DIYPhoneCaseUI>();
    gm->sprayPainter = painter;
    gm->stickerManager = manager;
    // Upper limit of returned stickers kept for each picture; one more than this coming back is
    // destroyed.
    gm->stickerPoolSize = 4;
    gm->sprayColors.assign(std::begin(kColours), std::end(kColours));
    // Runs parallel to sprayColors: index 7 gives false, index 8 gives true. Both lists need the
    // same length.
    for (size_t i = 0; i < std::size(kColours); ++i)
        gm->sprayColorStartsLocked.push_back(static_cast<int>(i) >= kFreeColours);
    // The button callbacks capture this reference instead of the raw pointer. It reads as null
    // once the controller is destroyed, so a late click does nothing.
    Ref<DIYPhoneCaseUI> ref = gm;

    // Sticker templates, kept switched off.
    auto* templates = ui::MakeRect(top, "StickerTemplates", ui::Fill());
    const auto& pictures = art::Stickers();
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The template, its lock flag, its panel entry, its outline and its badge share index i,
        // so all of these lists have to be filled in the same order. The sprite is shared with the
        // panel entry.
        gm->stickerPrefabs.emplace_back(MakeStickerTemplate(templates, static_cast<int>(i), pictures[i]));
        gm->stickerStartsLocked.push_back(static_cast<int>(i) >= kFreeStickers);
    }
    // Only the parent is switched off. The templates' own active flags stay on, so a copy placed
    // under an active parent isn't held back by its own flag.
    templates->gameObject()->SetActive(false);

    // The bottom: mode buttons over the two panels.
    auto* bottom = ui::MakeImage(top, "Panels", ui::At({0.5f, 0}, {0, 250}, {1040, 330}),
                                 engine::Shapes::RoundedRect(128, 128, 40), Color(1, 1, 1, 0.75f));
    kit::KeepAboveBanner(bottom->rectTransform());
    gm->sprayButton = ui::MakeButton(bottom->transform(), "SprayButton", ui::Centre({240, 120}, {-140, 200}),
                                     art::ModeButton(true, true), Color::white, [ref] {
                                         if (ref) ref->OnSprayButton();
                                     });
    gm->stickerButton = ui::MakeButton(bottom->transform(), "StickerButton", ui::Centre({240, 120}, {140, 200}),
                                       art::ModeButton(false, false), Color::white, [ref] {
                                           if (ref) ref->OnStickerButton();
                                       });
    // The first argument means selected, the second spray rather than sticker. The buttons above
    // were created with the pair that fits spray mode, the mode the game starts in.
    gm->spraySelectedSprite = art::ModeButton(true, true);
    gm->sprayUnselectedSprite = art::ModeButton(false, true);
    gm->stickerSelectedSprite = art::ModeButton(true, false);
    gm->stickerUnselectedSprite = art::ModeButton(false, false);

    auto* sprayPanel = ui::MakeRect(bottom->transform(), "SprayPanel", ui::Fill());
    auto* sprayContent = ui::MakeRect(sprayPanel, "Content", ui::Fill());
    gm->sprayPanel = sprayPanel->gameObject();
    gm->sprayContent = sprayContent;
    for (int i = 0; i < static_cast<int>(std::size(kColours)); ++i) {
        // Six columns 164 apart, centred on the panel. Colour 7 falls in column 1, row 1, at
        // (-246, -65). A thirteenth colour would open a row at -195, past the panel's half-height
        // of 165.
        const Vector2 at(-410.f + 164.f * (i % 6), 65.f - 130.f * (i / 6));
        auto* entry = ui::MakeButton(sprayContent, "Colour" + std::to_string(i), ui::Centre({116, 116}, at),
                                     art::Swatch(), kColours[i], [ref, i] {
                                         if (ref) ref->OnSelectSprayColor(i);
                                     });
        auto* outline = ui::MakeImage(entry->transform(), "Outline", ui::Centre({140, 140}), art::Ring(),
                                      Color(0.95f, 0.35f, 0.55f), false);
        // Each entry gets a badge, the free ones too; the controller later leaves it showing only
        // on locked entries.
        auto* badge = ui::MakeImage(entry->transform(), "Ad", ui::Centre({64, 64}, {40, 40}), kit::AdBadgeSprite(),
                                    Color::white, false);
        gm->sprayOutlines.emplace_back(outline->gameObject());
        gm->sprayAdIcons.emplace_back(badge->gameObject());
    }

    auto* stickerPanel = ui::MakeRect(bottom->transform(), "StickerPanel", ui::Fill());
    auto* stickerContent = ui::MakeRect(stickerPanel, "Content", ui::Fill());
    gm->stickerPanel = stickerPanel->gameObject();
    gm->stickerContent = stickerContent;
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
        // Eight columns 128 apart: sticker 12 lands in column 4, row 1, at (64, -65). As with the
        // colours, two rows fit, so a seventeenth picture would fall below the panel.
        const Vector2 at(-448.f + 128.f * (i % 8), 65.f - 130.f * (i / 8));
        auto* entry = ui::MakeButton(stickerContent, "StickerEntry" + std::to_string(i), ui::Centre({108, 108}, at),
                                     pictures[static_cast<size_t>(i)], Color::white, [ref, i] {
                                         if (ref) ref->OnSelectSticker(i);
                                     });
        auto* outline = ui::MakeImage(entry->transform(), "Outline", ui::Centre({128, 128}), art::Ring(),
                                      Color(0.95f, 0.35f, 0.55f), false);
        auto* badge = ui::MakeImage(entry->transform(), "Ad", ui::Centre({56, 56}, {38, 38}), kit::AdBadgeSprite(),
                                    Color::white, false);
        gm->stickerOutlines.emplace_back(outline->gameObject());
        gm->stickerAdIcons.emplace_back(badge->gameObject());
    }
    // Matches the starting mode: the spray panel is left on and this one waits for the mode
    // button.
    stickerPanel->gameObject()->SetActive(false);
    gm->adNotAvailableText = ui::MakeLabel(bottom->transform(), "AdText", ui::Centre({900, 60}, {0, 300}), "", 44,
                                           {.color = Color(0.8f, 0.1f, 0.3f), .fontStyle = engine::FontStyle::Bold});

    // Reset everything, or just wipe the paint.
    ui::MakeButton(top, "ResetGame", ui::At({0.5f, 1}, {-90, -120}, {130, 130}), art::ResetIcon(), Color::white, [ref] {
        if (ref) ref->ResetGame();
    });
    ui::MakeButton(top, "ResetUI", ui::At({0.5f, 1}, {90, -120}, {130, 130}), art::ClearIcon(), Color::white, [ref] {
        if (ref) ref->ResetUI();
    });

    gm->uiAudioSource = kit::AddSound(root, art::Click(), {.volume = 0.8f});
    return root;
}

}  // namespace

// The name is also the key by which the tests and the benchmark open the game, so renaming it here
// means renaming it there.
PLENIVO_GAME({
    .name = "DIY Phone Case",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Satisfy,
});

}  // namespace games::diyphonecase
