#pragma once
// Steps every active particle system once a frame, after LateUpdate and the layout pass, so systems
// emit from where game code and the UI left their objects.
#include <vector>

#include "engine/core/world.h"

namespace engine {

class ParticleSystem;

class ParticleSystemManager : public WorldSystem {
public:
    ParticleSystemManager();
    void OnLateUpdate() override;
    int order() const override { return 200; }

    void Register(ParticleSystem* ps);
    void Unregister(ParticleSystem* ps);
    size_t systemCount() const;

private:
    std::vector<ParticleSystem*> systems_;
    bool iterating_ = false;
};

}  // namespace engine
