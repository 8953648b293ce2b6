#pragma once
// Luck Finder: ten levels of a guessing game. Two picture cards turn up, their shutters roll away,
// and a third card behind a shutter is one of the two; the player taps the one they think it is
// before the countdown runs out. The hidden card is revealed, the level's marker shows a tick or a
// cross, and a tap moves on to the next level, played by a fresh copy of the game. After the tenth
// a result screen shows the score out of 10 and the day's luck.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "games/common/designer_behaviours.h"
#include "shell/game_api.h"

namespace games::luckfinder {

class LuckFinderScript : public engine::Behaviour {
public:
    static engine::Ref<LuckFinderScript> ins;
    static constexpr const char* kFirstTimeKey = "IsLuckFinderStartFirstTime";
    static constexpr const char* kLevelKey = "LuckFinderLevel";

    // Designer-set, filled by the template.
    engine::Ref<engine::Image> objectImage1, objectImage2;  // the two cards, tagged "luckFinderImage1" / "2"
    engine::Ref<engine::Image> resultingImage;              // the hidden card
    engine::Ref<engine::GameObject> shelter1, shelter2, shelter3;
    std::vector<engine::Ref<engine::GameObject>> LevelNumbers;
    engine::Ref<shell::PlanetRotate> spinningQuestionMark;
    engine::Ref<engine::GameObject> tapToNextLevel;
    engine::Ref<engine::Image> timerFillAmountImage;
    engine::Ref<engine::Text> timeText;
    std::vector<std::shared_ptr<engine::Sprite>> levelImages;  // entries k and k + 1 form a pair
    engine::Ref<engine::GameObject> resultScreen;
    engine::Ref<engine::Text> scoreText, percentageText;
    engine::Ref<engine::AudioSource> flipSound, windowSound, clockSound, winingSound;
    std::vector<engine::Ref<engine::GameObject>> endingTexts;
    engine::Ref<engine::Button> homeBtn;

    engine::Ref<engine::GameObject> clickedObject;
    float time = 0.f;
    bool isObjectClicked = false;
    bool timeFlag = false;
    float remainingTime = 1.f;
    int pictureIndex = 0;  // k: the first picture of this level's pair

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void selectImageBtn(engine::GameObject* card);
    void tapToContinueBtn();
    void HomeBtnPresses();

    // The per-level key of a level marker.
    static std::string MarkerKey(const engine::GameObject* marker);
    // The stored picture pair made safe: even and inside the pictures, else 0.
    static int PairFor(int stored, int pictures);
    // "0 % Luck Today" to "100 % Luck Today".
    static std::string LuckText(int points);
    int Countdown() const;
    bool NextLevelShowing() const;

private:
    engine::Routine Deal();
    engine::Routine Reveal();
    engine::Routine DrainBar();
    void ShowMarker(engine::GameObject* marker, const char* child);
    engine::GameObject* CurrentMarker() const;
    void StopSpinning();
    void SetCardsReacting(bool on);
};

// Keeps the anti-aliasing level the restart host changes, so leaving gives it back.
class LuckFinderSettings : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace games::luckfinder
