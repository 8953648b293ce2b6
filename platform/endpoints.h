#pragma once
// The addresses the app talks to, from the settings: with a content host everything (manifest,
// packages, remote configuration, country lookup, probes) is served by it; without one the app
// runs on its built-in manifest, the settings' remote values and the public probe pages.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Endpoints {
    std::string contentHost;      // "http://127.0.0.1:8080", no trailing '/'; empty when offline
    std::string manifestUrl;      // empty without a content host
    std::string bundlesBaseUrl;   // ends with '/'; empty without a content host
    std::string remoteConfigUrl;  // empty without a content host
    std::string geoUrl;
    std::vector<std::string> probeUrls;

    bool hasContentHost() const { return !contentHost.empty(); }
    // The package address of a package name (escaped for a path segment); empty without a host.
    std::string BundleUrl(std::string_view bundleName) const;
};

Endpoints CurrentEndpoints();

// Applies the settings the engine reads itself (the reachability override).
void ApplyEngineSettings();

}  // namespace platform
