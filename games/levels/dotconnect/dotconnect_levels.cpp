// The hundred levels of Dot Connect. Each level is drawn from its number: the board grows from 5 by 5
// to 7 by 9, holes, breakables and water come in one after another, the goals mix the three mission
// kinds, and every tenth level from the twelfth on runs on the clock instead of a move limit. The move
// limits stand in a table, measured with the greedy player of the level test.
#include <random>

#include "games/levels/dotconnect/dotconnect_rules.h"

namespace games::Pipweave {

namespace {

constexpr int kLevels = 100;

// The move limit of each level (the player gets half as many again).
constexpr int kMaxMoves[kLevels] = {
    11, 8,  8,  10, 4,  8,  12, 3,  5,  5,  8,  15, 8,  8,  8,  11, 5,  7,  8,  20, 8,  12, 4,  21, 10,
    9,  9,  18, 8,  7,  5,  19, 6,  8,  12, 12, 11, 4,  8,  22, 12, 8,  19, 25, 8,  10, 11, 22, 15, 4,
    16, 29, 10, 15, 20, 33, 15, 14, 18, 36, 8,  15, 12, 26, 9,  15, 9,  33, 11, 16, 14, 32, 16, 8,  12,
    42, 11, 10, 17, 34, 9,  19, 15, 27, 17, 22, 16, 37, 15, 16, 12, 39, 12, 6,  9,  37, 17, 16, 14, 43,
};

struct Size {
    int columns, rows;
};

Size SizeOf(int n) {
    if (n <= 10) return {5, 5};
    if (n <= 25) return {5, 6};
    if (n <= 40) return {6, 7};
    if (n <= 60) return {6, 8};
    if (n <= 80) return {7, 8};
    return {7, 9};
}

int ColoursOf(int n) {
    if (n <= 10) return 3;
    if (n <= 40) return 4;
    return 5;
}

bool IsTimerLevel(int n) { return n >= 12 && n % 10 == 2; }

// Holes in one of four shapes, from level 6 on, on two levels of three.
void CutHoles(int n, LevelData& l, auto&& set) {
    if (n < 6 || n % 3 == 0) return;
    const int w = l.columns, h = l.rows;
    switch (n % 4) {
        case 0:  // the top corners
            set(0, h - 1, TileType::Empty);
            set(w - 1, h - 1, TileType::Empty);
            break;
        case 1:  // a pillar in the middle
            set(w / 2, h / 2, TileType::Empty);
            if (h >= 7) set(w / 2, h / 2 + 1, TileType::Empty);
            break;
        case 2:  // notches in the sides
            set(0, h / 2, TileType::Empty);
            set(w - 1, h / 2, TileType::Empty);
            break;
        default:  // two islands
            set(1, h - 2, TileType::Empty);
            set(w - 2, h - 2, TileType::Empty);
            break;
    }
}

LevelData MakeLevel(int n) {
    std::mt19937 rng(static_cast<uint32_t>(0xD07C0u + static_cast<uint32_t>(n) * 7919u));
    const Size size = SizeOf(n);
    LevelData l;
    l.columns = size.columns;
    l.rows = size.rows;
    const size_t cells = static_cast<size_t>(l.columns * l.rows);
    l.tileTypes.assign(cells, TileType::Normal);
    l.initialDots.assign(cells, DotColor::Red);
    auto set = [&l](int x, int y, TileType t) { l.tileTypes[static_cast<size_t>(l.IndexOf(x, y))] = t; };
    auto at = [&l](int x, int y) { return l.tileTypes[static_cast<size_t>(l.IndexOf(x, y))]; };

    const int colours = ColoursOf(n);
    for (int k = 0; k < colours; ++k) l.allowedColors.push_back(static_cast<DotColor>((n - 1 + k) % kDotColors));
    for (auto& c : l.initialDots) c = l.allowedColors[rng() % l.allowedColors.size()];

    CutHoles(n, l, set);

    // The mission kinds in turn once each has been met: colours, breakables, water, all three.
    const bool breakables = n >= 8;
    const bool water = n >= 15;
    int kind = 0;
    if (n >= 8) kind = n % 4;
    if (!water && kind == 2) kind = 1;
    if (n < 30 && kind == 3) kind = water ? 2 : 1;
    if (n == 8 || n == 9) kind = 1;
    if (n == 15 || n == 16) kind = 2;

    int placedBreakables = 0;
    if (breakables && (kind == 1 || kind == 3)) {
        const int want = std::min(4 + (n - 8) / 5, 16);
        // A band across the lower middle, then cells at random above it.
        const int band = std::max(1, l.rows / 3);
        for (int x = 0; x < l.columns && placedBreakables < want; ++x)
            if (at(x, band) == TileType::Normal) {
                set(x, band, TileType::Breakable);
                ++placedBreakables;
            }
        for (int tries = 0; tries < 200 && placedBreakables < want; ++tries) {
            const int x = static_cast<int>(rng() % static_cast<uint32_t>(l.columns));
            const int y = band + 1 + static_cast<int>(rng() % static_cast<uint32_t>(l.rows - band - 1));
            if (at(x, y) != TileType::Normal) continue;
            set(x, y, TileType::Breakable);
            ++placedBreakables;
        }
    }
    int fillable = 0;
    if (water && (kind == 2 || kind == 3)) {
        // Springs on the bottom row: both corners, or the middle.
        if (n % 2 == 0) {
            set(0, 0, TileType::WaterFiller);
            set(l.columns - 1, 0, TileType::WaterFiller);
        } else {
            set(l.columns / 2, 0, TileType::WaterFiller);
        }
        for (auto t : l.tileTypes)
            if (t == TileType::Normal) ++fillable;
    }

    const int colourCount = std::min(8 + n / 4, 30);
    auto colourGoal = [&](int k, int count) {
        l.missionGoals.push_back(
            {MissionType::CollectColor, l.allowedColors[static_cast<size_t>(k) % l.allowedColors.size()], count});
    };
    switch (kind) {
        case 0:
            colourGoal(0, colourCount);
            if (n >= 3) colourGoal(1, colourCount - 2);
            if (n >= 20) colourGoal(2, colourCount - 4);
            break;
        case 1:
            l.missionGoals.push_back({MissionType::ClearBreakable, DotColor::Red, placedBreakables});
            colourGoal(n % colours, colourCount / 2);
            break;
        case 2:
            l.missionGoals.push_back({MissionType::FillWater, DotColor::Red, std::min(fillable / 3, 6 + n / 10)});
            colourGoal(n % colours, colourCount / 2);
            break;
        default:
            l.missionGoals.push_back({MissionType::ClearBreakable, DotColor::Red, placedBreakables});
            l.missionGoals.push_back({MissionType::FillWater, DotColor::Red, std::min(fillable / 4, 4 + n / 12)});
            colourGoal(n % colours, colourCount / 2);
            break;
    }

    l.useTimer = IsTimerLevel(n);
    l.useMoves = !l.useTimer;
    l.maxMoves = kMaxMoves[n - 1];
    l.timeLimitSeconds = l.useTimer ? 120.f : 0.f;
    return l;
}

LevelCatalog Build() {
    LevelCatalog c;
    for (int n = 1; n <= kLevels; ++n) c.levels.push_back(MakeLevel(n));
    return c;
}

}  // namespace

const LevelCatalog& ShippedCatalog() {
    static const LevelCatalog catalog = Build();
    return catalog;
}

}  // namespace games::Pipweave
