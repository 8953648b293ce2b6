// Copy the colours: the colour arithmetic, the region lists of small made-up pictures, the level
// pack, and the representative pixels the tutorial hand points at.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"
#include "games/cleaning/copycolor/copycolor.h"
#include "games/cleaning/copycolor/copycolor_test_util.h"
#include "games/cleaning/copycolor/level_pack.h"

namespace games::copycolor {
namespace {

using testing::Designer;
using testing::Sketch;

// Opaque, because region keys have alpha 255 and are compared on all four bytes, and each has a
// channel above 24, so none is taken for an outline.
constexpr Color32 kRed{200, 40, 40, 255}, kBlue{40, 60, 200, 255}, kGreen{40, 170, 60, 255};

TEST(CopyColorsColours, ConversionTruncatesKeepsLowBitsAndForcesOpaque) {
    struct Case {
        Color in;
        Color32 out;
    };
    for (const Case& c : std::vector<Case>{
             {{0.5f, 0.2f, 1.f, 0.f}, {127, 51, 255, 255}},  // 0.2 × 255 = 51.0000008 → 51, designer alpha 0 → 255
             {{0.999f, 0.f, 0.003f, 1.f}, {254, 0, 0, 255}},  // truncated toward zero
             {{2.f, -0.1f, 1.2f, 1.f}, {254, 231, 50, 255}},  // 510 & 255, -25 & 255, 306 & 255
         }) {
        Color32 got = ColorToColor32(c.in);
        EXPECT_EQ(got, c.out) << c.in;
    }
}

TEST(CopyColorsColours, DistancesWeighChannelsAndIgnoreAlpha) {
    // A difference of 100 in one channel leaves that channel's weight times 100, here 0.3 × 100 =
    // 30. The alphas differ by 255 and must add nothing.
    EXPECT_FLOAT_EQ(PerceptualColorDistance({100, 0, 0, 255}, {0, 0, 0, 0}), 30.f);
    EXPECT_FLOAT_EQ(PerceptualColorDistance({0, 100, 0, 0}, {0, 0, 0, 255}), 59.f);
    EXPECT_FLOAT_EQ(PerceptualColorDistance({0, 0, 0, 9}, {0, 0, 100, 200}), 11.f);
    // Plain distance 5 is within 5; sqrt(26) is not.
    EXPECT_TRUE(ColorsWithin({10, 10, 10, 255}, {13, 14, 10, 0}, 5));
    EXPECT_FALSE(ColorsWithin({10, 10, 10, 255}, {11, 15, 10, 255}, 5));
}

TEST(CopyColorsRegions, PixelsGoToTheNearestAllowedColourInVisitingOrder) {
    // The region at the picture's border, a one-pixel region and two regions of one colour.
    auto level = Sketch({"rr#b", "rr#r", "##g#"}, {{'r', kRed}, {'b', kBlue}, {'g', kGreen}}, "rbg");
    level->InitializeRegionData();
    ASSERT_EQ(level->regionData.size(), 3u);
    std::vector<Color32> order;
    for (const auto& [key, list] : level->regionData) order.push_back(key);
    // The scan starts at the bottom row and so meets the green pixel first; red still leads
    // because the keys went in by palette order before any pixel was read.
    EXPECT_EQ(order, (std::vector<Color32>{kRed, kBlue, kGreen}));  // the palette order
    // The sketch's last row is y = 0, so \"rr#r\" is y = 1 and gives x = 0, 1, 3 before the top
    // row adds x = 0, 1. The two separate red areas share one list, as regions are by colour and
    // not by connection.
    EXPECT_EQ(*level->regionData.Find(kRed), (std::vector<Vector2Int>{{0, 1}, {1, 1}, {3, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(*level->regionData.Find(kBlue), (std::vector<Vector2Int>{{3, 2}}));
    EXPECT_EQ(*level->regionData.Find(kGreen), (std::vector<Vector2Int>{{2, 0}}));
}

TEST(CopyColorsRegions, ThresholdsTiesAndKeys) {
    engine::LogCapture log;
    struct Case {
        const char* what;
        Color32 pixel;
        std::vector<Color32> allowed;
        int expectedKey;  // index in the allowed list, -1: no colour
    };
    const std::vector<Color32> one{{100, 0, 0, 255}};
    // In the halfway case both distances are 0.3 × 50 = 15, and the first key stays. In the last
    // case (0,60,0) is 0.3 × 90 = 27 away and (90,0,0) is 0.59 × 60 = 35.4 away, although the
    // plain distances, 90 and 60, would choose the other.
    for (const Case& c : std::vector<Case>{
             {"alpha 9 is skipped", {100, 0, 0, 9}, one, -1},
             {"alpha 10 is classified", {100, 0, 0, 10}, one, 0},
             {"(24,24,24) is an outline", {24, 24, 24, 255}, one, -1},
             {"(25,0,0) is classified", {25, 0, 0, 255}, one, 0},
             {"(0,25,0) is classified", {0, 25, 0, 255}, one, 0},
             {"(0,0,25) is classified", {0, 0, 25, 255}, one, 0},
             {"halfway between two colours goes to the earlier",
              {50, 0, 0, 255},
              {{100, 0, 0, 255}, {0, 0, 0, 255}},
              0},
             {"green weighs most: nearer (0,60,0) than (90,0,0)",
              {90, 60, 0, 255},
              {{0, 60, 0, 255}, {90, 0, 0, 255}},
              0},
         }) {
        SCOPED_TRACE(c.what);
        auto level = std::make_shared<CopyColorLevelData>();
        level->colorTexture = testing::Picture(1, 1, {c.pixel});
        for (Color32 a : c.allowed) level->allowedColors.push_back(Designer(a));
        level->InitializeRegionData();
        // The picture has a single pixel, so at most one list is filled and its position in the
        // map names the chosen colour; -1 remains when the pixel was skipped.
        int found = -1, k = 0;
        for (const auto& [key, list] : level->regionData) {
            if (!list.empty()) found = k;
            ++k;
        }
        EXPECT_EQ(found, c.expectedKey);
    }
}

TEST(CopyColorsRegions, RepeatedKeysShareOneSlotAndDataIsBuiltOnce) {
    engine::LogCapture log;
    auto level = Sketch({"rb"}, {{'r', kRed}, {'b', kBlue}}, "rbr");
    // Half a byte step above red: 200.5 truncates to 200 and the alpha of 0 is forced to 255, so a
    // different designer colour ends up on the same key.
    level->allowedColors.push_back(
        {kRed.r / 255.f + 0.5f / 255.f, kRed.g / 255.f + 0.5f / 255.f, kRed.b / 255.f + 0.5f / 255.f, 0});
    level->InitializeRegionData();
    EXPECT_EQ(level->regionData.size(), 2u);
    EXPECT_EQ(level->regionData.Find(kRed)->size(), 1u);
    // A second scan would append the red pixel again and make the list 2 long, so the size below
    // shows that the call returned early.
    level->InitializeRegionData();
    EXPECT_EQ(level->regionData.Find(kRed)->size(), 1u);
    EXPECT_EQ(log.Count("Runtime region data generated: 2 colors with pixel lists."), 1);

    auto empty = Sketch({"rb"}, {{'r', kRed}, {'b', kBlue}});
    empty->allowedColors.clear();
    // Must return before the scan, which reads the first key without checking that there is one.
    empty->InitializeRegionData();
    EXPECT_TRUE(empty->regionData.empty());
    EXPECT_TRUE(log.Contains("Allowed colors list is empty! Cannot generate region data at runtime."));
}

TEST(CopyColorsRegions, PrecomputedPixelsNeedTwoListsOfOneLength) {
    engine::LogCapture log;
    CopyColorLevelData level;
    EXPECT_FALSE(level.GetPrecomputedRepresentativePixels());
    EXPECT_TRUE(log.Contains("No valid precomputed representative pixel data available."));
    level.precomputedRegionColors = {{10, 10, 10, 255}, {200, 0, 0, 255}, {10, 10, 10, 255}};
    level.precomputedRepresentativePixels = {{1, 2}, {3, 4}};
    EXPECT_FALSE(level.HasPrecomputedRepresentativePixels());
    // The colour is in the list, yet three colours against two pixels make the whole pairing
    // invalid, so not even the entries that do have a pixel are used.
    EXPECT_EQ(level.GetRepresentativePixelForColor({10, 10, 10, 255}), Vector2Int(0, 0));
    level.precomputedRepresentativePixels.push_back({5, 6});
    auto map = level.GetPrecomputedRepresentativePixels();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->size(), 2u);
    EXPECT_EQ(*map->Find({10, 10, 10, 255}), Vector2Int(5, 6));  // the later pixel of a repeated colour
    EXPECT_EQ(level.GetRepresentativePixelForColor({13, 14, 10, 255}), Vector2Int(1, 2));  // distance 5
    EXPECT_EQ(level.GetRepresentativePixelForColor({11, 15, 10, 255}), Vector2Int(0, 0));  // sqrt(26)
    // The plain list keeps both entries of the repeated colour, where the map above has only 2.
    EXPECT_EQ(level.GetAllPrecomputedRepresentativePixels().size(), 3u);
}

TEST(CopyColorsPack, EveryPictureDecodesAndItsColoursAreItsOwn) {
    LevelList levels = PackLevels();
    ASSERT_GE(levels.size(), 20u);
    std::vector<std::string> kinds;
    for (const auto& level : levels) {
        SCOPED_TRACE(level->name);
        kinds.push_back(level->packed->kind);
        ASSERT_TRUE(level->LoadPictures());
        EXPECT_EQ(level->colorTexture->width(), level->outlineTexture->width());
        EXPECT_EQ(level->colorTexture->height(), level->regionMaskTexture->height());
        level->InitializeRegionData();
        // Equal sizes also prove that no two colours of a level convert to the same bytes; a
        // shared key would make the map shorter and shift the index pairing checked below.
        ASSERT_EQ(level->regionData.size(), level->allowedColors.size());
        ASSERT_TRUE(level->HasPrecomputedRepresentativePixels());
        size_t i = 0;
        for (const auto& [key, list] : level->regionData) {
            EXPECT_EQ(key, ColorToColor32(level->allowedColors[i]));
            EXPECT_EQ(level->precomputedRegionColors[i].ToColor32(), key);
            // The hand's pixel lies in its colour, and most of a colour's listed pixels are its own.
            Vector2Int p = level->precomputedRepresentativePixels[i].ToVector2Int();
            EXPECT_EQ(Color32(level->colorTexture->GetPixel(p.x, p.y)), key) << "colour " << i;
            int own = 0;
            // A list also takes pixels that are merely nearest to this key, such as blended ones,
            // so only half of them have to lie within plain distance 10.
            for (Vector2Int q : list) own += ColorsWithin(level->colorTexture->GetPixel(q.x, q.y), key, 10);
            EXPECT_GE(own, static_cast<int>(list.size()) / 2) << "colour " << i;
            ++i;
        }
        // Unloading inside the loop keeps the pictures of one level at a time in memory.
        level->UnloadPictures();
        EXPECT_FALSE(level->colorTexture);
    }
    for (const char* kind : {"animal", "house", "fruit", "vehicle"})
        EXPECT_GE(std::count(kinds.begin(), kinds.end(), kind), 4) << kind;
}

// ---------------------------------------------------------------- representative pixels

class CopyColorsRepresentative : public ::testing::Test {
protected:
    // Sets up only what the representative pixel code needs. The palette is copied from the region
    // keys, so palette index i and region entry i are the same colour, which requires the region
    // data to be built first.
    CopyColorManager* Manager(std::shared_ptr<CopyColorLevelData> level) {
        auto* go = engine::GameObject::Create("CopyColorManager");
        manager = go->AddComponent<CopyColorManager>();
        level->InitializeRegionData();
        manager->currentLevel = level;
        for (const auto& e : level->regionData) manager->palette.push_back(e.first);
        return manager;
    }
    void Build(std::shared_ptr<CopyColorLevelData> level) {
        // The cache is built by a coroutine, so the world has to run until the ready flag is set.
        // A failed ASSERT here leaves only this helper, not the test that called it.
        manager->StartCoroutine(manager->BuildRepresentativeCacheCoroutine(level));
        ASSERT_TRUE(world.RunUntil([&] { return manager->representativeCacheReady; }, 120));
    }

    // Declared before the world, so it is constructed first and destroyed last, and is still there
    // while the world is torn down.
    engine::LogCapture log;
    engine::testing::World world;
    CopyColorManager* manager = nullptr;
};

TEST_F(CopyColorsRepresentative, SmallColoursTakeTheMiddleLargerOnesTheLargestAreasCentre) {
    // 30 red pixels: the middle of the list. 31 blue pixels in a 4-pixel patch and a 27-pixel one.
    std::vector<std::string> rows(8, std::string(16, '#'));
    // Fifteen to a row: i = 17 lands in rows[1][2].
    for (int i = 0; i < 30; ++i) rows[i / 15][i % 15] = 'r';
    for (int x = 0; x < 9; ++x)
        for (int y = 3; y < 6; ++y) rows[y][x] = 'b';
    for (int x = 12; x < 14; ++x)
        for (int y = 3; y < 5; ++y) rows[y][x] = 'b';
    auto level = Sketch(rows, {{'r', kRed}, {'b', kBlue}}, "rb");
    Manager(level);
    ASSERT_EQ(level->regionData.Find(kRed)->size(), 30u);
    ASSERT_EQ(level->regionData.Find(kBlue)->size(), 31u);
    Build(level);
    // Rows 0 and 1 are y = 7 and y = 6, and the list starts with the lower one, so entry 30 / 2 =
    // 15 is the first pixel of the top row, (0, 7).
    EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(0), (*level->regionData.Find(kRed))[15]);
    // The patch covers x 0 to 8 and y 2 to 4. Averaging all 31 pixels would pull x to 158 / 31,
    // about 5.1, so this result also shows that the small patch was left out.
    EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(1), Vector2Int(4, 3));  // the 9x3 patch's middle
    EXPECT_TRUE(log.Contains("[CopyColorManager] Representative region cache built."));
}

TEST_F(CopyColorsRepresentative, AreaShapesDecideThePixel) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Vector2Int expected;
    };
    // The pictures have 32, 34 and 40 blue pixels, more than the 30 that still take the list's
    // middle. In the first, the lower patch centres on (3.5, 0.5) and the earliest of its four
    // equally near pixels is (3, 0). In the ring, (5, 0) and (5, 7) are both 3.5 from the centre
    // and the earlier wins. In the last, joining diagonals would make a lower area of 20 that ties
    // with the top row and holds the earliest pixel; kept apart, the top row wins.
    const std::vector<Case> cases{
        {"two equal areas: the one holding the earliest pixel",  // rows from the top; the lower patch comes first
         {"bbbbbbbb#", "bbbbbbbb#", "#########", "#########", "bbbbbbbb#", "bbbbbbbb#"},
         {3, 0}},
        {"a ring: the ring's pixel nearest its centre",
         {"bbbbbbbbbbb", "b#########b", "b#########b", "b#########b", "b#########b", "b#########b", "b#########b",
          "bbbbbbbbbbb"},
         {5, 0}},
        {"diagonal neighbours are separate areas",
         {"bbbbbbbbbbbbbbbbbbbb", "####################", "b#b#b#b#b#b#b#b#b#b#", "#b#b#b#b#b#b#b#b#b#b"},
         {9, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto level = Sketch(c.rows, {{'b', kBlue}}, "b");
        Manager(level);
        Build(level);
        EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(0), c.expected);
        // Each case makes its own manager, so the old one goes at once and does not remain in the
        // scene beside the next.
        engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(CopyColorsRepresentative, IndicesOutsideThePaletteAndUnbuiltColours) {
    auto level = Sketch({"rrb"}, {{'r', kRed}, {'b', kBlue}}, "rb");
    Manager(level);
    // The palette has two colours, so -1 and 2 are the nearest indices outside it on either side.
    EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(-1), Vector2Int(0, 0));
    EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(2), Vector2Int(0, 0));
    EXPECT_EQ(manager->GetRepresentativeUVForColorIndex(-1), engine::Vector2(0, 0));
    // Not built yet: the middle of the list; a precomputed entry must match all four bytes.
    EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(0), Vector2Int(1, 0));
    // An alpha of 254 makes this a different key from red's 255, so the answer stays the list's
    // middle, entry 2 / 2 = 1. The pixel (7, 7) lies outside the 3x1 picture and could only come
    // from the cache.
    manager->representativePixelCache.Set({200, 40, 40, 254}, {7, 7});
    EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(0), Vector2Int(1, 0));
    manager->representativePixelCache.Set(kRed, {5, 5});
    EXPECT_EQ(manager->GetRepresentativePixelForColorIndex(0), Vector2Int(5, 5));
}

}  // namespace
}  // namespace games::copycolor
