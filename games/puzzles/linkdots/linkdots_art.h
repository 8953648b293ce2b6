#pragma once
// Link The Dots' pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::CTemplate::art {

inline constexpr int kBackgrounds = 4;

// Puts the three dot faces under the resource paths the dots load them from: "Sprites/Hexa" (a dot
// a path passed through), "Sprites/hexaRing" (not, or only partly, passed through) and
// "Sprites/Circle-Disable" (a disabled dot).
void RegisterDotSprites();
std::shared_ptr<engine::Sprite> Hexa();
std::shared_ptr<engine::Sprite> HexaRing();
std::shared_ptr<engine::Sprite> Disabled();
// A soft hexagonal halo round a path's head, white so the path's colour tints it.
std::shared_ptr<engine::Sprite> Halo();
// The head marker: a white hexagonal ripple that swells out of a new head.
std::shared_ptr<engine::Sprite> Ripple();
// The dark hexagonal socket every dot sits in until the level is solved.
std::shared_ptr<engine::Sprite> Socket();
// Two small rings: pass this dot twice.
std::shared_ptr<engine::Sprite> MultiMark();
// A violet swirl: the path goes on at the partner.
std::shared_ptr<engine::Sprite> PortalSwirl();
// A round-ended bar, white, for the lines between dots.
std::shared_ptr<engine::Sprite> Bar();
// A small hexagon flake for the burst over a solved board.
std::shared_ptr<engine::Sprite> Flake();
// Background n (0..3): a deep gradient with a faint honeycomb.
std::shared_ptr<engine::Sprite> Background(int n);
// The rounded plate of the "next level" note.
std::shared_ptr<engine::Sprite> Plate();

std::shared_ptr<engine::AudioClip> Tap();
std::shared_ptr<engine::AudioClip> Complete();

void DrawIcon(engine::Painter& p);

}  // namespace games::CTemplate::art
