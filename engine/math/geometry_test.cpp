/*
 * Checks rectangles, boxes, planes and rays, with most attention on their edges: which borders
 * count as inside, what touching means, and what a ray reports when it starts inside, on a face or
 * parallel. Float vector results are compared with the vectors' tolerant equality, while Rect
 * compares its fields exactly, so the rectangle cases use numbers that floats hold exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine {
namespace {

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},        {{10, 0}, false},  {{0, 5}, false},       {{9.999f, 4.999f}, true},
        {{-0.001f, 0}, false}, {{5, 2.5f}, true}, {{5, -0.001f}, false}, {{10, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(r.Contains(c.p), c.inside);
    }
    // Its xMin() is 10 and its xMax() is 0, so no point can pass the plain test. With allowInverse
    // it is first turned into {0, 0, 10, 5}.
    const Rect flipped{10, 5, -10, -5};
    EXPECT_FALSE(flipped.Contains(Vector2(5, 2)));
    EXPECT_TRUE(flipped.Contains(Vector3(5, 2, 0), true));
}

TEST(Rect, EdgesCentreAndOverlap) {
    Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.max(), Vector2(5, 8));
    r.SetXMin(0);  // the right edge stays
    EXPECT_EQ(r, Rect(0, 2, 5, 6));
    r.SetYMax(10);
    EXPECT_EQ(r, Rect(0, 2, 5, 8));
    // Width 5 and height 8 are kept, so the corner moves to (-2.5, -4).
    r.SetCenter({0, 0});
    EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));

    const Rect a{0, 0, 2, 2};
    EXPECT_TRUE(a.Overlaps({1, 1, 2, 2}));
    EXPECT_FALSE(a.Overlaps({2, 0, 2, 2}));  // touching only
    EXPECT_FALSE(a.Overlaps({3, 3, 1, 1}));
    // The negative size normalizes to {1, 1, 2, 2}, which shares the square from 1 to 2 with a.
    EXPECT_TRUE(a.Overlaps({3, 3, -2, -2}, true));
    // Inputs outside 0..1 are clamped: 1.5 counts as 1, so y is 20 + 50 = 70. The reverse mapping
    // below clamps too, as y 0 lies under the rectangle and gives 0.
    EXPECT_EQ(Rect::NormalizedToPoint({10, 20, 100, 50}, {0.25f, 1.5f}), Vector2(35, 70));
    EXPECT_EQ(Rect::PointToNormalized({10, 20, 100, 50}, {35, 0}), Vector2(0.25f, 0));
}

TEST(Bounds, SizesGrowAndContainment) {
    // The second argument is the full size, so the extents are half of it.
    Bounds b{{1, 2, 3}, {2, 4, 6}};
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({2, 4, 6}));  // faces are inside
    EXPECT_FALSE(b.Contains({2.001f, 4, 6}));
    b.Encapsulate(Vector3(-2, 1, 1));
    EXPECT_EQ(b.min(), Vector3(-2, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    // A box of size 1 centred at y 10 reaches 10.5. It also pulls the minimum z down to -0.5,
    // which the Expand check below relies on.
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_EQ(b.max(), Vector3(2, 10.5f, 6));
    // Adds 2 to each size, so each face moves out by 1: minimum z goes from -0.5 to -1.5.
    b.Expand(2.f);
    EXPECT_EQ(b.min(), Vector3(-3, -1, -1.5f));
    EXPECT_EQ(b.size(), Vector3(6, 12.5f, 8.5f));

    Bounds unit{Vector3::zero, Vector3::one * 2.f};
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching counts
    EXPECT_FALSE(unit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(unit.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    EXPECT_EQ(unit.ClosestPoint({0.2f, 0.3f, 0.4f}), Vector3(0.2f, 0.3f, 0.4f));
    // The closest point is (1, 0, 1), leaving gaps of 3 and 4.
    EXPECT_FLOAT_EQ(unit.SqrDistance({4, 0, 5}), 9.f + 16.f);
    EXPECT_EQ(unit.SqrDistance({0.5f, 0.5f, 0.5f}), 0.f);
}

TEST(Bounds, IntersectRay) {
    const Bounds unit{Vector3::zero, Vector3::one * 2.f};
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    // Distances are in world units because Ray normalizes its direction: {0, -3, 0} from y 10
    // gives 9, not 3. The near miss is still at y -2.1 when it leaves the x slab. A ray starting
    // on the exit face still hits, since the far distance is 0 and not negative.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4.f},         {{0, 10, 0}, {0, -3, 0}, true, 9.f},
        {{-5, 2, 0}, {1, 0, 0}, false, 0.f},                                             // parallel, outside the slab
        {{-5, 0.5f, 0.5f}, {1, 0, 0}, true, 4.f},                                        // parallel, inside the slab
        {{5, 0, 0}, {1, 0, 0}, false, 0.f},                                              // pointing away
        {{0, 0, 0}, {1, 0, 0}, true, -1.f},                                              // starts inside
        {{-3, -3, 0}, {1, 1, 0}, true, 2.828427f},                                       // enters at the corner edge
        {{-3, -2.9f, 0}, {1, 0.2f, 0}, false, 0.f}, {{1, 0, 0}, {1, 0, 0}, true, -2.f},  // starts on a face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " along " << c.direction);
        float distance = 123.f;
        EXPECT_EQ(unit.IntersectRay(Ray(c.origin, c.direction), &distance), c.hit);
        // The distance is compared only on a hit, because a miss does not write it.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        }
        // Leaving out the pointer must give the same answer without writing a distance.
        EXPECT_EQ(unit.IntersectRay(Ray(c.origin, c.direction)), c.hit);
    }
}

TEST(Plane, RaycastAndDistances) {
    const Plane ground{Vector3::up, Vector3::zero};
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float enter;
    };
    // Either side of the plane can be hit. From y -2 along (0, 1, 1) the ray climbs 0.7071 per
    // unit, so it needs 2 / 0.7071 = 2.828.
    const Case cases[] = {
        {{0, 5, 0}, {0, -1, 0}, true, 5.f},       {{0, 5, 0}, {0, 1, 0}, false, -5.f},  // plane behind
        {{0, 5, 0}, {1, 0, 0}, false, 0.f},                                             // parallel
        {{0, -2, 0}, {0, 1, 1}, true, 2.828427f}, {{3, 0, 3}, {0, -1, 0}, false, 0.f},  // on the plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin << " along " << c.direction);
        float enter = 123.f;
        EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hit);
        // Raycast writes enter on every path, so it is checked for misses as well.
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }

    // Only the normal is rescaled; the distance 3 is taken as given.
    Plane tilted{Vector3(0, 2, 0), 3.f};  // y = -3
    EXPECT_EQ(tilted.normal, Vector3::up);
    EXPECT_FLOAT_EQ(tilted.GetDistanceToPoint({7, 1, 2}), 4.f);
    EXPECT_TRUE(tilted.GetSide({0, -2.9f, 0}));
    EXPECT_FALSE(tilted.GetSide({0, -3.1f, 0}));
    EXPECT_TRUE(tilted.SameSide({0, 0, 0}, {5, 10, 5}));
    EXPECT_EQ(tilted.ClosestPointOnPlane({1, 8, 2}), Vector3(1, -3, 2));
    EXPECT_EQ(tilted.flipped().normal, Vector3::down);
    EXPECT_FLOAT_EQ(tilted.flipped().GetDistanceToPoint({7, 1, 2}), -4.f);

    // Three points wind to the normal Cross(b - a, c - a).
    Plane fromPoints{Vector3::zero, Vector3::forward, Vector3::right};
    // Here b - a is forward and c - a is right; swapping the last two points would turn the normal
    // down.
    EXPECT_EQ(fromPoints.normal, Vector3::up);
    EXPECT_FLOAT_EQ(fromPoints.distance, 0.f);
    // Only the part along the normal counts: the 5 sideways changes nothing and the 2 upward makes
    // the distance -2. The static form works on a copy, so ground stays as it was.
    Plane raised = Plane::Translate(ground, {5, 2, 0});
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint({0, 2, 0}), 0.f);
    EXPECT_FLOAT_EQ(raised.GetDistanceToPoint(Vector3::zero), -2.f);
}

TEST(Ray, DirectionIsNormalized) {
    // A direction of length 10 becomes unit length, so GetPoint takes world units: 2.5 moves z
    // from 1 to 3.5.
    Ray ray{{1, 1, 1}, {0, 0, 10}};
    EXPECT_EQ(ray.direction, Vector3::forward);
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 1, 3.5f));
    Ray2D ray2{{0, 1}, {3, 4}};
    EXPECT_EQ(ray2.direction, Vector2(0.6f, 0.8f));
    EXPECT_EQ(ray2.GetPoint(5), Vector2(3, 5));
}

}  // namespace
}  // namespace engine
