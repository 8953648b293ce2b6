/*
 * Decides from the stored counts and one random draw which target and brick a run starts with.
 * PlanStart touches no storage: it returns the keys to delete and write. The plan's kind is the
 * number that FillOf, DressingOf and BigStars take.
 */
#include "games/crafting/brickpouring/brickpouring_rules.h"

#include <cmath>

namespace games::brickpouring {

namespace {

// The row is the target less one, the column the bricks already made: target 2 with one made gives
// kind 1. There is no column for a full target.
constexpr int kKindsOfTarget[kTargets][kBricksPerTarget] = {{7, 0, 6}, {4, 1, 5}, {6, 0, 1}};

StartPlan Open(int target) {
    StartPlan plan;
    plan.target = target;
    plan.kind = kKindsOfTarget[target - 1][0];
    plan.writes = {{"Target" + std::to_string(target), 0}, {"CurrentTarget", target}};
    return plan;
}

// Needs a count of 0 to 2. It leaves writes empty, which PlanStart reads as keeping the current
// target.
StartPlan Made(int target, int count) {
    StartPlan plan;
    plan.target = target;
    plan.placesShown = count;
    plan.kind = kKindsOfTarget[target - 1][count];
    return plan;
}

bool InTarget(int n) { return n >= 0 && n <= kBricksPerTarget; }

}  // namespace

// The first target that isn't full decides, and later counts aren't looked at: 3 and 1 give target
// 2 with one place shown.
StartPlan PlanStart(const StoredProgress& s, int random3) {
    StartPlan plan;
    bool inTable = true;
    if (!s.target1) {
        plan = Open(1);
    } else if (!InTarget(*s.target1)) {
        inTable = false;
    } else if (*s.target1 < kBricksPerTarget) {
        plan = Made(1, *s.target1);
    } else if (!s.target2) {
        plan = Open(2);
    } else if (!InTarget(*s.target2)) {
        inTable = false;
    } else if (*s.target2 < kBricksPerTarget) {
        plan = Made(2, *s.target2);
    } else if (!s.target3) {
        plan = Open(3);
    } else if (*s.target3 < 0) {
        // Unlike the first two targets, a count above three passes here as full.
        inTable = false;
    } else if (*s.target3 < kBricksPerTarget) {
        plan = Made(3, *s.target3);
    } else {
        // All three full: make one, two or all three targets again.
        const int from = random3 == 2 ? 3 : random3 == 1 ? 2 : 1;
        plan = Open(from);
        // A draw of 1 deletes Target2 and Target3, then writes Target2 as 0. Writing first would
        // lose that zero.
        for (int t = from; t <= kTargets; ++t) plan.deletes.push_back("Target" + std::to_string(t));
    }
    // A row that keeps the current target needs one it can count for.
    const bool writesCurrent = !plan.writes.empty();
    if (inTable && !writesCurrent && (!s.currentTarget || *s.currentTarget < 1 || *s.currentTarget > kTargets))
        inTable = false;
    if (!inTable) {
        plan = Open(1);
        // Set after Open, which replaces the whole plan.
        plan.deletes = {"Target1", "Target2", "Target3", "CurrentTarget"};
        plan.startedOver = true;
    }
    return plan;
}

int FirstPlace(int target) { return target >= 1 && target <= kTargets ? 19 + 3 * (target - 1) : -1; }

FillShape FillOf(int kind) { return kind == 0 ? FillShape::Heart : kind == 1 ? FillShape::Star : FillShape::Tile; }

// Rows stand in order of kind, and fields left out keep the struct's defaults. A kind out of range
// gets row 7.
const Dressing& DressingOf(int kind) {
    static const Dressing kTable[kKinds] = {
        {.background = 0,
         .body = 12,
         .bodySecondHidden = true,
         .detail = 13,
         .detailHidden = true,
         .fluid = 8,
         .splash = 9,
         .element9 = 14,
         .extra16 = 13,
         .element6Off = true,
         .shown = {7}},
        {.background = 3,
         .body = 6,
         .detail = -1,
         .detailHidden = true,
         .fluid = 7,
         .splash = 3,
         .element9 = 11,
         .tileFill = 11,
         .extra16 = 7,
         .element6Off = true,
         .shown = {17}},
        {.background = 1, .body = 2, .detail = 3, .fluid = 5, .splash = 1, .element9 = 9, .shown = {}},
        {.background = 3, .body = 6, .detail = 7, .fluid = 7, .splash = 3, .element9 = 11, .shown = {8}},
        {.background = 0,
         .body = 12,
         .bodySecondHidden = true,
         .detail = 13,
         .fluid = 8,
         .splash = 9,
         .element9 = 14,
         .shown = {}},
        {.background = 1, .body = 2, .detail = 3, .fluid = 5, .splash = 1, .element9 = 9, .shown = {}},
        {.background = 3, .body = 6, .detail = 7, .fluid = 7, .splash = 3, .element9 = 11, .tileFill = 11, .shown = {}},
        {.background = 2, .body = 4, .detail = 5, .fluid = 6, .splash = 2, .element9 = 10, .tileFill = 12, .shown = {}},
    };
    return kTable[kind >= 0 && kind < kKinds ? kind : 7];
}

bool BigStars(int kind) { return kind == 0 || kind == 3 || kind == 4 || kind == 5; }

int VibrationMilliseconds(float sliderValue) {
    // 2.5 becomes 2 and gives 200 ms; 3.5 becomes 4 and gives 400.
    const float whole = std::nearbyint(sliderValue);  // the default rounding: halves to the even one
    return whole > 0 ? static_cast<int>(whole) * 100 : 0;
}

}  // namespace games::brickpouring
