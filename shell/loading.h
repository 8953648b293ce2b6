#pragma once
// The loading overlay: covers the home screen until the first content is ready and while the
// game loop switches games.
#include <functional>

#include "engine/core/core.h"

namespace shell {

class Loading : public engine::Behaviour {
public:
    static engine::Ref<Loading> ins;
    // Hides the home screen's mystery-box panel; set by the home screen.
    static std::function<void()> hideMystery;

    void Awake() override { ins = this; }
    void ShowLoading();
    // Hides the overlay and, when the manifest allows banners, asks the ad layer for one.
    void HideLoading();
};

}  // namespace shell
