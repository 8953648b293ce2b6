// The video toy's tree and its designer data: the ten clips in their three tiers (filmed at build
// time by the clip maker), the screen with its render texture, the loading ring, the clip buttons
// with their thumbnails, highlights and lock markers; and the registration.
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/shapes.h"
#include "games/common/designer_behaviours.h"
#include "games/common/kit.h"
#include "games/toys/videos/videos.h"

#ifndef PLENIVO_CLIP_DIR
// The build can define its own clip folder. This fallback is a relative path, so it depends on the
// working directory.
#define PLENIVO_CLIP_DIR "assets/clips"
#endif

namespace games::videos {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::TemplateBuilder;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// In button order; the same index is the same clip in every tier.
const char* const kClips[] = {"kinetic_sand", "slime_press", "marble_run", "soap_slices", "newtons_cradle",
                              "paint_swirl",  "gyro_rings",  "pin_wave",   "jelly_cubes", "helix_tower"};
// Has to equal the number of entries in kClips and in the tints of BuildVideos, since the button
// loop indexes both up to it.
constexpr int kClipCount = 10;
constexpr int kScreen = 1080;  // the render texture's side: the top tier's size

// Clips are read once a run: their headers do not change.
std::shared_ptr<engine::VideoClip> Clip(const std::string& name, const char* tier) {
    // Keyed by the full path, so the three tiers of one clip are separate entries. A null entry
    // counts as not loaded, and the next call tries to open the file again.
    static std::map<std::string, std::shared_ptr<engine::VideoClip>> cache;
    const std::string path = std::string(PLENIVO_CLIP_DIR) + "/" + name + "_" + tier + ".mkv";
    auto& clip = cache[path];
    if (!clip) clip = engine::VideoClip::Open(path, name);
    return clip;
}

// The clip's own thumbnail, or a play sign on its colour when the clip maker has not run.
std::shared_ptr<engine::Sprite> Thumbnail(const std::string& name, Color fallback) {
    // Keyed by the name alone: once the play sign has been painted for a clip, its first fallback
    // colour stays for the rest of the run.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto& sprite = cache[name];
    if (sprite) return sprite;
    std::ifstream in(std::string(PLENIVO_CLIP_DIR) + "/" + name + ".png", std::ios::binary);
    // A file that cannot be opened yields no bytes. That leaves tex null below, and the play sign
    // is painted instead.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto tex = bytes.empty() ? nullptr : engine::Texture2D::LoadFromPNG(bytes)) {
        sprite = engine::Sprite::Create(tex);
    } else {
        Painter p(128, 128);
        p.RoundedRect({64, 64}, {60, 60}, 20, Paint::Solid(fallback));
        p.Polygon({{50, 40}, {50, 88}, {90, 64}}, Paint::Solid(Color(1, 1, 1, 0.9f)), 4);
        sprite = p.ToSprite();
    }
    return sprite;
}

std::shared_ptr<engine::Sprite> ScreenFrame() {
    Painter p(256, 256);
    p.RoundedRect({128, 124}, {124, 124}, 30, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 6, {0, -3});
    p.RoundedRect({128, 128}, {124, 124}, 30,
                  Paint::Linear({0, 256}, Color(0.24f, 0.22f, 0.32f), {0, 0}, Color(0.1f, 0.09f, 0.15f)));
    // The corners end 34 pixels in, 4 of margin plus the radius of 30, so a border of 40 holds
    // them whole. When the frame is sliced up to 1030 only the part between the borders stretches.
    return p.ToSprite(100, {0.5f, 0.5f}, {40, 40, 40, 40});
}

std::shared_ptr<engine::Sprite> LoadingRing() {
    Painter p(128, 128);
    // The arc covers 280 of 360 degrees and fades along its width; a full, even ring would not
    // show that it turns.
    p.Arc({64, 64}, 50, 12, 0, 280, Paint::Linear({14, 64}, Color(1, 1, 1, 0.1f), {114, 64}, Color(1, 1, 1, 0.95f)));
    return p.ToSprite();
}

}  // namespace

// Builds the tree and fills the manager's designer fields on the way. The clip lists, selections
// and popModelsButtons are all filled in the order of kClips, and the manager relies on that: one
// index names the clip, its highlight and its button.
GameObject* BuildVideos(TemplateBuilder& b) {
    GameObject* root = b.Object("SatisfyingVideos");
    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.16f, 0.14f, 0.24f);
    // With an empty mask the camera draws no scene objects and only clears the screen to its
    // background colour.
    cam->cullingMask = 0;

    auto* manager = root->AddComponent<VideoManager>();
    // Each name adds one entry to all three lists, even when its file could not be opened. This
    // keeps the indexes aligned, so a drop in tier followed by a retry of the same index shows the
    // same clip.
    for (const char* name : kClips) {
        manager->highResVideos.push_back(Clip(name, "1080"));
        manager->mediumResVideos.push_back(Clip(name, "720"));
        manager->lowResVideos.push_back(Clip(name, "480"));
    }
    GameObject* playerGo = b.Child(root, "Video Player");
    auto* player = playerGo->AddComponent<engine::VideoPlayer>();
    // Playback is started by the manager once a clip is prepared, so neither the player nor the
    // sound may start by itself.
    player->playOnAwake = false;
    manager->videoPlayer = player;
    manager->sound = playerGo->AddComponent<engine::AudioSource>();
    manager->sound->playOnAwake = false;
    // One texture serves all tiers: after a drop to a lower tier, the smaller clip still plays
    // into this 1080 square.
    manager->renderTexture = engine::RenderTexture::Create(kScreen, kScreen, 0);
    manager->renderTexture->name = "VideoScreen";

    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    GameObject* stage = canvas.rect->gameObject();
    ui::MakeImage(stage, "Background", ui::Fill(),
                  engine::Shapes::Gradient(8, 256, Color(0.2f, 0.17f, 0.3f), Color(0.42f, 0.36f, 0.58f)), Color::white,
                  false);
    auto* frame =
        ui::MakeImage(stage, "ScreenFrame", ui::Centre({1030, 1030}, {0, 180}), ScreenFrame(), Color::white, false);
    frame->type = engine::Image::Type::Sliced;
    GameObject* screenGo = b.Child(frame->gameObject(), "Screen");
    // 980 inside the 1030 frame leaves a rim of 25 on each side.
    ui::PlaceRect(screenGo, ui::Centre({980, 980}));
    auto* display = screenGo->AddComponent<engine::RawImage>();
    display->color = Color::white;
    display->raycastTarget = false;
    manager->displayImage = display;
    auto* spinner =
        ui::MakeImage(frame->gameObject(), "Loading", ui::Centre({160, 160}), LoadingRing(), Color::white, false);
    spinner->gameObject()->AddComponent<shell::MyRotator>()->Speed = -360;
    // Prepare switches this object on and OnPrepared switches it off again.
    manager->loading = spinner->gameObject();

    // Two rows of five clip buttons, their foot clear of the banner.
    auto* bar = ui::MakeImage(stage, "ClipBar", ui::At({0.5f, 0}, {0, 345}, {1040, 420}),
                              engine::Shapes::RoundedRect(128, 128, 48), Color(1, 1, 1, 0.16f), false);
    bar->type = engine::Image::Type::Sliced;
    // The button callbacks capture this Ref instead of the bare pointer and check it when they
    // run.
    engine::Ref<VideoManager> ref(manager);
    // One tint for each clip in button order, seen only where a thumbnail is missing.
    const Color tints[] = {Color(0.98f, 0.6f, 0.7f), Color(0.35f, 0.8f, 0.75f), Color(0.95f, 0.7f, 0.4f),
                           Color(0.6f, 0.8f, 0.95f), Color(0.6f, 0.62f, 0.7f),  Color(0.9f, 0.55f, 0.8f),
                           Color(0.95f, 0.8f, 0.4f), Color(0.55f, 0.6f, 0.95f), Color(0.55f, 0.9f, 0.55f),
                           Color(0.9f, 0.5f, 0.5f)};
    for (int i = 0; i < kClipCount; ++i) {
        // The remainder picks the column and the first five clips take the upper row. Clip 7 is in
        // column 2, so x is -400 + 400 = 0 and y is -100.
        const Vector2 at{-400.f + 200.f * (i % 5), i < 5 ? 100.f : -100.f};
        // The highlight sits behind the button: the button's own children are its picture and its lock.
        auto* highlight = kit::MakeHighlight(bar->transform(), ui::Centre({196, 196}, at));
        // Starts hidden; Prepare shows the highlight whose index was picked and hides the others.
        highlight->gameObject()->SetActive(false);
        manager->selections.emplace_back(highlight->gameObject());
        // The key goes into the button's name and is also the text handed to UnlockShape, so
        // FindButtonIndexByShape can find this button again by its name.
        const std::string key = kit::ItemKey(VideoManager::kLocks, i);
        auto* button = kit::MakeItemButton(
            "Clip " + key, bar->transform(), ui::Centre({176, 176}, at), Color::white, Thumbnail(kClips[i], tints[i]),
            1,
            [ref, i] {
                if (VideoManager* m = ref.get()) m->OnVideoChange(i);
            },
            [ref, key] {
                if (VideoManager* m = ref.get()) m->UnlockShape(key);
            });
        // Child 0 is the picture. It fills its 158 square whatever the thumbnail's proportions,
        // which leaves 9 on each side of the 176 button.
        button->transform()->GetChild(0)->GetComponent<engine::Image>()->preserveAspect = false;
        button->transform()->GetChild(0)->GetComponent<engine::RectTransform>()->SetSizeDelta({158, 158});
        // Clips below the first lockable one never show a lock in the template.
        if (i < VideoManager::kLocks.lockFrom) button->transform()->GetChild(1)->gameObject()->SetActive(false);
        engine::ColorBlock colours;
        // SetButton makes a locked button non-interactable, which brings up this colour. It is
        // nearly white and fully opaque, so the thumbnail stays visible under the lock.
        colours.disabledColor = Color(0.75f, 0.75f, 0.8f, 1.f);
        button->colors = colours;
        manager->popModelsButtons.emplace_back(button);
    }
    return root;
}

namespace {

// A film screen with a play sign over a swirl of colours.
void DrawIcon(Painter& p) {
    // Positions and sizes here are fractions of the icon, with {0.5, 0.5} at its centre. Later
    // shapes cover earlier ones, so the order of the calls matters.
    kit::IconBackground(p, Color(0.55f, 0.45f, 0.85f), Color(0.25f, 0.2f, 0.45f));
    p.RoundedRect({0.5f, 0.5f}, {0.36f, 0.27f}, 0.05f, Paint::Solid(Color(0.08f, 0.07f, 0.12f)));
    // Half sizes of 0.32 by 0.23 inside 0.36 by 0.27 leave a dark rim of 0.04 all round.
    p.RoundedRect({0.5f, 0.5f}, {0.32f, 0.23f}, 0.03f,
                  Paint::Linear({0.2f, 0.3f}, Color(0.98f, 0.6f, 0.7f), {0.8f, 0.7f}, Color(0.55f, 0.85f, 0.95f)));
    p.Circle({0.38f, 0.44f}, 0.1f, Paint::Solid(Color(1.f, 0.86f, 0.45f, 0.9f)));
    p.Circle({0.5f, 0.5f}, 0.11f, Paint::Solid(Color(1, 1, 1, 0.85f)));
    // Drawn last so that it lies on top of the white disc.
    p.Polygon({{0.47f, 0.44f}, {0.47f, 0.56f}, {0.56f, 0.5f}}, Paint::Solid(Color(0.35f, 0.25f, 0.6f)), 0.01f);
}

}  // namespace

PLENIVO_GAME({
    .name = "Satisfying Videos",
    .build = BuildVideos,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Meditation,
    .locks = {.table = VideoManager::kLocks,
              .rewards = {2, 9},
              .liveButtons = []() -> const kit::Buttons* {
                  // ins is empty while no video toy is alive, and the answer is then null.
                  // Otherwise the pointer leads into the manager itself and is good only as long
                  // as that lives.
                  auto* m = VideoManager::ins.get();
                  return m ? &m->popModelsButtons : nullptr;
              }},
    .onReward =
        [] {
            // UnlockShapes only reads the saved keys again. A clip opens here only if its key was
            // already set to 1 before this runs.
            if (auto* m = VideoManager::ins.get()) m->UnlockShapes();
        },
});

}  // namespace games::videos
