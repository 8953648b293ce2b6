#pragma once
// The tests every category's test binary runs over the games it holds, registered at start-up from
// the game registry, so every game present and future is covered without writing them.
namespace games::kit::testing {

// For each registered game: entered from its tile, played with seeded random touches and left, 20
// times, with no error logged and nothing left behind; its home-tile icon is a picture.
void RegisterGameTableTests();
// For each registered game with item locks: the lock table's rows on entry, reward and flag values.
void RegisterLockTableTests();

}  // namespace games::kit::testing
