#pragma once
// Advances every enabled Animator and legacy Animation once a frame, after Update, the routines and
// the tweens and before LateUpdate.
#include <vector>

#include "engine/core/world.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem : public WorldSystem {
public:
    void OnPostUpdate() override;
    int order() const override { return 100; }

    void Register(Animator* a);
    void Unregister(Animator* a);
    void Register(Animation* a);
    void Unregister(Animation* a);
    size_t animatorCount() const;

private:
    template <class T>
    static void Remove(std::vector<T*>& list, T* item, bool iterating);
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    bool iterating_ = false;
};

}  // namespace engine
