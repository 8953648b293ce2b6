/*
 * Keeps the key list in one macro and expands it into the KeyCode enum, so a key's number is
 * simply its position in the list. Mouse buttons are entries too, which lets them be read like
 * keys. Two functions convert between a code and its spelling. Inserting or moving an entry
 * renumbers the keys after it, so store names rather than numbers.
 */
#pragma once
// Key codes the games test for, with their names (as written in input scripts).
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
#define ENGINE_KEY_CODES(X)                                                                      \
    X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End)   \
    X(PageUp) X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                      \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)     \
    X(Alpha9)                                                                                     \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R)     \
    X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                       \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)       \
    X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus)        \
    X(KeypadPlus) X(KeypadEnter) X(KeypadEquals)                                                  \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                    \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)              \
    X(LeftCommand) X(RightCommand) X(Menu)                                                        \
    X(Minus) X(Equals) X(Comma) X(Period) X(Slash) X(Backslash) X(Semicolon) X(Quote)             \
    X(BackQuote) X(LeftBracket) X(RightBracket) X(CapsLock) X(Pause) X(Print)                     \
    X(Mouse0) X(Mouse1) X(Mouse2)
// clang-format on

enum class KeyCode {
// Turns each list entry into an enumerator with a trailing comma, so Count_ can follow directly.
#define ENGINE_KEY_ENUM(name) name,
    ENGINE_KEY_CODES(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
        Count_
};

// No entry has an explicit value, so Count_ equals the number of keys, None included, and valid
// codes run from 0 to kKeyCodeCount - 1.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count_);

// The enum's own spelling ("Escape", "Alpha1").
std::string_view KeyCodeName(KeyCode key);
// Case-insensitive; unknown names give nullopt.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
