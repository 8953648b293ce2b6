#pragma once
// What the shell asks of the ad layer. The ad facade implements it and installs itself; the shell
// never includes the ad layer's headers. Every callback may be empty; a request that cannot be
// served calls its failure callback.
#include <functional>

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
