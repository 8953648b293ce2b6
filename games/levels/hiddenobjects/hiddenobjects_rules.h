#pragma once
// Hidden Objects' rules with no world: the target records of a level, the stored keys, the progress
// fraction, the next level in the play order, the camera's zoom limit and clamp, the countdown text and
// the level lock. Behaviours only feed them what the scene holds.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace games::hiddenobjects {

// One kind of object of the shown level: how many there are and how many are found.
struct TargetObjectData {
    std::string objectType;
    int requiredCount = 0;
    int currentCount = 0;
    bool complete() const { return currentCount >= requiredCount; }
};

// One hidden object as registration sees it: its kind and whether its found key says it was found.
struct RegisteredObject {
    std::string objectType;
    bool storedFound = false;
};

struct Registration {
    std::vector<TargetObjectData> targets;  // in order of first appearance, none with a required count of 0
    int objectsToCollect = 0;
    int objectsCollected = 0;
    std::vector<int> skipped;  // indices of objects without a kind
};

// Groups a level's objects by kind, counting those already marked found.
Registration RegisterObjects(const std::vector<RegisteredObject>& objects);

// The first record of that kind, or null.
TargetObjectData* FindTarget(std::vector<TargetObjectData>& targets, const std::string& objectType);
bool AllComplete(const std::vector<TargetObjectData>& targets);

// (value - min) / (max - min) in 0..1; 0 when min and max are about equal.
float Normalize(float value, float min, float max);

// "{level}_HiddenObject_{kind}_{x:F2}_{y:F2}", always with a point for the decimals.
std::string FoundKey(const std::string& levelId, const std::string& objectType, float x, float y);
// level id + "_CollectedCount_" + kind.
std::string CollectedCountKey(const std::string& levelId, const std::string& objectType);
// "Completed_" + level id.
std::string CompletedKey(const std::string& levelId);

// The level after the current one in the play order, wrapping; the first when the current one is not in
// it; "" for an empty order. The warning it would log, if any, goes to warning.
std::string NextLevelName(const std::vector<std::string>& order, const std::string& current, std::string* warning);

// The largest orthographic size whose view still fits inside bounds of that size, kept in min..max;
// max without bounds or for bounds 0.01 or less on a side.
float MaxOrthographicSize(bool hasBounds, engine::Vector2 boundsSize, float aspect, float minZoom, float maxZoom);
// One camera coordinate held so a view of half-size halfView stays inside centre +- extent; left alone
// when the view is wider than the bounds on that axis.
float ClampAxis(float value, float centre, float extent, float halfView);

// "mm:ss" of a countdown in seconds: 600 -> "10:00", 59.9 -> "00:59".
std::string FormatTime(float totalSeconds);

// A level the player may pick: premium, without a requirement, or with its required level done.
bool LevelPlayable(bool isPremium, const std::string& requiredLevelId,
                   const std::function<bool(const std::string&)>& isCompleted);

}  // namespace games::hiddenobjects
