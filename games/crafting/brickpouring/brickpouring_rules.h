#pragma once
// Brick pouring's progress and dressing rules, plain code: what a start shows and stores for the
// progress kept in the preferences, and how each brick kind dresses the scene.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace games::brickpouring {

inline constexpr int kTargets = 3;
inline constexpr int kBricksPerTarget = 3;
inline constexpr int kKinds = 8;

// The stored progress as read; a missing key is empty.
struct StoredProgress {
    std::optional<int> target1, target2, target3, currentTarget;
};

// What a start shows and stores.
struct StartPlan {
    int target = 1;                                   // the target display shown (1..3)
    int placesShown = 0;                              // its brick places already made
    int kind = 7;                                     // the brick kind of this run
    std::vector<std::string> deletes;                 // keys removed first
    std::vector<std::pair<std::string, int>> writes;  // then stored, in order
    bool startedOver = false;                         // the stored progress lay outside the table and was reset
};

// random3 is a uniform draw of 0, 1 or 2, used once target 3 is full.
StartPlan PlanStart(const StoredProgress& stored, int random3);

// The first brick place (an element number) of a target: 19, 22 or 25; -1 for any other target.
int FirstPlace(int target);

enum class FillShape { Heart, Star, Tile };
FillShape FillOf(int kind);

// Indices into the background materials, the brick materials and the fluid colours, per kind.
struct Dressing {
    int background = 0;
    int body = 0;  // elements 0 and 1
    bool bodySecondHidden = false;
    int detail = 0;  // element 2's material; -1 leaves it
    bool detailHidden = false;
    int fluid = 0, splash = 0;
    int element9 = 0;
    int tileFill = -1;  // the element that replaces the bowl's first tile fill; -1 none
    int extra16 = -1;   // element 16 shown with this brick material; -1 none
    bool element6Off = false;
    std::vector<int> shown;  // further elements shown
};
const Dressing& DressingOf(int kind);

// The bigger star burst ends kinds 0, 3, 4 and 5; the other kinds get the small one.
bool BigStars(int kind);

// The device vibration's length for the slider's value: nearest whole number, halves to the even one,
// times 100 ms; never negative.
int VibrationMilliseconds(float sliderValue);

}  // namespace games::brickpouring
