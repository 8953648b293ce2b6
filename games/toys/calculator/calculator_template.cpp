// The calculator's tree and its designer data: layout, key art, sounds, the exercise list; and the
// registration.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/application.h"
#include "engine/assets/icons.h"
#include "engine/assets/shapes.h"
#include "engine/audio/synth.h"
#include "engine/render/texture.h"
#include "games/toys/calculator/calculator.h"
#include "shell/game_loop.h"
#include "shell/game_registration.h"
#include "shell/game_canvas.h"

namespace games::calculator {

using namespace engine;

namespace {

const std::vector<std::string> kTasks = {
    "2 + 3",   "5 - 2",   "4 + 1",   "7 - 3",   "3 + 2",   "6 - 4",   "8 + 5",   "12 - 6",  "10 + 7",  "15 - 9",
    "9 + 6",   "18 - 7",  "2 X 3",   "3 X 4",   "4 X 5",   "6 X 2",   "7 X 3",   "5 X 5",   "6 / 2",   "8 / 4",
    "12 / 3",  "15 / 5",  "18 / 6",  "20 / 4",  "14 + 6",  "20 - 10", "25 + 15", "30 - 12", "45 - 20", "50 + 25",
    "9 X 6",   "12 X 8",  "15 X 7",  "36 / 6",  "48 / 8",  "64 / 4",  "9 % 2",   "20 % 3",  "14 % 5",
};

// Keys row by row from the top; a width of 2 spans two columns.
struct KeySpec {
    const char* label;
    int width;
    Color color;
};
const Color kDigit{0.93f, 0.94f, 0.97f, 1};
const Color kOperator{1.f, 0.62f, 0.18f, 1};
const Color kSpecial{0.93f, 0.33f, 0.36f, 1};
const Color kEquals{0.24f, 0.74f, 0.46f, 1};
const std::vector<std::vector<KeySpec>> kKeyRows = {
    {{"C", 1, kSpecial}, {"OFF", 1, kSpecial}, {"%", 1, kOperator}, {"/", 1, kOperator}},
    {{"7", 1, kDigit}, {"8", 1, kDigit}, {"9", 1, kDigit}, {"X", 1, kOperator}},
    {{"4", 1, kDigit}, {"5", 1, kDigit}, {"6", 1, kDigit}, {"-", 1, kOperator}},
    {{"1", 1, kDigit}, {"2", 1, kDigit}, {"3", 1, kDigit}, {"+", 1, kOperator}},
    {{"0", 2, kDigit}, {".", 1, kDigit}, {"=", 1, kEquals}},
};
constexpr float kKeySize = 190.f;
constexpr float kKeyGap = 28.f;

RectTransform* Rect(GameObject* go, Vector2 pos, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* Stretch(GameObject* go) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorsPositionAndSize({0, 0}, {1, 1}, {0, 0}, {0, 0});
    return rt;
}

Text* Label(TemplateBuilder& b, GameObject* parent, const std::string& name, const std::string& text, int size,
            Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* go = b.Child(parent, name);
    Stretch(go);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->fontStyle = FontStyle::Bold;
    t->raycastTarget = false;
    return t;
}

// Thick strokes on a clear square, for the tick and the cross.
std::shared_ptr<Sprite> Strokes(const std::vector<std::array<Vector2, 2>>& segments, float thickness, Color color) {
    constexpr int kSize = 160;
    auto tex = Texture2D::Create(kSize, kSize);
    std::vector<Color32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            float d = 1e9f;
            for (const auto& s : segments) {
                Vector2 a = s[0] * kSize, ab = s[1] * kSize - a, ap = p - a;
                float t = std::clamp(Vector2::Dot(ap, ab) / Vector2::Dot(ab, ab), 0.f, 1.f);
                d = std::min(d, (ap - ab * t).magnitude());
            }
            Color c = color;
            c.a *= Shapes::Coverage(d - thickness * 0.5f);
            pixels[static_cast<size_t>(y * kSize + x)] = Color32(c);
        }
    tex->SetPixels32(pixels);
    tex->Apply();
    return Sprite::Create(tex);
}

}  // namespace

GameObject* BuildCalculator(TemplateBuilder& b) {
    GameObject* root = b.Object("Calculator");
    shell::AddPortraitCanvas(root, 10);
    b.Child(root, "EventSystem")->AddComponent<EventSystem>();

    GameObject* bg = b.Child(root, "Background");
    Stretch(bg);
    bg->AddComponent<Image>()->sprite = Shapes::Gradient(8, 256, Color{0.16f, 0.18f, 0.30f, 1}, Color{0.38f, 0.30f, 0.56f, 1});

    // The calculator's own object: every button below it is a key.
    GameObject* body = b.Child(root, "CalculatorBody");
    Rect(body, {0, -30}, {980, 1630});
    body->transform()->SetLocalScale({0.93f, 0.93f, 1});  // clear of the banner below and the home button above
    auto* bodyImage = body->AddComponent<Image>();
    bodyImage->sprite = Shapes::RoundedRect(128, 128, 48);
    bodyImage->type = Image::Type::Sliced;
    bodyImage->color = Color{0.20f, 0.22f, 0.27f, 1};
    auto* calc = body->AddComponent<Calculator>();
    calc->tasks = kTasks;
    calc->maxInputLength = 12;

    // Task line with the feedback picture at its right end.
    GameObject* taskBox = b.Child(body, "TaskPanel");
    Rect(taskBox, {0, 660}, {880, 150});
    auto* taskImage = taskBox->AddComponent<Image>();
    taskImage->sprite = Shapes::RoundedRect(96, 96, 32);
    taskImage->type = Image::Type::Sliced;
    taskImage->color = Color{0.12f, 0.13f, 0.17f, 1};
    Text* task = Label(b, taskBox, "TaskText", "", 72, Color::white);
    calc->taskText = task;
    calc->taskTextRect = task->GetComponent<RectTransform>();
    calc->defaultAnchorMin = {0, 0};
    calc->defaultAnchorMax = {1, 1};
    calc->defaultAnchoredPos = {0, 0};
    calc->defaultSizeDelta = {-40, -20};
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
    feedback->SetActive(false);
    calc->feedbackImage = feedbackImage;
    calc->feedbackImageRect = feedbackRt;
    calc->tickSprite = Strokes({{Vector2{0.18f, 0.52f}, Vector2{0.42f, 0.26f}}, {Vector2{0.42f, 0.26f}, Vector2{0.84f, 0.76f}}},
                               22.f, Color{0.30f, 0.90f, 0.45f, 1});
    calc->crossSprite = Strokes({{Vector2{0.22f, 0.22f}, Vector2{0.78f, 0.78f}}, {Vector2{0.22f, 0.78f}, Vector2{0.78f, 0.22f}}},
                                22.f, Color{0.95f, 0.30f, 0.30f, 1});

    // The screen: calculation line above the entry.
    GameObject* screen = b.Child(body, "Screen");
    Rect(screen, {0, 430}, {880, 260});
    auto* screenImage = screen->AddComponent<Image>();
    screenImage->sprite = Shapes::RoundedRect(96, 96, 28);
    screenImage->type = Image::Type::Sliced;
    screenImage->color = Color{0.70f, 0.80f, 0.66f, 1};
    Text* calcLine = Label(b, screen, "CalculationText", "", 56, Color{0.20f, 0.26f, 0.20f, 1}, TextAnchor::UpperRight);
    calcLine->GetComponent<RectTransform>()->SetAnchorsPositionAndSize({0, 0.55f}, {1, 1}, {0, -8}, {-60, -16});
    calcLine->fontStyle = FontStyle::Normal;
    calc->calculationText = calcLine;
    Text* display = Label(b, screen, "DisplayText", "0", 120, Color{0.08f, 0.12f, 0.08f, 1}, TextAnchor::LowerRight);
    display->GetComponent<RectTransform>()->SetAnchorsPositionAndSize({0, 0}, {1, 0.6f}, {0, 10}, {-60, -10});
    calc->displayText = display;

    // Keys: a holder that sinks when pressed, and the named button inside it.
    auto keySprite = Shapes::RoundedRect(128, 128, 40);
    const float pitch = kKeySize + kKeyGap;
    for (size_t row = 0; row < kKeyRows.size(); ++row) {
        float x = -1.5f * pitch;
        const float y = 180.f - static_cast<float>(row) * pitch;
        for (const KeySpec& key : kKeyRows[row]) {
            const float w = key.width * kKeySize + (key.width - 1) * kKeyGap;
            const float cx = x + (key.width - 1) * pitch * 0.5f;
            GameObject* holder = b.Child(body, std::string("Key ") + key.label);
            Rect(holder, {cx, y}, {w, kKeySize});
            GameObject* shadow = b.Child(holder, "Shadow");
            Rect(shadow, {0, -12}, {w, kKeySize});
            auto* shadowImage = shadow->AddComponent<Image>();
            shadowImage->sprite = keySprite;
            shadowImage->type = Image::Type::Sliced;
            shadowImage->color = Color{0, 0, 0, 0.35f};
            shadowImage->raycastTarget = false;
            GameObject* face = b.Child(holder, std::string("Actual ") + key.label + " Button");
            Stretch(face);
            auto* faceImage = face->AddComponent<Image>();
            faceImage->sprite = keySprite;
            faceImage->type = Image::Type::Sliced;
            faceImage->color = key.color;
            face->AddComponent<Button>();
            const bool dark = key.color.r > 0.9f && key.color.g > 0.9f;
            Label(b, face, "Label", key.label, std::string(key.label).size() > 1 ? 58 : 84,
                  dark ? Color{0.16f, 0.18f, 0.24f, 1} : Color::white);
            x += key.width * pitch;
        }
    }

    auto* source = body->AddComponent<AudioSource>();
    source->playOnAwake = false;
    calc->audioSource = source;
    calc->buttonClickClip = synth::Click({.seconds = 0.02f, .frequency = 2600, .volume = 0.7f}, "CalcKeyClick");
    calc->specialClip = synth::Thump({.seconds = 0.12f, .frequency = 150, .noise = 0.4f, .volume = 0.7f}, "CalcSpecial");
    calc->operatorClip = synth::Click({.seconds = 0.03f, .frequency = 1500, .volume = 0.75f, .seed = 21}, "CalcOperator");
    calc->correctAnswerClip = synth::Melody(synth::Instrument::Marimba, {{72, 0.f, 0.f}, {76, 0.09f, 0.f}, {79, 0.18f, 0.f}}, 0.6f, "CalcRight");
    calc->wrongAnswerClip = synth::Tone({.frequency = 220, .seconds = 0.35f, .wave = synth::Wave::Square,
                                         .volume = 0.4f, .endFrequency = 150},
                                        "CalcWrong");

    // The way back to the catalogue; outside the calculator's object so it is not taken for a key.
    GameObject* home = b.Child(root, "CalculatorHomeButton");
    auto* homeRt = home->AddComponent<RectTransform>();
    homeRt->SetAnchorsPositionAndSize({0, 1}, {0, 1}, {110, -110}, {140, 140});
    auto* homeImage = home->AddComponent<Image>();
    homeImage->sprite = Icons::Tile("Home", Color{0.98f, 0.80f, 0.25f, 1}, 160);
    auto* homeButton = home->AddComponent<Button>();
    home->AddComponent<shell::btnHome>();
    homeButton->onClick.AddPersistentListener([] {
        if (GameObject* go = GameObject::Find("CalculatorHomeButton"))
            if (auto* h = go->GetComponent<shell::btnHome>()) h->btnHomePress();
    });
    return root;
}

}  // namespace games::calculator

PLENIVO_GAME_REGISTRATION {
    engine::Assets::RegisterTemplate("Calculator", games::calculator::BuildCalculator);
    shell::MiniGameData data;
    data.gameName = "Calculator";
    data.icon = engine::Icons::Tile("Calculator", engine::Color{0.98f, 0.62f, 0.20f, 1});
    data.prefab = "Calculator";
    data.IamInCategory = shell::MiniGameData::Category::Casual;
    data.folder = "toys";
    shell::GameRegistry::Register({data, {}});
}
