#pragma once
// The room's small companions: the tap marker's bob, the video that pays coins, the message line
// and the room's sounds.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/common/families/level_rewards.h"
#include "games/levels/roomdecoration/roomdecoration.h"

namespace games::roomdecoration {

// Floats the tap-to-decorate bubble up and down.
class MarkerBob : public engine::Behaviour {
public:
    float height = 0.06f;
    float speed = 2.4f;
    void Start() override;
    void Update() override;

private:
    engine::Vector3 rest_{};
};

// A rewarded video that pays coins into the shared wallet, through the rewarded-video bridge.
class CoinVideoOffer : public engine::Behaviour {
public:
    int coins = 50;
    engine::Ref<engine::Button> button;
    engine::Ref<kit::PlayerPrefsRoomDecorationCurrencyProvider> provider;

    void Start() override;
    void Update() override;
    // False while a video is already under way (or no bridge stands in the room).
    bool Watch();
};

// Shows the manager's messages for a moment.
class MessageToast : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<RoomDecorationManager> manager;
    float showSeconds = 2.f;
    void OnEnable() override;
    void OnDisable() override;
    void Show(const std::string& text);

private:
    int listening_ = 0;
};

class RoomSounds : public engine::Behaviour {
public:
    engine::Ref<RoomDecorationManager> manager;
    engine::Ref<engine::AudioSource> click, purchase, error, place;
    void OnEnable() override;
    void OnDisable() override;

private:
    int messages_ = 0, changes_ = 0;
};

}  // namespace games::roomdecoration
