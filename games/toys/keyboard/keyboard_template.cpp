// The keyboard's tree and its designer data: a 60% mechanical keyboard (its keys, widths, colours and
// legends), the screen above it, the switch sounds and the click animation; and the registration.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/anim/animation_clip.h"
#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"
#include "games/common/kit.h"
#include "games/common/sounds.h"
#include "games/toys/keyboard/keyboard.h"

namespace games::keyboard {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::TemplateBuilder;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Chooses both the keycap's material and the colour of its legend in BuildKeyboard.
enum class Cap { Alpha, Modifier, Accent };

// One key of the layout. The name becomes the key object's name, which is the very string
// ButtonClicked compares, so renaming a special key here means changing its branch there. Names
// may repeat: both shift keys are "Shift", and seven keys share "useless".
struct KeySpec {
    const char* name;    // what the key types or does
    // In a two-line legend the upper line is the shifted symbol, as in "!\n1". It is only print:
    // what shift really types comes from the shift map.
    const char* legend;  // what is printed on it
    // Neighbouring keys touch in these units; BuildKeyboard trims 0.1 from each cap to leave the
    // gap.
    float width;         // in key units
    Cap cap = Cap::Alpha;
};

// Five rows of fifteen units, top row first.
const std::vector<std::vector<KeySpec>>& Rows() {
    // The widths of a row must add up to 15, because BuildKeyboard starts each row at -7.5 and
    // simply adds them. The third row, for example, is 1.75 + 11 × 1 + 2.25 = 15. A row with
    // another sum would no longer end level with the others at 7.5.
    static const std::vector<std::vector<KeySpec>> rows = {
        {{"`", "~\n`", 1},
         {"1", "!\n1", 1},
         {"2", "@\n2", 1},
         {"3", "#\n3", 1},
         {"4", "$\n4", 1},
         {"5", "%\n5", 1},
         {"6", "^\n6", 1},
         {"7", "&\n7", 1},
         {"8", "*\n8", 1},
         {"9", "(\n9", 1},
         {"0", ")\n0", 1},
         {"-", "_\n-", 1},
         {"=", "+\n=", 1},
         {"Backspace", "Backspace", 2, Cap::Modifier}},
        {{"Tab", "Tab", 1.5f, Cap::Modifier},
         {"q", "Q", 1},
         {"w", "W", 1},
         {"e", "E", 1},
         {"r", "R", 1},
         {"t", "T", 1},
         {"y", "Y", 1},
         {"u", "U", 1},
         {"i", "I", 1},
         {"o", "O", 1},
         {"p", "P", 1},
         {"[", "{\n[", 1},
         {"]", "}\n]", 1},
         {"\\", "|\n\\", 1.5f, Cap::Modifier}},
        {{"CapsLock", "Caps", 1.75f, Cap::Modifier},
         {"a", "A", 1},
         {"s", "S", 1},
         {"d", "D", 1},
         {"f", "F", 1},
         {"g", "G", 1},
         {"h", "H", 1},
         {"j", "J", 1},
         {"k", "K", 1},
         {"l", "L", 1},
         {";", ":\n;", 1},
         {"'", "\"\n'", 1},
         {"Enter", "Enter", 2.25f, Cap::Accent}},
        {{"Shift", "Shift", 2.25f, Cap::Modifier},
         {"z", "Z", 1},
         {"x", "X", 1},
         {"c", "C", 1},
         {"v", "V", 1},
         {"b", "B", 1},
         {"n", "N", 1},
         {"m", "M", 1},
         {",", "<\n,", 1},
         {".", ">\n.", 1},
         {"/", "?\n/", 1},
         {"Shift", "Shift", 2.75f, Cap::Modifier}},
        {{"useless", "Ctrl", 1.25f, Cap::Modifier},
         {"useless", "Fn", 1.25f, Cap::Modifier},
         {"useless", "Alt", 1.25f, Cap::Modifier},
         {"Space", "", 6.25f},
         {"useless", "Alt", 1.25f, Cap::Modifier},
         {"useless", "Fn", 1.25f, Cap::Modifier},
         {"useless", "Menu", 1.25f, Cap::Modifier},
         {"useless", "Ctrl", 1.25f, Cap::Modifier}},
    };
    return rows;
}

// The case, alpha and accent colours are used by DrawIcon too, so a change here also recolours the
// icon.
const Color kCase(0.13f, 0.14f, 0.17f), kPlate(0.22f, 0.23f, 0.27f);
const Color kAlphaCap(0.93f, 0.92f, 0.88f), kModifierCap(0.5f, 0.53f, 0.6f), kAccentCap(0.96f, 0.5f, 0.3f);
const Color kScreenGlass(0.06f, 0.09f, 0.1f), kScreenText(0.55f, 1.f, 0.72f);

// A legend printed on a keycap: the text laid out by the engine and copied from the glyph pages.
std::shared_ptr<engine::Texture2D> Legend(const std::string& text, int width, int height, int fontSize, Color ink) {
    auto tex = engine::Texture2D::Create(width, height);
    // Every pixel starts in the ink colour with zero alpha, and the glyph loop raises only the
    // alpha. Soft edges and filtered samples therefore blend ink with transparency, with no
    // foreign colour around the letters.
    std::vector<engine::Color32> px(static_cast<size_t>(width) * height,
                                    engine::Color32(ink.r * 255, ink.g * 255, ink.b * 255, 0));
    engine::TextSettings s;
    s.fontSize = fontSize;
    s.fontStyle = engine::FontStyle::Bold;
    s.alignment = engine::TextAnchor::MiddleCenter;
    s.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    s.verticalOverflow = engine::VerticalWrapMode::Overflow;
    // Legends such as "<\n," are plain characters and must not be read as markup.
    s.richText = false;
    s.lineSpacing = 0.95f;
    s.rect = engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    engine::TextLayout layout;
    layout.Rebuild(text, s);
    const auto& atlas = engine::GlyphAtlas::Shared();
    for (const engine::GlyphQuad& q : layout.quads()) {
        // The page number is checked before it indexes the atlas, and empty quads are dropped
        // because their width and height are divisors below.
        if (q.page < 0 || q.page >= atlas.pageCount() || q.rect.width <= 0 || q.rect.height <= 0) continue;
        const auto& page = atlas.page(q.page);
        // Rounds outwards so that partly covered edge pixels are included, then cuts to the
        // texture so that the writes into px stay in range.
        const int x0 = std::max(0, static_cast<int>(std::floor(q.rect.x))),
                  x1 = std::min(width, static_cast<int>(std::ceil(q.rect.xMax())));
        const int y0 = std::max(0, static_cast<int>(std::floor(q.rect.y))),
                  y1 = std::min(height, static_cast<int>(std::ceil(q.rect.yMax())));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Samples at the pixel's centre. With a quad starting at x 10 and 20 wide, pixel
                // 10 lies (10 + 0.5 - 10) / 20 = 0.025 of the way across the glyph's part of the
                // page.
                const float u = q.uv.x + (x + 0.5f - q.rect.x) / q.rect.width * q.uv.width;
                const float v = q.uv.y + (y + 0.5f - q.rect.y) / q.rect.height * q.uv.height;
                // Pixels added by the outward rounding can fall just outside the glyph, so the
                // texel index is held inside the page.
                const int pxl = std::clamp(static_cast<int>(u * page.width), 0, page.width - 1);
                const int pyl = std::clamp(static_cast<int>(v * page.height), 0, page.height - 1);
                const uint8_t cover = page.pixels[static_cast<size_t>(pyl) * page.width + pxl];
                auto& out = px[static_cast<size_t>(y) * width + x];
                // Keeps the stronger coverage where glyph boxes overlap, so a later glyph's empty
                // corner cannot erase an earlier one.
                out.a = std::max(out.a, cover);
            }
    }
    tex->SetPixels32(px);
    tex->Apply();
    return tex;
}

// Makes a new material on every call; objects share one only when the caller passes the same
// result on, as BuildKeyboard does for the keycaps.
std::shared_ptr<engine::Material> Lit(Color c, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor("_Color", c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// The mesh and material are set as shared ones, so many objects can use the same pair. No collider
// is added here; an object that must take presses gets its own from the caller.
GameObject* MeshObject(TemplateBuilder& b, GameObject* parent, const std::string& name,
                       std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material, Vector3 position,
                       Vector3 scale) {
    GameObject* go = b.Child(parent, name);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// The click: the keycap squashes a little and springs back.
std::shared_ptr<engine::AnimatorController> ClickController(float capHeight) {
    auto clip = std::make_shared<engine::AnimationClip>("KeyClick");
    // The keys hold absolute scales, not factors, so capHeight must equal the z scale the keycap
    // is built with. For 1.3 the curve runs 1.3, 1.066, 1.3 over 0.14 s; another value would make
    // the cap jump in height when clicked.
    engine::AnimationCurve squash;
    squash.AddKey(0.f, capHeight);
    squash.AddKey(0.05f, capHeight * 0.82f);
    squash.AddKey(0.14f, capHeight);
    // Only the scale is animated. The position belongs to ButtonController::PushIn, so squash and
    // push can run on one key together without overwriting each other.
    clip->SetCurve<engine::Transform>("", "localScale.z", squash);
    auto controller = engine::AnimatorController::Create("Key");
    controller->AddParameter("click", engine::AnimatorControllerParameterType::Trigger);
    auto& idle = controller->AddState("Idle");
    auto& click = controller->AddState("Click", clip);
    click.loop = false;
    idle.AddTransition("Click").When("click");
    // A press during the squash starts it again instead of waiting for the return to Idle.
    click.AddTransition("Click").When("click");
    // An exit time of 1 is the end of the clip, so an undisturbed click goes back to Idle after
    // one full squash.
    click.AddTransition("Idle").ExitTime(1.f);
    controller->baseLayer().defaultState = "Idle";
    return controller;
}

}  // namespace

// Builds the whole toy under one root and wires its parts: the manager is made first because the
// keys' callbacks, the lamps and the display label are all tied to it further down.
// FirstHitOfThisPress casts from the main camera, so the camera made here also decides which key
// sinks.
GameObject* BuildKeyboard(TemplateBuilder& b) {
    GameObject* root = b.Object("Keyboard");
    kit::AddGameCanvas(root);
    auto* manager = root->AddComponent<KeyboardManager>();
    manager->shiftCharacterMap = KeyboardManager::DefaultShiftMap();

    GameObject* camGo = b.Child(root, "Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetLocalPosition({0, 11.f, -11.5f});
    // LookRotation takes a direction, so the camera's position is subtracted from the point looked
    // at: (0, -8.6, 14.1), about 31 degrees downwards. The position is written out again here and
    // must change together with the line above.
    camGo->transform()->SetLocalRotation(Quaternion::LookRotation(Vector3(0, 2.4f, 2.6f) - Vector3(0, 11.f, -11.5f)));
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->fieldOfView = 44;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.78f, 0.8f, 0.86f);
    GameObject* sun = b.Child(root, "Light");
    sun->transform()->SetLocalRotation(Quaternion::Euler(58, -25, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 1.05f;
    light->color = Color(1.f, 0.97f, 0.93f);

    // The desk and the keyboard's case.
    MeshObject(b, root, "Desk", engine::Meshes::Shared("Plane"), Lit(Color(0.62f, 0.47f, 0.34f), 0.15f), {0, -0.45f, 2},
               {4, 1, 4});
    MeshObject(b, root, "Case", engine::Meshes::RoundedBox(Vector3::one, 0.06f, 4), Lit(kCase, 0.35f), {0, -0.15f, 0},
               {16.3f, 0.6f, 6.3f});
    MeshObject(b, root, "Plate", engine::Meshes::Shared("Box"), Lit(kPlate, 0.2f), {0, 0.16f, 0}, {15.5f, 0.04f, 5.5f});

    // Keys lie in rows in a frame whose z points down into the case, so a push of 0.5 sinks a key.
    GameObject* keys = b.Child(root, "Keys");
    keys->transform()->SetLocalPositionAndRotation({0, 0.45f, 0}, Quaternion::Euler(90, 0, 0));
    // Depths inside the frame shrink to 0.4 of their value: a cap 1.3 high stands 0.52 tall in the
    // world, and a push of 0.5 sinks it by 0.2.
    keys->transform()->SetLocalScale({1, 1, 0.4f});
    constexpr float kCapHeight = 1.3f;  // in the frame's squashed z
    auto capMesh = engine::Meshes::RoundedBox(Vector3::one, 0.16f, 4);
    auto quad = engine::Meshes::Shared("Quad");
    auto controller = ClickController(kCapHeight);
    GameObject* sounds = b.Child(root, "KeySounds");
    // The keys share this one source, and ButtonController plays it with PlayOneShot, so quick
    // presses overlap. The manager's click has a source of its own because PlayKeyClickSound stops
    // it before each play, which would cut these sounds off.
    auto* tap = kit::AddSound(
        sounds, engine::synth::Thump({.seconds = 0.09f, .frequency = 180, .noise = 0.55f, .volume = 0.75f, .seed = 91},
                                     "KeyThock"));
    manager->keyClick = root->AddComponent<engine::AudioSource>();
    manager->keyClick->playOnAwake = false;
    manager->keyClick->clip =
        engine::synth::Click({.seconds = 0.025f, .frequency = 4200, .volume = 0.8f, .seed = 92}, "KeyClick");
    // The callbacks hold this Ref and look it up on every press, so a press that finds no manager
    // is ignored.
    engine::Ref<KeyboardManager> ref(manager);
    // One material for each kind of cap, shared by all 61 keys; changing a material's colour at
    // run time would recolour every key of that kind.
    auto capMaterials = std::make_tuple(Lit(kAlphaCap, 0.45f), Lit(kModifierCap, 0.45f), Lit(kAccentCap, 0.5f));
    const auto& rows = Rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        float x = -7.5f;
        // Rows lie one unit apart from 2 down to -2, the top row being the farthest from the
        // camera.
        const float y = 2.f - static_cast<float>(r);
        for (const KeySpec& k : rows[r]) {
            // The running x is the key's left edge and the object sits at its middle. In the first
            // row "1" starts at -6.5 and is centred on -6, and Backspace spans 5.5 to 7.5 around
            // 6.5.
            const float cx = x + k.width * 0.5f;
            x += k.width;
            auto material = k.cap == Cap::Alpha      ? std::get<0>(capMaterials)
                            : k.cap == Cap::Modifier ? std::get<1>(capMaterials)
                                                     : std::get<2>(capMaterials);
            // Since z points down, a centre at minus half the height stands the cap on the frame's
            // plane with its top at -1.3. Taking 0.1 off the width and using 0.9 for the depth
            // leaves an even gap on all sides.
            GameObject* key = MeshObject(b, keys, k.name, capMesh, material, {cx, y, -kCapHeight * 0.5f},
                                         {k.width - 0.1f, 0.9f, kCapHeight});
            // The collider has to be on the key itself, because ButtonController compares the
            // object that was hit with its own.
            key->AddComponent<engine::BoxCollider>();
            auto* buttons = key->AddComponent<ButtonsManager>();
            buttons->keyObject = k.legend;
            buttons->KeyboardClicked = [ref](const std::string& name) {
                if (KeyboardManager* m = ref.get()) m->ButtonClicked(name);
            };
            auto* anim = key->AddComponent<engine::Animator>();
            anim->SetRuntimeAnimatorController(controller);
            buttons->anim = anim;
            auto* push = key->AddComponent<ButtonController>();
            push->buttonsTap = tap;
            if (*k.legend) {
                // Picks the print size: "Caps" has more than three letters and gets 26, "!\n1" has
                // a line break and gets 30, while "Q" and "Tab" get 44.
                const bool word = std::string(k.legend).size() > 3 && !std::strchr(k.legend, '\n');
                // The texture has 96 pixels to a key unit and stops growing at 2.25 units, so both
                // the 2.25 and the 2.75 shift key get 216 by 96.
                const int w = static_cast<int>(96 * std::min(k.width, 2.25f)), h = 96;
                const Color ink = k.cap == Cap::Alpha ? Color(0.2f, 0.21f, 0.25f) : Color(0.97f, 0.97f, 0.98f);
                auto legend = engine::Material::Create("Unlit/Transparent");
                legend->SetMainTexture(Legend(k.legend, w, h, word ? 26 : std::strchr(k.legend, '\n') ? 30 : 44, ink));
                // On the cap's top face (local z -0.5), kept square against the cap's own scale.
                const float lw = std::min(k.width, 2.25f) * 0.86f;
                // Dividing by the cap's own scale cancels it. For a width of 2.25 the quad ends up
                // 1.935 by 0.86, the same 2.25 to 1 shape as its texture, so letters are not
                // stretched. The extra 0.01 in z lifts it off the face to avoid flicker, and as a
                // child it moves with the cap.
                MeshObject(b, key, "Legend", quad, legend, {0, 0, -0.51f}, {lw / (k.width - 0.1f), 0.86f / 0.9f, 1});
            }
            if (std::string(k.name) == "CapsLock" || std::string(k.name) == "Shift") {
                auto glow = Lit(Color(0.2f, 1.f, 0.45f), 0.8f);
                glow->SetColor("_EmissionColor", Color(0.15f, 0.8f, 0.3f));
                // The x and y scales undo the cap's stretch, leaving a lamp about 0.1 across both
                // ways on any key width. Its centre lies just above the top face, so part of the
                // sphere shows.
                GameObject* lamp =
                    MeshObject(b, key, "Light", engine::Meshes::Shared("Sphere"), glow,
                               {-0.35f + 0.25f / k.width, -0.3f, -0.52f}, {0.1f / (k.width - 0.1f), 0.11f, 0.05f});
                // Matches caps lock and shift being off at the start; from then on
                // KeyboardManager::Update switches the lamps.
                lamp->SetActive(false);
                if (std::string(k.name) == "CapsLock")
                    manager->capsLight = lamp;
                else
                    manager->shiftLights.emplace_back(lamp);
            }
        }
    }

    // The screen behind the keyboard on its stand, tilted to face the player.
    MeshObject(b, root, "StandFoot", engine::Meshes::RoundedBox(Vector3::one, 0.08f, 3), Lit(kCase, 0.5f),
               {0, -0.38f, 6.3f}, {4.2f, 0.14f, 2.2f});
    MeshObject(b, root, "StandNeck", engine::Meshes::RoundedBox(Vector3::one, 0.1f, 3), Lit(kPlate, 0.6f),
               {0, 2.3f, 6.4f}, {1.3f, 5.4f, 0.3f});
    GameObject* screen = b.Child(root, "Screen");
    // The 30 degree tilt turns the screen's face up, nearly square to the camera's view of about
    // 31 degrees downwards.
    screen->transform()->SetLocalPositionAndRotation({0, 5.6f, 4.4f}, Quaternion::Euler(30, 0, 0));
    MeshObject(b, screen, "Bezel", engine::Meshes::RoundedBox(Vector3::one, 0.12f, 4), Lit(kCase, 0.5f), {0, 0, 0.2f},
               {15.4f, 5.9f, 0.3f});
    GameObject* display = b.Child(screen, "Display");
    // The bezel is 0.3 thick around z 0.2, so its front is at 0.05; the display at 0.02 lies just
    // before it and is not hidden.
    display->transform()->SetLocalPosition({0, 0, 0.02f});
    // Turns canvas units into world units: 1480 by 560 becomes 14.8 by 5.6, inside the bezel's
    // 15.4 by 5.9.
    display->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* displayRect = display->AddComponent<engine::RectTransform>();
    displayRect->SetSizeDelta({1480, 560});
    auto* canvas = display->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    ui::MakeImage(display, "Glass", ui::Fill(), engine::Shapes::RoundedRect(64, 64, 16), kScreenGlass, false);
    auto* text = ui::MakeLabel(display, "Text", ui::Fill(24), KeyboardManager::kCaret, 40,
                               {.color = kScreenText, .alignment = engine::TextAnchor::UpperLeft});
    // Font size and line spacing decide how much of a page fits on the glass, whereas
    // UpdateDisplayText empties it at a fixed line count, so these need adjusting together.
    text->lineSpacing = 0.94f;
    text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    manager->displayText = text;
    return root;
}

namespace {

// A few keycaps in close-up, one pressed.
void DrawIcon(engine::Painter& p) {
    using engine::Paint;
    kit::IconBackground(p, Color(0.55f, 0.6f, 0.75f), Color(0.25f, 0.28f, 0.38f));
    p.RoundedRect({0.5f, 0.45f}, {0.4f, 0.3f}, 0.06f, Paint::Solid(kCase), 0, 0.02f, {0.01f, -0.02f});
    // One letter for each cap, left to right and top row first: 'a' is a light cap and anything
    // else an accent one, which puts both accents in the third column.
    const char* colours = "aamaaama";
    for (int i = 0; i < 8; ++i) {
        const float x = 0.23f + 0.18f * (i % 4), y = 0.56f - 0.22f * (i / 4);
        const Color c = colours[i] == 'a' ? kAlphaCap : kAccentCap;
        // Index 5 is the second cap of the lower row. Its face is drawn 0.015 lower than the
        // others, covering more of the dark side beneath it, so it looks pressed.
        const bool down = i == 5;
        // Scaling the colour scales its alpha as well, so 0.3 is added back to keep the side
        // opaque; the gradient below does the same with 0.88 and 0.12.
        p.RoundedRect({x, y - 0.015f}, {0.075f, 0.08f}, 0.025f, Paint::Solid(c * 0.7f + Color(0, 0, 0, 0.3f)));
        p.RoundedRect({x, y + (down ? -0.005f : 0.01f)}, {0.07f, 0.07f}, 0.025f,
                      Paint::Linear({0, y + 0.07f}, c, {0, y - 0.07f}, c * 0.88f + Color(0, 0, 0, 0.12f)));
        p.RoundedRect({x, y + 0.01f}, {0.02f, 0.005f}, 0.003f, Paint::Solid(Color(0.2f, 0.21f, 0.25f, 0.8f)));
    }
}

}  // namespace

// The tests open the toy by this name through EnterFromTile, so the two must stay the same.
PLENIVO_GAME({
    .name = "Keyboard",
    .build = BuildKeyboard,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::TapTap,
});

}  // namespace games::keyboard
