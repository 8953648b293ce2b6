// The calculator's tree and its designer data: layout, key art, sounds, the exercise list; and the
// registration.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/core/application.h"
#include "engine/render/texture.h"
#include "games/common/kit.h"
#include "games/toys/calculator/calculator.h"

namespace games::calculator {

using namespace engine;
namespace ui = engine::ui;

namespace {

// Each exercise is "a op b" with single blanks, as TaskAnswer splits it, and op has to be the
// label of an operator key. Operands carry no sign, because the - key sets an operation and cannot
// begin a number.
const std::vector<std::string> kTasks = {
    "2 + 3",  "5 - 2",  "4 + 1",  "7 - 3",  "3 + 2",  "6 - 4",   "8 + 5",   "12 - 6",  "10 + 7",  "15 - 9",
    "9 + 6",  "18 - 7", "2 X 3",  "3 X 4",  "4 X 5",  "6 X 2",   "7 X 3",   "5 X 5",   "6 / 2",   "8 / 4",
    "12 / 3", "15 / 5", "18 / 6", "20 / 4", "14 + 6", "20 - 10", "25 + 15", "30 - 12", "45 - 20", "50 + 25",
    "9 X 6",  "12 X 8", "15 X 7", "36 / 6", "48 / 8", "64 / 4",  "9 % 2",   "20 % 3",  "14 % 5",
};

// Keys row by row from the top; a width of 2 spans two columns.
struct KeySpec {
    // Also forms the object names "Key 7" and "Actual 7 Button"; OnButtonPressed acts on the
    // latter, so a new label may need a new branch there.
    const char* label;
    int width;
    Color color;
};
// The colours stand before kKeyRows because its initialiser copies them.
const Color kDigit{0.93f, 0.94f, 0.97f, 1};
const Color kOperator{1.f, 0.62f, 0.18f, 1};
const Color kSpecial{0.93f, 0.33f, 0.36f, 1};
const Color kEquals{0.24f, 0.74f, 0.46f, 1};
// The widths in each row add up to four columns; the 0 key takes two, which keeps the last row
// aligned with the others.
const std::vector<std::vector<KeySpec>> kKeyRows = {
    {{"C", 1, kSpecial}, {"OFF", 1, kSpecial}, {"%", 1, kOperator}, {"/", 1, kOperator}},
    {{"7", 1, kDigit}, {"8", 1, kDigit}, {"9", 1, kDigit}, {"X", 1, kOperator}},
    {{"4", 1, kDigit}, {"5", 1, kDigit}, {"6", 1, kDigit}, {"-", 1, kOperator}},
    {{"1", 1, kDigit}, {"2", 1, kDigit}, {"3", 1, kDigit}, {"+", 1, kOperator}},
    {{"0", 2, kDigit}, {".", 1, kDigit}, {"=", 1, kEquals}},
};
// Four keys and three gaps take 4 * 190 + 3 * 28 = 844 units, which fits the body's width of 980.
constexpr float kKeySize = 190.f;
constexpr float kKeyGap = 28.f;

// Thick strokes on a clear square, for the tick and the cross.
std::shared_ptr<Sprite> Strokes(const std::vector<std::array<Vector2, 2>>& segments, float thickness, Color color) {
    constexpr int kSize = 160;
    auto tex = Texture2D::Create(kSize, kSize);
    std::vector<Color32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distances are measured from the pixel's centre.
            Vector2 p{x + 0.5f, y + 0.5f};
            float d = 1e9f;
            for (const auto& s : segments) {
                Vector2 a = s[0] * kSize, ab = s[1] * kSize - a, ap = p - a;
                // t is the nearest point's position along the segment, and clamping it rounds the
                // stroke ends. For a segment from (0, 0) to (10, 0) and a pixel at (15, 4), t
                // drops from 1.5 to 1 and the distance is about 6.4. The two ends must differ, or
                // this divides zero by zero.
                float t = std::clamp(Vector2::Dot(ap, ab) / Vector2::Dot(ab, ab), 0.f, 1.f);
                d = std::min(d, (ap - ab * t).magnitude());
            }
            Color c = color;
            // The edge lies half a thickness from the centre line, at 11 pixels for a 22-pixel
            // stroke. Alpha alone fades; the colour stays the same in clear pixels, so filtering
            // does not darken the rim.
            c.a *= Shapes::Coverage(d - thickness * 0.5f);
            pixels[static_cast<size_t>(y * kSize + x)] = Color32(c);
        }
    tex->SetPixels32(pixels);
    tex->Apply();
    return Sprite::Create(tex);
}

}  // namespace

// Builds the objects from back to front and hands the parts to the Calculator component as they
// are made. The exercise line stays empty until Start loads the first one.
GameObject* BuildCalculator(TemplateBuilder& b) {
    GameObject* root = b.Object("Calculator");
    kit::GameCanvas canvas = kit::AddGameCanvas(root, {.sortingOrder = 10});
    GameObject* stage = canvas.rect->gameObject();

    GameObject* bg = b.Child(stage, "Background");
    ui::PlaceRect(bg, ui::Fill());
    bg->AddComponent<Image>()->sprite =
        Shapes::Gradient(8, 256, Color{0.16f, 0.18f, 0.30f, 1}, Color{0.38f, 0.30f, 0.56f, 1});

    // The calculator's own object: every button below it is a key.
    GameObject* body = b.Child(stage, "CalculatorBody");
    ui::PlaceRect(body, ui::Centre({980, 1630}, {0, -30}));
    body->transform()->SetLocalScale({0.93f, 0.93f, 1});  // clear of the banner below and the home button above
    auto* bodyImage = body->AddComponent<Image>();
    bodyImage->sprite = Shapes::RoundedRect(128, 128, 48);
    bodyImage->type = Image::Type::Sliced;
    bodyImage->color = Color{0.20f, 0.22f, 0.27f, 1};
    // RegisterButtons clears the listeners of the buttons under this object, so a button with
    // another job has to live outside the body.
    auto* calc = body->AddComponent<Calculator>();
    calc->tasks = kTasks;
    calc->maxInputLength = 12;

    // Task line with the feedback picture at its right end.
    GameObject* taskBox = b.Child(body, "TaskPanel");
    ui::PlaceRect(taskBox, ui::Centre({880, 150}, {0, 660}));
    auto* taskImage = taskBox->AddComponent<Image>();
    taskImage->sprite = Shapes::RoundedRect(96, 96, 32);
    taskImage->type = Image::Type::Sliced;
    taskImage->color = Color{0.12f, 0.13f, 0.17f, 1};
    Text* task =
        ui::MakeLabel(taskBox, "TaskText", ui::Fill(), "", 72,
                      {.color = Color::white, .alignment = TextAnchor::MiddleCenter, .fontStyle = FontStyle::Bold});
    calc->taskText = task;
    calc->taskTextRect = task->GetComponent<RectTransform>();
    // The default layout stretches the text over the whole 880-unit panel, less 40 in width and 20
    // in height.
    calc->defaultAnchorMin = {0, 0};
    calc->defaultAnchorMax = {1, 1};
    calc->defaultAnchoredPos = {0, 0};
    calc->defaultSizeDelta = {-40, -20};
    // The compact layout makes room for the feedback picture. Its anchors span 0.834 * 880, about
    // 734 units, less 40; shifted by 20 about a centred pivot, the text ends near 734. The picture
    // is centred at 880 - 80 = 800 and 110 wide, so it starts at 745.
    calc->compactAnchorMin = {0, 0};
    calc->compactAnchorMax = {0.834f, 1};
    calc->compactAnchoredPos = {20, 0};
    calc->compactSizeDelta = {-40, -20};
    GameObject* feedback = b.Child(taskBox, "FeedbackImage");
    auto* feedbackRt = feedback->AddComponent<RectTransform>();
    feedbackRt->SetAnchorsPositionAndSize({1, 0.5f}, {1, 0.5f}, {-80, 0}, {110, 110});
    auto* feedbackImage = feedback->AddComponent<Image>();
    feedbackImage->preserveAspect = true;
    feedbackImage->raycastTarget = false;
    // Hidden until CalculateResult has a verdict to show.
    feedback->SetActive(false);
    calc->feedbackImage = feedbackImage;
    calc->feedbackImageRect = feedbackRt;
    // With y counted upwards, the short arm falls from 0.52 to 0.26 and the long arm rises from
    // there to 0.76; the shared point joins them.
    calc->tickSprite =
        Strokes({{Vector2{0.18f, 0.52f}, Vector2{0.42f, 0.26f}}, {Vector2{0.42f, 0.26f}, Vector2{0.84f, 0.76f}}}, 22.f,
                Color{0.30f, 0.90f, 0.45f, 1});
    calc->crossSprite =
        Strokes({{Vector2{0.22f, 0.22f}, Vector2{0.78f, 0.78f}}, {Vector2{0.22f, 0.78f}, Vector2{0.78f, 0.22f}}}, 22.f,
                Color{0.95f, 0.30f, 0.30f, 1});

    // The screen: calculation line above the entry.
    GameObject* screen = b.Child(body, "Screen");
    ui::PlaceRect(screen, ui::Centre({880, 260}, {0, 430}));
    auto* screenImage = screen->AddComponent<Image>();
    screenImage->sprite = Shapes::RoundedRect(96, 96, 28);
    screenImage->type = Image::Type::Sliced;
    screenImage->color = Color{0.70f, 0.80f, 0.66f, 1};
    Text* calcLine = ui::MakeLabel(
        screen, "CalculationText", ui::Fill(), "", 56,
        {.color = Color{0.20f, 0.26f, 0.20f, 1}, .alignment = TextAnchor::UpperRight, .fontStyle = FontStyle::Bold});
    // This band and the entry's band below overlap between 0.55 and 0.6 of the screen's height;
    // aligning one text to the top and the other to the bottom keeps them apart.
    calcLine->GetComponent<RectTransform>()->SetAnchorsPositionAndSize({0, 0.55f}, {1, 1}, {0, -8}, {-60, -16});
    calcLine->fontStyle = FontStyle::Normal;
    calc->calculationText = calcLine;
    // The initial "0" matches currentInput's default, which matters when the exercise list is
    // empty and LoadNewTask returns before refreshing the display.
    Text* display = ui::MakeLabel(
        screen, "DisplayText", ui::Fill(), "0", 120,
        {.color = Color{0.08f, 0.12f, 0.08f, 1}, .alignment = TextAnchor::LowerRight, .fontStyle = FontStyle::Bold});
    display->GetComponent<RectTransform>()->SetAnchorsPositionAndSize({0, 0}, {1, 0.6f}, {0, 10}, {-60, -10});
    calc->displayText = display;

    // Keys: a holder that sinks when pressed, and the named button inside it.
    auto keySprite = Shapes::RoundedRect(128, 128, 40);
    const float pitch = kKeySize + kKeyGap;
    for (size_t row = 0; row < kKeyRows.size(); ++row) {
        // x is the centre of the current column. With a pitch of 218 the four columns lie at -327,
        // -109, 109 and 327, symmetric about the body's middle.
        float x = -1.5f * pitch;
        // The five rows run from 180 down to -692, so the lowest keys end at -787, inside the
        // body's half height of 815.
        const float y = 180.f - static_cast<float>(row) * pitch;
        for (const KeySpec& key : kKeyRows[row]) {
            // A wide key also covers the gap it bridges: 2 * 190 + 28 = 408 for the 0 key.
            const float w = key.width * kKeySize + (key.width - 1) * kKeyGap;
            // A wide key is centred between its columns: for 0, -327 + 109 = -218. It then ends at
            // -14, and the point key at 109 starts at 14, leaving the usual gap of 28.
            const float cx = x + (key.width - 1) * pitch * 0.5f;
            GameObject* holder = b.Child(body, std::string("Key ") + key.label);
            ui::PlaceRect(holder, ui::Centre({w, kKeySize}, {cx, y}));
            GameObject* shadow = b.Child(holder, "Shadow");
            ui::PlaceRect(shadow, ui::Centre({w, kKeySize}, {0, -12}));
            auto* shadowImage = shadow->AddComponent<Image>();
            shadowImage->sprite = keySprite;
            shadowImage->type = Image::Type::Sliced;
            shadowImage->color = Color{0, 0, 0, 0.35f};
            // The shadow sticks out 12 units below the face and must not catch touches there.
            shadowImage->raycastTarget = false;
            GameObject* face = b.Child(holder, std::string("Actual ") + key.label + " Button");
            ui::PlaceRect(face, ui::Fill());
            auto* faceImage = face->AddComponent<Image>();
            faceImage->sprite = keySprite;
            faceImage->type = Image::Type::Sliced;
            faceImage->color = key.color;
            // RegisterButtons finds keys by this component and adds the event trigger itself.
            face->AddComponent<Button>();
            // Of the four key colours, kDigit alone has both red and green above 0.9, so digit
            // keys and the point get dark labels and the rest white ones.
            const bool dark = key.color.r > 0.9f && key.color.g > 0.9f;
            ui::MakeLabel(face, "Label", ui::Fill(), key.label, std::string(key.label).size() > 1 ? 58 : 84,
                          {.color = dark ? Color{0.16f, 0.18f, 0.24f, 1} : Color::white,
                           .alignment = TextAnchor::MiddleCenter,
                           .fontStyle = FontStyle::Bold});
            x += key.width * pitch;
        }
    }

    // Start looks up the source on this same object, so it finds this one and does not add
    // another.
    auto* source = body->AddComponent<AudioSource>();
    source->playOnAwake = false;
    calc->audioSource = source;
    calc->buttonClickClip = synth::Click({.seconds = 0.02f, .frequency = 2600, .volume = 0.7f}, "CalcKeyClick");
    calc->specialClip =
        synth::Thump({.seconds = 0.12f, .frequency = 150, .noise = 0.4f, .volume = 0.7f}, "CalcSpecial");
    calc->operatorClip =
        synth::Click({.seconds = 0.03f, .frequency = 1500, .volume = 0.75f, .seed = 21}, "CalcOperator");
    calc->correctAnswerClip = synth::Melody(synth::Instrument::Marimba,
                                            {{72, 0.f, 0.f}, {76, 0.09f, 0.f}, {79, 0.18f, 0.f}}, 0.6f, "CalcRight");
    calc->wrongAnswerClip = synth::Tone(
        {.frequency = 220, .seconds = 0.35f, .wave = synth::Wave::Square, .volume = 0.4f, .endFrequency = 150},
        "CalcWrong");

    return root;
}

namespace {

// An orange calculator with its screen and keys.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.45f, 0.4f, 0.75f), Color(0.2f, 0.2f, 0.4f));
    p.RoundedRect({0.5f, 0.47f}, {0.3f, 0.4f}, 0.07f, Paint::Solid({0, 0, 0, 0.3f}), 0, 0.03f, {0.01f, -0.02f});
    p.RoundedRect({0.5f, 0.48f}, {0.3f, 0.4f}, 0.07f,
                  Paint::Linear({0, 0.88f}, Color(1.f, 0.7f, 0.3f), {0, 0.08f}, Color(0.93f, 0.5f, 0.15f)));
    p.RoundedRect({0.5f, 0.74f}, {0.23f, 0.08f}, 0.03f, Paint::Solid(Color(0.72f, 0.83f, 0.68f)));
    // This stroke and the next cross at (0.63, 0.72) to form a plus sign on the screen.
    p.Line({0.6f, 0.72f}, {0.66f, 0.72f}, 0.02f, Paint::Solid(Color(0.15f, 0.2f, 0.15f)));
    p.Line({0.63f, 0.69f}, {0.63f, 0.75f}, 0.02f, Paint::Solid(Color(0.15f, 0.2f, 0.15f)));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Color c = col == 2 ? Color(0.95f, 0.33f, 0.36f) : Color(0.96f, 0.96f, 0.98f);
            // Columns lie at 0.34, 0.50 and 0.66, rows at 0.56, 0.42 and 0.28; the right-hand
            // column is red, like operator keys set apart from digits.
            p.RoundedRect({0.34f + 0.16f * col, 0.56f - 0.14f * row}, {0.06f, 0.05f}, 0.02f, Paint::Solid(c));
        }
}

}  // namespace

PLENIVO_GAME({
    .name = "Calculator",
    .build = BuildCalculator,
    .icon = DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Casual,
});

}  // namespace games::calculator
