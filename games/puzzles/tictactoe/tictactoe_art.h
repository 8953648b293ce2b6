#pragma once
// Tic Tac Toe's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::tictactoe::art {

inline constexpr float kBoardUnits = 8.4f;  // the board panel's side in world units
inline constexpr float kCellUnits = 2.6f;   // from one square's centre to the next
inline constexpr float kMarkUnits = 2.f;    // a cross's or a nought's side
inline constexpr float kBarUnits = 7.6f;    // a bar over a row or a column

// A soft sky-to-mint wash with a faint paper grain, the view's background.
std::shared_ptr<engine::Sprite> Background();
// The cream board panel with its four hand-drawn grid strokes, at one unit a pixel scale of 1.
std::shared_ptr<engine::Sprite> Board();
// The faint tile of a free square.
std::shared_ptr<engine::Sprite> Square();
// The player's cross: two coral strokes with a darker shade under them.
std::shared_ptr<engine::Sprite> Cross();
// The computer's nought: a teal ring with a highlight.
std::shared_ptr<engine::Sprite> Nought();
// The golden bar laid over a won line.
std::shared_ptr<engine::Sprite> WinningBar();

// A chalk-soft tick when a mark goes down.
std::shared_ptr<engine::AudioClip> Tap();
// A bright rising arpeggio for the player's win.
std::shared_ptr<engine::AudioClip> Win();
// A falling phrase for the computer's win or a draw.
std::shared_ptr<engine::AudioClip> Lose();

// The home tile: the board with crosses, noughts and the winning bar.
void DrawIcon(engine::Painter& p);

}  // namespace games::tictactoe::art
