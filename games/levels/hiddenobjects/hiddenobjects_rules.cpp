/*
 * Works on plain values alone: callers hand in what the scene or the store holds and get back
 * records, keys, numbers or text, and no state is kept between calls. Registration turns a flat
 * list of objects into one record per kind plus two totals, and the completion check reads those
 * same records. The key builders only make text, so a stored value is found again only while ids,
 * kinds and positions stay the same.
 */
#include "games/levels/hiddenobjects/hiddenobjects_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>

namespace games::hiddenobjects {

Registration RegisterObjects(const std::vector<RegisteredObject>& objects) {
    Registration r;
    std::vector<TargetObjectData> inOrder;
    for (size_t i = 0; i < objects.size(); ++i) {
        const RegisteredObject& o = objects[i];
        if (o.objectType.empty()) {
            r.skipped.push_back(static_cast<int>(i));
            continue;
        }
        // Looked up again for each object, because push_back may move the records and leave an
        // older pointer dangling.
        TargetObjectData* t = FindTarget(inOrder, o.objectType);
        if (!t) {
            inOrder.push_back({o.objectType, 0, 0});
            t = &inOrder.back();
        }
        ++t->requiredCount;
        ++r.objectsToCollect;
        if (o.storedFound) {
            ++t->currentCount;
            ++r.objectsCollected;
        }
    }
    for (auto& t : inOrder)
        if (t.requiredCount > 0) r.targets.push_back(t);
    return r;
}

TargetObjectData* FindTarget(std::vector<TargetObjectData>& targets, const std::string& objectType) {
    // The pointer aims into the caller's vector, so counts can be changed through it until that
    // vector grows.
    for (auto& t : targets)
        if (t.objectType == objectType) return &t;
    return nullptr;
}

bool AllComplete(const std::vector<TargetObjectData>& targets) {
    // True for an empty list too, as all_of finds nothing that fails.
    return std::all_of(targets.begin(), targets.end(), [](const TargetObjectData& t) { return t.complete(); });
}

float Normalize(float value, float min, float max) {
    float larger = std::max(std::fabs(min), std::fabs(max));
    // The tolerance grows with the larger bound, about 0.000012 for 0 and 12. It also catches
    // equal bounds before the division below.
    if (std::fabs(max - min) < std::max(1e-6f * larger, FLT_MIN * 8)) return 0;
    return std::clamp((value - min) / (max - min), 0.f, 1.f);
}

static std::string Fixed2(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    // snprintf follows the C locale, which may print 1,25; with the point put back, a key is the
    // same under each locale.
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

std::string FoundKey(const std::string& levelId, const std::string& objectType, float x, float y) {
    // Two objects of one kind share a key if their positions print the same to two decimals.
    return levelId + "_HiddenObject_" + objectType + "_" + Fixed2(x) + "_" + Fixed2(y);
}

std::string CollectedCountKey(const std::string& levelId, const std::string& objectType) {
    return levelId + "_CollectedCount_" + objectType;
}

std::string CompletedKey(const std::string& levelId) { return "Completed_" + levelId; }

std::string NextLevelName(const std::vector<std::string>& order, const std::string& current, std::string* warning) {
    if (order.empty()) {
        if (warning) *warning = "[GameController] levelSceneNames is empty. Cannot find next level.";
        return "";
    }
    auto it = std::find(order.begin(), order.end(), current);
    if (it == order.end()) {
        if (warning)
            *warning =
                "[GameController] Current level '" + current + "' not found in levelSceneNames. Loading first level.";
        return order.front();
    }
    ++it;
    return it == order.end() ? order.front() : *it;
}

float MaxOrthographicSize(bool hasBounds, engine::Vector2 boundsSize, float aspect, float minZoom, float maxZoom) {
    if (!hasBounds || boundsSize.x <= 0.01f || boundsSize.y <= 0.01f || aspect <= 0) return maxZoom;
    // An orthographic size is half the view's height, so the half width is divided by the aspect:
    // bounds 12 x 10 at aspect 2 give min(5, 3) = 3.
    float fit = std::min(boundsSize.y / 2, (boundsSize.x / 2) / aspect);
    return std::min(maxZoom, std::max(minZoom, fit));
}

float ClampAxis(float value, float centre, float extent, float halfView) {
    float lo = centre - extent + halfView, hi = centre + extent - halfView;
    // std::clamp needs lo <= hi, so this return has to come first.
    if (lo > hi) return value;
    return std::clamp(value, lo, hi);
}

std::string FormatTime(float totalSeconds) {
    // Minutes never turn into hours: 3600 seconds give "60:00".
    int minutes = static_cast<int>(std::floor(totalSeconds / 60));
    int seconds = static_cast<int>(std::floor(std::fmod(totalSeconds, 60.f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

bool LevelPlayable(bool isPremium, const std::string& requiredLevelId,
                   const std::function<bool(const std::string&)>& isCompleted) {
    // The callback is tested before the call because an empty std::function throws; without one, a
    // required level counts as not done.
    return isPremium || requiredLevelId.empty() || (isCompleted && isCompleted(requiredLevelId));
}

}  // namespace games::hiddenobjects
