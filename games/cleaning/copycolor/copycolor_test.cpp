// Copy the colours played on the fixed clock in the app's world: taps on made-up pictures and on the
// pack's pictures, fills, completion and the next picture, the palette, the sound pool and the hand.
#include "games/cleaning/copycolor/copycolor.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "games/cleaning/copycolor/copycolor_palette.h"
#include "games/cleaning/copycolor/copycolor_test_util.h"
#include "games/cleaning/copycolor/copycolor_tutorial.h"
#include "games/common/testing/game_test.h"

namespace games::copycolor {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;
using testing::Sketch;

// The colours lie far apart, red and blue about 227 in RGB distance and blue and green about 178,
// so the small tolerances tested below can't mix them up.
constexpr Color32 kRed{200, 40, 40, 255}, kBlue{40, 60, 200, 255}, kGreen{40, 170, 60, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Red and blue, each in two areas; the red one at the bottom right touches two borders.
std::shared_ptr<CopyColorLevelData> TwoColours() {
    // The rows are written top first, but pixel y counts from the bottom: the last row is y = 0.
    // Red covers four pixels at the top left and three at the bottom right, blue six at the top
    // right and two at the bottom left. The final string sets the palette order, red 0 and blue 1.
    return Sketch({"rr#bbb", "rr#bbb", "######", "bb#rrr"}, {{'r', kRed}, {'b', kBlue}}, "rb");
}

// The screen point over a pixel of the drawing.
Vector2 ScreenOfPixelIn(const CopyColorManager* m, int x, int y) {
    // Corner 0 is the bottom left and corner 2 the top right. The added half aims at the middle of
    // a pixel, away from its borders: in a 6 by 4 picture, pixel (4, 0) lies at 4.5/6 = 0.75 of
    // the width and 0.5/4 = 0.125 of the height.
    Vector3 c[4];
    m->outlineImage->rectTransform()->GetWorldCorners(c);
    const float w = static_cast<float>(m->workingTexture->width());
    const float h = static_cast<float>(m->workingTexture->height());
    return {c[0].x + (x + 0.5f) / w * (c[2].x - c[0].x), c[0].y + (y + 0.5f) / h * (c[2].y - c[0].y)};
}

// Enters the game through its home tile and keeps pointers into the running tree. Those pointers
// are null until Enter has succeeded, so a test calls Enter before any other helper.
class CopyColorsGame : public ::testing::Test {
protected:
    // Changes the template before the game is entered, so the manager starts up with the test's
    // levels and settings. Without levels the pack's own stay, and configure runs last, so it can
    // override whatever was set before it.
    CopyColorManager* Enter(LevelList levels = {}, const std::function<void(CopyColorManager&)>& configure = {}) {
        if (!levels.empty() || configure)
            w.EditTemplate("Copy The Colors", [&](GameObject* root) {
                auto* m = root->GetComponentInChildren<CopyColorManager>(true);
                if (!levels.empty()) m->levels = levels;
                if (configure) configure(*m);
            });
        tree = w.EnterFromTile("Copy The Colors");
        // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a
        // value. The null returned below lets the caller's ASSERT_TRUE end the test.
        EXPECT_NE(tree, nullptr) << w.failure();
        if (!tree) return nullptr;
        manager = tree->GetComponentInChildren<CopyColorManager>();
        ui = tree->GetComponentInChildren<CopyColorUIManager>();
        tutorial = tree->GetComponentInChildren<CopyTheColorTutorialManager>();
        return manager;
    }

    Vector2 ScreenOfPixel(int x, int y) const { return ScreenOfPixelIn(manager, x, y); }
    // Taps the real button, so it needs one that is still shown. The index is both the button's
    // slot and its colour's place in the palette.
    void Select(int index) { w.TapRect(ui->colorButtons[index].get()); }
    void TapPixel(int x, int y) { w.Tap(ScreenOfPixel(x, y)); }
    Color32 Working(int x, int y) const { return manager->workingTexture->GetTexel(x, y); }
    // Every pixel of the working texture that shows the colour.
    std::set<std::pair<int, int>> Showing(Color32 c) const {
        // Colours are compared exactly, so a pixel still on its way from white to its colour is in
        // no set. Tests therefore let the fill end before they look.
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < manager->workingTexture->height(); ++y)
            for (int x = 0; x < manager->workingTexture->width(); ++x)
                if (Working(x, y) == c) out.insert({x, y});
        return out;
    }
    // Selects each colour and taps one of its pixels, waiting for the fill.
    void ColourEverything(const std::vector<std::pair<int, int>>& pixelPerColour) {
        // Entry i has to be a pixel of palette colour i. The 0.4 s after each tap also outlasts
        // the button's 0.25 s shrink, so the next tap meets a settled palette.
        for (size_t i = 0; i < pixelPerColour.size(); ++i) {
            Select(static_cast<int>(i));
            TapPixel(pixelPerColour[i].first, pixelPerColour[i].second);
            w.RunFor(0.4f);
        }
    }

    // Declared before the world so that it is constructed first and destroyed last, and catches
    // what is logged while the world starts and ends.
    engine::LogCapture log;
    GameWorld w;
    GameObject* tree = nullptr;
    CopyColorManager* manager = nullptr;
    CopyColorUIManager* ui = nullptr;
    CopyTheColorTutorialManager* tutorial = nullptr;
};

TEST_F(CopyColorsGame, StartsOnThePacksFirstPictureWithItsPalette) {
    ASSERT_TRUE(Enter());
    EXPECT_EQ(manager->currentLevelIndex, 0);
    ASSERT_TRUE(manager->currentLevel);
    EXPECT_EQ(manager->currentLevel->name, "Apple");
    EXPECT_EQ(manager->palette.size(), manager->currentLevel->allowedColors.size());
    EXPECT_EQ(manager->workingTexture->texture()->name, "WorkingTexture_Level_0");
    EXPECT_EQ(manager->outlineImage->texture, manager->workingTexture->texture());
    EXPECT_EQ(manager->colorImage->texture, manager->currentLevel->colorTexture);
    EXPECT_TRUE(log.Contains("[CopyColorManager] Loaded 5 precomputed representative pixels."));
    // The palette keeps buttons in stock, so the length of the list isn't the number of colours.
    // What has to match is how many are active.
    int shown = 0;
    for (const auto& b : ui->colorButtons) shown += b->gameObject()->activeSelf();
    EXPECT_EQ(shown, static_cast<int>(manager->palette.size()));
    EXPECT_TRUE(w.Errors().empty());
}

// Follows the wrong-tap counter through two misses and a hit. Each miss adds one, whether it lands
// on another colour or on an outline, and one correct tap sets the counter back to 0.
TEST_F(CopyColorsGame, ACorrectTapFillsTheColourAndAWrongTapCountsUp) {
    ASSERT_TRUE(Enter({TwoColours()}));
    Select(1);  // blue
    ASSERT_EQ(manager->selectedColorIndex, 1);
    TapPixel(4, 0);  // a red area
    EXPECT_EQ(manager->WrongAttemptCount(), 1);
    EXPECT_TRUE(log.Contains("[CopyColorManager] Wrong color selected for this region."));
    auto* pool = CopyTheColorAudioPoolManager::instance.get();
    ASSERT_NE(pool, nullptr);
    // One source and not several, because each sound of the game cuts the one before it. The tests
    // can therefore read the latest sound from activeSources[0].
    ASSERT_EQ(pool->activeSources.size(), 1u);
    EXPECT_EQ(pool->activeSources[0]->clip, manager->wrongClip);
    TapPixel(2, 1);  // the outline
    EXPECT_EQ(manager->WrongAttemptCount(), 2);
    EXPECT_EQ(tutorial->wrongAttemptCount, 2);
    EXPECT_TRUE(Showing(kBlue).empty());

    TapPixel(4, 3);  // blue: right
    // Counter and sound are checked before time runs on: the answer to a tap doesn't wait for the
    // fill to end.
    EXPECT_EQ(manager->WrongAttemptCount(), 0);
    EXPECT_EQ(pool->activeSources[0]->clip, manager->correctClip);
    w.RunFor(0.4f);
    // Both blue areas, the outline untouched, the red still white.
    EXPECT_EQ(Showing(kBlue),
              (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {4, 3}, {5, 3}}));
    EXPECT_EQ(Working(2, 2), testing::kOutline);
    EXPECT_EQ(Working(4, 0), kWhite);
    EXPECT_FALSE(ui->colorButtons[1]->gameObject()->activeSelf());  // shrunk away
    EXPECT_TRUE(ui->colorButtons[0]->gameObject()->activeSelf());
    EXPECT_EQ(manager->selectedColorIndex, 1);  // the selection stays
}

// Each case gets a world of its own, so neither a fill nor a used-up button carries over. Red is
// palette index 0 in all of them, and the pixels are read after the fill has ended.
TEST(CopyColorsFill, RegionFillingOnSmallPictures) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool multi;
        std::pair<int, int> tap;
        std::set<std::pair<int, int>> filled;  // red pixels afterwards
    };
    // In the last two cases the left column is one red area and the pixel at (2, 1) another. The
    // same tap on (2, 1) colours one pixel with multi-area filling off and all three with it on.
    const std::vector<Case> cases{
        {"an area touching the border", {"rr#b", "rr#b"}, false, {0, 0}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"a one-pixel area", {"bbb", "#r#", "bbb"}, false, {1, 1}, {{1, 1}}},
        {"two areas of one colour, one tap fills one", {"r#r", "r#b"}, false, {2, 1}, {{2, 1}}},
        {"two areas of one colour, multi-area fill", {"r#r", "r#b"}, true, {2, 1}, {{0, 0}, {0, 1}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture quiet;
        GameWorld fresh;
        ASSERT_TRUE(fresh.EditTemplate("Copy The Colors", [&](GameObject* root) {
            auto* m = root->GetComponentInChildren<CopyColorManager>(true);
            m->levels = {Sketch(c.rows, {{'r', kRed}, {'b', kBlue}}, "rb")};
            m->enableMultiRegionFill = c.multi;
        }));
        GameObject* game = fresh.EnterFromTile("Copy The Colors");
        ASSERT_NE(game, nullptr);
        auto* m = game->GetComponentInChildren<CopyColorManager>();
        auto* palette = game->GetComponentInChildren<CopyColorUIManager>();
        fresh.TapRect(palette->colorButtons[0].get());
        fresh.Tap(ScreenOfPixelIn(m, c.tap.first, c.tap.second));
        fresh.RunFor(0.4f);
        std::set<std::pair<int, int>> red;
        for (int y = 0; y < m->workingTexture->height(); ++y)
            for (int x = 0; x < m->workingTexture->width(); ++x)
                if (m->workingTexture->GetTexel(x, y) == kRed) red.insert({x, y});
        EXPECT_EQ(red, c.filled);
    }
}

TEST_F(CopyColorsGame, ALevelOpensWithItsIntroductionAndAWrongTapEndsOnItsReaction) {
    // Build sets no wrongAnnouncementClips, which is why wrongClip stays the last sound in the
    // test above. With a reaction configured, a wrong tap starts two sounds in a row and the
    // second one remains.
    auto reaction = engine::synth::Tone({.frequency = 260, .seconds = 0.4f});
    ASSERT_TRUE(Enter({TwoColours()}, [&](CopyColorManager& m) { m.wrongAnnouncementClips = {reaction}; }));
    EXPECT_EQ(CopyTheColorAudioPoolManager::instance.get(), nullptr);  // made on its first sound
    w.RunFor(0.3f);
    auto* pool = CopyTheColorAudioPoolManager::instance.get();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->activeSources.size(), 1u);
    const auto& intro = pool->activeSources[0]->clip;
    // Either announcement may have been picked, so both are accepted.
    EXPECT_TRUE(intro == manager->announcementClips[0] || intro == manager->announcementClips[1]);
    Select(1);
    // A red pixel while blue is selected, so the tap is wrong.
    TapPixel(0, 3);
    // The reaction cuts the wrong sound just started: the pool plays one sound at a time.
    ASSERT_EQ(pool->activeSources.size(), 1u);
    EXPECT_EQ(pool->activeSources[0]->clip, reaction);
}

// With multi-area filling off, red needs two taps: four pixels at the top left, then three at the
// bottom right, seven in all. The button leaves after the first correct tap, even with red
// unfinished, so the kept selection is the only way to reach the second area.
TEST_F(CopyColorsGame, FurtherTapsWithTheSelectionKeptFillTheOtherAreas) {
    ASSERT_TRUE(Enter({TwoColours()}, [](CopyColorManager& m) { m.enableMultiRegionFill = false; }));
    Select(0);
    TapPixel(0, 3);
    w.RunFor(0.4f);
    EXPECT_EQ(Showing(kRed).size(), 4u);
    EXPECT_FALSE(ui->colorButtons[0]->gameObject()->activeSelf());
    TapPixel(5, 0);  // the button is gone, the colour still selected
    w.RunFor(0.4f);
    EXPECT_EQ(Showing(kRed).size(), 7u);
    EXPECT_EQ(manager->WrongAttemptCount(), 0);
}

// The drawing counts as half open, with its left and bottom edges inside and its right and top
// edges outside. A tap exactly on the right edge of a picture six wide would give column 1.0 * 6 =
// 6, one past the last column, 5.
TEST_F(CopyColorsGame, TheDrawingsRightAndTopEdgesAreOutside) {
    ASSERT_TRUE(Enter({TwoColours()}));
    Select(0);
    auto* rect = manager->outlineImage->rectTransform();
    const engine::Rect r = rect->rect();
    auto screenOf = [&](float x, float y) {
        Vector3 p = rect->TransformPoint({x, y, 0});
        return Vector2{p.x, p.y};
    };
    log.Clear();
    // OnTap is called directly to hit the edge exactly. The other coordinate stays one unit
    // inside, so each call tests a single edge.
    manager->OnTap(screenOf(r.xMax(), r.yMin() + 1));
    manager->OnTap(screenOf(r.xMin() + 1, r.yMax()));
    EXPECT_EQ(log.Count("[CopyColorManager] Tap is outside the outline image rect."), 2);
    manager->OnTap(screenOf(r.xMin(), r.yMin()));  // the bottom-left corner: pixel (0, 0), blue
    EXPECT_EQ(log.Count("[CopyColorManager] Tap is outside the outline image rect."), 2);
    // The count of 1 comes from the corner tap alone, a blue pixel with red selected. It shows
    // that this tap was taken as inside and that the two outside taps were not counted as wrong.
    EXPECT_EQ(manager->WrongAttemptCount(), 1);
}

// The distance is Euclidean over RGB and the limit is inclusive. (203, 44, 40) is off red by 3 and
// 4, exactly 5; (201, 45, 40) is off by 1 and 5, about 5.1, and is refused.
TEST_F(CopyColorsGame, AReferenceWithinFiveIsRightAndSqrt26IsWrong) {
    // The left area is 5 away from the palette's red, the right one sqrt(26).
    auto level = Sketch({"a#c"}, {{'a', {203, 44, 40, 255}}, {'c', {201, 45, 40, 255}}, {'r', kRed}}, "r");
    ASSERT_TRUE(Enter({level}));
    Select(0);
    TapPixel(2, 0);
    EXPECT_EQ(manager->WrongAttemptCount(), 1);
    TapPixel(0, 0);
    EXPECT_EQ(manager->WrongAttemptCount(), 0);
    w.RunFor(0.4f);
    EXPECT_EQ(Working(0, 0), kRed);
    // A tap is judged more strictly than a fill collects pixels. The right area, refused as a
    // target above, is still coloured by the correct tap on the left one.
    EXPECT_EQ(Working(2, 0), kRed);  // within 10 of the colour: filled with it
}

// Only the drawing is replaced, while the reference still shows red at the tapped pixel. The tap
// is therefore right, yet the fill finds no pixel it may colour.
TEST_F(CopyColorsGame, ACorrectTapWithNothingToFillStillAnswers) {
    auto level = TwoColours();
    // A drawing dark all over: no pixel may be coloured.
    level->outlineTexture = testing::Picture(6, 4, std::vector<Color32>(24, testing::kOutline));
    ASSERT_TRUE(Enter({level}));
    Select(0);
    log.Clear();
    TapPixel(0, 3);
    EXPECT_TRUE(log.Contains("[CopyColorManager] AnimateFill called with no pixels to fill."));
    EXPECT_EQ(CopyTheColorAudioPoolManager::instance->activeSources[0]->clip, manager->correctClip);
    EXPECT_NE(manager->outlineImage->rectTransform()->localScale(), Vector3::one);  // the punch
    w.RunFor(0.4f);
    EXPECT_FALSE(ui->colorButtons[0]->gameObject()->activeSelf());
    // The completion check belongs to the end of a real fill. An empty fill still gives the sound,
    // the punch and the button's shrink, but never gets as far as that check.
    EXPECT_FALSE(log.Contains("[CopyColorManager] Checking level completion..."));
    EXPECT_EQ(manager->outlineImage->rectTransform()->localScale(), Vector3::one);
}

// Plays two pictures through and back to the first, watching the order of the sounds and the pause
// before each change.
TEST_F(CopyColorsGame, ACompletedPictureMakesWayForTheNextAndTheLastForTheFirst) {
    // The first picture says its name (a 0.5 s tune) before the completion phrase; the second has none.
    auto named = TwoColours();
    named->shapeNameClip = engine::synth::Tone({.frequency = 500, .seconds = 0.5f});
    ASSERT_TRUE(Enter({named, Sketch({"g#r"}, {{'g', kGreen}, {'r', kRed}}, "gr")}));
    ColourEverything({{0, 3}, {4, 3}});
    EXPECT_EQ(log.Count("[CopyColorManager] LEVEL COMPLETE!"), 1);
    EXPECT_TRUE(manager->levelComplete());
    EXPECT_TRUE(manager->confettiParticle->isPlaying());
    // Completion doesn't change the index at once; the finished picture stays up for the length of
    // the pause.
    EXPECT_EQ(manager->currentLevelIndex, 0);
    auto* pool = CopyTheColorAudioPoolManager::instance.get();
    EXPECT_EQ(pool->activeSources[0]->clip, named->shapeNameClip);
    // Just past the 0.5 s name tune, so the completion phrase has taken its place.
    w.RunFor(0.55f);
    EXPECT_TRUE(pool->activeSources[0]->clip == manager->completeClips[0] ||
                pool->activeSources[0]->clip == manager->completeClips[1]);
    // The pause is 4 s plus the length of the name tune. The checks fall 4.2 s and 4.8 s after the
    // last colouring helper returned, on either side of the 4.5 s. Completion itself came slightly
    // before that return, and the margins allow for it.
    const float wait = 4.f + 0.5f;
    w.RunFor(wait - 0.55f - 0.3f);
    EXPECT_EQ(manager->currentLevelIndex, 0);
    w.RunFor(0.6f);
    EXPECT_EQ(manager->currentLevelIndex, 1);
    EXPECT_EQ(manager->workingTexture->texture()->name, "WorkingTexture_Level_1");
    EXPECT_FALSE(manager->levelComplete());
    // A new picture drops the selection, unlike a finished colour within the same picture, which
    // stays selected.
    EXPECT_EQ(manager->selectedColorIndex, -1);
    EXPECT_EQ(Working(0, 0), kWhite);
    ColourEverything({{0, 0}, {2, 0}});
    EXPECT_EQ(log.Count("[CopyColorManager] LEVEL COMPLETE!"), 2);
    // This picture has no name tune, so the pause is the plain 4 s, checked at 3.8 s and 4.2 s.
    w.RunFor(3.8f);
    EXPECT_EQ(manager->currentLevelIndex, 1);
    w.RunFor(0.4f);
    EXPECT_EQ(manager->currentLevelIndex, 0);
    // The first picture comes back white and not with its earlier fill.
    EXPECT_EQ(Working(0, 3), kWhite);
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(CopyColorsGame, AColourNoPixelIsNearestToNeverCompletes) {
    // Green is allowed but nothing in the picture is green: its progress stays 0.
    ASSERT_TRUE(Enter({Sketch({"r#b"}, {{'r', kRed}, {'b', kBlue}, {'g', kGreen}}, "rbg")}));
    ColourEverything({{0, 0}, {2, 0}});
    EXPECT_TRUE(manager->IsColorCompleted(0, 0.25f));
    // Even 0 as the second argument doesn't make green count as finished. One allowed colour
    // without any pixel is thus enough to keep a picture from completing, although red and blue
    // are done.
    EXPECT_FALSE(manager->IsColorCompleted(2, 0.f));
    EXPECT_FALSE(manager->levelComplete());
    EXPECT_TRUE(log.Contains("[CopyColorManager] \xE2\x9D\x8C Region RGB(40,170,60) incomplete: 0.0%"));
}

// The last fill may end before, with or after its button's 0.25 s shrink: the picture completes
// once either way (a still-shrinking button used to keep it from ever completing).
TEST(CopyColorsFill, TheLastFillEndingWhileItsButtonShrinksStillCompletes) {
    // The three durations put the end of the fill before, level with and after the 0.25 s shrink.
    for (float duration : {0.1f, 0.25f, 0.4f}) {
        SCOPED_TRACE(duration);
        GameWorld fresh;
        engine::LogCapture lines;
        fresh.EditTemplate("Copy The Colors", [&](GameObject* root) {
            auto* m = root->GetComponentInChildren<CopyColorManager>(true);
            m->levels = {TwoColours()};
            m->fillTweenDuration = duration;
        });
        GameObject* game = fresh.EnterFromTile("Copy The Colors");
        ASSERT_NE(game, nullptr);
        auto* m = game->GetComponentInChildren<CopyColorManager>();
        auto* palette = game->GetComponentInChildren<CopyColorUIManager>();
        m->OnColorSelected(0);
        m->OnTap(ScreenOfPixelIn(m, 0, 3));
        // Longer than the slowest fill of 0.4 s and the shrink, so the first colour is fully
        // settled and only the last one is under test.
        fresh.RunFor(0.6f);
        ASSERT_FALSE(m->levelComplete());
        palette->OnColorSelected(1);
        m->OnTap(ScreenOfPixelIn(m, 4, 3));
        fresh.RunFor(0.6f);
        EXPECT_TRUE(m->levelComplete());
        // Exactly one line: the end of the fill and the end of the shrink must not both announce
        // the completion.
        EXPECT_EQ(lines.Count("[CopyColorManager] LEVEL COMPLETE!"), 1);
    }
}

// Eleven is one more than the ten buttons made beforehand, so the palette has to make another
// while it is set up.
TEST_F(CopyColorsGame, ElevenColoursGetAnEleventhButtonAndTheSelectedOneGrows) {
    std::map<char, Color32> colours;
    std::string row, order;
    for (int i = 0; i < 11; ++i) {
        char k = static_cast<char>('a' + i);
        // Neighbouring colours differ by (20, 15, 9), about 27 in distance, well beyond the
        // tolerance of a fill. The last one, at i = 10, is (240, 70, 150), so no channel leaves
        // the byte range.
        colours[k] = {static_cast<uint8_t>(40 + 20 * i), static_cast<uint8_t>(220 - 15 * i),
                      static_cast<uint8_t>(60 + 9 * i), 255};
        row += k;
        row += '#';
        order += k;
    }
    ASSERT_TRUE(Enter({Sketch({row}, colours, order)}));
    ASSERT_EQ(ui->colorButtons.size(), 11u);
    // A set of pointers shows that no button was handed out for two colours.
    std::set<CopyColorUIButton*> distinct;
    for (size_t i = 0; i < 11; ++i) {
        auto* b = ui->colorButtons[i].get();
        distinct.insert(b);
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
        EXPECT_EQ(b->colorIndex, static_cast<int>(i));
        EXPECT_EQ(b->transform()->parent(), ui->paletteContainer.get());
        EXPECT_EQ(Color32(b->colorImage->color), colours[order[i]]);
    }
    EXPECT_EQ(distinct.size(), 11u);
    ui->OnColorSelected(3);
    // Longer than the 0.2 s of selectSeconds, so the growth has ended and the scale can be
    // compared closely.
    w.RunFor(0.3f);
    for (size_t i = 0; i < 11; ++i)
        EXPECT_NEAR(ui->colorButtons[i]->transform()->localScale().x, i == 3 ? 1.2f : 1.f, 1e-4f) << i;
    // An index of -1 matches no button, so the one that had grown goes back to its normal size.
    ui->UpdateSelectionOutline(-1);
    w.RunFor(0.3f);
    EXPECT_NEAR(ui->colorButtons[3]->transform()->localScale().x, 1.f, 1e-4f);
}

// An exclusive play stops the player of the sound before and queues it; when that player's own
// release step came round it used to queue it again, so two later sounds could share one player.
TEST_F(CopyColorsGame, TheSoundPoolQueuesEachPlayerOnce) {
    ASSERT_TRUE(Enter({TwoColours()}));
    auto* pool = CopyTheColorAudioPoolManager::Instance();
    ASSERT_NE(pool, nullptr);
    // The rule under test: idle and active players together stay the same number, however sounds
    // cut each other. Only a request that finds the queue empty may raise it.
    const size_t size = pool->pool.size() + pool->activeSources.size();
    auto longClip = engine::synth::Tone({.frequency = 300, .seconds = 2.f});
    engine::AudioSource* first = pool->PlayExclusive(longClip, 1.f);
    w.Frame();
    engine::AudioSource* second = pool->PlayExclusive(longClip, 1.f);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(pool->activeSources.size(), 1u);
    w.RunFrames(3);  // the first player's release step resumes
    // A multiset keeps duplicates, so a player queued twice would show a count of 2.
    std::multiset<engine::AudioSource*> idle;
    for (const auto& p : pool->pool) idle.insert(p.get());
    for (engine::AudioSource* p : idle) EXPECT_EQ(idle.count(p), 1u);
    EXPECT_EQ(pool->pool.size() + pool->activeSources.size(), size);
    // Every later sound gets a player of its own.
    std::set<engine::AudioSource*> players{second};
    // One player is already busy with the second sound, so size - 1 more use up the queue. With
    // ten players that is 1 + 9, and the set reaches ten only if none of them is handed out twice.
    for (size_t i = 0; i + 1 < size; ++i) players.insert(pool->PlayParallel(longClip, 1.f));
    EXPECT_EQ(players.size(), size);
    // An empty queue grows by one.
    EXPECT_TRUE(pool->pool.empty());
    players.insert(pool->PlayParallel(longClip, 1.f));
    EXPECT_EQ(players.size(), size + 1);
    // A null clip plays nothing and returns null. Although the call is the exclusive one, it
    // doesn't stop the running sounds either, as the unchanged count below shows.
    EXPECT_EQ(pool->PlayExclusive(nullptr, 1.f), nullptr);
    EXPECT_EQ(pool->activeSources.size(), size + 1);
    pool->StopAllActive();
    EXPECT_EQ(pool->pool.size(), size + 1);
}

// ---------------------------------------------------------------- the hand

class CopyColorsHand : public CopyColorsGame {
protected:
    // Makes a separate level object for each place, so no two levels share data.
    LevelList Levels(int count) {
        LevelList out;
        for (int i = 0; i < count; ++i) out.push_back(TwoColours());
        return out;
    }
    bool HandShown() const { return tutorial->tutorialHand->gameObject()->activeInHierarchy(); }
    Vector3 Hand() const { return tutorial->tutorialHand->position(); }
    float Alpha() const { return tutorial->handCanvasGroup->alpha(); }
};

// Follows one whole cycle of the hand by the clock, then fills the colour shown and waits for the
// hand to move on to the other.
TEST_F(CopyColorsHand, GuidedLevelsLeadFromTheButtonToAnAreaAndOnToTheNextColour) {
    // Index 2 is the last guided picture; the test after this one starts at index 3 and gets no
    // guidance.
    ASSERT_TRUE(Enter(Levels(3), [](CopyColorManager& m) { m.currentLevelIndex = 2; }));
    w.RunFor(0.2f);
    EXPECT_FALSE(HandShown());
    // The hand picks its colours in shuffled order, so the test waits for an index that isn't
    // negative and works with whichever colour it finds.
    ASSERT_TRUE(w.RunUntil([&] { return tutorial->expectedColorIndex >= 0; }, 90));
    const int colour = tutorial->expectedColorIndex;
    EXPECT_TRUE(tutorial->IsTutorialActive());
    ASSERT_TRUE(HandShown());
    const Vector3 button = ui->colorButtons[colour]->transform()->position();
    const Vector3 area = tutorial->GetRegionAnchoredPosition(manager->GetRepresentativeUVForColorIndex(colour));
    EXPECT_LT((Hand() - button).magnitude(), 1.f);
    w.RunFor(0.35f);
    EXPECT_NEAR(Alpha(), 1.f, 0.05f);  // faded in on the button
    w.RunFor(0.9f);                    // 1.25 s into the cycle: on the area
    EXPECT_LT((Hand() - area).magnitude(), 1.f);
    // The waits add up to 0.35 + 0.9 + 1.7 = 2.95 s. By then the hand is both back on the button
    // and faded out, so its return isn't seen.
    w.RunFor(1.7f);  // the cycle's end: back on the button
    EXPECT_LT((Hand() - button).magnitude(), 1.f);
    EXPECT_NEAR(Alpha(), 0.f, 0.05f);

    // Filling that colour: the hand fades, then shows the other colour.
    const std::pair<int, int> pixel = colour == 0 ? std::pair{0, 3} : std::pair{4, 3};
    Select(colour);
    TapPixel(pixel.first, pixel.second);
    // Waits first for the demo to be under way again. Without this the next wait could pass at
    // once on the index of the colour just filled.
    ASSERT_TRUE(w.RunUntil([&] { return tutorial->IsPerformingDemo(); }, 30));
    ASSERT_TRUE(w.RunUntil([&] { return tutorial->expectedColorIndex >= 0; }, 90));
    EXPECT_EQ(tutorial->expectedColorIndex, 1 - colour);
    EXPECT_TRUE(log.Contains("[TutorialManager] Advancing tutorial to next color..."));
}

// From index 3 on, the hand is a help on demand. Two wrong taps bring nothing, and the third
// starts the demo at once, with no time run in between.
TEST_F(CopyColorsHand, LaterLevelsShowTheHandOnlyAfterThreeWrongTaps) {
    ASSERT_TRUE(Enter(Levels(4), [](CopyColorManager& m) { m.currentLevelIndex = 3; }));
    w.RunFor(1.5f);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(log.Contains("[TutorialManager] Level >= guidedTutorialLevelCount, tutorial skipped."));
    Select(1);
    TapPixel(0, 3);
    TapPixel(0, 2);
    EXPECT_FALSE(HandShown());
    TapPixel(1, 3);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(tutorial->IsTutorialActive());
    // Blue is the selected colour, yet the hand points to red: the demo goes by what is unfinished
    // and not by the selection.
    EXPECT_EQ(tutorial->expectedColorIndex, 0);  // the lowest unfinished colour
    EXPECT_TRUE(log.Contains("[TutorialManager] Playing corrective demo for color index 0"));
}

// Five misses are more than the three that call up the hand in later levels. Here they are counted
// but start nothing, so the guided sequence keeps its colour.
TEST_F(CopyColorsHand, WrongTapsInAGuidedLevelStartNoDemo) {
    ASSERT_TRUE(Enter(Levels(1)));
    ASSERT_TRUE(w.RunUntil([&] { return tutorial->expectedColorIndex >= 0; }, 90));
    const int shown = tutorial->expectedColorIndex;
    Select(1 - shown);
    // Pixel (2, 1) is outline, which is wrong for either colour, so the result doesn't depend on
    // which one was shown first.
    for (int i = 0; i < 5; ++i) TapPixel(2, 1);
    EXPECT_EQ(manager->WrongAttemptCount(), 5);
    EXPECT_EQ(log.Count("[TutorialManager] Wrong attempt ignored \xE2\x80\x94 guided level (no corrective demo)."), 5);
    EXPECT_EQ(tutorial->expectedColorIndex, shown);
}

TEST_F(CopyColorsHand, FillingAnotherColourKeepsTheHandOnItsOwn) {
    auto level = Sketch({"r#b#g"}, {{'r', kRed}, {'b', kBlue}, {'g', kGreen}}, "rbg");
    ASSERT_TRUE(Enter({level}));
    ASSERT_TRUE(w.RunUntil([&] { return tutorial->expectedColorIndex >= 0; }, 90));
    const int shown = tutorial->expectedColorIndex;
    // Picks a colour other than the one shown, wrapping around: with 2 shown it is 0. The colours
    // sit at x = 0, 2 and 4, so other * 2 is its pixel.
    const int other = (shown + 1) % 3;
    Select(other);
    TapPixel(other * 2, 0);
    w.RunFor(0.4f);
    EXPECT_EQ(tutorial->expectedColorIndex, shown);
    EXPECT_TRUE(tutorial->IsTutorialActive());
    // The colour filled out of turn leaves the waiting list, so the hand won't come to it later.
    EXPECT_EQ(std::count(tutorial->remainingColors.begin(), tutorial->remainingColors.end(), other), 0);
    EXPECT_TRUE(log.Contains("filled but expected"));
}

TEST_F(CopyColorsHand, ARefreshKeepsTheOrderAndAppendsNewColoursInPaletteOrder) {
    auto level = Sketch({"a#b#c#d"}, {{'a', kRed}, {'b', kBlue}, {'c', kGreen}, {'d', {200, 180, 40, 255}}}, "abcd");
    ASSERT_TRUE(Enter({level}, [](CopyColorManager& m) { m.currentLevelIndex = 0; }));
    // A list in an order of its own. The refresh must keep 2 and 0 in front and add the missing 1
    // and 3 behind them in rising order.
    tutorial->remainingColors = {2, 0};
    tutorial->RefreshRemainingColors();
    EXPECT_EQ(tutorial->remainingColors, (std::vector<int>{2, 0, 1, 3}));
    // A fresh list is a shuffle of every unfinished colour.
    tutorial->remainingColors.clear();
    // An empty list is shuffled anew, so only its contents can be checked, which is why it is
    // sorted before the comparison.
    tutorial->RefreshRemainingColors();
    std::vector<int> sorted = tutorial->remainingColors;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CopyColorsHand, AColourAlreadyFinishedIsNeverShown) {
    // White counts as finished from the start: the drawing is white there already.
    auto level = Sketch({"w#r"}, {{'w', kWhite}, {'r', kRed}}, "wr");
    ASSERT_TRUE(Enter({level}));
    ASSERT_TRUE(w.RunUntil([&] { return tutorial->expectedColorIndex >= 0; }, 90));
    EXPECT_EQ(tutorial->expectedColorIndex, 1);
    // The colour being shown has already been taken off the list. With white finished and red on
    // show, nothing is left waiting.
    EXPECT_EQ(tutorial->remainingColors, std::vector<int>{});
}

// ---------------------------------------------------------------- pictures

TEST_F(CopyColorsGame, ScreenshotsOfAPictureBeforeAndAfterFilling) {
    // Needs a real renderer, so it is skipped, not failed, on a machine without one.
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    ASSERT_TRUE(Enter());
    w.RunFor(0.5f);
    // The apple: the reference shows it red, the drawing white inside its lines.
    const int red = 1;
    // The representative pixels follow the palette's order, so one index gives both the colour and
    // a pixel that takes it. That pixel serves as the place to tap and as the middle of the patch
    // compared in both pictures.
    const Vector2Int inside = manager->currentLevel->precomputedRepresentativePixels[red].ToVector2Int();
    const Vector2 onDrawing = ScreenOfPixel(inside.x, inside.y);
    auto before = w.Screenshot("copycolors_before.png");
    ASSERT_TRUE(before);
    EXPECT_TRUE(
        kit::testing::RegionIs(*before, {"the apple's area in the drawing, still white",
                                         kit::testing::AroundScreen(onDrawing, 20), Color::white, 0.08f, 0.9f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *before, {"the red apple of the reference", kit::testing::AroundUI(manager->colorImage.get(), 12),
                  static_cast<Color>(manager->palette[red]), 0.1f, 0.6f}));
    Select(red);
    TapPixel(inside.x, inside.y);
    w.RunFor(0.6f);
    auto after = w.Screenshot("copycolors_after.png");
    ASSERT_TRUE(after);
    EXPECT_TRUE(kit::testing::RegionIs(*after, {"the apple filled red", kit::testing::AroundScreen(onDrawing, 20),
                                                static_cast<Color>(manager->palette[red]), 0.06f, 0.9f}));
    engine::GraphicsContext::Shutdown();
}

}  // namespace
}  // namespace games::copycolor
