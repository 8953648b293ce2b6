/*
 * Keeps the lists of registered animation players and steps them once per pass, Animators before
 * Animations. Players come and go through Register and Unregister, even from events fired inside
 * the pass, so iterating_ switches removal from erasing to leaving null holes. The holes are
 * dropped once both loops are done.
 */
#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"

namespace engine {

template <class T>
void AnimationSystem::Remove(std::vector<T*>& list, T* item, bool iterating) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    // Removal during the pass leaves a hole that the pass compacts.
    if (iterating)
        *it = nullptr;
    else
        list.erase(it);
}

void AnimationSystem::Register(Animator* a) {
    // A second entry would step the player twice a frame.
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void AnimationSystem::Unregister(Animator* a) { Remove(animators_, a, iterating_); }
void AnimationSystem::Register(Animation* a) {
    if (std::find(animations_.begin(), animations_.end(), a) == animations_.end()) animations_.push_back(a);
}
// One flag covers both lists, since an Animator's event may disable an Animation and the reverse.
void AnimationSystem::Unregister(Animation* a) { Remove(animations_, a, iterating_); }

size_t AnimationSystem::animatorCount() const {
    // Holes left during a pass are not players and must not be counted.
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimationSystem::OnPostUpdate() {
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    iterating_ = true;
    // Index loops: events may enable, disable or create players while the pass runs.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (!a || !IsAlive(a)) continue;
        a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }
    for (size_t i = 0; i < animations_.size(); ++i) {
        Animation* a = animations_[i];
        if (!a || !IsAlive(a)) continue;
        a->Step(scaled);
    }
    iterating_ = false;
    // Erasing inside the loops would shift a player not yet stepped into an index already passed.
    std::erase(animators_, nullptr);
    std::erase(animations_, nullptr);
}

}  // namespace engine
