#pragma once
// SDL events into the raw input feed: the mouse as touch 0 (left button), buttons 1/2/3 as mouse
// 0/2/1, y flipped to grow upward from the bottom, window pixels scaled to drawable pixels, keys by
// their key codes (Escape is the back button), text input and the wheel. A touch screen arrives through
// SDL's mouse emulation, so it too is touch 0.
#include <optional>

#include "engine/input/input.h"

union SDL_Event;

namespace engine {

std::optional<KeyCode> KeyFromSdl(int sdlKeycode);
int MouseButtonFromSdl(int sdlButton);  // -1 for buttons the games do not know

// windowHeight in window units; scale maps window units to drawable pixels.
void FeedSdlEvent(const SDL_Event& event, InputState& input, int windowHeight, Vector2 scale = Vector2(1.f, 1.f));

}  // namespace engine
