#include "games/puzzles/looper/looper_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace games::looper {

using engine::Vector2;

namespace {

constexpr float kHair = 0.5f;  // local units two shapes must overlap by to count

Vector2 Direction(int d) {
    switch (((d % 4) + 4) % 4) {
        case 0:
            return {1, 0};
        case 1:
            return {0, 1};
        case 2:
            return {-1, 0};
        default:
            return {0, -1};
    }
}

std::optional<Kind> KindOf(char c) {
    switch (c) {
        case 'E':
            return Kind::End;
        case 'I':
            return Kind::Straight;
        case 'L':
            return Kind::Corner;
        case 'T':
            return Kind::Tee;
        case 'X':
            return Kind::Cross;
        default:
            return std::nullopt;
    }
}

std::vector<Vector2> Placed(const ConvexPart& part, Vector2 at, float degrees) {
    const float r = degrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    std::vector<Vector2> out;
    out.reserve(part.size());
    for (const Vector2& p : part) out.push_back({at.x + p.x * c - p.y * s, at.y + p.x * s + p.y * c});
    return out;
}

// How far two convex polygons overlap along the axis where they overlap least (separating axes).
float Penetration(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    float least = std::numeric_limits<float>::max();
    for (const auto* poly : {&a, &b}) {
        for (size_t i = 0; i < poly->size(); ++i) {
            const Vector2 e = (*poly)[(i + 1) % poly->size()] - (*poly)[i];
            Vector2 axis{-e.y, e.x};
            const float len = axis.magnitude();
            if (len < 1e-6f) continue;
            axis = axis / len;
            float aMin = std::numeric_limits<float>::max(), aMax = -aMin, bMin = aMin, bMax = -aMin;
            for (const Vector2& p : a) {
                const float d = Vector2::Dot(p, axis);
                aMin = std::min(aMin, d), aMax = std::max(aMax, d);
            }
            for (const Vector2& p : b) {
                const float d = Vector2::Dot(p, axis);
                bMin = std::min(bMin, d), bMax = std::max(bMax, d);
            }
            least = std::min(least, std::min(aMax, bMax) - std::max(aMin, bMin));
            if (least <= 0) return least;
        }
    }
    return least;
}

}  // namespace

std::optional<LevelDesign> ReadLevel(const std::vector<std::string_view>& rows, std::string& problem) {
    LevelDesign level;
    level.rows = static_cast<int>(rows.size());
    if (rows.empty()) {
        problem = "it has no rows";
        return std::nullopt;
    }
    for (int r = 0; r < level.rows; ++r) {
        std::string_view line = rows[static_cast<size_t>(r)];
        int column = 0;
        size_t at = 0;
        while (at < line.size()) {
            if (line[at] == ' ') {
                ++at;
                continue;
            }
            size_t end = line.find(' ', at);
            if (end == std::string_view::npos) end = line.size();
            const std::string_view token = line.substr(at, end - at);
            at = end;
            if (token != ".") {
                const auto kind = token.size() == 2 ? KindOf(token[0]) : std::nullopt;
                if (!kind || token[1] < '0' || token[1] > '3') {
                    problem = "row " + std::to_string(r + 1) + " has \"" + std::string(token) + "\", no piece";
                    return std::nullopt;
                }
                level.pieces.push_back({*kind, column, r, token[1] - '0'});
            }
            ++column;
        }
        if (r > 0 && column != level.columns) {
            problem = "row " + std::to_string(r + 1) + " has " + std::to_string(column) + " cells, not " +
                      std::to_string(level.columns);
            return std::nullopt;
        }
        level.columns = column;
    }
    if (level.pieces.empty()) {
        problem = "it has no pieces";
        return std::nullopt;
    }
    return level;
}

std::vector<int> Arms(Kind kind, int turns) {
    std::vector<int> rest;
    switch (kind) {
        case Kind::End:
            rest = {0};
            break;
        case Kind::Straight:
            rest = {0, 2};
            break;
        case Kind::Corner:
            rest = {0, 1};
            break;
        case Kind::Tee:
            rest = {0, 1, 2};
            break;
        case Kind::Cross:
            rest = {0, 1, 2, 3};
            break;
    }
    for (int& d : rest) d = (((d + turns) % 4) + 4) % 4;
    std::sort(rest.begin(), rest.end());
    return rest;
}

std::vector<ConvexPart> PieceShape(Kind kind, float cell, const PieceMeasures& m) {
    std::vector<ConvexPart> parts;
    ConvexPart hub;
    for (int i = 0; i < 12; ++i) {
        const float a = (i + 0.5f) * 30.f * engine::Mathf::Deg2Rad;
        hub.push_back({std::cos(a) * m.hub * cell, std::sin(a) * m.hub * cell});
    }
    parts.push_back(hub);
    for (int d : Arms(kind, 0)) {
        const Vector2 along = Direction(d), across{-along.y, along.x};
        const float reach = m.reach * cell, half = m.arm * cell;
        parts.push_back({across * -half, along * reach - across * half, along * reach + across * half, across * half});
    }
    return parts;
}

Vector2 CellCentre(const LevelDesign& level, int column, int row, float cell) {
    return {(column - (level.columns - 1) * 0.5f) * cell, ((level.rows - 1) * 0.5f - row) * cell};
}

bool Overlap(const std::vector<ConvexPart>& a, Vector2 aAt, float aDegrees, const std::vector<ConvexPart>& b,
             Vector2 bAt, float bDegrees) {
    for (const ConvexPart& pa : a) {
        const auto placedA = Placed(pa, aAt, aDegrees);
        for (const ConvexPart& pb : b)
            if (Penetration(placedA, Placed(pb, bAt, bDegrees)) > kHair) return true;
    }
    return false;
}

std::vector<bool> Overlapping(const LevelDesign& level, const std::vector<int>& turns) {
    constexpr float kCell = 100;
    const size_t n = level.pieces.size();
    std::vector<bool> out(n, false);
    std::vector<std::vector<ConvexPart>> shapes;
    std::vector<Vector2> at;
    for (const PieceDesign& p : level.pieces) {
        shapes.push_back(PieceShape(p.kind, kCell));
        at.push_back(CellCentre(level, p.column, p.row, kCell));
    }
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (Overlap(shapes[i], at[i], 90.f * (i < turns.size() ? turns[i] : 0), shapes[j], at[j],
                        90.f * (j < turns.size() ? turns[j] : 0)))
                out[i] = out[j] = true;
    return out;
}

bool Solved(const LevelDesign& level, const std::vector<int>& turns) {
    const auto o = Overlapping(level, turns);
    return std::none_of(o.begin(), o.end(), [](bool b) { return b; });
}

std::optional<std::vector<int>> Solve(const LevelDesign& level) {
    // Backtracking over the distinct turns of each piece, against the pieces already turned.
    constexpr float kCell = 100;
    const size_t n = level.pieces.size();
    std::vector<std::vector<ConvexPart>> shapes;
    std::vector<Vector2> at;
    for (const PieceDesign& p : level.pieces) {
        shapes.push_back(PieceShape(p.kind, kCell));
        at.push_back(CellCentre(level, p.column, p.row, kCell));
    }
    std::vector<int> turns(n, 0);
    auto fits = [&](size_t i) {
        for (size_t j = 0; j < i; ++j)
            if (Overlap(shapes[i], at[i], 90.f * turns[i], shapes[j], at[j], 90.f * turns[j])) return false;
        return true;
    };
    auto place = [&](auto&& self, size_t i) -> bool {
        if (i == n) return true;
        std::set<std::vector<int>> tried;
        for (int t = 0; t < 4; ++t) {
            if (!tried.insert(Arms(level.pieces[i].kind, t)).second) continue;
            turns[i] = t;
            if (fits(i) && self(self, i + 1)) return true;
        }
        return false;
    };
    if (!place(place, 0)) return std::nullopt;
    return turns;
}

}  // namespace games::looper
