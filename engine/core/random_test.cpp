/*
 * Checks the draws against pinned values, forced extremes and geometric limits. FixedSource makes
 * a result computable by hand, while seeded Rng streams make the sampling loops repeatable. The
 * fixture removes any injected source after each test, since Random is shared by the whole
 * process.
 */
#include "engine/core/random.h"

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Serves a fixed value, to force the extreme draws.
class FixedSource : public RandomSource {
public:
    explicit FixedSource(uint32_t v) : v_(v) {}
    // Never advances, so a function that draws several times gets the same number each time.
    uint32_t NextU32() override { return v_; }

private:
    uint32_t v_;
};

class RandomTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early.
    void TearDown() override { Random::ResetSource(); }
};

TEST_F(RandomTest, SeedReplaysTheSequence) {
    // Pinned so that stored seeds keep producing the same levels.
    Rng one(1);
    EXPECT_EQ(one.NextU32(), 3690984874u);
    EXPECT_EQ(one.NextU32(), 2346916618u);
    EXPECT_EQ(one.NextU32(), 2899782266u);

    Random::InitState(42);
    // The neighbouring seed 43 shows that the seed matters, and that the match with 42 is not
    // trivial.
    Rng same(42), other(43);
    std::vector<int> a, b, c;
    for (int i = 0; i < 50; ++i) {
        a.push_back(Random::Range(0, 1000));
        b.push_back(same.Range(0, 1000));
        c.push_back(other.Range(0, 1000));
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    const Rng::State saved = Random::state();
    const float first = Random::value();
    // Moves the stream on, so that the restored state is what makes the next value equal the
    // first.
    Random::Range(0, 10);
    Random::set_state(saved);
    EXPECT_EQ(Random::value(), first);
}

TEST_F(RandomTest, IntegerRangeExcludesTheMaximum) {
    Rng rng(7);
    std::set<int> seen, mirrored;
    for (int i = 0; i < 5000; ++i) {
        seen.insert(rng.Range(-2, 3));
        mirrored.insert(rng.Range(3, 0));
        // The widest possible span, 4294967295, which would overflow if computed in int.
        const int wide = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    // Equality of sets checks both that nothing falls outside the range and that each value inside
    // it turns up.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(mirrored, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-4, -4), -4);
}

TEST_F(RandomTest, ExtremeDrawsReachBothEnds) {
    struct Case {
        uint32_t raw;
        float value, floatRange, wideRange;
        int intRange, mirroredRange;
    } cases[] = {
        {0u, 0.0f, 2.0f, 0.1f, 0, 10}, {0xFFFFFFFFu, 1.0f, 5.0f, 1e8f, 5, 5},  // 0xFFFFFFFF % 10 == 5
    };
    // With all bits set, the low 23 bits give 8388607 / 8388607 = 1, so float ranges return their
    // maximum. The integer ranges use the remainder 5: 0 + 5 and 10 - 5 both give 5.
    for (const Case& c : cases) {
        Random::SetSource(std::make_shared<FixedSource>(c.raw));
        EXPECT_EQ(Random::NextU32(), c.raw);
        EXPECT_EQ(Random::value(), c.value);
        EXPECT_EQ(Random::Range(2.0f, 5.0f), c.floatRange);
        EXPECT_EQ(Random::Range(0.1f, 1e8f), c.wideRange);
        EXPECT_EQ(Random::Range(0, 10), c.intRange);
        EXPECT_EQ(Random::Range(10, 0), c.mirroredRange);
        EXPECT_EQ(Random::Range(7.5f, 7.5f), 7.5f);
    }
}

TEST_F(RandomTest, InjectedSourceServesUntilReset) {
    Random::SetSource(std::make_shared<FixedSource>(0));
    Random::InitState(9);  // reseeds the built-in stream; the injected one still serves
    EXPECT_EQ(Random::Range(0, 100), 0);
    Random::ResetSource();
    // A new stream with seed 9 must agree on its first draw, which proves that the injected draw
    // did not advance the built-in stream.
    Rng expected(9);
    EXPECT_EQ(Random::Range(0, 100), expected.Range(0, 100));
}

TEST_F(RandomTest, MixedArgumentsPickTheFloatForm) {
    Random::SetSource(std::make_shared<FixedSource>(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(0, 1.5f), 1.5f);
    EXPECT_EQ(Random::Range(0.0, 2), 2.0f);
    // Two integer types of different width still take the integer form: 4294967295 % 10 is 5,
    // where the float form would give 10.
    EXPECT_EQ(Random::Range(0L, 10), 5);
}

TEST_F(RandomTest, ShapesAndRotations) {
    Rng rng(3);
    bool leftHalf = false, rightHalf = false;
    for (int i = 0; i < 2000; ++i) {
        const Vector2 c = rng.insideUnitCircle();
        // The margin allows for rounding in the square root, sine and cosine.
        ASSERT_LE(c.sqrMagnitude(), 1.0f + 1e-5f);
        (c.x < 0 ? leftHalf : rightHalf) = true;
        ASSERT_LE(rng.insideUnitSphere().sqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(rng.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const Quaternion q = rng.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Guards against an angle that covers only half of the circle.
    EXPECT_TRUE(leftHalf && rightHalf);
}

TEST_F(RandomTest, ColorHsvHonoursItsRanges) {
    Rng rng(5);
    // Equal bounds pin each component, whatever is drawn: hue 0 at full saturation and value is
    // pure red.
    const Color red = rng.ColorHSV(0, 0, 1, 1, 1, 1, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.b, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 0.5f);
    for (int i = 0; i < 200; ++i) {
        // Zero saturation cancels the hue, so all three channels equal the drawn value. This
        // overload fixes alpha at 1.
        const Color grey = Random::ColorHSV(0, 1, 0, 0, 0.25f, 0.75f);
        ASSERT_FLOAT_EQ(grey.r, grey.g);
        ASSERT_FLOAT_EQ(grey.g, grey.b);
        ASSERT_GE(grey.r, 0.25f);
        ASSERT_LE(grey.r, 0.75f);
        ASSERT_EQ(grey.a, 1.0f);
    }
}

}  // namespace
}  // namespace engine
