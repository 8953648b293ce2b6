#pragma once
// The immediate-mode GUI: a behaviour draws and asks for controls in its OnGUI, once per frame after
// LateUpdate, in screen pixels with the origin at the top left and y growing downwards. What it
// draws is shown over the cameras and under the canvases; a press that lands on a canvas element
// belongs to the canvas and reaches no control.
//
//   class Panel : public engine::GuiBehaviour {
//       void OnGUI() override {
//           GUI::DrawTexture({0, 0, 400, 80}, header);
//           if (GUI::Button({20, 10, 60, 60}, GUIStyle::none())) ++presses;
//           scroll = GUI::HorizontalSlider({100, 30, 200, 20}, scroll, 0, 1000, track, thumb);
//       }
//   };
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

struct GUIStyle {
    std::shared_ptr<Texture> background;  // stretched over the control; none draws nothing
    Color color = Color::white;
    // A slider thumb's width in pixels (0: as tall as the slider).
    float fixedWidth = 0;

    // No picture: an invisible control.
    static const GUIStyle& none();
};

class GUI {
public:
    // Tints every following draw of this pass (white at the start of each OnGUI).
    static Color color;

    static void DrawTexture(const Rect& position, std::shared_ptr<Texture> image);
    // True once, on the frame a press that began inside the rectangle lifts inside it.
    static bool Button(const Rect& position, const GUIStyle& style);
    // A value in left..right set by a press or drag along the rectangle; returns the new value.
    static float HorizontalSlider(const Rect& position, float value, float left, float right, const GUIStyle& slider,
                                  const GUIStyle& thumb);
    // The control that holds the pointer (0: none).
    static int hotControl();
};

class GuiBehaviour : public Behaviour {
public:
    GuiBehaviour() = default;
    GuiBehaviour(const GuiBehaviour&) = default;

    virtual void OnGUI() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    World* guiWorld_ = nullptr;
};

// Runs every enabled GUI behaviour's OnGUI after LateUpdate and draws what they drew.
class GuiSystem : public WorldSystem {
public:
    GuiSystem();
    ~GuiSystem() override;
    void OnLateUpdate() override;
    int order() const override { return 50; }  // after the canvases have laid out this frame

    void Register(GuiBehaviour* b);
    void Unregister(GuiBehaviour* b);

    struct Quad {
        Rect screen;  // pixels, y up (as the overlay batch takes them)
        std::shared_ptr<Texture> texture;
        Color color;
    };
    // What the last pass drew, in order.
    const std::vector<Quad>& quads() const { return quads_; }

    // For the controls of the pass under way.
    static GuiSystem* active();
    void Draw(const Rect& guiRect, std::shared_ptr<Texture> texture, Color color);
    int NextControlId() { return ++controlId_; }
    struct Pointer {
        Vector2 position;  // GUI pixels, y down
        bool down = false, held = false, up = false;
    };
    const Pointer& pointer() const { return pointer_; }
    int hot = 0;

private:
    std::shared_ptr<GuiSystem*> self_;  // the overlay hook reads the system through it; null once gone
    std::vector<Ref<GuiBehaviour>> behaviours_;
    std::vector<Quad> quads_;
    Pointer pointer_;
    int controlId_ = 0;
    int overlay_ = 0;
    bool pressTaken_ = false;  // the press under way began on a canvas element
};

}  // namespace engine
