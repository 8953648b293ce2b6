// Copy The Lines' tree, its designer data (the figures, the dot and line templates, the two boards, the
// hand and the pencil, the clips), its icon and its registration.
#include <cmath>
#include <string>
#include <vector>

#include "games/common/confetti.h"
#include "games/common/families/painting.h"
#include "games/common/kit.h"
#include "games/common/spoken_clips.h"
#include "games/puzzles/copythelines/copythelines.h"
#include "games/puzzles/copythelines/copythelines_art.h"

namespace games::copythelines {

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

// Names the clip group passed to kit::SpokenClip; the rules test looks for the files in a folder
// of the same name.
constexpr const char* kSpeech = "copythelines";
// Figures are written in board units; one unit is this many pixels of the board.
constexpr float kUnit = 110;

// The lines hold indices into dots, and y grows upwards. A board is 820 by 660 pixels, so with 110
// pixels to a unit and dots 76 wide, a whole dot fits up to about 3.3 units sideways and 2.6 up or
// down.
struct Figure {
    const char* name;
    std::vector<Vector2> dots;
    std::vector<LinePair> lines;
};

// Dots evenly round a circle, the first at the top.
std::vector<Vector2> Ring(int n, float radius, float turn = 0, Vector2 centre = {0, 0}) {
    // The angle starts at a quarter turn, so dot 0 is at (0, radius) when turn is 0, and the rest
    // follow anticlockwise. With n = 5 the step is 72 degrees and dot 1 lies up and to the left.
    std::vector<Vector2> dots;
    for (int i = 0; i < n; ++i) {
        const float a = 1.5707963f + turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        dots.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return dots;
}
// Dot i joined to dot i + 1, round to the first when closed.
std::vector<LinePair> Loop(int from, int n, bool closed = true) {
    std::vector<LinePair> lines;
    // Loop(0, 3, false) gives 0-1 and 1-2, and closing it adds 2-0. A closed loop needs at least
    // three dots: with two, the closing line would repeat the first one backwards, and the rules
    // count that as a problem.
    for (int i = 0; i + 1 < n; ++i) lines.push_back({from + i, from + i + 1});
    if (closed) lines.push_back({from + n - 1, from});
    return lines;
}
// Lets a figure be written as an outline plus extra lines. The left list is taken by value and
// extended, so the caller's own list is untouched.
std::vector<LinePair> operator+(std::vector<LinePair> a, const std::vector<LinePair>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Figure>& Figures() {
    static const std::vector<Figure> kFigures = [] {
        std::vector<Figure> f;
        f.push_back({"tick", {{-2, 0.3f}, {-0.6f, -1.3f}, {2, 1.6f}}, Loop(0, 3, false)});
        f.push_back({"triangle", {{-2, -1.5f}, {2, -1.5f}, {0, 1.8f}}, Loop(0, 3)});
        f.push_back({"square", {{-1.8f, -1.8f}, {1.8f, -1.8f}, {1.8f, 1.8f}, {-1.8f, 1.8f}}, Loop(0, 4)});
        f.push_back({"zigzag", {{-2.6f, -1}, {-1.3f, 1}, {0, -1}, {1.3f, 1}, {2.6f, -1}}, Loop(0, 5, false)});
        f.push_back({"diamond", {{0, 2.3f}, {1.8f, 0}, {0, -2.3f}, {-1.8f, 0}}, Loop(0, 4)});
        // The shaft runs 0 to 1 to 4, split at the dot that lies on it, and both barbs end at dot
        // 4.
        f.push_back(
            {"arrow", {{-2.6f, 0}, {0, 0}, {1.2f, 1.3f}, {1.2f, -1.3f}, {2.6f, 0}}, {{0, 1}, {1, 4}, {2, 4}, {3, 4}}});
        f.push_back({"bow tie", {{-2, 1.6f}, {-2, -1.6f}, {2, 1.6f}, {2, -1.6f}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}});
        f.push_back({"house",
                     {{-1.8f, -2}, {1.8f, -2}, {1.8f, 0.5f}, {-1.8f, 0.5f}, {0, 2.4f}},
                     Loop(0, 4) + std::vector<LinePair>{{3, 4}, {4, 2}}});
        // Uses the same six lines as the house; with dot 4 in the centre instead of above, the
        // roof becomes the flap.
        f.push_back({"envelope",
                     {{-2.4f, -1.6f}, {2.4f, -1.6f}, {2.4f, 1.6f}, {-2.4f, 1.6f}, {0, 0}},
                     Loop(0, 4) + std::vector<LinePair>{{3, 4}, {4, 2}}});
        // Two triangles that share dot 2, so six lines need only five dots.
        f.push_back({"hourglass",
                     {{-1.8f, 2.2f}, {1.8f, 2.2f}, {0, 0}, {-1.8f, -2.2f}, {1.8f, -2.2f}},
                     {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}}});
        f.push_back({"kite",
                     {{0, 2.5f}, {1.7f, 0.7f}, {0, -2.5f}, {-1.7f, 0.7f}},
                     Loop(0, 4) + std::vector<LinePair>{{0, 2}, {1, 3}}});
        f.push_back({"pentagon", Ring(5, 2.4f), Loop(0, 5)});
        // Each line skips one dot of the ring, 0-2-4-1-3-0, which makes the star a single closed
        // stroke.
        f.push_back({"star", Ring(5, 2.5f), {{0, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 0}}});
        // The deck is drawn as 0-4 and 4-1 because the foot of the mast, dot 4, stands on it.
        f.push_back({"boat",
                     {{-2.6f, -0.8f}, {2.6f, -0.8f}, {1.7f, -2}, {-1.7f, -2}, {0, -0.8f}, {0, 2.5f}, {2, -0.1f}},
                     {{0, 4}, {4, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 4}}});
        f.push_back({"fish",
                     {{-2.7f, 0}, {-0.8f, 1.5f}, {1, 0}, {2.7f, 1.3f}, {2.7f, -1.3f}, {-0.8f, -1.5f}},
                     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 2}, {2, 5}, {5, 0}}});
        f.push_back({"crown",
                     {{-2.4f, -1.7f}, {2.4f, -1.7f}, {2.4f, 1.7f}, {1.2f, 0}, {0, 2.1f}, {-1.2f, 0}, {-2.4f, 1.7f}},
                     Loop(0, 7)});
        f.push_back({"heart",
                     {{0, -2.5f},
                      {-2.6f, 0.3f},
                      {-1.8f, 1.9f},
                      {-0.7f, 1.9f},
                      {0, 1},
                      {0.7f, 1.9f},
                      {1.8f, 1.9f},
                      {2.6f, 0.3f}},
                     Loop(0, 8)});
        {
            // The turn is 30 degrees, which gives the hexagon a flat top. The hub is appended
            // after the six rim dots, so it is index 6 in the spokes below.
            std::vector<Vector2> dots = Ring(6, 2.4f, 0.5235988f);
            dots.push_back({0, 0});
            f.push_back(
                {"wheel", dots, Loop(0, 6) + std::vector<LinePair>{{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}});
        }
        // The closest dots here, such as the two at the top of the trunk, are 0.9 units or 99
        // pixels apart. The rules test requires more than 90, which leaves little room to narrow
        // the shape.
        f.push_back({"tree",
                     {{0, 2.6f},
                      {-1.5f, 1},
                      {-0.6f, 1},
                      {-2.3f, -0.6f},
                      {-0.45f, -0.6f},
                      {-0.45f, -2.2f},
                      {0.45f, -2.2f},
                      {0.45f, -0.6f},
                      {2.3f, -0.6f},
                      {0.6f, 1},
                      {1.5f, 1}},
                     Loop(0, 11)});
        {
            std::vector<Vector2> dots;
            // Filled row by row from the top left, so the dot at row r and column c has index r *
            // 3 + c; the bottom right one is 8.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) dots.push_back({-2.2f + 2.2f * c, 2.2f - 2.2f * r});
            std::vector<LinePair> lines;
            // Six lines across here and six down in the next loop, each between neighbours, so no
            // line passes over a third dot.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c) lines.push_back({r * 3 + c, r * 3 + c + 1});
            for (int c = 0; c < 3; ++c)
                for (int r = 0; r < 2; ++r) lines.push_back({r * 3 + c, (r + 1) * 3 + c});
            f.push_back({"window", dots, lines});
        }
        f.push_back({"rocket",
                     {{0, 2.6f},
                      {0.9f, 1.3f},
                      {0.9f, -1.2f},
                      {1.8f, -2.3f},
                      {0, -1.7f},
                      {-1.8f, -2.3f},
                      {-0.9f, -1.2f},
                      {-0.9f, 1.3f}},
                     Loop(0, 8) + std::vector<LinePair>{{7, 1}, {6, 2}}});
        {
            std::vector<Vector2> dots;
            // The inner ring is turned by 36 degrees, half of the 72 degree step, so each inner
            // dot falls midway between two outer ones.
            const std::vector<Vector2> outer = Ring(5, 2.6f), inner = Ring(5, 1.05f, 0.6283185f);
            // Interleaved, the outer dots get even indices and the inner ones odd. Loop(0, 10)
            // then zigzags round the star, and the five extra lines join the odd dots into a
            // pentagon.
            for (int i = 0; i < 5; ++i) {
                dots.push_back(outer[static_cast<size_t>(i)]);
                dots.push_back(inner[static_cast<size_t>(i)]);
            }
            f.push_back(
                {"shining star", dots, Loop(0, 10) + std::vector<LinePair>{{1, 3}, {3, 5}, {5, 7}, {7, 9}, {9, 1}}});
        }
        // The loop covers dots 0 to 7 only; dots 8 and 9 are reached by the extra lines, and would
        // be impossible to join without them.
        f.push_back({"car",
                     {{-2.8f, -0.9f},
                      {2.8f, -0.9f},
                      {2.8f, 0.4f},
                      {1.5f, 0.5f},
                      {0.8f, 1.7f},
                      {-1.2f, 1.7f},
                      {-1.9f, 0.5f},
                      {-2.8f, 0.4f},
                      {-1.6f, -1.9f},
                      {1.6f, -1.9f}},
                     Loop(0, 8) + std::vector<LinePair>{{6, 3}, {0, 8}, {8, 1}, {1, 9}}});
        return f;
    }();
    return kFigures;
}

}  // namespace

// Returns a fresh list on each call, with positions in pixels: the tick's first dot, (-2, 0.3),
// becomes (-220, 33). It sits outside the unnamed namespace so that Build and the rules test work
// from the same figures.
std::vector<ConnectTheDotsLevelData> Levels() {
    std::vector<ConnectTheDotsLevelData> levels;
    for (const Figure& figure : Figures()) {
        ConnectTheDotsLevelData level;
        level.name = figure.name;
        for (const Vector2& dot : figure.dots) level.dotPositions.push_back(dot * kUnit);
        level.validConnections = figure.lines;
        // A new or renamed figure also needs this phrase spoken at build time, or the rules test
        // fails on the missing clip.
        level.levelAnnouncementClip = kit::SpokenClip(kSpeech, std::string("Draw the ") + figure.name + "!");
        levels.push_back(std::move(level));
    }
    return levels;
}

namespace {

// A board with its line container under its dot container, both filling it.
struct Board {
    engine::RectTransform* area;
    engine::RectTransform* lines;
    engine::RectTransform* dots;
};
Board MakeBoard(engine::RectTransform* parent, const std::string& name, Vector2 at,
                std::shared_ptr<engine::Sprite> picture, const std::string& prefix) {
    auto* board = ui::MakeImage(parent, name, ui::Centre({820, 660}, at), std::move(picture), Color::white, false);
    // Made before the dots so that lines lie beneath them. The prefix tells the two boards'
    // containers apart, "TutorialLines" against "Lines".
    auto* lines = ui::MakeRect(board->transform(), prefix + "Lines", ui::Fill());
    auto* dots = ui::MakeRect(board->transform(), prefix + "Dots", ui::Fill());
    return {board->rectTransform(), lines, dots};
}

// Builds the whole tree and hands the manager its references. The sizes are set on the manager
// first because the dot and line templates further down read them back.
engine::GameObject* Build(engine::TemplateBuilder& b) {
    engine::GameObject* root = b.Object("CopyTheLines");
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    auto* gm = root->AddComponent<ConnectTheDotsManager>();
    gm->levels = Levels();
    gm->dotSize = 76;
    gm->lineThickness = 16;
    gm->tutorialLineDrawSpeed = 0.5f;
    gm->enableHandTutorialOnlyForFirstThreeLevels = true;

    ui::MakeImage(canvas.rect, "Wall", ui::Fill(), art::Wall(), Color::white, false);
    // Both boards are 660 high, so the demo spans y from 110 to 770 and the play board from -630
    // to 30, leaving 80 pixels between them.
    const Board demo = MakeBoard(canvas.rect, "TutorialArea", {0, 440}, art::DemoBoard(), "Tutorial");
    const Board play = MakeBoard(canvas.rect, "PlayArea", {0, -300}, art::PlayBoard(), "");
    gm->tutorialArea = demo.area;
    gm->tutorialLinesParent = demo.lines;
    gm->tutorialDotsParent = demo.dots;
    gm->playArea = play.area;
    gm->linesParent = play.lines;
    gm->dotsParent = play.dots;
    gm->tutorialGroup = demo.area->gameObject()->AddComponent<engine::CanvasGroup>();
    gm->playAreaGroup = play.area->gameObject()->AddComponent<engine::CanvasGroup>();

    // The hand's fingertip is its pivot: placed on a dot, it points at it.
    auto* hand =
        ui::MakeImage(demo.area, "Hand", ui::Centre({170, 170}), kit::PointingHandSprite(), Color::white, false);
    hand->rectTransform()->SetPivot(kit::PointingHandSprite()->normalizedPivot());
    gm->handImage = hand->rectTransform();
    gm->handCanvasGroup = hand->gameObject()->AddComponent<engine::CanvasGroup>();

    auto* pencil = ui::MakeImage(play.area, "Pencil", ui::Centre(art::kPencilSize), art::Pencil(), Color::white, false);
    // The pivot is the pencil's point, so setting the pencil's position puts the point itself, not
    // the middle of the picture, at the finger.
    pencil->rectTransform()->SetPivot(art::Pencil()->normalizedPivot());
    gm->pencil = pencil->rectTransform();
    gm->pencilGroup = pencil->gameObject()->AddComponent<engine::CanvasGroup>();
    // The pencil follows the finger across the dots; if it caught raycasts it would cover the very
    // dots the stroke has to reach.
    gm->pencilGroup->SetBlocksRaycasts(false);

    // A template for the pooled dots rather than a dot of the board, so it is switched off below
    // once its components are in place.
    auto* dot = ui::MakeImage(canvas.rect, "Dot", ui::Centre({gm->dotSize, gm->dotSize}), art::Dot());
    auto* button = dot->gameObject()->AddComponent<engine::Button>();
    // Without a transition the button applies no disabled tint, so the dot keeps its own colours
    // although it is not interactable.
    button->transition = engine::Selectable::Transition::None;
    button->SetInteractable(false);
    gm->dotPrefab = dot->gameObject()->AddComponent<DotController>();
    dot->gameObject()->SetActive(false);
    // The width starts at zero because a line's length is set when it is drawn; only the thickness
    // is fixed here.
    auto* line =
        ui::MakeImage(canvas.rect, "Line", ui::Centre({0, gm->lineThickness}), art::Chalk(), Color::white, false);
    line->gameObject()->SetActive(false);
    gm->linePrefab = line;

    gm->confettiBurst = kit::AddConfetti(canvas.rect);

    gm->startLevelClip = kit::SpokenClip(kSpeech, "Copy the lines!");
    gm->areaSlideClip = art::Slide();
    gm->lineDrawnClip = art::LineDrawn();
    // These phrases need recorded clips too, just as the figure names do.
    gm->completionClips = {kit::SpokenClip(kSpeech, "Well done!"), kit::SpokenClip(kSpeech, "Great drawing!"),
                           kit::SpokenClip(kSpeech, "You did it!")};
    gm->correctClips = {art::Correct(0), art::Correct(1), art::Correct(2)};
    gm->wrongClips = {art::Wrong()};
    return root;
}

}  // namespace

// The name is also the one the play tests use to find and enter the game's tile.
PLENIVO_GAME({
    .name = "Copy The Lines",
    .build = Build,
    .icon = art::DrawIcon,
    .homeCategory = shell::MiniGameData::Category::Puzzle,
});

}  // namespace games::copythelines
