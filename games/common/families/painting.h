#pragma once
// What the painting games share: the colour slider whose track shows its palette, and the pointing
// hand of their hints.
//
//   engine::Slider* s = kit::MakeColourSlider(ui.rect, "Colours", ui::At({0.5f, 0}, {0, 250}, {900, 90}), palette);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/builders.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace games::kit {

// A horizontal slider over whole values 0..colours-1 whose track is a row of the colours' swatches;
// its handle (handleRect) is a ring with a swatch inside (the handle's first child), which the
// painters tint with the chosen colour.
engine::Slider* MakeColourSlider(engine::Transform* parent, const std::string& name, const engine::ui::Place& place,
                                 const std::vector<engine::Color>& colours);
// The swatch inside a colour slider's handle.
engine::Image* ColourSliderSwatch(engine::Slider* slider);

// A pointing hand, fingertip at the top centre (pivot there), for hints.
std::shared_ptr<engine::Sprite> PointingHandSprite();

}  // namespace games::kit
