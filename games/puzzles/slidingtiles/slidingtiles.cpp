/*
 * Turns a tap into a change of slots and targets, after which the tiles glide to their targets by
 * themselves. The manager finds the tapped tile through its collider, tests it against the blank
 * marker and moves it with SlideIntoBlank, which the shuffle uses too. The slot list, the targets,
 * the marker and emptySpaceIndex describe one board and have to change together. Tiles need their
 * Awake before the manager's Start, which reads correctPosition from them.
 */
#include "games/puzzles/slidingtiles/slidingtiles.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"

namespace games::slidingtiles {

using engine::Log;
using engine::Vector3;

void TilesManager::Awake() {
    targetPosition = transform()->position();
    correctPosition = targetPosition;
    _sprite = GetComponent<engine::SpriteRenderer>();
}

void TilesManager::Update() {
    // A quarter of the way each frame.
    const Vector3 p = transform()->position();
    transform()->SetPosition(p + (targetPosition - p) * 0.25f);
    // Compares the target, not the drawn position, so a tile turns green as soon as it is sent
    // home, while still gliding.
    correctPos = targetPosition == correctPosition;
    if (_sprite) _sprite->color = correctPos ? engine::Color(0, 1, 0, 1) : engine::Color(1, 1, 1, 1);
}

void SliderManager::Start() {
    places_.assign(static_cast<size_t>(kPlaces), Vector3::zero);
    tiles.resize(static_cast<size_t>(kPlaces));
    for (size_t k = 0; k < tiles.size(); ++k)
        if (tiles[k]) places_[k] = tiles[k]->correctPosition;
    // The blank has no tile to give its position, so the marker supplies it.
    if (emptySpace) places_[static_cast<size_t>(kBlankHome)] = emptySpace->position();
    tiles[static_cast<size_t>(kBlankHome)] = nullptr;
    emptySpaceIndex = kBlankHome;
    Shuffle();
}

void SliderManager::Update() {
    if (CheckAllTilesCorrect() && !completionPending_) {
        // Once per solved board: one chime, one new shuffle.
        completionPending_ = true;
        if (complete) complete->Play();
        // Taps are still read during the delay, so Shuffle starts from whatever layout stands when
        // it runs.
        Invoke("Shuffle", kShuffleDelay, [this] { Shuffle(); });
    }
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    auto* tile = hit ? hit->GetComponent<TilesManager>() : nullptr;
    if (!tile || !IsAdjacent(tile)) return;
    const int slot = findIndex(tile);
    if (slot < 0) return;
    if (place) place->Play();
    Log::Info("Move box");
    SlideIntoBlank(slot);
}

void SliderManager::SlideIntoBlank(int slot) {
    TilesManager* tile = tiles[static_cast<size_t>(slot)].get();
    if (!tile || !emptySpace) return;
    const Vector3 blank = emptySpace->position();
    // The marker takes the tile's target, not its drawn position, so a tile tapped in mid-glide
    // leaves the grid exact. With the blank at 8 and slot 5, the tile goes to 8, then 5 is emptied
    // and becomes emptySpaceIndex.
    emptySpace->SetPosition(tile->targetPosition);
    tile->targetPosition = Vector3(blank.x, blank.y, 0.f);
    tiles[static_cast<size_t>(emptySpaceIndex)] = tile;
    tiles[static_cast<size_t>(slot)] = nullptr;
    emptySpaceIndex = slot;
}

void SliderManager::Shuffle() {
    // A walk of the blank from wherever it stands, so the board always comes home again.
    const std::vector<int> slides =
        ShuffleSlides(CurrentLayout(), kShuffleSlides, [](int n) { return engine::Random::Range(0, n); });
    for (int slot : slides) SlideIntoBlank(slot);
    // Tiles that came home by the walk count from their target at once; the test below must not
    // see the old board as solved before they update.
    for (const auto& tile : tiles)
        if (tile) tile->correctPos = tile->targetPosition == tile->correctPosition;
    completionPending_ = false;
    ++shuffles;
}

bool SliderManager::CheckAllTilesCorrect() const {
    for (const auto& tile : tiles)
        if (tile && !tile->correctPos) return false;
    return true;
}

bool SliderManager::IsAdjacent(const TilesManager* tile) const {
    if (!tile || !emptySpace) return false;
    const Vector3 marker = emptySpace->position();
    const float dx = std::fabs(tile->targetPosition.x - marker.x), dy = std::fabs(tile->targetPosition.y - marker.y);
    const float w = tile->_sprite ? tile->_sprite->bounds().size().x : 0.f;
    // One offset must be under half a unit and the other under a tile's width plus half, so a
    // diagonal neighbour fails both tests.
    return (dx < w + 0.5f && dy < 0.5f) || (dx < 0.5f && dy < w + 0.5f);
}

int SliderManager::findIndex(const TilesManager* tile) const {
    // A null tile would match the blank's slot, so callers rule out null first.
    for (size_t k = 0; k < tiles.size(); ++k)
        if (tiles[k].get() == tile) return static_cast<int>(k);
    return -1;
}

Layout SliderManager::CurrentLayout() const {
    Layout layout{};
    layout.fill(kBlank);
    for (size_t k = 0; k < tiles.size() && k < layout.size(); ++k)
        if (tiles[k]) layout[k] = tiles[k]->home;
    return layout;
}

}  // namespace games::slidingtiles
