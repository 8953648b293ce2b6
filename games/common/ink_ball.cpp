/*
 * Holds one registration for the whole app: a reference to the manager that reads as null once it
 * is destroyed, and a callback that fetches its material.
 */
#include "games/common/ink_ball.h"

namespace games::kit {

namespace {
struct Registration {
    engine::Ref<engine::Behaviour> manager;
    InkBallService::BallMaterial ballMat;
};
Registration& Current() {
    static Registration r;
    return r;
}
}  // namespace

void InkBallService::Register(engine::Behaviour* manager, BallMaterial ballMat) {
    Current() = {manager, std::move(ballMat)};
}

void InkBallService::Unregister(const engine::Behaviour* manager) {
    // Only the current holder clears the entry, so an older manager destroyed late leaves its
    // successor registered.
    if (Current().manager.get() == manager) Current() = {};
}

engine::Behaviour* InkBallService::instance() { return Current().manager.get(); }

std::shared_ptr<engine::Material> InkBallService::ballMat() {
    // The callback may capture the manager, so it must not run after the manager is gone.
    if (!instance() || !Current().ballMat) return nullptr;
    return Current().ballMat();
}

void InkBallService::ResetForTests() {
    Current() = {};
    luckFinderLevelIndex = 0;
    correctPoints = 0;
    isPianoGame = false;
    isTreeDecorationGame = false;
    isCakeGamePlayed = false;
}

}  // namespace games::kit
