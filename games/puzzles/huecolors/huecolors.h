#pragma once
// Hue Colors: a gradient of 48 tiles, 6 columns by 8 rows, is shown row by row; the movable tiles
// vanish and come back at shuffled places, and the player swaps two at a time (tap one, tap
// another) until the gradient is whole again. Tiles with a dot are locked: they never move and
// shake when tapped. A restored gradient shows a heart; a tap then brings a new random level. The
// very first level ever played is an easy one, every later one a difficult one.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace games::huecolors {

// The locked-tile shake, the tile's default animation: a short wobble from the start.
class TileShake : public engine::Behaviour {
public:
    float seconds = 0.5f;
    float degrees = 12.f;

    void Play();
};

class HueColorScript : public engine::Behaviour {
public:
    static engine::Ref<HueColorScript> ins;
    static constexpr const char* kInitialKey = "initial";

    // Designer-set, filled by the template.
    engine::Ref<engine::AudioSource> tapSound;
    std::vector<engine::Ref<engine::GameObject>> simpleLevels;
    std::vector<engine::Ref<engine::GameObject>> difficultLevels;
    engine::Ref<engine::GameObject> gameDissableLayer;
    engine::Ref<engine::GameObject> hueHue;
    engine::Ref<engine::GameObject> tapToNext;
    int rows = 8;
    int columns = 6;

    int levelIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> tilesParent;
    std::vector<engine::Ref<engine::GameObject>> myTiles;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> tiles;  // [column][row]
    std::vector<engine::Ref<engine::GameObject>> locks;
    std::vector<engine::Vector3> tilePositions;
    std::vector<engine::Ref<engine::GameObject>> unlockedTiles;
    std::vector<engine::Vector3> unlockedTilesPosition;
    engine::Ref<engine::GameObject> lockedTileParent, frontParent, backParent, gameCompletedHeart;
    engine::Ref<engine::GameObject> tileSwap1;
    engine::Vector3 swapVector1, swapVector2;
    bool isSwapNow = false;
    bool isLevelComplete = false;
    bool isSwapRunning = false;  // a swap's timed steps are under way: presses wait for them
    bool isRevealed = false;     // the reveal sequence of the level in play has ended
    std::vector<engine::Ref<engine::GameObject>> verifyTiles;
    std::vector<engine::Vector3> verifyTilePositions;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void tileButton(engine::GameObject* tile);
    bool isGameCompleted();
    // The level object in play, from the list the stored "initial" chooses; null when there is none.
    engine::GameObject* CurrentLevel() const;
    void Build();

private:
    engine::Routine Reveal();
    engine::Routine SwapTiles(engine::Ref<engine::GameObject> second);
    engine::Routine Shake(engine::Ref<engine::GameObject> tile);
    const std::vector<engine::Ref<engine::GameObject>>& ChosenList() const;
    // The column container a tile belongs to, from its build number.
    engine::Transform* ColumnOf(const engine::GameObject* tile) const;
    void Deselect();
    static bool IsLocked(const engine::GameObject* tile);
};

}  // namespace games::huecolors
