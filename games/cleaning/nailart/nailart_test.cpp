// Nail art played on the fixed clock: every nail polished and glittered by dragging the tools, the
// tools swapped, the brush's sounds through a pause in the stroke, the tools kept over the hand,
// colours that leave old paint and stars alone, the cuticle kept free of stars, colour picks outside
// the palette, the frame rate given back, and the hand before and after.
#include "games/cleaning/nailart/nailart.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/render/quality.h"
#include "games/cleaning/nailart/nailart_art.h"
#include "games/common/testing/game_test.h"

namespace games::nailart {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Where a handle is picked up, above its tip, so the finger never covers the tip.
const Vector3 kGrab(0, 2.2f, 0);

// Each test gets its own world and calls Enter first: the helpers below go through the tree and
// tool pointers it fills in.
class NailArtTest : public ::testing::Test {
protected:
    // Two frames pass before the manager and the polish painter are read, so their start-up has
    // run. The glitter painter is not fetched here, because its tool is switched off at the start;
    // tests read it after choosing the stamp. A failed entry returns null, which callers assert
    // on.
    GameObject* Enter() {
        tree = w.EnterFromTile("Nail Art");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(2);
        manager = GameManager_NailArtS::instance.get();
        polish = CollisionPainter::ins.get();
        brush = tree ? tree->GetComponentInChildren<BrushHandler>() : nullptr;
        return tree;
    }
    GameObject* Nail(int k) const { return w.Find("Nail" + std::to_string(k + 1)); }
    // The offset is in the nail's own axes, from its centre and in world units, so "up" follows
    // the finger's turn.
    Vector3 NailAt(int k, Vector2 offset = {0, 0}) const {
        return Nail(k)->transform()->TransformPoint(Vector3(offset.x, offset.y, 0));
    }
    engine::PaintTexture& Layer(int k) const {
        return *Nail(k)->GetComponent<engine::PaintableTexture>()->paintTexture();
    }
    // Reads the paint layer itself, not the screen, so colours can be checked without rendering.
    // The middle of the nail is (0.5, 0.5).
    Color Painted(int k, float u, float v) const {
        engine::PaintTexture& t = Layer(k);
        Vector2 texel = t.UVToTexel({u, v});
        return t.GetTexel(static_cast<int>(texel.x), static_cast<int>(texel.y));
    }
    // The stamp is looked up in the tree when asked for, so tests switch to it before calling this
    // with true.
    engine::Transform* Handle(bool stamp) const {
        return stamp ? tree->GetComponentInChildren<BrushHandlerStars>()->transform() : brush->transform();
    }
    // Picks up a tool and moves its tip along the points, one frame each.
    void Stroke(bool stamp, const std::vector<Vector3>& tipPath) {
        // The handle is pressed 2.2 above the tip, and the same distance is added to each point,
        // so the tip itself lands on the path. Points take the handle's z, which keeps press and
        // moves on one plane. An empty path is just a press and a release.
        engine::Transform* h = Handle(stamp);
        w.Press(GameWorld::ScreenOf(h->position() + kGrab));
        w.RunFrames(1);
        for (const Vector3& p : tipPath) w.Move(GameWorld::ScreenOf(Vector3(p.x, p.y, h->position().z) + kGrab));
        w.RunFrames(1);  // the tool paints where its tip is before it moves, so the last point needs a frame
        // Let go exactly where the tool now is, so the release does not drag it any further.
        w.Release(GameWorld::ScreenOf(h->position() + kGrab));
        w.RunFrames(1);
    }
    // The tip brought from where it is to the nail, then back and forth across it.
    std::vector<Vector3> Scribble(int k, int passes = 6) const {
        // Eleven points lead from the brush to the nail, then each pass adds nine more: 65 with
        // the usual six passes.
        std::vector<Vector3> path;
        Vector2 s = art::NailSize(k);
        for (int i = 0; i <= 10; ++i)
            path.push_back(Vector3::Lerp(brush->transform()->position(), NailAt(k), i / 10.f));
        for (int pass = 0; pass < passes; ++pass)
            for (int i = 0; i <= 8; ++i) {
                // The height climbs steadily from -0.4 to 0.4 of the nail while the side to side
                // direction turns at each pass. Halfway through the second of six passes, t is 0.5
                // and the point is at -0.2 of the height and in the middle across.
                float t = i / 8.f, y = (-0.4f + 0.8f * (pass + t) / passes) * s.y;
                path.push_back(NailAt(k, {(pass % 2 ? 0.35f - 0.7f * t : -0.35f + 0.7f * t) * s.x, y}));
            }
        return path;
    }
    int StarsOn(int k) const {
        int n = 0;
        Vector2 s = art::NailSize(k);
        for (const auto& star : CollisionPainterStars::ins->stars) {
            // Taken into the nail's own axes first, so the half-width and half-height test also
            // holds for a turned finger. Depth is ignored, as stars lie in front of the nail.
            Vector3 local = Nail(k)->transform()->InverseTransformPoint(star->transform()->position());
            if (std::abs(local.x) <= s.x * 0.5f && std::abs(local.y) <= s.y * 0.5f) ++n;
        }
        return n;
    }
    // Compares red, green and blue alone; a difference in alpha goes unnoticed.
    static bool Near(Color a, Color b, float tolerance = 0.03f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }

    GameWorld w;
    GameObject* tree = nullptr;
    GameManager_NailArtS* manager = nullptr;
    CollisionPainter* polish = nullptr;
    BrushHandler* brush = nullptr;
};

TEST_F(NailArtTest, EveryNailIsPolishedThenGlitteredAndLeavingGivesTheFrameRateBack) {
    // Read before entering, because the game changes both settings and the end of the test expects
    // these very values back.
    int rateBefore = engine::Application::targetFrameRate();
    int vsyncBefore = engine::QualitySettings::vSyncCount;
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), 90);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->PaintBrush->activeSelf());
    EXPECT_FALSE(manager->PaintStar->activeSelf());
    EXPECT_EQ(manager->brush->sprite, manager->brushSelected);
    EXPECT_EQ(manager->star->sprite, manager->starUnselected);

    const std::vector<Color>& palette = PolishPalette();
    for (int k = 0; k < art::kFingers; ++k) {
        // Checked as each nail's turn comes, so it also shows that strokes on the earlier nails
        // did not spill onto this one.
        EXPECT_LT(Layer(k).Coverage(), 0.01f) << "nail " << k << " starts bare";
        // Gives the nails colours 0, 5, 10, 15 and 20, all inside the palette, so a nail painted
        // with its neighbour's colour would be caught.
        polish->ChangeColor(k * 5);
        Stroke(false, Scribble(k));
        EXPECT_GT(Layer(k).Coverage(), 0.35f) << "nail " << k;
        EXPECT_TRUE(Near(Painted(k, 0.5f, 0.5f), palette[static_cast<size_t>(k * 5)])) << "nail " << k;
    }

    w.TapRect(manager->star.get());
    w.RunFrames(1);
    EXPECT_FALSE(manager->PaintBrush->activeSelf());
    EXPECT_TRUE(manager->PaintStar->activeSelf());
    EXPECT_EQ(manager->brush->sprite, manager->brushUnselected);
    EXPECT_EQ(manager->star->sprite, manager->starSelected);
    CollisionPainterStars* glitter = CollisionPainterStars::ins.get();
    ASSERT_NE(glitter, nullptr);
    for (int k = 0; k < art::kFingers; ++k) {
        std::vector<Vector3> path;
        Vector3 from = Handle(true)->position();
        for (int i = 0; i <= 10; ++i) path.push_back(Vector3::Lerp(from, NailAt(k, {0, 0.25f}), i / 10.f));
        // Seven points cross the middle half of the nail at 0.2 above its centre, long enough for
        // at least two stars that do not stack.
        for (int i = 0; i <= 6; ++i) path.push_back(NailAt(k, {(-0.25f + 0.5f * i / 6.f) * art::NailSize(k).x, 0.2f}));
        Stroke(true, path);
        EXPECT_GE(StarsOn(k), 2) << "nail " << k;
    }
    manager->OnSelectedButton(7);
    EXPECT_TRUE(manager->PaintStar->activeSelf()) << "an unknown tool changes nothing";
    // A counted-on reference, not a bare pointer: it turns empty when the star is destroyed, so it
    // can be asked about after the game has gone.
    engine::Ref<GameObject> star = glitter->stars.front();
    ASSERT_TRUE(w.PressHome());
    w.RunFrames(2);
    EXPECT_FALSE(star) << "the stars go with the game";
    EXPECT_EQ(engine::Application::targetFrameRate(), rateBefore);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, vsyncBefore);
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(NailArtTest, APauseInTheStrokeStopsTheLoopAFifthOfASecondLaterThoughPaintingWentOn) {
    ASSERT_NE(Enter(), nullptr);
    PaintingSound& sound = brush->sound;
    engine::Transform* h = Handle(false);
    auto moveTip = [&](Vector3 p) { w.Move(GameWorld::ScreenOf(Vector3(p.x, p.y, h->position().z) + kGrab)); };
    // Each step jumps 0.4 across and changes height as well: (-0.2, 0), (0.2, 0.1), (-0.2, 0.2).
    // No frame in a run of these counts as still.
    auto brisk = [&](int i) { moveTip(NailAt(2, {i % 2 ? 0.2f : -0.2f, 0.1f * (i % 3)})); };
    Vector3 from = h->position();
    w.Press(GameWorld::ScreenOf(from + kGrab));
    // The sound is not checked on the way in, as the tip reaches the nail only at the end; the
    // fourteen brisk steps after it make sure painting is going on.
    for (int i = 0; i <= 10; ++i) moveTip(Vector3::Lerp(from, NailAt(2), i / 10.f));
    for (int i = 0; i < 14; ++i) brisk(i);
    EXPECT_TRUE(sound.isPainting);
    EXPECT_TRUE(sound.loop->isPlaying());
    // One still frame on the nail schedules the stop; brisk painting straight after does not cancel it.
    w.RunFrames(1);
    // Five frames fall within the delay, so the loop must still be heard although a stop is
    // already on its way.
    for (int i = 0; i < 5; ++i) brisk(i);
    EXPECT_TRUE(sound.loop->isPlaying());
    // Leaves as soon as the sound stops. One more painting frame would start it again and hide the
    // very moment the checks below look for.
    for (int i = 0; i < 6 && sound.isPainting; ++i) brisk(i);
    EXPECT_FALSE(sound.isPainting) << "0.15 s after the still frame";
    EXPECT_FALSE(sound.loop->isPlaying());
    EXPECT_TRUE(sound.end->isPlaying());
    brisk(1);
    EXPECT_TRUE(sound.isPainting) << "the next painting event starts again";
    EXPECT_TRUE(sound.start->isPlaying());
    EXPECT_TRUE(sound.loop->isPlaying());
    // Held still on the nail, the brush falls silent: each still frame does not put the stop off.
    w.RunFor(0.2f);
    EXPECT_FALSE(sound.isPainting);
    EXPECT_FALSE(sound.loop->isPlaying());
    // Moved off the nails it paints nothing, so it stays silent.
    for (int i = 0; i < 12; ++i) moveTip(Vector3(-3.f + i * 0.3f, -7.5f, 0));
    EXPECT_FALSE(sound.isPainting);
    EXPECT_FALSE(sound.loop->isPlaying());
    w.Release(GameWorld::ScreenOf(h->position() + kGrab));
}

TEST_F(NailArtTest, TheToolsStayOverTheHandWhereverTheFingerGoes) {
    ASSERT_NE(Enter(), nullptr);
    const engine::Bounds& b = brush->objectBounds;
    for (bool stamp : {false, true}) {
        if (stamp) manager->OnSelectedButton(1);
        w.RunFrames(1);
        engine::Transform* h = Handle(stamp);
        w.Press(GameWorld::ScreenOf(h->position() + kGrab));
        // Screen points far outside the picture: lower left, upper right, straight below and
        // straight left, so each of the four limits is pushed against.
        for (Vector2 s : {Vector2(-400, -400), Vector2(2000, 3000), Vector2(540, -900), Vector2(-900, 960)}) {
            w.Move(s);
            Vector3 p = h->position();
            // The small margin allows for rounding at the edge. Depth has no range at all, so
            // below it is compared with the centre.
            EXPECT_GE(p.x, b.center.x - b.extents.x - 1e-4f);
            EXPECT_LE(p.x, b.center.x + b.extents.x + 1e-4f);
            EXPECT_GE(p.y, b.center.y - b.extents.y - 1e-4f);
            EXPECT_LE(p.y, b.center.y + b.extents.y + 1e-4f);
            EXPECT_FLOAT_EQ(p.z, b.center.z);
        }
        w.Release({540, 960});
    }
}

TEST_F(NailArtTest, ANewColourLeavesOldPaintAndStarsButTheStampRecoloursAStarItPasses) {
    ASSERT_NE(Enter(), nullptr);
    const std::vector<Color>& palette = PolishPalette();
    Stroke(false, Scribble(1));
    Color first = Painted(1, 0.5f, 0.5f);
    EXPECT_TRUE(Near(first, palette[0]));
    // Goes through the slider rather than ChangeColor, so the link from slider to painter is
    // tested too.
    polish->slider->SetValue(15.f);
    EXPECT_EQ(polish->selectedColorValue, 15);
    EXPECT_TRUE(Near(Painted(1, 0.5f, 0.5f), first));
    EXPECT_TRUE(Near(polish->brushMaterial->color(), palette[15]));

    manager->OnSelectedButton(1);
    w.RunFrames(1);
    CollisionPainterStars* glitter = CollisionPainterStars::ins.get();
    std::vector<Vector3> path;
    Vector3 from = Handle(true)->position();
    for (int i = 0; i <= 10; ++i) path.push_back(Vector3::Lerp(from, NailAt(1, {0, 0.2f}), i / 10.f));
    Stroke(true, path);
    // Exactly one, although the stamp rests on its last point for a frame or more: standing still
    // must not pile up stars.
    ASSERT_EQ(glitter->stars.size(), 1u);
    // Looks the colour up at each call, so the same check works before and after the star is
    // recoloured.
    auto starColour = [&] { return glitter->stars[0]->GetComponent<engine::Renderer>()->material()->color(); };
    EXPECT_TRUE(Near(starColour(), palette[0]));
    glitter->slider->SetValue(8.f);
    EXPECT_TRUE(Near(starColour(), palette[0])) << "a placed star keeps its colour";
    // A single point on the same spot is enough: the new colour 8 reaches the star because the
    // stamp passes over it, not because the slider moved.
    Stroke(true, {NailAt(1, {0, 0.2f})});
    EXPECT_EQ(glitter->stars.size(), 1u) << "no star stacks on a star";
    EXPECT_TRUE(Near(starColour(), palette[8])) << "the stamp passing over it gives it the new colour";

    // Over the cuticle no star is set, though the nail lies under it.
    Vector3 cuticle = NailAt(3, {0, -0.4f * art::NailSize(3).y});
    std::vector<Vector3> toCuticle;
    from = Handle(true)->position();
    for (int i = 0; i <= 10; ++i) toCuticle.push_back(Vector3::Lerp(from, cuticle, i / 10.f));
    toCuticle.push_back(cuticle + Vector3(0.15f, 0, 0));
    toCuticle.push_back(cuticle - Vector3(0.15f, 0, 0));
    Stroke(true, toCuticle);
    // Counts the stars on this nail alone, since the way here may cross other nails and set stars
    // there.
    EXPECT_EQ(StarsOn(3), 0);
}

TEST_F(NailArtTest, AColourOutsideThePaletteIsTheNearestForPolishAndRefusedForGlitter) {
    ASSERT_NE(Enter(), nullptr);
    const std::vector<Color>& palette = PolishPalette();
    struct Case {
        int index;
        int polishUses;
    };
    // The palette's last index is 24. -1 and 25 are the first numbers outside it on either side,
    // and the other two lie far beyond.
    for (Case c : {Case{-1, 0}, Case{25, 24}, Case{1000, 24}, Case{-70000, 0}}) {
        // Emptied for each case, so the message found below must come from this pick and not from
        // the one before.
        w.ClearLog();
        polish->ChangeColor(c.index);
        EXPECT_EQ(polish->selectedColorValue, c.polishUses) << c.index;
        EXPECT_TRUE(Near(polish->brush.color, palette[static_cast<size_t>(c.polishUses)])) << c.index;
        EXPECT_TRUE(w.log().Contains("[CollisionPainter]")) << c.index;
    }
    manager->OnSelectedButton(1);
    w.RunFrames(1);
    CollisionPainterStars* glitter = CollisionPainterStars::ins.get();
    // A valid 4 is set first so that refusal can be told from clamping: a clamped pick would end
    // at 0 or 24, a refused one stays at 4.
    glitter->ChangeStarColor(4);
    for (int bad : {-1, 25, 99}) {
        w.ClearLog();
        glitter->ChangeStarColor(bad);
        EXPECT_EQ(glitter->selectedColorValue, 4) << bad;
        EXPECT_TRUE(Near(glitter->brush.color, palette[4])) << bad;
        EXPECT_TRUE(w.log().Contains("[CollisionPainterStars]")) << bad;
    }
    // Painting with a colour that came from a bad pick works as with any other.
    Stroke(false, {});
    manager->OnSelectedButton(0);
    w.RunFrames(1);
    Stroke(false, Scribble(0));
    // The last bad pick, -70000, left the brush on colour 0, and that is what the nail must show.
    EXPECT_TRUE(Near(Painted(0, 0.5f, 0.5f), palette[0]));
}

TEST_F(NailArtTest, BareNailsBeforeAndPolishedGlitteredNailsAfter) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    ASSERT_NE(Enter(), nullptr);
    auto before = w.Screenshot("nail_art_before.png");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(NotBlank(*before));
    EXPECT_TRUE(
        RegionIs(*before, {"a bare nail", AroundWorld(NailAt(2), 10), Color(0.98f, 0.78f, 0.77f), 0.12f, 0.7f}));
    EXPECT_TRUE(RegionIs(*before, {"the skin of the palm", AroundWorld(Vector3(-0.5f, -5.f, 0), 20),
                                   Color(0.98f, 0.8f, 0.7f), 0.12f, 0.7f}));
    polish->ChangeColor(15);
    // Eight passes instead of six bring the lines closer together, for a fuller coat before the
    // picture is taken.
    for (int k = 0; k < art::kFingers; ++k) Stroke(false, Scribble(k, 8));
    manager->OnSelectedButton(1);
    w.RunFrames(1);
    CollisionPainterStars::ins->ChangeStarColor(19);
    std::vector<Vector3> path;
    Vector3 from = Handle(true)->position();
    for (int i = 0; i <= 10; ++i) path.push_back(Vector3::Lerp(from, NailAt(2, {0, 0.25f}), i / 10.f));
    Stroke(true, path);
    // The stamp was left standing on the star; going back to the brush takes it out of the picture
    // so the star can be seen.
    manager->OnSelectedButton(0);
    w.RunFrames(3);
    auto after = w.Screenshot("nail_art_after.png");
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(RegionIs(
        *after, {"red polish", AroundWorld(NailAt(0, {0, -0.1f}), 8), Color(0.85f, 0.05f, 0.05f), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(
        *after, {"a golden star", AroundWorld(NailAt(2, {0, 0.25f}), 4), Color(1.f, 0.75f, 0.f), 0.25f, 0.5f}));
    // The means are taken at the same spot in both pictures. Green tells the change best: it falls
    // from about 0.78 on a bare nail to about 0.05 in the red, while the red channel stays high in
    // both.
    Color bare = MeanColour(*before, AroundWorld(NailAt(4), 10)),
          painted = MeanColour(*after, AroundWorld(NailAt(4), 10));
    EXPECT_GT(bare.g - painted.g, 0.4f) << "the thumb's nail went from pale pink to red";
}

// On a small portrait screen: each polish bottle on the table stands whole on the screen and clear of
// the home and next-game buttons, and shows its colour.
TEST(NailArtLook, ThePolishBottlesStandClearOfTheTopButtons) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    GameWorld w({.width = 540, .height = 960});
    ASSERT_NE(w.EnterFromTile("Nail Art"), nullptr) << w.failure();
    w.RunFrames(2);
    auto shot = w.Screenshot("nail_art_bottles.png");
    ASSERT_TRUE(shot);
    const engine::Bounds table = w.Find("Table")->GetComponent<engine::SpriteRenderer>()->bounds();
    // A point of the table picture (table units) on the screen.
    auto onScreen = [&](Vector2 u) {
        // Table units count in widths of the table on both axes, so the height is multiplied by
        // size.x as well. On a table 10.8 wide whose lower left corner is (-5.4, -9.6), the point
        // (0.5, 1) comes to (0, 1.2).
        return GameWorld::ScreenOf(
            Vector3(table.min().x + u.x * table.size().x, table.min().y + u.y * table.size().x, table.center.z));
    };
    std::vector<engine::Rect> buttons;
    for (const char* name : {"btnHome", "btnNextGame"}) {
        Vector3 c[4];
        w.Find(name)->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 are the lower left and the upper right, which give the button's
        // rectangle in the same screen coordinates as the bottles.
        buttons.emplace_back(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    }
    for (int k = 0; k < art::kBottles; ++k) {
        SCOPED_TRACE(k);
        const Vector2 at = art::BottleCentre(k);
        const Vector2 low = onScreen(at - art::kBottleHalfSize), high = onScreen(at + art::kBottleHalfSize);
        // The rectangle holds the bottle's body without its cap. The cap is checked on its own
        // below, against the 960 pixel height of this screen.
        const engine::Rect bottle(low.x, low.y, high.x - low.x, high.y - low.y);
        for (const engine::Rect& b : buttons) EXPECT_FALSE(bottle.Overlaps(b)) << "a bottle under a top button";
        EXPECT_LT(onScreen(at + Vector2(0, art::kBottleCapTop)).y, 960.f) << "the cap is cut off by the screen's top";
        EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the bottle's polish", kit::testing::AroundScreen(onScreen(at), 3),
                                                   art::BottleColour(k) * 0.92f, 0.15f, 0.6f}));
    }
}

}  // namespace
}  // namespace games::nailart
