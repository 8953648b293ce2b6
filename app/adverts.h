#pragma once
// The made-up adverts the simulated full-screen ads show on the desktop: a product of our own with a
// drawn picture, its name, one line of text and a call to action, on the advert's own colours.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Sprite;
}

namespace plenivo {

struct Advert {
    std::string brand;
    std::string line;
    std::string action;
    engine::Color top, bottom;  // the screen's gradient
    engine::Color accent;       // the call-to-action button
};

// Every advert, in the order the ads take turns showing them.
const std::vector<Advert>& Adverts();

// The advert's product, painted on a transparent square of `size` pixels.
std::shared_ptr<engine::Sprite> PaintAdvertPicture(size_t advert, int size);

}  // namespace plenivo
