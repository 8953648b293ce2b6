/*
 * Translates SDL events into calls on an InputState. FeedSdlEvent picks the event kind, converts
 * positions to the engine's bottom-up drawable pixels, and asks KeyFromSdl or MouseButtonFromSdl
 * for the engine's code. Both lookups have a "not known" result, and an event that gets it is
 * dropped without touching the input state. Nothing is stored here between events.
 */
#include "engine/app/sdl_input.h"

#include <SDL.h>

namespace engine {

// Contiguous runs are mapped by offset and the rest by the switch. The offset form relies on both
// SDL and KeyCode numbering the run consecutively, so inserting a value inside such a run of
// KeyCode would shift the keys after it.
std::optional<KeyCode> KeyFromSdl(int k) {
    // SDL names letter keys by their lowercase character, with or without Shift: SDLK_c is SDLK_a
    // + 2 and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    // Stops at F12 because SDL's codes for F13 and up do not follow on from it.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // Starts at 1 since SDL places keypad 0 after keypad 9; zero therefore has its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // The Android back button shares Escape, so a game handles both with one key check.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        // Keys without an engine counterpart give nullopt, which the caller must test before
        // dereferencing.
        default:
            return std::nullopt;
    }
}

// SDL counts left, middle, right as 1, 2, 3 while the engine uses 0 for left, 1 for right and 2
// for middle, so subtracting one would swap the last two.
int MouseButtonFromSdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_RIGHT:
            return 1;
        // Side buttons end up here.
        default:
            return -1;
    }
}

// The caller passes the window height and scale that are current for this event; stale values
// would misplace the pointer after a resize.
void FeedSdlEvent(const SDL_Event& e, InputState& input, int windowHeight, Vector2 scale) {
    // Flips y in window units first, then scales. In a 600-high window at scale 2, y 0 becomes 599
    // and then 1198, while y 599 becomes 0; the -1 keeps the top row inside the window.
    auto at = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * scale.x, static_cast<float>(windowHeight - 1 - y) * scale.y);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButtonFromSdl(e.button.button);
            // Leaves before the up or down call, so -1 never reaches the input state as a button
            // index.
            if (button < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.MouseDown(button, at(e.button.x, e.button.y));
            else
                input.MouseUp(button, at(e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            input.MouseMove(at(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            // With "natural" scrolling SDL reports both axes negated; multiplying by -1 restores
            // the usual sign.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input.MouseScroll(Vector2(static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Uses the layout-dependent key code rather than the scancode, so on an AZERTY
            // keyboard the key labelled A gives KeyCode::A.
            auto key = KeyFromSdl(e.key.keysym.sym);
            if (!key) break;
            if (e.type == SDL_KEYDOWN)
                input.KeyDown(*key);
            else
                input.KeyUp(*key);
            break;
        }
        // Typed characters come separately from key events, as UTF-8 after layout and input method
        // are applied, and SDL sends them just while text input is started. The text lives inside
        // the event itself.
        case SDL_TEXTINPUT:
            input.Text(e.text.text);
            break;
        default:
            break;
    }
}

}  // namespace engine
