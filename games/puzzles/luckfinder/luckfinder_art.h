#pragma once
// Luck Finder's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::luckfinder::art {

inline constexpr int kPictures = 24;  // twelve pairs

// A picture card (0..kPictures-1): one of twelve symbols on a card of one of two colour families.
std::shared_ptr<engine::Sprite> Picture(int index);
// A rolling steel shutter, its slats across.
std::shared_ptr<engine::Sprite> Shutter();
// The shutter's box, which hides the rolled-up shutter.
std::shared_ptr<engine::Sprite> ShutterBox();
// A level marker's disc, its tick, its cross and the ring of the level in play.
std::shared_ptr<engine::Sprite> MarkerDisc();
std::shared_ptr<engine::Sprite> Tick();
std::shared_ptr<engine::Sprite> Cross();
std::shared_ptr<engine::Sprite> MarkRing();
// A four-leaf clover, on the result screen.
std::shared_ptr<engine::Sprite> Clover();
// A soft violet sky behind everything.
std::shared_ptr<engine::Sprite> Backdrop();

std::shared_ptr<engine::AudioClip> Flip();
std::shared_ptr<engine::AudioClip> Window();   // the shutter rolling up
std::shared_ptr<engine::AudioClip> Clock();    // ticking of the last seconds, looped
std::shared_ptr<engine::AudioClip> Winning();  // a bright arpeggio for a right guess

// The home tile: a clover over two cards, one behind a half-open shutter.
void DrawIcon(engine::Painter& p);

}  // namespace games::luckfinder::art
