#pragma once
// The app's world, built by one function for the app and for every game test: the engine systems
// the app runs, the shell's scenes, the ad layer and the services' overlay, then the splash scene.
// A system missing here is missing in the app and in the tests alike.
#include <string>

namespace engine {
class World;
}

namespace plenivo {

struct WorldOptions {
    // A game to enter as soon as the catalogue is built (the --game flag); empty: stay at home.
    std::string startGame;
};

// Who the program is (its name, version, data folder and link scheme), for the engine; first thing
// the app does, and part of every world built here.
void ApplyIdentity();

// Adds the systems, registers the shell and the ad layer's services and loads the splash scene.
// The games are registered by the caller (the app registers all, a test binary its category's).
void BuildAppWorld(engine::World& world, const WorldOptions& options = {});

// Headless runs: every clock the games and the shell read follows this world's frames (the calendar
// starts at a fixed instant), and web answers and video frames arrive at frames the run fixes, so the
// same seed and script give the same pixels at the same frame.
void UseLockstepClocks(engine::World& world);

// Ends the ad layer and its services while the world still runs, before the overlay they draw on goes.
void ShutdownAppWorld();

}  // namespace plenivo
