#pragma once
// Sliding Tiles: eight picture tiles and a blank on a 3 x 3 board. A tap on a tile next to the blank
// slides it there; a tile on its home place shows green; when all eight are home a chime plays and,
// half a second later, the board is shuffled again.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "games/puzzles/slidingtiles/slidingtiles_rules.h"

namespace games::slidingtiles {

class TilesManager : public engine::Behaviour {
public:
    engine::Vector3 targetPosition;
    engine::Vector3 correctPosition;
    engine::Ref<engine::SpriteRenderer> _sprite;
    bool correctPos = false;
    int home = 0;  // the place the tile belongs on (designer data: its place in the solved layout)

    void Awake() override;
    void Update() override;
};

class SliderManager : public engine::Behaviour {
public:
    static constexpr float kShuffleDelay = 0.5f;
    static constexpr int kShuffleSlides = 60;

    // Designer-set, filled by the template.
    engine::Ref<engine::Transform> emptySpace;
    std::vector<engine::Ref<TilesManager>> tiles;  // place k -> the tile standing there, empty for the blank
    int emptySpaceIndex = 8;
    engine::Ref<engine::AudioSource> place;
    engine::Ref<engine::AudioSource> complete;

    int shuffles = 0;  // boards shuffled this visit

    void Start() override;
    void Update() override;

    void Shuffle();
    bool CheckAllTilesCorrect() const;
    bool IsAdjacent(const TilesManager* tile) const;
    int findIndex(const TilesManager* tile) const;
    // The board as the rules see it: place -> the home of the tile there, or kBlank.
    Layout CurrentLayout() const;
    // Where place k lies in the world (taken from the solved layout when the board first runs).
    const std::vector<engine::Vector3>& places() const { return places_; }

private:
    // Slides the tile of a place into the blank, keeping slots, targets and the marker in step.
    void SlideIntoBlank(int slot);
    std::vector<engine::Vector3> places_;  // each place's world position, from the solved layout
    bool completionPending_ = false;       // a completed board waits for its new shuffle
};

}  // namespace games::slidingtiles
