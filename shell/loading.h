#pragma once
// The loading overlay: covers the home screen until the first content is ready and while the
// game loop switches games.
#include <functional>

#include "engine/core/core.h"

namespace shell {

class Loading : public engine::Behaviour {
public:
    static engine::Ref<Loading> ins;
    // Raised when the overlay hides (and when the ad layer requests a banner under it): the home
    // screen closes its mystery-box panel then.
    static inline engine::Event<> hiding;

    void Awake() override { ins = this; }
    void ShowLoading();
    // Hides the overlay and, when the manifest allows banners, asks the ad layer for one.
    void HideLoading();
};

}  // namespace shell
