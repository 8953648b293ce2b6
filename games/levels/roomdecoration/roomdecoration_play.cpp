/*
 * Runs the small behaviours around the room manager: a bobbing marker, a rewarded video that pays
 * coins, a message line and sound effects. The message line and the sounds both listen to the
 * manager's OnMessage, and the video offer posts its payout there, so one payout is both shown and
 * heard. Listeners are added in OnEnable and removed through their stored handles in OnDisable.
 * Callbacks hold a Ref and test it, because they may run after their object is gone.
 */
#include "games/levels/roomdecoration/roomdecoration_play.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace games::roomdecoration {

void MarkerBob::Start() { rest_ = transform()->localPosition(); }

// Offsets from the position saved in Start instead of the current one, so the movement cannot
// build up into drift.
void MarkerBob::Update() {
    transform()->SetLocalPosition(rest_ + engine::Vector3(0, height * std::sin(engine::Time::time() * speed), 0));
}

void CoinVideoOffer::Start() {
    if (!button) return;
    engine::Ref<CoinVideoOffer> self = this;
    button->onClick.AddListener([self] {
        if (self) self->Watch();
    });
}

void CoinVideoOffer::Update() {
    // Greyed out while a video runs, so a second tap is not a second request.
    auto* bridge = kit::RewardedVideoBridge::Instance.get();
    if (button) button->SetInteractable(bridge && !bridge->rewardRequestRunning());
}

bool CoinVideoOffer::Watch() {
    auto* bridge = kit::RewardedVideoBridge::Instance.get();
    if (!bridge) {
        engine::Log::Warning("[CoinVideoOffer] No rewarded-video bridge in the room");
        return false;
    }
    engine::Ref<CoinVideoOffer> self = this;
    return bridge->RequestRewarded([self] {
        if (!self || !self->provider) return;
        self->provider->AddPoints(self->coins);
        if (auto* m = RoomDecorationManager::ins.get())
            m->OnMessage.Invoke("+" + std::to_string(self->coins) + " coins!");
    });
}

void MessageToast::OnEnable() {
    if (label) label->text = "";
    if (!manager) return;
    engine::Ref<MessageToast> self = this;
    listening_ = manager->OnMessage.Add([self](std::string text) {
        if (self) self->Show(text);
    });
}

void MessageToast::OnDisable() {
    if (manager) manager->OnMessage.Remove(listening_);
}

void MessageToast::Show(const std::string& text) {
    if (!label) return;
    label->text = text;
    // Drops the timer of the previous message; otherwise it would wipe this one early.
    CancelInvoke("Clear");
    engine::Ref<MessageToast> self = this;
    Invoke("Clear", showSeconds, [self] {
        if (self && self->label) self->label->text = "";
    });
}

void RoomSounds::OnEnable() {
    if (!manager) return;
    engine::Ref<RoomSounds> self = this;
    messages_ = manager->OnMessage.Add([self](std::string text) {
        if (!self) return;
        // Sounds are picked by the wording of the message, so changing a text can change its
        // sound. "unlocked." also contains "locked.", which is why good is tested first.
        const bool good = text.find("unlocked") != std::string::npos || text.find("coins!") != std::string::npos;
        const bool bad = text.find("Not enough") != std::string::npos || text.find("not") != std::string::npos ||
                         text.find("locked.") != std::string::npos;
        if (good && self->purchase)
            self->purchase->Play();
        else if (bad && self->error)
            self->error->Play();
    });
    changes_ = manager->OnDecorationChanged.Add([self] {
        if (self && self->place && self->place->isActiveAndEnabled()) self->place->Play();
    });
}

void RoomSounds::OnDisable() {
    if (!manager) return;
    manager->OnMessage.Remove(messages_);
    manager->OnDecorationChanged.Remove(changes_);
}

}  // namespace games::roomdecoration
