#pragma once
// What the shell asks of the ad layer. The ad facade implements it and installs itself; the shell
// never includes the ad layer's headers. Every callback may be empty; a request that cannot be
// served calls its failure callback.
#include <functional>
#include <string>

namespace shell {

class AdGateway {
public:
    using Callback = std::function<void()>;
    virtual ~AdGateway() = default;

    // Entry and exit interstitials of the most-played games, and the one the other games share.
    virtual void ShowInterstitialOnGameStart(Callback closed, Callback failed) = 0;
    virtual void ShowInterstitialOnGameBack(Callback closed, Callback failed) = 0;
    virtual void ShowInterstitialOnSpecificGameBackandStart(Callback closed, Callback failed) = 0;
    virtual void RequestBanner() = 0;

    // A rewarded ad of a type; the type is also the unlock key a reward writes. A gateway that serves
    // no rewarded ads refuses through failed at once.
    virtual void ShowRewardedAd(const std::string& adType, Callback rewarded, Callback closed, Callback failed) {
        (void)adType, (void)rewarded, (void)closed;
        if (failed) failed();
    }
    virtual bool isRewardedLoaded() const { return false; }
    virtual void ShowBannerad() {}
    virtual void HideBannerad() {}

    // The installed facade, or null before the ad system starts (or after it is gone).
    static AdGateway* Current() { return current_; }
    static void Install(AdGateway* gateway) { current_ = gateway; }
    static void Uninstall(AdGateway* gateway) {
        if (current_ == gateway) current_ = nullptr;
    }

private:
    inline static AdGateway* current_ = nullptr;
};

}  // namespace shell
