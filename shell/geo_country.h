#pragma once
// The player's country, looked up once per launch from a public IP-geolocation service. The ad
// routing asks its Russia rule; a player in the United States produces one direct analytics event.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/core.h"

namespace shell {

class GeoCountry : public engine::Behaviour {
public:
    static engine::Ref<GeoCountry> ins;
    static constexpr const char* kUsaEvent = "USA_Country_Detected";
    // Set by the app's --log flag and by tests: the lookup leaves the log output on.
    static inline bool keepLogOutput = false;
    // A real answer is a few hundred bytes.
    static constexpr uint64_t kMaxAnswerBytes = 256 * 1024;

    // Empty until a lookup has succeeded.
    std::string countryName;

    // Designer settings: the lookup's bound, and whether the app's log output goes quiet from here on.
    int lookupTimeoutSeconds = 10;
    bool switchLogOutputOff = true;

    GeoCountry() = default;
    GeoCountry(const GeoCountry& o)
        : Behaviour(o), lookupTimeoutSeconds(o.lookupTimeoutSeconds), switchLogOutputOff(o.switchLogOutputOff) {}

    // True when the manifest's rule is on ("true" in isRussiaCheckTrue / isIndiaCheckTrue) and the
    // country names Russia / India; false while no country is known.
    bool isCountryRussia() const;
    bool isCountryIndia() const;
    const std::string& GetCountry() const { return countryName; }
    // The lookup has ended, with or without a country.
    bool lookupDone() const { return lookupDone_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The "country" member of the service's JSON answer; empty when the body is not a JSON object
    // with a country text.
    static std::string CountryFromJson(std::string_view body);

private:
    engine::Routine Lookup();
    engine::Routine Request();
    bool lookupDone_ = false;
};

}  // namespace shell
