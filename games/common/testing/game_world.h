#pragma once
// The world every game test plays in: the app's own world (built by the same function as the app's),
// on the fixed 1/60 s clock with memory preferences, launched to the home catalogue. No request leaves
// the machine (the content host is a dead loopback port, so the built-in manifest is read); the
// simulated ad networks serve their ads. A test
// enters a game from its tile as a player does, touches it with scripted fingers, looks at its
// pixels and leaves it by the kit's home button.
//
//   kit::testing::GameWorld w;
//   auto* tree = w.EnterFromTile("Balloon Burst");
//   w.TapWorld({0, 2, 0});
//   w.RunFor(1.f);
//   w.PressHome();
//   EXPECT_TRUE(w.AtHome());
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"
#include "engine/testing/world.h"

namespace engine {
class Component;
class RectTransform;
}  // namespace engine

namespace games::kit::testing {

class GameWorld {
public:
    struct Options {
        int width = 1080, height = 1920;
        uint32_t seed = 12345;
        // Run the launch to the home catalogue (splash, manifest, tiles, the loading overlay gone).
        bool launch = true;
        // Keep the home's icons in one folder for the whole suite (drawn by the first test that needs
        // each), not in this world's data folder.
        bool sharedIcons = true;
        // Play every frame, the launch's included, without drawing it, and draw only a screenshot's
        // own frame: a picture test pays for the pictures it looks at, not for every frame before.
        bool drawOnlyScreenshots = false;
    };
    GameWorld();
    explicit GameWorld(const Options& options);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::testing::World& world() { return *world_; }
    engine::InputState& input() { return world_->input(); }

    // ---- the shell's road
    // At home: the catalogue built, no game running, no switch under way.
    bool AtHome() const;
    // Scrolls the catalogue to the game's tile, taps it and runs until the game is switched on.
    // Returns the game's tree, or null (with the reason in failure()).
    engine::GameObject* EnterFromTile(const std::string& gameName);
    // Taps the running game's home button and runs until the home is back.
    bool PressHome();
    // Taps the running game's next-game button and runs until another game runs.
    bool PressNextGame();
    engine::GameObject* game() const;
    const std::string& failure() const { return failure_; }
    // Changes a game's designer data before it is entered: edit gets the root of the game's template
    // (the tile's own, which every entry clones). False when the game has no template.
    bool EditTemplate(const std::string& gameName, const std::function<void(engine::GameObject* root)>& edit);

    // ---- the clock
    void Frame() { world_->Frame(); }
    void RunFrames(int n) { world_->RunFrames(n); }
    void RunFor(float seconds) { world_->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 60 * 30) {
        return world_->RunUntil(condition, maxFrames);
    }

    // ---- fingers (screen pixels, y up; finger 0 is also the mouse)
    void Press(engine::Vector2 screen, int finger = 0);
    void Move(engine::Vector2 screen, int finger = 0);
    void Release(engine::Vector2 screen, int finger = 0);
    // Down this frame, up the next.
    void Tap(engine::Vector2 screen, int finger = 0);
    void TapRect(const engine::Component* uiElement);
    void TapWorld(engine::Vector3 world);
    // Down at from, moved in even steps over frames frames to to, then up.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 20, int finger = 0);
    void DragWorld(engine::Vector3 from, engine::Vector3 to, int frames = 20);
    // A held finger that stays down for the given time.
    void Hold(engine::Vector2 screen, float seconds, int finger = 0);
    // Random taps and drags over the whole screen for that many frames (a restless player), who
    // watches to its end any ad a tap brought up and closes it.
    void PlayRandomly(int frames, uint32_t seed);
    // While a simulated full-screen ad shows: waits out its countdown and taps its close button.
    // False when one is still up after that.
    bool WatchAdsToTheEnd();
    // Runs frames until the condition holds, sitting out any ad that comes up on the way.
    bool RunThroughAdsUntil(const std::function<bool()>& condition, int maxFrames);

    // Where a world point or a UI element is on the screen (the main camera for world points).
    static engine::Vector2 ScreenOf(engine::Vector3 world);
    static engine::Vector2 ScreenOf(const engine::Component* uiElement);
    // The screen y of the highest banner's top edge (0 while no banner shows).
    static float BannerTop();

    // An object of the running game's tree by name (inactive ones included).
    engine::GameObject* Find(const std::string& name) const;
    // The path of the front-most UI element a touch at that point would reach ("nothing" if none).
    std::string TopmostAt(engine::Vector2 screen) const;
    engine::GameObject* TopmostObjectAt(engine::Vector2 screen) const;
    // Closes a pop-up covering the point by tapping its close button (a button named "...Close...").
    void ClosePopUpsOver(engine::Vector2 screen);

    // ---- what is alive (the scenes' objects and components, textures, meshes, sound voices)
    struct Census {
        long objects = 0, textures = 0, meshes = 0, voices = 0;
    };
    static Census Count();

    // ---- log
    const engine::LogCapture& log() const { return *log_; }
    // Error lines written since the world was made (or since ClearLog).
    std::vector<std::string> Errors() const;
    void ClearLog() { log_->Clear(); }

    // ---- pictures
    // True when a headless graphics context can be made (tests that look at pixels skip otherwise).
    static bool CanRender();
    // Renders a frame and returns it; also saves it as a PNG under the test's temporary folder.
    std::shared_ptr<engine::Texture2D> Screenshot(const std::string& fileName);

private:
    bool Launch();
    bool ScrollToTile(engine::GameObject* tile);
    engine::GameObject* ButtonOfGame(const std::string& objectName) const;

    Options options_;
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::testing::World> world_;
    std::string failure_;
};

}  // namespace games::kit::testing
