/*
 * Looks up the player's country over the web when the component starts and answers country rules
 * from the result. Start runs Lookup, which waits for Request and then marks the lookup as done
 * whether or not a name came back. The rule checks combine that name with flags from the
 * DynamicGames manifest, so both must be present for a true answer.
 */
#include "shell/geo_country.h"

#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/net/web_request.h"
#include "platform/endpoints.h"
#include "platform/services.h"
#include "shell/dynamic_games.h"

namespace shell {

engine::Ref<GeoCountry> GeoCountry::ins;

namespace {

bool RuleOn(const std::string DynamicControl::DynamicGames::*flag) {
    auto* manifest = DynamicControl::DynamicGames::ins.get();
    // The flag is looked for inside the text, so " true " counts as on and "TRUE" does not.
    // Without a manifest the rule is off.
    return manifest && engine::fmt::Contains(manifest->*flag, "true");
}

}  // namespace

bool GeoCountry::isCountryRussia() const {
    if (!RuleOn(&DynamicControl::DynamicGames::isRussiaCheckTrue)) return false;
    return engine::fmt::Contains(countryName, "Russia") || engine::fmt::Contains(countryName, "russia");
}

bool GeoCountry::isCountryIndia() const {
    if (!RuleOn(&DynamicControl::DynamicGames::isIndiaCheckTrue)) return false;
    return engine::fmt::Contains(countryName, "India") || engine::fmt::Contains(countryName, "india");
}

void GeoCountry::Awake() { ins = this; }

void GeoCountry::OnDestroy() {
    // A newer instance may have taken ins over already, and destroying the older one must not
    // clear it.
    if (ins.get() == this) ins = nullptr;
}

void GeoCountry::Start() {
    if (switchLogOutputOff && !keepLogOutput) engine::Log::SetEnabled(false);
    StartCoroutine(Lookup());
}

std::string GeoCountry::CountryFromJson(std::string_view body) {
    auto doc = engine::ParseJson(body);
    if (!doc || !doc->is_object()) return {};
    auto it = doc->find("country");
    if (it == doc->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

engine::Routine GeoCountry::Lookup() {
    // The object can be destroyed during the wait, so the member is written only if self still
    // refers to a live object.
    engine::Ref<GeoCountry> self = this;
    co_await Request();
    if (self) lookupDone_ = true;
}

engine::Routine GeoCountry::Request() {
    std::string url = platform::CurrentEndpoints().geoUrl;
    if (url.empty()) {
        engine::Log::Warning("[GeoCountry] No country lookup address is set.");
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(lookupTimeoutSeconds);
    request->SetMaxBytes(kMaxAnswerBytes);
    co_await request->Send();
    if (request->result() != engine::WebRequestResult::Success) {
        engine::Log::Error("[GeoCountry] " + request->error());
        co_return;
    }
    std::string country = CountryFromJson(request->text());
    if (country.empty()) {
        engine::Log::Warning("[GeoCountry] The lookup answer names no country.");
        co_return;
    }
    // Written only after the checks above, so a failed request leaves the earlier value.
    countryName = country;
    if (engine::fmt::Contains(countryName, "United States")) {
        auto& services = platform::Services::Get();
        services.designAnalytics().NewDesignEvent(kUsaEvent);
        services.backend().LogEvent(kUsaEvent);
    }
}

}  // namespace shell
