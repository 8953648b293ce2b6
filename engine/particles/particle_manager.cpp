/*
 * Keeps the list of registered particle systems and steps them in the late update, tolerating
 * systems that come and go while the pass runs.
 */
#include "engine/particles/particle_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/particles/particle_physics.h"
#include "engine/particles/particle_system.h"

namespace engine {

ParticleSystemManager::ParticleSystemManager() { ParticlePhysics::InstallDefaultQueries(); }

void ParticleSystemManager::Register(ParticleSystem* ps) {
    // A second registration is ignored; otherwise the system would step twice a frame.
    if (std::find(systems_.begin(), systems_.end(), ps) == systems_.end()) systems_.push_back(ps);
}

void ParticleSystemManager::Unregister(ParticleSystem* ps) {
    auto it = std::find(systems_.begin(), systems_.end(), ps);
    if (it == systems_.end()) return;
    // Erasing here would shift the later entries down and make the running loop skip one.
    if (iterating_)
        *it = nullptr;  // compacted after the pass
    else
        systems_.erase(it);
}

size_t ParticleSystemManager::systemCount() const {
    return static_cast<size_t>(
        std::count_if(systems_.begin(), systems_.end(), [](ParticleSystem* p) { return p != nullptr; }));
}

void ParticleSystemManager::OnLateUpdate() {
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    iterating_ = true;
    // Index loop: stop actions and collision messages may add or remove systems during the pass.
    for (size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* ps = systems_[i];
        if (!ps || !IsAlive(ps)) continue;
        ps->Step(ps->main.useUnscaledTime ? unscaled : scaled);
    }
    iterating_ = false;
    std::erase(systems_, nullptr);
}

}  // namespace engine
