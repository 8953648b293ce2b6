/*
 * Turns point positions into angles and signed turns, and input state into a tilt vector. Begin
 * stores the starting angle; each Move measures a new one, takes the shortest turn from the stored
 * one and adds it to the total. The tilt keeps no state between calls.
 */
#include "engine/input/gestures.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AngleBetweenPoints(Vector2 a, Vector2 b) {
    Vector2 v = b - a;
    float length = v.magnitude();
    if (length < 1e-15f) return 0.f;
    float base = std::acos(std::clamp(v.x / length, -1.f, 1.f)) * 57.29578f;
    float angle = v.y < 0.f ? 360.f - base : base;
    // A tiny base can make 360 - base round to 360, which folds to 0 here.
    return angle >= 360.f ? angle - 360.f : angle;
}

float ClockwiseTurn(float previousDegrees, float currentDegrees) {
    float d = previousDegrees - currentDegrees;
    // Wraps into one turn: 10 to 350 gives -340, then 20; 350 to 10 gives 340, returned as -20.
    d = std::clamp(d - std::floor(d / 360.f) * 360.f, 0.f, 360.f);
    return d > 180.f ? d - 360.f : d;
}

void CircularGesture::Begin(Vector2 centre, Vector2 point) {
    angle_ = AngleBetweenPoints(centre, point);
    lastTurn_ = speed_ = total_ = 0.f;
}

float CircularGesture::Move(Vector2 centre, Vector2 point, float deltaTime, float maxStep) {
    float a = AngleBetweenPoints(centre, point);
    float d = ClockwiseTurn(angle_, a);
    if (maxStep > 0.f && std::fabs(d) > maxStep) d = d >= 0.f ? maxStep : -maxStep;
    // Stores the uncapped angle, so turn beyond maxStep is dropped, not carried into the next
    // call.
    angle_ = a;
    lastTurn_ = d;
    speed_ = deltaTime > 0.f ? d / deltaTime : 0.f;
    total_ += d;
    return d;
}

Vector3 Tilt::Acceleration(const InputState& input, bool desktopStandIn, Vector2 screenSize) {
    Vector3 reading = input.acceleration();
    if (!desktopStandIn) return reading;
    Vector2 tilt;
    bool tilted = false;
    float keyX = (input.GetKey(KeyCode::RightArrow) ? 1.f : 0.f) - (input.GetKey(KeyCode::LeftArrow) ? 1.f : 0.f);
    float keyY = (input.GetKey(KeyCode::UpArrow) ? 1.f : 0.f) - (input.GetKey(KeyCode::DownArrow) ? 1.f : 0.f);
    // Opposite keys cancel out, leaving the mouse to decide.
    if (keyX != 0.f || keyY != 0.f) {
        tilt = Vector2(keyX, keyY).normalized() * kKeyTilt;
        tilted = true;
    } else if (input.GetMouseButton(1)) {
        Vector3 m = input.mousePosition();
        Vector2 fromCentre = Vector2(m.x, m.y) - screenSize * 0.5f;
        // An 800x600 screen gives 210, so a pointer 105 from the centre tilts by half.
        float full = kFullTiltShare * std::max(1.f, std::min(screenSize.x, screenSize.y));
        float share = std::min(1.f, fromCentre.magnitude() / full);
        tilt = fromCentre.normalized() * share;
        tilted = true;
    }
    if (tilted) {
        // Fills the vector up to length one: a 0.7 tilt leaves z near -0.714.
        float z = std::sqrt(std::max(0.f, 1.f - tilt.sqrMagnitude()));
        return {tilt.x, tilt.y, -z};
    }
    // A desktop has no accelerometer: its reading stays the flat default, so stand the device upright.
    if (reading == Vector3(0, 0, -1)) return {0, -1, 0};
    return reading;
}

}  // namespace engine
