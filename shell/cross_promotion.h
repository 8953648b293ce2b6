#pragma once
// The home screen's cross-promotion icon: it cycles through designer entries (icon, name, store
// link) every five seconds, and a tap logs the entry's event and opens its link.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/render/sprite.h"

namespace shell {

class CpAdsController : public engine::Behaviour {
public:
    static constexpr float kRepeatSeconds = 5.f;

    std::vector<std::shared_ptr<engine::Sprite>> iconsImag;
    std::vector<std::string> iconUrl;
    std::vector<std::string> name;  // localisation keys, and the stems of the tap events
    int cpCounter = 0;
    float Startseconds = 1.f;

    void Start() override;
    // Shows the next entry in the first child's image and the second child's text.
    void ChangeIcon();
    void OnCpAdClicked();
};

}  // namespace shell
