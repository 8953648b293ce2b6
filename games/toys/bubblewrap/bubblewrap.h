#pragma once
// Bubble wrap: a sheet of air bubbles that burst as the finger slides over them, with a running
// count; the sheet refills after 132 bursts.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"

namespace games::bubblewrap {

class BubbleWrapParent : public engine::Behaviour {
public:
    static constexpr int kRefillAfter = 132;
    int resetcounter = 0;
    std::vector<engine::Ref<engine::AudioSource>> popSounds;

    // One burst: a random pop, and the refill once the sheet has burst kRefillAfter times.
    void Burst();
};

class BubbleWrap : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::Collider2D> collider;
    std::shared_ptr<engine::Sprite> explodedBubble;
    std::shared_ptr<engine::Sprite> bubble;  // the intact look, taken from the renderer
    engine::Ref<engine::Text> wrappedBubbles;
    engine::Ref<BubbleWrapParent> bubbleWrapParent;

    void Awake() override;
    void Start() override;
    void OnMouseEnter() override;
    void OnMouseDown() override;

    void Pop();
    void ResetBubble();
    bool burst() const { return collider && !collider->enabled(); }
};

}  // namespace games::bubblewrap
