#pragma once
// Confetti on a game's canvas: paper bits shot up from the two lower corners, fluttering down and
// fading out, for a level's win. A bounded set of bits made with the tree; Play starts a burst again.
//
//   gm->confetti = kit::AddConfetti(ui.rect);   // fills its parent, drawn above what came before it
//   gm->confetti->Play();
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"

namespace games::kit {

class Confetti : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> bits;  // hidden at rest
    std::vector<engine::Color> colours;
    float seconds = 2.6f;
    float gravity = -2600.f;  // canvas units per second squared

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    void Update() override;
    void OnDisable() override;

private:
    // Moves every bit on by dt; the burst ends once its time is up.
    void Step(float dt);

    struct Bit {
        engine::Vector2 position, velocity;
        float spin = 0, angle = 0, flutter = 0;
    };
    std::vector<Bit> state_;
    float age_ = 0;
    bool playing_ = false;
};

// A confetti layer filling parent, with that many bits in the kit's party colours.
Confetti* AddConfetti(engine::Transform* parent, int bitCount = 72);

}  // namespace games::kit
