/*
 * Turns a figure's walk into a playable level and judges whether a level is sound and drawable.
 * UnitToFit measures the walk's bounding box to choose a scale, which a caller can pass to LevelOf
 * as its unit. The checks read only the finished level. LevelProblem belongs first, since the two
 * stroke checks look at the edges alone and would accept ids that have no point. HasEulerTrail
 * ignores the order of the edge list; EdgesFormATrail depends on it and on each edge's direction.
 */
#include "games/puzzles/onelinedraw/onelinedraw_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace games::onelinedraw {

using engine::Vector2;

namespace {

constexpr float kSame = 1e-3f;  // grid units within which two places are one point

}  // namespace

OneLineDraw::Level LevelOf(const Figure& figure, float unit, Vector2 centre) {
    OneLineDraw::Level level;
    level.name = figure.name;
    // The box below starts from the first place, so an empty walk has to leave here, with only its
    // name set.
    if (figure.walk.empty()) return level;
    Vector2 lo = figure.walk[0], hi = figure.walk[0];
    for (const Vector2& p : figure.walk) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vector2 middle = (lo + hi) * 0.5f;
    level.Col = static_cast<int>(std::ceil(hi.x - lo.x)) + 1;
    level.Row = static_cast<int>(std::ceil(hi.y - lo.y)) + 1;
    std::vector<Vector2> places;
    // Returns the id of a place already visited, or adds a new point. The comparison is in grid
    // units, before scaling, so the tolerance means the same at any unit. This is what lets a walk
    // close: a last place equal to the first gets id 0 again.
    auto idOf = [&](Vector2 p) {
        for (size_t i = 0; i < places.size(); ++i)
            if ((places[i] - p).magnitude() < kSame) return static_cast<int>(i);
        places.push_back(p);
        const Vector2 world = centre + (p - middle) * unit;
        level.Points.push_back({world.x, world.y, 0.f, static_cast<float>(places.size() - 1)});
        return static_cast<int>(places.size() - 1);
    };
    int last = idOf(figure.walk[0]);
    for (size_t i = 1; i < figure.walk.size(); ++i) {
        const int next = idOf(figure.walk[i]);
        level.Edges.push_back({last, next});
        last = next;
    }
    return level;
}

float UnitToFit(const Figure& figure, Vector2 box, float largest) {
    if (figure.walk.empty()) return largest;
    Vector2 lo = figure.walk[0], hi = figure.walk[0];
    for (const Vector2& p : figure.walk) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float unit = largest;
    // A flat figure has no extent on one axis; skipping that axis avoids dividing by zero. A 3 by
    // 3 figure in an 8.2 by 8.6 box gets min(2.73, 2.87), so its width decides.
    if (hi.x - lo.x > 0) unit = std::min(unit, box.x / (hi.x - lo.x));
    if (hi.y - lo.y > 0) unit = std::min(unit, box.y / (hi.y - lo.y));
    return unit;
}

std::string LevelProblem(const OneLineDraw::Level& level) {
    std::map<int, Vector2> at;
    for (const auto& p : level.Points) at[static_cast<int>(p.w)] = {p.x, p.y};
    if (level.Edges.empty()) return "it has no edges";
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < level.Edges.size(); ++i) {
        const auto& e = level.Edges[i];
        const std::string which = "edge " + std::to_string(i + 1);
        if (!at.count(e.x) || !at.count(e.y)) return which + " names a point the level does not have";
        if (e.x == e.y) return which + " joins a point to itself";
        // The smaller id goes first in the key, so 0-1 and 1-0 collide.
        if (!seen.insert({std::min(e.x, e.y), std::max(e.x, e.y)}).second) return which + " is listed twice";
        const Vector2 a = at[e.x], b = at[e.y];
        const float length = (b - a).magnitude();
        for (const auto& [id, p] : at) {
            if (id == e.x || id == e.y) continue;
            // t is how far along the edge the point projects, 0 at a and 1 at b. For an edge from
            // (2,0) to (0,0), the point (1,0) gives t = 0.5 and distance 0, so it is reported.
            const float t = Vector2::Dot(p - a, b - a) / (length * length);
            const Vector2 closest = a + (b - a) * t;
            if (t > 0 && t < 1 && (p - closest).magnitude() < length * 0.02f)
                return which + " runs through point " + std::to_string(id);
        }
    }
    return {};
}

bool HasEulerTrail(const OneLineDraw::Level& level) {
    if (level.Edges.empty()) return false;
    std::map<int, std::vector<int>> links;
    for (const auto& e : level.Edges) {
        links[e.x].push_back(e.y);
        links[e.y].push_back(e.x);
    }
    // A stroke leaves every point it enters, except at its two ends, so only those may have an odd
    // number of edges.
    int odd = 0;
    for (const auto& [id, with] : links) odd += with.size() % 2;
    if (odd > 2) return false;
    std::set<int> reached;
    std::function<void(int)> visit = [&](int id) {
        if (!reached.insert(id).second) return;
        for (int next : links[id]) visit(next);
    };
    // Points without edges are not in links, so they do not count as unreached.
    visit(level.Edges[0].x);
    return reached.size() == links.size();
}

bool EdgesFormATrail(const OneLineDraw::Level& level) {
    for (size_t i = 1; i < level.Edges.size(); ++i)
        if (level.Edges[i].x != level.Edges[i - 1].y) return false;
    return !level.Edges.empty();
}

}  // namespace games::onelinedraw
