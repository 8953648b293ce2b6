#pragma once
// The knife game's easing curves: the targets' eased turns and the views' moves, scales and fades pick
// one by its LerpType and evaluate it through MatchedLerpType. They are the game's own curves (its
// elastic ones above all differ from the tween library's) and take progress past 1 unclamped.
namespace games::PVKnifeHit {

enum class LerpType {
    Liner = 0,
    EaseInQuad = 1,
    EaseOutQuad = 2,
    EaseInOutQuad = 3,
    EaseInCubic = 4,
    EaseOutCubic = 5,
    EaseInOutCubic = 6,
    EaseInQuart = 7,
    EaseOutQuart = 8,
    EaseInOutQuart = 9,
    EaseInQuint = 10,
    EaseOutQuint = 11,
    EaseInOutQuint = 12,
    EaseInElastic = 13,
    EaseOutElastic = 14,
    EaseInOutElastic = 15,
};

class EasyType {
public:
    static float Liner(float t);
    static float EaseInQuad(float t);
    static float EaseOutQuad(float t);
    static float EaseInOutQuad(float t);
    static float EaseInCubic(float t);
    static float EaseOutCubic(float t);
    static float EaseInOutCubic(float t);
    static float EaseInQuart(float t);
    static float EaseOutQuart(float t);
    static float EaseInOutQuart(float t);
    static float EaseInQuint(float t);
    static float EaseOutQuint(float t);
    static float EaseInOutQuint(float t);
    // The sine's argument is a float, the rest is worked in double; at their division by zero they
    // give their limits (0 at the start of the in curve, 1 at the end of the out curve, 0.5 mid-way).
    static float EaseInElastic(float t);
    static float EaseOutElastic(float t);
    static float EaseInOutElastic(float t);

    // The curve of that type at t; a value outside 1..15 (Liner among them) gives t.
    static float MatchedLerpType(LerpType type, float t);
};

}  // namespace games::PVKnifeHit
