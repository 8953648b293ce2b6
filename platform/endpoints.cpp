/*
 * Derives the app's addresses from the settings and passes the reachability setting on to the
 * engine. CurrentEndpoints builds a new set on each call and keeps none, so a changed setting
 * shows up only in sets fetched afterwards.
 */
#include "platform/endpoints.h"

#include "engine/core/log.h"
#include "engine/net/reachability.h"
#include "engine/net/url.h"
#include "platform/settings.h"

namespace platform {

std::string Endpoints::BundleUrl(std::string_view bundleName) const {
    // The base already ends with '/', so the escaped name can follow it directly.
    if (bundlesBaseUrl.empty()) return {};
    return bundlesBaseUrl + engine::EscapeURL(bundleName, false);
}

Endpoints CurrentEndpoints() {
    Endpoints e;
    std::string host = Settings::GetString("/net/contentHost", "");
    while (!host.empty() && host.back() == '/') host.pop_back();
    e.contentHost = host;
    auto strings = [](const char* pointer) {
        std::vector<std::string> out;
        // A setting that is no array gives an empty list, and entries that are not strings are
        // skipped.
        nlohmann::json v = Settings::Find(pointer);
        if (v.is_array()) {
            for (const auto& item : v) {
                if (item.is_string()) out.push_back(item.get<std::string>());
            }
        }
        return out;
    };
    if (e.hasContentHost()) {
        e.manifestUrl =
            host + Settings::GetString("/net/manifestPath", "/Games/PV_Refactoring/PV_refactoringData+copy4 (3).txt");
        e.bundlesBaseUrl = host + Settings::GetString("/net/bundlesPath", "/Games/PV_Refactoring/AssetBundles/");
        // The host is not empty in this branch, so back() has a character to read even if the path
        // setting is empty.
        if (e.bundlesBaseUrl.back() != '/') e.bundlesBaseUrl += '/';
        e.remoteConfigUrl = host + Settings::GetString("/net/remoteConfigPath", "/remote-config.json");
        e.geoUrl = host + Settings::GetString("/net/geoPath", "/json");
        for (const auto& path : strings("/net/probePaths")) e.probeUrls.push_back(host + path);
    } else {
        // With no host to prepend, these two settings hold whole addresses, under other keys than
        // the paths above.
        e.geoUrl = Settings::GetString("/net/geoUrl", "");
        e.probeUrls = strings("/net/probeUrls");
    }
    return e;
}

void ApplyEngineSettings() {
    std::string mode = Settings::GetString("/net/reachability", "auto");
    // Auto also sets a value, so applying the settings again replaces an override left from an
    // earlier mode.
    if (mode == "auto") {
        engine::Reachability::SetOverride(std::nullopt);
    } else if (mode == "none") {
        engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    } else if (mode == "lan") {
        engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    } else if (mode == "carrier") {
        engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    } else {
        engine::Log::Warning("[Settings] Unknown /net/reachability \"" + mode +
                             "\" (auto, none, lan, carrier); using auto");
        engine::Reachability::SetOverride(std::nullopt);
    }
}

}  // namespace platform
