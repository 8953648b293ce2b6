#pragma once
// The system's hand-over of links of the app's own scheme: the link that started the app (the desktop
// starts `plenivo --open-url URL`), and a notification for each link that arrives while it runs. The
// text comes from outside the app as it is; the receiver checks it.
#include <string>

#include "engine/core/event.h"

namespace platform {

class DeepLinks {
public:
    virtual ~DeepLinks() = default;
    // The link that started the app; empty when it was started without one.
    virtual std::string absoluteURL() const = 0;
    // Raised on the main thread for each link that arrives while the app runs.
    engine::Event<std::string> deepLinkActivated;
};

class SimDeepLinks : public DeepLinks {
public:
    std::string startLink;  // set by the app from --open-url, or by a test

    std::string absoluteURL() const override { return startLink; }
    // A link arriving while the app runs.
    void Arrive(const std::string& url) { deepLinkActivated.Invoke(url); }
};

}  // namespace platform
