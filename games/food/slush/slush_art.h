#pragma once
// Slush machine: the shop, the three machines, the glass, the order book, the flavour icons and the
// result badges, drawn by code; and the machines' sounds.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "games/food/slush/slush.h"

namespace games::slush::art {

// The flavours' colours, as the order book and the machines show them.
engine::Color FlavorColor(SlushFlavor flavor);
std::shared_ptr<engine::Sprite> FlavorIcon(SlushFlavor flavor);

std::shared_ptr<engine::Sprite> Shop();       // wall, awning and counter, 9:16
std::shared_ptr<engine::Sprite> TankBack();   // the clear bowl, its back wall
std::shared_ptr<engine::Sprite> TankMask();   // the inside of the bowl: what the slush fills
std::shared_ptr<engine::Sprite> TankFront();  // the bowl's rim, lid and glints
std::shared_ptr<engine::Sprite> MachineBody();
std::shared_ptr<engine::Sprite> Spout();
std::shared_ptr<engine::Sprite> Handle();
std::shared_ptr<engine::Sprite> CupBack();
std::shared_ptr<engine::Sprite> CupMask();
std::shared_ptr<engine::Sprite> CupFront();
std::shared_ptr<engine::Sprite> Straw();
std::shared_ptr<engine::Sprite> Blob();
std::shared_ptr<engine::Sprite> BookPage();
std::shared_ptr<engine::Sprite> BookGlass();  // the pictured glass's outline
std::shared_ptr<engine::Sprite> BookLayer();  // one band of the pictured glass, tinted per layer
std::shared_ptr<engine::Sprite> Dim();        // the shade behind the open book
std::shared_ptr<engine::Sprite> Badge(bool right);
std::shared_ptr<engine::Sprite> ResetIcon();

void DrawIcon(engine::Painter& p);

std::shared_ptr<engine::AudioClip> MachineHum();
std::shared_ptr<engine::AudioClip> Sip();
std::shared_ptr<engine::AudioClip> PageFlip();

}  // namespace games::slush::art
