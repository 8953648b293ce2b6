#pragma once
// The home's drawn game icons. Each is drawn once and kept as a PNG in the data folder
// ("icons/<build>/<name>.png"), so only the first start after an install or update draws; the key is
// the program's build, which holds every icon's drawing code. In a realtime run the drawing and the
// loading happen on a thread of their own and the sprite's picture follows a few frames later; in
// headless runs and tests they happen at once, on the caller's thread, so every run is the same.
// An icon's drawing touches only its painter, never engine state.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/core.h"

namespace engine {
class Painter;
class Sprite;
}  // namespace engine

namespace shell {

class IconCache {
public:
    using Draw = std::function<void(engine::Painter& canvas)>;
    static constexpr int kSide = 256;

    // The game's icon sprite, the same one on every call of the run. Threaded, its picture is clear
    // until Pump hands it over.
    static std::shared_ptr<engine::Sprite> Get(const std::string& gameName, const Draw& draw);

    // Draw and load on a thread of the cache's own (the realtime app) or at once (the default).
    static void SetThreaded(bool threaded);
    static bool threaded();
    // Main thread, once a frame: gives finished pictures to their sprites, a few a frame.
    static void Pump();
    // Pictures asked for and not yet handed over.
    static int pending();

    // Stops the thread; pictures not yet handed over are dropped and asked for again by the next Get.
    static void Stop();
    // Stops and forgets every sprite: the next Get starts afresh, as a new run would.
    static void Reset();

    // The folder the icons of this build are kept in; empty without a data folder.
    static std::string Folder();
    // Keeps icons under this folder instead of the data folder (empty: the data folder again). Test
    // worlds share one, so a suite of processes draws each icon once; several processes may use it
    // at once, and folders of other builds are left alone there.
    static void SetSharedFolder(std::string folder);
    // Identifies the program's build: its linker build id, else its size and time.
    static const std::string& BuildKey();
};

// Hands finished icons to the home's sprites every frame.
class IconDelivery : public engine::Behaviour {
public:
    void Update() override { IconCache::Pump(); }
};

}  // namespace shell
