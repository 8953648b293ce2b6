/*
 * Plays one round of a guessing game: two picture cards are dealt, a third hides one of the same
 * two pictures, and the player picks a card before the countdown ends. Start restores the
 * progress, draws the hidden picture and starts Deal; Update runs the clock until selectImageBtn
 * locks the choice and starts Reveal, which scores it. isObjectClicked is the switch they share:
 * once set, time stands still and further picks are ignored. The next level is a fresh copy of the
 * whole game, so progress lives in PlayerPrefs and InkBallService's static values, not in the
 * script.
 */
#include "games/puzzles/luckfinder/luckfinder.h"

#include <string>

#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/tween/tween.h"
#include "games/common/ink_ball.h"
#include "games/common/settings.h"

namespace games::luckfinder {

namespace {

using kit::InkBallService;

// Reveal compares the picked object's tag with the hidden card's, so the two cards must carry
// these same tags.
constexpr const char* kTag1 = "luckFinderImage1";
constexpr const char* kTag2 = "luckFinderImage2";
constexpr float kShutterOpenY = 305.f;

// A missing card, or one without a Button, is passed over.
void SetInteractable(engine::Image* card, bool on) {
    if (!card) return;
    if (auto* b = card->GetComponent<engine::Button>()) b->SetInteractable(on);
}

}  // namespace

engine::Ref<LuckFinderScript> LuckFinderScript::ins;

void LuckFinderSettings::Awake() { kit::Settings(this).AntiAliasing(engine::QualitySettings::antiAliasing); }

// The flag is stored under the marker's name, so markers need distinct names or they would share
// one result. A null marker gives an empty key.
std::string LuckFinderScript::MarkerKey(const engine::GameObject* marker) {
    return marker ? "LuckFinder " + marker->name : std::string();
}

// A pair starts at an even index and needs its partner in the list. With 20 pictures 18 is
// accepted, while 19 (odd) and 20 (past the end) fall back to 0 with a warning.
int LuckFinderScript::PairFor(int stored, int pictures) {
    if (stored >= 0 && stored % 2 == 0 && stored + 1 < pictures) return stored;
    engine::Log::Warning("[LuckFinderScript] stored picture pair " + std::to_string(stored) + " is not one of the " +
                         std::to_string(pictures / 2) + " pairs; starting at the first.");
    return 0;
}

// Each point is worth ten per cent: 7 gives "70 % Luck Today".
std::string LuckFinderScript::LuckText(int points) { return std::to_string(points * 10) + " % Luck Today"; }

// The label's text is itself the store of the seconds left. A missing label or text without a
// leading number reads as 0, which Update takes as time up.
int LuckFinderScript::Countdown() const {
    const engine::Text* t = timeText.get();
    if (!t) return 0;
    try {
        return std::stoi(t->text);
    } catch (...) {
        return 0;
    }
}

bool LuckFinderScript::NextLevelShowing() const { return tapToNextLevel && tapToNextLevel->activeSelf(); }

// Null when the index lies outside the markers; ShowMarker accepts that and does nothing.
engine::GameObject* LuckFinderScript::CurrentMarker() const {
    const int i = InkBallService::luckFinderLevelIndex;
    if (i < 0 || i >= static_cast<int>(LevelNumbers.size())) return nullptr;
    return LevelNumbers[static_cast<size_t>(i)].get();
}

// Shows the named state and hides the other two; children with other names are left as they are.
void LuckFinderScript::ShowMarker(engine::GameObject* marker, const char* child) {
    if (!marker) return;
    engine::Transform* t = marker->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* c = t->GetChild(i)->gameObject();
        if (c->name == "levelPassedImage" || c->name == "levelFailedImage" || c->name == "levelMark")
            c->SetActive(c->name == child);
    }
}

void LuckFinderScript::Awake() { ins = this; }

void LuckFinderScript::OnDestroy() {
    // The next level's copy is made before the old one is gone, so ins may already point to the
    // new script and must then be kept.
    if (ins.get() == this) ins.reset();
}

void LuckFinderScript::Start() {
    const int markers = static_cast<int>(LevelNumbers.size());
    if (InkBallService::luckFinderLevelIndex < 0 || InkBallService::luckFinderLevelIndex >= markers)
        InkBallService::luckFinderLevelIndex = 0;
    // A new series starts clean: flags left by a series that was never finished do not count.
    if (engine::PlayerPrefs::GetInt(kFirstTimeKey, 0) == 0 || InkBallService::luckFinderLevelIndex == 0) {
        // At index 0 there are no earlier results to lose, so clearing on each such start is
        // enough to begin a series afresh.
        for (auto& m : LevelNumbers) engine::PlayerPrefs::SetInt(MarkerKey(m.get()), 0);
        engine::PlayerPrefs::SetInt(kFirstTimeKey, 1);
    }
    const int pictures = static_cast<int>(levelImages.size());
    pictureIndex = PairFor(engine::PlayerPrefs::GetInt(kLevelKey, 0), pictures);
    if (pictures >= 2) {
        if (auto* c = objectImage1.get()) c->sprite = levelImages[static_cast<size_t>(pictureIndex)];
        if (auto* c = objectImage2.get()) c->sprite = levelImages[static_cast<size_t>(pictureIndex + 1)];
    }
    // Two endless yoyo tweens of equal length keep width and height in step, half a second each
    // way.
    if (auto* next = tapToNextLevel.get(); next && next->transform()->childCount() > 0) {
        engine::Transform* pulse = next->transform()->GetChild(0);
        engine::DO::ScaleX(pulse, 0.215f, 0.5f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
        engine::DO::ScaleY(pulse, 0.215f, 0.5f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // This copy's markers know nothing of earlier rounds, so they are redrawn from the stored
    // flags. At index 3, markers 0 to 2 show passed or failed and marker 3 gets the current mark.
    for (int r = 0; r < InkBallService::luckFinderLevelIndex && r < markers; ++r) {
        engine::GameObject* m = LevelNumbers[static_cast<size_t>(r)].get();
        ShowMarker(m, engine::PlayerPrefs::GetInt(MarkerKey(m), 0) == 1 ? "levelPassedImage" : "levelFailedImage");
    }
    ShowMarker(CurrentMarker(), "levelMark");
    // One draw sets both the sprite and the tag, so the picture shown and the answer scored agree.
    const bool first = engine::Random::Range(0, 2) == 1;
    if (auto* hidden = resultingImage.get()) {
        hidden->sprite = first ? objectImage1->sprite : objectImage2->sprite;
        hidden->gameObject()->SetTag(first ? kTag1 : kTag2);
    }
    // Locked until Deal has turned both cards over.
    SetCardsReacting(false);
    StartCoroutine(Deal());
}

void LuckFinderScript::SetCardsReacting(bool on) {
    SetInteractable(objectImage1.get(), on);
    SetInteractable(objectImage2.get(), on);
}

// With both cards present, they start turning at about 0.02 and 0.54 seconds, the shutters open at
// about 1.04 and their sound follows 0.2 later.
engine::Routine LuckFinderScript::Deal() {
    for (engine::Image* card : {objectImage1.get(), objectImage2.get()}) {
        if (!card) continue;
        co_await engine::WaitForSeconds(0.02f);
        engine::DO::Rotate(card->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutCubic);
        if (auto* s = flipSound.get()) s->Play();
        co_await engine::WaitForSeconds(0.5f);
    }
    for (auto* shutter : {shelter1.get(), shelter2.get()})
        if (shutter) engine::DO::LocalMoveY(shutter->transform(), kShutterOpenY, 1.f).SetEase(engine::Ease::OutBounce);
    if (auto* q = spinningQuestionMark.get()) q->SetEnabled(true);
    // A pick already made must keep its lock.
    if (!isObjectClicked) SetCardsReacting(true);
    co_await engine::WaitForSeconds(0.2f);
    if (auto* s = windowSound.get()) s->Play();
}

// The spinning is switched off before the tween, so the two do not both turn the mark while it
// settles upright.
void LuckFinderScript::StopSpinning() {
    if (auto* q = spinningQuestionMark.get()) {
        q->SetEnabled(false);
        engine::DO::Rotate(q->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::Linear);
    }
}

void LuckFinderScript::Update() {
    const int countdown = Countdown();
    // In the last five seconds the clock sound is started again whenever it has run out, and
    // stopped once a card is picked or the round is over.
    if (countdown <= 5)
        if (auto* clock = clockSound.get()) {
            if (NextLevelShowing() || isObjectClicked)
                clock->Stop();
            else if (!clock->isPlaying())
                clock->Play();
        }
    if (isObjectClicked) return;
    if (countdown != 0) {
        time += engine::Time::deltaTime();
        if (time >= 1.f) {
            time = 0.f;
            // Each tick takes a tenth off the bar's target, so a full bar lasts ten ticks.
            remainingTime -= 0.1f;
            if (auto* t = timeText.get()) t->text = std::to_string(countdown - 1);
            // One DrainBar at a time; a running one reads remainingTime at every step and so
            // follows the lower target by itself.
            if (!timeFlag) StartCoroutine(DrainBar());
        }
    } else if (!NextLevelShowing()) {
        // The marker is set before the index moves on, or the next level's marker would show the
        // failure. Switching tapToNextLevel on below keeps this branch from running again in the
        // next frame.
        ShowMarker(CurrentMarker(), "levelFailedImage");
        if (auto* clock = clockSound.get()) clock->Stop();
        if (InkBallService::luckFinderLevelIndex + 1 < static_cast<int>(LevelNumbers.size()))
            ++InkBallService::luckFinderLevelIndex;
        SetCardsReacting(false);
        if (auto* next = tapToNextLevel.get()) next->SetActive(true);
        StopSpinning();
    }
}

// Lowers the bar in steps of 0.01 down to remainingTime, about ten steps from 1.0 to 0.9. After a
// pick the steps are still counted, so the loop ends, but the bar no longer moves.
engine::Routine LuckFinderScript::DrainBar() {
    timeFlag = true;
    engine::Image* bar = timerFillAmountImage.get();
    float i = bar ? bar->fillAmount : 0.f;
    while (i > remainingTime) {
        if (isObjectClicked) {
            co_await engine::NextFrame();
        } else {
            // Fetched again because the image may have gone during the wait.
            if ((bar = timerFillAmountImage.get())) bar->fillAmount = i;
            co_await engine::WaitForSeconds(engine::Time::deltaTime());
        }
        i -= 0.01f;
    }
    timeFlag = false;
}

// Only the first pick of a round counts. The flag is set before Reveal starts, which stops
// Update's countdown from failing the round in the meantime.
void LuckFinderScript::selectImageBtn(engine::GameObject* card) {
    if (!card || isObjectClicked) return;
    if (auto* clock = clockSound.get()) clock->Stop();
    isObjectClicked = true;
    SetCardsReacting(false);
    clickedObject = card;
    StartCoroutine(Reveal());
}

// The result is settled about 1.3 seconds after the pick, once the hidden card has turned and its
// shutter has begun to open.
engine::Routine LuckFinderScript::Reveal() {
    co_await engine::WaitForSeconds(0.02f);
    if (auto* hidden = resultingImage.get())
        engine::DO::Rotate(hidden->transform(), {0, 0, 0}, 0.5f).SetEase(engine::Ease::OutCubic);
    if (auto* s = flipSound.get()) s->Play();
    co_await engine::WaitForSeconds(0.6f);
    if (auto* shutter = shelter3.get())
        engine::DO::LocalMoveY(shutter->transform(), kShutterOpenY, 1.f).SetEase(engine::Ease::OutBounce);
    StopSpinning();
    co_await engine::WaitForSeconds(0.2f);
    if (auto* s = windowSound.get()) s->Play();
    co_await engine::WaitForSeconds(0.5f);
    // Looked up before the index changes below, so the result lands on the level just played.
    engine::GameObject* marker = CurrentMarker();
    engine::GameObject* picked = clickedObject.get();
    engine::Image* hidden = resultingImage.get();
    if (picked && hidden && picked->tag() == hidden->gameObject()->tag()) {
        ShowMarker(marker, "levelPassedImage");
        // Lets later copies draw this level as passed. A miss writes nothing, since the flags were
        // zeroed when the series began.
        if (marker) engine::PlayerPrefs::SetInt(MarkerKey(marker), 1);
        ++InkBallService::correctPoints;
        if (auto* s = winingSound.get()) s->Play();
    } else {
        ShowMarker(marker, "levelFailedImage");
    }
    const int markers = static_cast<int>(LevelNumbers.size());
    // With ten markers this is true at index 9. The flags and the index are reset at once, so the
    // next copy opens a new series.
    if (InkBallService::luckFinderLevelIndex + 1 >= markers) {
        for (auto& m : LevelNumbers) engine::PlayerPrefs::SetInt(MarkerKey(m.get()), 0);
        InkBallService::luckFinderLevelIndex = 0;
        // Copied because the texts need the score and correctPoints is zeroed for the next series.
        // Scores from 0 to 10 need eleven endingTexts; a score beyond the list shows none.
        const int points = InkBallService::correctPoints;
        if (points >= 0 && points < static_cast<int>(endingTexts.size()))
            if (auto* e = endingTexts[static_cast<size_t>(points)].get()) e->SetActive(true);
        if (auto* r = resultScreen.get()) r->SetActive(true);
        if (auto* t = scoreText.get()) t->text = std::to_string(points) + "/10";
        if (auto* t = percentageText.get()) t->text = LuckText(points);
        InkBallService::correctPoints = 0;
    } else {
        ++InkBallService::luckFinderLevelIndex;
        if (auto* next = tapToNextLevel.get()) next->SetActive(true);
    }
    const int pictures = static_cast<int>(levelImages.size());
    // Steps by two, so the index stays even as PairFor demands: with 20 pictures 16 leads to 18,
    // and 18 wraps to 0.
    engine::PlayerPrefs::SetInt(kLevelKey, pictureIndex + 2 >= pictures ? 0 : pictureIndex + 2);
}

void LuckFinderScript::tapToContinueBtn() {
    shell::instantiateGame* host = shell::instantiateGame::instance.get();
    if (!host || !host->gamePrefab) {
        engine::Log::Warning("[LuckFinderScript] no restart host; the next level cannot start");
        return;
    }
    // Gone at the end of the frame; switched off now it would pull the event system from under this press.
    if (engine::GameObject* old = host->previousObj.get()) engine::Destroy(old);
    engine::GameObject* copy = engine::Instantiate(host->gamePrefab.get(), host->transform());
    // Remembered so that the next tap removes this copy in its turn.
    host->previousObj = copy;
    // A copy of an inactive prefab starts inactive, so it is switched on here.
    if (copy) copy->SetActive(true);
}

// Leaves the way home to the button's own btnHome component; without the button or that component
// it only logs a warning.
void LuckFinderScript::HomeBtnPresses() {
    engine::Button* button = homeBtn.get();
    shell::btnHome* home = button ? button->GetComponent<shell::btnHome>() : nullptr;
    if (!home) {
        engine::Log::Warning("[LuckFinderScript] the home button has no home behaviour");
        return;
    }
    home->btnHomePress();
}

}  // namespace games::luckfinder
