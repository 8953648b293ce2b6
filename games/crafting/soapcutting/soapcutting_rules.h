#pragma once
// Soap cutting's rules that need no world: where each colour's soap lies, and the cutter's yaw.
namespace games::soapcutting {

inline constexpr int kPiecesPerLayer = 70;

// The soap's placement for colour index k of n colours.
struct Placement {
    float cutterHeight;  // the cutter's height goal
    float soapYaw;       // degrees
    float soapScale;
    float borderZ;
};
Placement PlacementFor(int k, int n);
// The height the cutter drops by at each border, from the colour index the next soap will take.
float DropPerLayer(int nextColour);
// The colour after k of n (wrapping).
int NextColour(int k, int n);
// The cutter's yaw goal in degrees for a pointer at world x: within [-23, 20].
float CutterYaw(float pointerX);

}  // namespace games::soapcutting
