#pragma once
// Pointer gestures and the device tilt as toys read them: the direction from one point to another,
// the turn of a finger circling a centre (angle per frame and angular speed), and the accelerometer
// with a desktop stand-in (arrow keys, or the right mouse button held where "down" should be).
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace engine {

// The direction of b - a in degrees, counter-clockwise from +x, in [0, 360); 0 when the points coincide.
float AngleBetweenPoints(Vector2 a, Vector2 b);

// The signed shortest turn that takes currentDegrees back to previousDegrees, in (-180, 180]: positive
// when the angle went clockwise (decreased), so a drag across 0/360 gives a small turn.
float ClockwiseTurn(float previousDegrees, float currentDegrees);

// A finger circling a centre: Begin at the press, Move every frame while it is held.
class CircularGesture {
public:
    void Begin(Vector2 centre, Vector2 point);
    // The clockwise turn since the last call, in degrees; limited to +-maxStep when maxStep > 0.
    float Move(Vector2 centre, Vector2 point, float deltaTime, float maxStep = 0);

    float angle() const { return angle_; }         // of the finger around the centre, [0, 360)
    float lastTurn() const { return lastTurn_; }   // clockwise degrees of the last Move
    float angularSpeed() const { return speed_; }  // clockwise degrees per second of the last Move
    float totalTurn() const { return total_; }     // clockwise degrees since Begin

private:
    float angle_ = 0, lastTurn_ = 0, speed_ = 0, total_ = 0;
};

struct Tilt {
    // Share of one g that an arrow key tilts by, and the pointer distance (share of the shorter
    // screen side from its centre) that gives a full tilt.
    static constexpr float kKeyTilt = 0.7f;
    static constexpr float kFullTiltShare = 0.35f;

    // The accelerometer reading (in g, device axes). With desktopStandIn, a held arrow key or a held
    // right mouse button (pointing from the screen's centre to where "down" should be) tilts the
    // reading instead, and a reading no accelerometer ever changed counts as a device held upright.
    static Vector3 Acceleration(bool desktopStandIn, Vector2 screenSize) {
        return Acceleration(Input::State(), desktopStandIn, screenSize);
    }
    static Vector3 Acceleration(const InputState& input, bool desktopStandIn, Vector2 screenSize);
};

}  // namespace engine
