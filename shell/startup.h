#pragma once
// How a launch unfolds: the splash writes its defaults and hands over to the home scene after 2 s;
// the manifest holder reads the manifest, then the timed start-up sequence switches on the
// catalogue, the backend, the second analytics service and the ad system.
#include "engine/core/core.h"

namespace shell {

class SplashScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> adcontroller;
    engine::Ref<engine::GameObject> ads;  // kept for the designers; nothing uses it
    int homeSceneIndex = 1;

    void Start() override;

private:
    engine::Routine LoadHome();
};

// Keeps the first copy across scene loads and writes the defaults nothing else reads.
class PlayerPrefsHandler : public engine::Behaviour {
public:
    static engine::Ref<PlayerPrefsHandler> instance;
    void Awake() override;
    void OnDestroy() override;
    void SetToastValue(const std::string& gameName);
    int GetToastValue(const std::string& gameName) const;
};

}  // namespace shell
